#include "support/GravadorMensagens.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"
#include "support/TelaModal.h"

#include "app/Atualizador.h"
#include "app/Frm_PreVenda.h"
#include "app/Ini.h"
#include "app/Variaveis_Globais.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QTest>
#include <QToolButton>

using namespace Variaveis_Globais;

class TesteInicializacao : public QObject {
    Q_OBJECT
private slots:
    void primeiroInicioNaoTemNomeNoTitulo() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        const QString ano = QString::number(QDate::currentDate().year());
        {
            Frm_PreVenda menu;
            QVERIFY(menu.Form_Load());
            QCOMPARE(menu.windowTitle(), u" "_qs + ano);
            QCOMPARE(sTituloSistema, u" "_qs + ano);
            QCOMPARE(pasta.le(u"SERVER.INI"_qs), TextoServerIniPadrao(pasta.caminho()));
            QCOMPARE(sIPServidor, u"127.0.0.1"_qs);
        }
        Frm_PreVenda menu;
        QVERIFY(menu.Form_Load());
        QCOMPARE(menu.windowTitle(), u"Zentara "_qs + ano);
    }

    void valoresDoArquivo_data() {
        QTest::addColumn<QByteArray>("financeiro");
        QTest::addColumn<int>("rotativo");
        QTest::addColumn<int>("parcelado");
        QTest::newRow("valores") << QByteArray("ROTATIVO=45\r\nPARCELADO=2\r\n") << 45 << 2;
        QTest::newRow("ausentes") << QByteArray() << 30 << 1;
        QTest::newRow("vazios") << QByteArray("ROTATIVO=\r\nPARCELADO=\r\n") << 30 << 1;
        QTest::newRow("texto") << QByteArray("ROTATIVO=trinta\r\nPARCELADO=1,5\r\n") << 30 << 1;
        QTest::newRow("fora de 16 bits") << QByteArray("ROTATIVO=40000\r\n") << 30 << 1;
    }
    void valoresDoArquivo() {
        QFETCH(QByteArray, financeiro);
        QFETCH(int, rotativo);
        QFETCH(int, parcelado);
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        pasta.grava(u"SERVER.INI"_qs, "[SERVIDOR]\r\nNOME=Loja\r\nIPCONEXAO=10.1.1.1\r\n"
                                      "[CONFIGURACAO]\r\nLOGO=/l.png\r\n[FINANCEIRO]\r\n" +
                                          financeiro);
        Frm_PreVenda menu;
        menu.Form_Load();
        QCOMPARE(sIPServidor, u"10.1.1.1"_qs);
        QCOMPARE(sPathLogo, u"/l.png"_qs);
        QCOMPARE(int(iDiasRotativo), rotativo);
        QCOMPARE(int(iParcelado), parcelado);
    }

    void arquivoQueNaoPodeSerCriadoVaiParaOLog() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        // A folder in place of the file makes the creation fail, even for root.
        QVERIFY(QDir(pasta.caminho()).mkpath(u"SERVER.INI/x"_qs));
        Frm_PreVenda menu;
        QVERIFY(menu.Form_Load());
        QCOMPARE(sIPServidor, u"127.0.0.1"_qs);
        QCOMPARE(int(iDiasRotativo), 30);
        QCOMPARE(int(iParcelado), 1);
        QVERIFY(QFile(CaminhoLogDoDia()).exists());
    }

    void botoesDefinemOsIndicadores() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        Frm_PreVenda menu;
        menu.Form_Load();
        bProdutoParaPedido = bClienteParaPedido = bModoConsultaPedido = 7;
        Controle<QToolButton>(&menu, "Cmd_Produtos")->click();
        QCOMPARE(int(bProdutoParaPedido), 0);
        Controle<QToolButton>(&menu, "Cmd_Clientes")->click();
        QCOMPARE(int(bClienteParaPedido), 0);
        Controle<QToolButton>(&menu, "Cmd_Consulta_Vendas")->click();
        QCOMPARE(int(bModoConsultaPedido), 1);
        Controle<QToolButton>(&menu, "Cmd_Venda")->click();
        QCOMPARE(int(bModoConsultaPedido), 0);
        QCOMPARE(int(bClienteParaPedido), 1);
    }

    void programaOffDesligaOsBotoesMasNaoOMenu() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        Frm_PreVenda menu;
        menu.Form_Load();
        menu.Programa_OFF();
        QVERIFY(!Controle<QGroupBox>(&menu, "Frame_Menu")->isEnabled());
        QVERIFY(!Controle<QToolButton>(&menu, "Cmd_Venda")->isEnabled());
        auto* parametros = Controle<QAction>(&menu, "mnu_Configuracoes_Parametros");
        QVERIFY(parametros->isEnabled());
        AoAbrirTelaModal([](QDialog* t) {
            QCOMPARE(t->objectName(), u"Frm_Parametros"_qs);
            t->reject();
        });
        parametros->trigger();
    }
};

ZENTARA_REGISTRA_TESTE(TesteInicializacao)
#include "tst_Inicializacao.moc"
