/*
 * Checks the Frm_Parametros dialog against the files it keeps in a temporary folder. It covers
 * loading SERVER.INI into the boxes, saving trimmed values with a success message and one shutdown
 * request, and leaving without writing. It also covers a write that fails, the printer lists
 * stored in config.ini, PIX key checks and how keys are stored, and the question asked before
 * leaving with unsaved changes. Each test builds its PastaTemporaria and files first, then a
 * GravadorMensagens, and only then the dialog, so the dialog reads those files and its message
 * boxes and shutdowns are captured. The two helpers type and save through key and mouse events, as
 * a user would.
 */
#include "support/Atalhos.h"
#include "support/GravadorMensagens.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"
#include "support/SaidaDaTela.h"
#include "support/Teclado.h"
#include "support/TelaModal.h"

#include "app/Frm_Parametros.h"
#include "common/Ini.h"
#include "printing/ImpressorasConfiguradas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Key by key, accented letters as a keyboard with them types them.
void digitaEm(QLineEdit* caixa, const QString& texto) {
    // One Click per QChar, with Key_unknown and the character as the event's text, so letters with
    // no key code of their own, such as "Æ" or "º", still reach the box as typed text.
    for (QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, caixa, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types the key into the dialog and presses "Salvar" as a user does.
void salvaComChave(Frm_Parametros& tela, const QString& chave) {
    auto* caixa = Controle<QLineEdit>(&tela, "Txt_ChavePix");
    // Cleared first, so the typed key replaces the key the dialog loaded instead of being appended
    // to it.
    caixa->clear();
    digitaEm(caixa, chave);
    // A mouse click goes through the button's own mouse handling, where click() would not.
    QTest::mouseClick(Controle<QToolButton>(&tela, "Cmd_Gravar_Usuario"), Qt::LeftButton);
}

} // namespace

// Each slot sets up its own folder, files and dialog, so no test depends on another; each _data
// slot feeds the rows of the slot it names.
class TesteParametros : public QObject {
    Q_OBJECT
private slots:
    void carregaOsTresValoresDoArquivo() {
        PastaTemporaria pasta;
        // The key is written as "Path" here, while the save test reads it back as PATH; the mixed
        // case must still reach Txt_Path.
        pasta.grava(u"SERVER.INI"_s,
                    "[SERVIDOR]\r\nPath=/srv/dados\r\n[CONFIGURACAO]\r\nLOGO=/img/l.png\r\n");
        // The boxes are read without show(), so the dialog has already loaded the file by the end
        // of its constructor.
        Frm_Parametros tela;
        // No IPCONEXAO in the file: the box shows empty, not its initial address.
        QCOMPARE(Controle<QLineEdit>(&tela, "Txt_IP")->text(), QString());
        QCOMPARE(Controle<QLineEdit>(&tela, "Txt_Path")->text(), u"/srv/dados"_s);
        QCOMPARE(Controle<QLineEdit>(&tela, "Txt_Logo")->text(), u"/img/l.png"_s);
    }

    void salvarGravaAsTresChavesAvisaEEncerra() {
        PastaTemporaria pasta;
        // Creates a default SERVER.INI in the current temporary folder; the test stops if that
        // fails.
        QVERIFY(Cria_ServerIni());
        GravadorMensagens mensagens;
        Frm_Parametros tela;
        Controle<QLineEdit>(&tela, "Txt_IP")->setText(u"  10.0.0.5 "_s);
        Controle<QLineEdit>(&tela, "Txt_Path")->setText(u"/dados"_s);
        // A box with only blanks is saved as an empty value, not skipped.
        Controle<QLineEdit>(&tela, "Txt_Logo")->setText(u"   "_s);
        Controle<QToolButton>(&tela, "Cmd_Gravar_Usuario")->click();

        const QString ini = CaminhoServerIni();
        QCOMPARE(Le_INI(ini, u"SERVIDOR"_s, u"IPCONEXAO"_s), u"10.0.0.5"_s);
        QCOMPARE(Le_INI(ini, u"SERVIDOR"_s, u"PATH"_s), u"/dados"_s);
        // Checked on the raw bytes, because an empty LOGO read through Le_INI would look the same
        // as a missing key; the CRLF on both sides proves the key line exists with nothing after
        // "=".
        QVERIFY(pasta.le(u"SERVER.INI"_s).contains("\r\nLOGO=\r\n"));
        QCOMPARE(
            mensagens.textos(),
            QStringList{u"Dados gravados com sucesso!\r\nO Sistema irá fechar automaticamente"_s});
        // The success notice carries no icon, unlike the Critical failures below.
        QCOMPARE(mensagens.ultima().icone, QMessageBox::NoIcon);
        // Saving asks for exactly one shutdown of the program.
        QCOMPARE(mensagens.encerramentos(), 1);
    }

    void sairNaoGravaNada() {
        PastaTemporaria pasta;
        QVERIFY(Cria_ServerIni());
        const QByteArray antes = pasta.le(u"SERVER.INI"_s);
        GravadorMensagens mensagens;
        // Leaving without the change is what the user confirms.
        mensagens.responde(QMessageBox::Yes);
        Frm_Parametros tela;
        Controle<QLineEdit>(&tela, "Txt_IP")->setText(u"10.9.9.9"_s);
        // Registered before exec() so that Escape is sent once the dialog is shown modally; from
        // outside, exec() would block the test.
        AoAbrirTelaModal([](QDialog* t) { QTest::keyClick(t, Qt::Key_Escape); });
        QCOMPARE(tela.exec(), int(QDialog::Rejected));
        // Byte-for-byte equal: the changed address was not written, even though the user confirmed
        // leaving.
        QCOMPARE(pasta.le(u"SERVER.INI"_s), antes);
        QCOMPARE(mensagens.encerramentos(), 0);
    }

    void falhaDeGravacaoNaoFingeSucesso() {
        PastaTemporaria pasta;
        // A folder in place of the file fails every write, even for root.
        QVERIFY(QDir(pasta.caminho()).mkdir(u"SERVER.INI"_s));
        GravadorMensagens mensagens;
        Frm_Parametros tela;
        // Save pressed with the dialog untouched; only the failing write is under test.
        Controle<QToolButton>(&tela, "Cmd_Gravar_Usuario")->click();
        QCOMPARE(mensagens.encerramentos(), 0);
        // Exactly one message, the failure, so no success text came before or after it.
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
        // Shown and active, so that Alt shortcuts and focus behave as they do for a user.
        QVERIFY(ativa(&tela));
        // An empty string means that no control was reported as lacking its shortcut or tip.
        QCOMPARE(AtalhosEmFalta(tela), QString());
        auto* a4 = Controle<QComboBox>(&tela, "Cmb_ImpressoraA4");
        auto* bobina = Controle<QComboBox>(&tela, "Cmb_ImpressoraBobina");
        QCOMPARE(a4->currentText(), u"HP_QUE_SUMIU (não encontrada)"_s);
        QCOMPARE(bobina->currentText(), u"(nenhuma)"_s);
        for (const QComboBox* caixa : {a4, bobina}) {
            QVERIFY(!caixa->toolTip().isEmpty());
            // Installed printers plus one for "(nenhuma)", plus one more on the A4 list for the
            // stored printer that is gone: with 2 installed, A4 has 4 entries and the receipt list
            // has 3.
            QCOMPARE(caixa->count(),
                     QPrinterInfo::availablePrinterNames().size() + 1 + (caixa == a4 ? 1 : 0));
        }
        QTest::mouseClick(Controle<QToolButton>(&tela, "Cmd_Gravar_Usuario"), Qt::LeftButton);
        QCOMPARE(mensagens.encerramentos(), 1);
        // Saving without touching the lists leaves config.ini byte-for-byte as written, so the
        // missing printer's name survives.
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
        // Home moves to the first entry, which the later check shows is stored as an empty A4
        // printer.
        tecla(Qt::Key_Home);
        QTest::keyClick(&tela, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Controle<QComboBox>(&tela, "Cmb_ImpressoraBobina"));
        // Down from the receipt list's first entry picks the first installed printer; with none
        // installed, nothing lies below and the choice stays empty.
        tecla(Qt::Key_Down);
        // Alt+S saves through its shortcut; QTRY_COMPARE keeps processing events until the
        // shutdown is counted or the timeout passes.
        QTest::keyClick(&tela, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(mensagens.encerramentos(), 1);

        const QStringList instaladas = QPrinterInfo::availablePrinterNames();
        QCOMPARE(ImpressoraConfigurada(kImpressoraRelatorioA4), QString());
        QCOMPARE(ImpressoraConfigurada(kImpressoraBobina80),
                 instaladas.isEmpty() ? QString() : instaladas.first());
        // The A4 key is emptied in place and VIAS=2 keeps its line and order; only the start is
        // compared, so the receipt key may be added after it.
        QVERIFY(pasta.le(u"config.ini"_s).startsWith("[PRINTERS]\r\nRELATORIO_A4=\r\nVIAS=2\r\n"));
    }

    // A key the bank would not know is refused with the reason, and nothing is written.
    void chavePixInvalidaRecusada_data() {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("motivo");
        // Check digits wrong: the valid row further down ends in -09.
        QTest::newRow("cpf") << u"123.456.789-00"_s << u"CPF"_s;
        // Eleven equal digits are refused, though they have the length of a CPF.
        QTest::newRow("cpf repetido") << u"11111111111"_s << u"CPF"_s;
        // Differs from the valid CNPJ row only in the last check digit, 2 instead of 1.
        QTest::newRow("cnpj") << u"11.222.333/0001-82"_s << u"CNPJ"_s;
        QTest::newRow("e-mail sem dominio") << u"vendas@loja"_s << u"e-mail"_s;
        // 70 letters plus "@loja.com.br" make 82 characters.
        QTest::newRow("e-mail longo") << QString(70, u'a') + u"@loja.com.br"_s << u"e-mail"_s;
        QTest::newRow("e-mail com acento") << u"joão@loja.com.br"_s << u"acento"_s;
        QTest::newRow("e-mail com cedilha no domínio") << u"vendas@açolar.com.br"_s << u"cedilha"_s;
        // After +55 come only 9 digits; the valid mobile number has 11, with the area code 13
        // first.
        QTest::newRow("telefone sem ddd") << u"+55998765432"_s << u"telefone"_s;
        QTest::newRow("telefone de outro pais") << u"+15551234567"_s << u"telefone"_s;
        // The last group has 11 hex digits; the valid random key below has 12.
        QTest::newRow("aleatoria curta")
            << u"123e4567-e12b-12d1-a456-42665544000"_s << u"chave aleatória"_s;
    }
    void chavePixInvalidaRecusada() {
        QFETCH(QString, chave);
        QFETCH(QString, motivo);
        PastaTemporaria pasta;
        QVERIFY(Cria_ServerIni());
        const QByteArray antes = pasta.le(u"SERVER.INI"_s);
        GravadorMensagens mensagens;
        Frm_Parametros tela;
        tela.show();
        QApplication::setActiveWindow(&tela);
        // Waits until the window is active, so that the focus check at the end means something.
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        salvaComChave(tela, chave);
        QCOMPARE(mensagens.mensagens().size(), 1);
        QCOMPARE(mensagens.ultima().icone, QMessageBox::Critical);
        QVERIFY2(mensagens.ultima().texto.startsWith(u"Chave PIX inválida: "_s) &&
                     mensagens.ultima().texto.contains(motivo),
                 qPrintable(mensagens.ultima().texto));
        QCOMPARE(mensagens.encerramentos(), 0);
        // A refused key leaves SERVER.INI untouched.
        QCOMPARE(pasta.le(u"SERVER.INI"_s), antes);
        // After the refusal, focus goes back to the key box so the user can correct it.
        QCOMPARE(QApplication::focusWidget(), Controle<QLineEdit>(&tela, "Txt_ChavePix"));
    }

    // A receiver's name or city with nothing left once the accents the QR code cannot carry are
    // taken off is refused with the reason, and nothing is written.
    void nomeOuCidadeSemLetrasRecusados_data() {
        QTest::addColumn<QByteArray>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("nome de letras sem forma plana")
            << "Txt_NomePix"_ba << u"ÆØ"_s << u"Nome no PIX"_s;
        QTest::newRow("cidade só de sinais")
            << "Txt_CidadePix"_ba << u"º ª"_s << u"Cidade no PIX"_s;
    }
    void nomeOuCidadeSemLetrasRecusados() {
        QFETCH(QByteArray, caixa);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        PastaTemporaria pasta;
        QVERIFY(Cria_ServerIni());
        const QByteArray antes = pasta.le(u"SERVER.INI"_s);
        GravadorMensagens mensagens;
        Frm_Parametros tela;
        QVERIFY(ativa(&tela));
        auto* campo = Controle<QLineEdit>(&tela, caixa.constData());
        // A click into the box puts focus there, so the typed characters land in it.
        QTest::mouseClick(campo, Qt::LeftButton);
        digitaEm(campo, texto);
        // A valid e-mail key is used, so the name or the city is the only possible reason for
        // refusal.
        salvaComChave(tela, u"vendas@loja.com.br"_s);
        QCOMPARE(mensagens.mensagens().size(), 1);
        QCOMPARE(mensagens.ultima().icone, QMessageBox::Critical);
        // The message starts with the field's title and mentions accents, whichever of the two
        // fields failed.
        QVERIFY2(mensagens.ultima().texto.startsWith(titulo) &&
                     mensagens.ultima().texto.contains(u"acento"_s),
                 qPrintable(mensagens.ultima().texto));
        QCOMPARE(mensagens.encerramentos(), 0);
        QCOMPARE(pasta.le(u"SERVER.INI"_s), antes);
        QCOMPARE(QApplication::focusWidget(), campo);
    }

    // Each kind of key is stored as the bank registered it, and comes back in the dialog.
    void chavePixValidaGravada_data() {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("gravada");
        QTest::newRow("cpf") << u"123.456.789-09"_s << u"12345678909"_s;
        QTest::newRow("cnpj") << u"11.222.333/0001-81"_s << u"11222333000181"_s;
        // Spaces around the key are trimmed.
        QTest::newRow("e-mail") << u" vendas@loja.com.br "_s << u"vendas@loja.com.br"_s;
        // E-mail keys are stored in lower case.
        QTest::newRow("e-mail em maiúsculas") << u"Vendas@Loja.COM.br"_s << u"vendas@loja.com.br"_s;
        // Spaces, brackets and the dash are dropped; the + and the digits stay.
        QTest::newRow("celular") << u"+55 (13) 99876-5432"_s << u"+5513998765432"_s;
        QTest::newRow("fixo") << u"+551332345678"_s << u"+551332345678"_s;
        // Random keys are stored in lower case.
        QTest::newRow("aleatoria") << u"123E4567-E12B-12D1-A456-426655440000"_s
                                   << u"123e4567-e12b-12d1-a456-426655440000"_s;
        // An empty key is accepted and stored empty.
        QTest::newRow("nenhuma") << QString() << QString();
    }
    void chavePixValidaGravada() {
        QFETCH(QString, chave);
        QFETCH(QString, gravada);
        PastaTemporaria pasta;
        QVERIFY(Cria_ServerIni());
        GravadorMensagens mensagens;
        {
            Frm_Parametros tela;
            tela.show();
            // 33 characters are typed; 24 are stored, as the check below shows.
            QTest::keyClicks(Controle<QLineEdit>(&tela, "Txt_NomePix"),
                             u"LOJA BOA VISTA FERRAGENS E TINTAS"_s);
            QTest::keyClicks(Controle<QLineEdit>(&tela, "Txt_CidadePix"), u"SAO JOSE DOS CAMPOS"_s);
            salvaComChave(tela, chave);
        }
        QCOMPARE(mensagens.encerramentos(), 1);
        const QString ini = CaminhoServerIni();
        QCOMPARE(Le_INI(ini, u"PIX"_s, u"CHAVE"_s), gravada);
        // The boxes stop where the bank's QR code would cut.
        QCOMPARE(Le_INI(ini, u"PIX"_s, u"NOME"_s), u"LOJA BOA VISTA FERRAGENS"_s);
        // The 19-character city keeps its first 15 characters.
        QCOMPARE(Le_INI(ini, u"PIX"_s, u"CIDADE"_s), u"SAO JOSE DOS CA"_s);
        Frm_Parametros reaberta;
        // A new dialog shows the key in its stored form, not as it was typed.
        QCOMPARE(Controle<QLineEdit>(&reaberta, "Txt_ChavePix")->text(), gravada);
    }

    // Leaving by Escape, by "Sair" or by the window's close box asks first when a setting was
    // changed and not saved; No keeps the dialog with what was typed. Untouched, nothing asked.
    void sairComAlteracoesPergunta_data() {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("fecha");
        // Buttons are carried as int in the data rows and cast back to StandardButton when
        // fetched.
        const int nao = QMessageBox::No;
        const int sim = QMessageBox::Yes;
        QTest::newRow("endereço, Esc, Não") << u"Txt_IP"_s << u"Esc"_s << nao << true << false;
        QTest::newRow("endereço, Sair, Não") << u"Txt_IP"_s << u"Sair"_s << nao << true << false;
        QTest::newRow("chave PIX, janela, Não")
            << u"Txt_ChavePix"_s << u"janela"_s << nao << true << false;
        QTest::newRow("impressora, Esc, Não")
            << u"Cmb_ImpressoraA4"_s << u"Esc"_s << nao << true << false;
        QTest::newRow("endereço, Esc, Sim") << u"Txt_IP"_s << u"Esc"_s << sim << true << true;
        // No change made, so no question is asked and the queued No is never used.
        QTest::newRow("intocado, Esc") << QString() << u"Esc"_s << nao << false << true;
        QTest::newRow("intocado, janela") << QString() << u"janela"_s << nao << false << true;
    }
    void sairComAlteracoesPergunta() {
        QFETCH(QString, mudanca);
        QFETCH(QString, saida);
        QFETCH(int, resposta);
        QFETCH(bool, pergunta);
        QFETCH(bool, fecha);
        PastaTemporaria pasta;
        QVERIFY(Cria_ServerIni());
        // The stored A4 printer is gone, so Home really changes the list's value.
        pasta.grava(u"config.ini"_s, "[PRINTERS]\r\nRELATORIO_A4=HP_QUE_SUMIU\r\n");
        const QByteArray antes = pasta.le(u"SERVER.INI"_s);
        GravadorMensagens mensagens;
        mensagens.responde(static_cast<QMessageBox::StandardButton>(resposta));
        Frm_Parametros tela;
        QVERIFY(ativa(&tela));
        if (mudanca == u"Cmb_ImpressoraA4"_s) {
            QTest::keyClick(&tela, Qt::Key_A, Qt::AltModifier);
            tecla(Qt::Key_Home);
        } else if (!mudanca.isEmpty()) {
            auto* caixa = tela.findChild<QLineEdit*>(mudanca);
            // Tab-reason focus, as the keyboard brings it, before "9" is typed into the box.
            caixa->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(caixa, u"9"_s);
        }

        // Leaves by Escape, by the close button or by the window's close box, as named in the row.
        SaiDaTela(&tela, saida, Controle<QToolButton>(&tela, "Cmd_Fechar"));

        const QStringList perguntas{u"As alterações dos parâmetros não foram gravadas."_s +
                                    kQuebraLinha + u"Deseja fechar sem gravá-las?"_s};
        // The full question text, with its line break, and nothing else.
        QCOMPARE(mensagens.textos(), pergunta ? perguntas : QStringList{});
        if (pergunta)
            QCOMPARE(mensagens.ultima().padrao, QMessageBox::No);
        // The dialog stays visible exactly when the row expects it not to close.
        QCOMPARE(tela.isVisible(), !fecha);
        if (!fecha && mudanca == u"Txt_IP"_s)
            QVERIFY(Controle<QLineEdit>(&tela, "Txt_IP")->text().endsWith(u'9'));
        QCOMPARE(pasta.le(u"SERVER.INI"_s), antes);
        // Leaving, with or without the question, never asks for a shutdown.
        QCOMPARE(mensagens.encerramentos(), 0);
    }
};

ZENTARA_REGISTRA_TESTE(TesteParametros)
#include "tst_Parametros.moc"
