#include "support/GravadorMensagens.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"
#include "support/TelaModal.h"

#include "app/Frm_Parametros.h"
#include "common/Ini.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

class TesteParametros : public QObject {
    Q_OBJECT
private slots:
    void carregaOsTresValoresDoArquivo() {
        PastaTemporaria pasta;
        pasta.grava(u"SERVER.INI"_s,
                    "[SERVIDOR]\r\nPath=/srv/dados\r\n[CONFIGURACAO]\r\nLOGO=/img/l.png\r\n");
        Frm_Parametros tela;
        // No IPCONEXAO in the file: the box shows empty, not its initial address.
        QCOMPARE(Controle<QLineEdit>(&tela, "Txt_IP")->text(), QString());
        QCOMPARE(Controle<QLineEdit>(&tela, "Txt_Path")->text(), u"/srv/dados"_s);
        QCOMPARE(Controle<QLineEdit>(&tela, "Txt_Logo")->text(), u"/img/l.png"_s);
    }

    void salvarGravaAsTresChavesAvisaEEncerra() {
        PastaTemporaria pasta;
        QVERIFY(Cria_ServerIni());
        GravadorMensagens mensagens;
        Frm_Parametros tela;
        Controle<QLineEdit>(&tela, "Txt_IP")->setText(u"  10.0.0.5 "_s);
        Controle<QLineEdit>(&tela, "Txt_Path")->setText(u"/dados"_s);
        Controle<QLineEdit>(&tela, "Txt_Logo")->setText(u"   "_s);
        Controle<QToolButton>(&tela, "Cmd_Gravar_Usuario")->click();

        const QString ini = CaminhoServerIni();
        QCOMPARE(Le_INI(ini, u"SERVIDOR"_s, u"IPCONEXAO"_s), u"10.0.0.5"_s);
        QCOMPARE(Le_INI(ini, u"SERVIDOR"_s, u"PATH"_s), u"/dados"_s);
        QVERIFY(pasta.le(u"SERVER.INI"_s).contains("\r\nLOGO=\r\n"));
        QCOMPARE(
            mensagens.textos(),
            QStringList{u"Dados gravados com sucesso!\r\nO Sistema irá fechar automaticamente"_s});
        QCOMPARE(mensagens.ultima().icone, QMessageBox::NoIcon);
        QCOMPARE(mensagens.encerramentos(), 1);
    }

    void sairNaoGravaNada() {
        PastaTemporaria pasta;
        QVERIFY(Cria_ServerIni());
        const QByteArray antes = pasta.le(u"SERVER.INI"_s);
        GravadorMensagens mensagens;
        Frm_Parametros tela;
        Controle<QLineEdit>(&tela, "Txt_IP")->setText(u"10.9.9.9"_s);
        AoAbrirTelaModal([](QDialog* t) { QTest::keyClick(t, Qt::Key_Escape); });
        QCOMPARE(tela.exec(), int(QDialog::Rejected));
        QCOMPARE(pasta.le(u"SERVER.INI"_s), antes);
        QCOMPARE(mensagens.encerramentos(), 0);
    }

    void falhaDeGravacaoNaoFingeSucesso() {
        PastaTemporaria pasta;
        // A folder in place of the file fails every write, even for root.
        QVERIFY(QDir(pasta.caminho()).mkdir(u"SERVER.INI"_s));
        GravadorMensagens mensagens;
        Frm_Parametros tela;
        Controle<QToolButton>(&tela, "Cmd_Gravar_Usuario")->click();
        QCOMPARE(mensagens.encerramentos(), 0);
        QCOMPARE(mensagens.mensagens().size(), 1);
        QCOMPARE(mensagens.ultima().icone, QMessageBox::Critical);
    }
};

ZENTARA_REGISTRA_TESTE(TesteParametros)
#include "tst_Parametros.moc"
