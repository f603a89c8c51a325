#include "support/Atalhos.h"
#include "support/GravadorMensagens.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"
#include "support/Teclado.h"
#include "support/TelaModal.h"

#include "app/Frm_Parametros.h"
#include "common/Ini.h"
#include "printing/ImpressorasConfiguradas.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinterInfo>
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

    // A printer stored but gone from this computer stays the current value, marked; saving the
    // dialog untouched leaves config.ini as it was. Every new control has its Alt key and tip.
    void impressoraQueSumiuContinuaEscolhida() {
        PastaTemporaria pasta;
        QVERIFY(Cria_ServerIni());
        const QByteArray config = "[PRINTERS]\r\nRELATORIO_A4=HP_QUE_SUMIU\r\n";
        pasta.grava(u"config.ini"_s, config);
        GravadorMensagens mensagens;
        Frm_Parametros tela;
        QVERIFY(ativa(&tela));
        QCOMPARE(AtalhosEmFalta(tela), QString());
        auto* a4 = Controle<QComboBox>(&tela, "Cmb_ImpressoraA4");
        auto* bobina = Controle<QComboBox>(&tela, "Cmb_ImpressoraBobina");
        QCOMPARE(a4->currentText(), u"HP_QUE_SUMIU (não encontrada)"_s);
        QCOMPARE(bobina->currentText(), u"(nenhuma)"_s);
        for (const QComboBox* caixa : {a4, bobina}) {
            QVERIFY(!caixa->toolTip().isEmpty());
            QCOMPARE(caixa->count(),
                     QPrinterInfo::availablePrinterNames().size() + 1 + (caixa == a4 ? 1 : 0));
        }
        QTest::mouseClick(Controle<QToolButton>(&tela, "Cmd_Gravar_Usuario"), Qt::LeftButton);
        QCOMPARE(mensagens.encerramentos(), 1);
        QCOMPARE(pasta.le(u"config.ini"_s), config);
    }

    // Alt and the arrows choose each printer; each goes to its own key of config.ini, the rest
    // of the file kept. Without an installed printer the receipt's choice stays none.
    void impressorasEscolhidasPeloTeclado() {
        PastaTemporaria pasta;
        QVERIFY(Cria_ServerIni());
        pasta.grava(u"config.ini"_s, "[PRINTERS]\r\nRELATORIO_A4=HP_QUE_SUMIU\r\nVIAS=2\r\n");
        GravadorMensagens mensagens;
        Frm_Parametros tela;
        QVERIFY(ativa(&tela));
        QTest::keyClick(&tela, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Controle<QComboBox>(&tela, "Cmb_ImpressoraA4"));
        tecla(Qt::Key_Home);
        QTest::keyClick(&tela, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Controle<QComboBox>(&tela, "Cmb_ImpressoraBobina"));
        tecla(Qt::Key_Down);
        QTest::keyClick(&tela, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(mensagens.encerramentos(), 1);

        const QStringList instaladas = QPrinterInfo::availablePrinterNames();
        QCOMPARE(ImpressoraConfigurada(kImpressoraRelatorioA4), QString());
        QCOMPARE(ImpressoraConfigurada(kImpressoraBobina80),
                 instaladas.isEmpty() ? QString() : instaladas.first());
        QVERIFY(pasta.le(u"config.ini"_s).startsWith("[PRINTERS]\r\nRELATORIO_A4=\r\nVIAS=2\r\n"));
    }
};

ZENTARA_REGISTRA_TESTE(TesteParametros)
#include "tst_Parametros.moc"
