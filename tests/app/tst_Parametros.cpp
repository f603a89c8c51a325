#include "support/GravadorMensagens.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"
#include "support/TelaModal.h"

#include "app/Frm_Parametros.h"
#include "app/Ini.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

class TesteParametros : public QObject {
    Q_OBJECT
private slots:
    void carregaOsTresValoresDoArquivo() {
        PastaTemporaria pasta;
        pasta.grava(u"SERVER.INI"_qs,
                    "[SERVIDOR]\r\nPath=/srv/dados\r\n[CONFIGURACAO]\r\nLOGO=/img/l.png\r\n");
        Frm_Parametros tela;
        // No IPCONEXAO in the file: the box shows empty, not its initial address.
        QCOMPARE(Controle<QLineEdit>(&tela, "Txt_IP")->text(), QString());
        QCOMPARE(Controle<QLineEdit>(&tela, "Txt_Path")->text(), u"/srv/dados"_qs);
        QCOMPARE(Controle<QLineEdit>(&tela, "Txt_Logo")->text(), u"/img/l.png"_qs);
    }

    void salvarGravaAsTresChavesAvisaEEncerra() {
        PastaTemporaria pasta;
        QVERIFY(Cria_ServerIni());
        GravadorMensagens mensagens;
        Frm_Parametros tela;
        Controle<QLineEdit>(&tela, "Txt_IP")->setText(u"  10.0.0.5 "_qs);
        Controle<QLineEdit>(&tela, "Txt_Path")->setText(u"/dados"_qs);
        Controle<QLineEdit>(&tela, "Txt_Logo")->setText(u"   "_qs);
        Controle<QToolButton>(&tela, "Cmd_Gravar_Usuario")->click();

        const QString ini = CaminhoServerIni();
        QCOMPARE(Le_INI(ini, u"SERVIDOR"_qs, u"IPCONEXAO"_qs), u"10.0.0.5"_qs);
        QCOMPARE(Le_INI(ini, u"SERVIDOR"_qs, u"PATH"_qs), u"/dados"_qs);
        QVERIFY(pasta.le(u"SERVER.INI"_qs).contains("\r\nLOGO=\r\n"));
        QCOMPARE(
            mensagens.textos(),
            QStringList{u"Dados gravados com sucesso!\r\nO Sistema irá fechar automaticamente"_qs});
        QCOMPARE(mensagens.ultima().icone, QMessageBox::NoIcon);
        QCOMPARE(mensagens.encerramentos(), 1);
    }

    void sairNaoGravaNada() {
        PastaTemporaria pasta;
        QVERIFY(Cria_ServerIni());
        const QByteArray antes = pasta.le(u"SERVER.INI"_qs);
        GravadorMensagens mensagens;
        Frm_Parametros tela;
        Controle<QLineEdit>(&tela, "Txt_IP")->setText(u"10.9.9.9"_qs);
        AoAbrirTelaModal([](QDialog* t) { QTest::keyClick(t, Qt::Key_Escape); });
        QCOMPARE(tela.exec(), int(QDialog::Rejected));
        QCOMPARE(pasta.le(u"SERVER.INI"_qs), antes);
        QCOMPARE(mensagens.encerramentos(), 0);
    }

    void falhaDeGravacaoNaoFingeSucesso() {
        PastaTemporaria pasta;
        // A folder in place of the file fails every write, even for root.
        QVERIFY(QDir(pasta.caminho()).mkdir(u"SERVER.INI"_qs));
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
