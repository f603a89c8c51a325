/*
 * Drives the print-type dialog Frm_Impressao, which takes a callback that runs on each confirm and
 * records the choice in Variaveis_Globais::bImpressaoResumida and bImpressaoBobina. The tests
 * check its captions and starting state, and that Escape and Cmd_Sair close it. They also check
 * that each confirm reports the chosen layout and leaves the dialog open, and that keyboard
 * mnemonics and screen size hold up.
 */
#include "support/Atalhos.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"
#include "support/TamanhoTela.h"
#include "support/Teclado.h"
#include "support/TelaModal.h"

#include "common/Variaveis_Globais.h"
#include "printing/Frm_Impressao.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

class TstFrm_Impressao : public QObject {
    Q_OBJECT
private slots:
    void abreSemEscolhaEEscFecha() {
        PastaTemporaria pasta;
        Frm_Impressao tela([] {});
        QCOMPARE(tela.windowTitle(), u"  Tipo de impressão"_s);
        QCOMPARE(Controle<QGroupBox>(&tela, "Frame1")->title(), u"Impressão"_s);
        QCOMPARE(Controle<QGroupBox>(&tela, "Frame2")->title(), u"Controles"_s);
        auto* resumida = Controle<QRadioButton>(&tela, "Option_Resumida");
        auto* detalhada = Controle<QRadioButton>(&tela, "Option_Detalhada");
        QCOMPARE(resumida->text(), u"&Resumida"_s);
        QCOMPARE(detalhada->text(), u"&Detalhada"_s);
        // Neither layout is preselected when the dialog opens.
        QVERIFY(!resumida->isChecked() && !detalhada->isChecked());
        for (const char* nome : {"Cmd_Confirmar", "Cmd_Sair"})
            QCOMPARE(Controle<QToolButton>(&tela, nome)->focusPolicy(), Qt::StrongFocus);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QTest::keyClick(&tela, Qt::Key_Escape);
        QVERIFY(!tela.isVisible());
    }

    void confirmarEscolheOLayoutEFicaAberto_data() {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<bool>("resumida");
        QTest::addColumn<bool>("bobina");
        // With no option clicked, confirm reports resumida true and bobina false; the roll option
        // sets both to true.
        QTest::newRow("sem escolha: resumida") << QString() << true << false;
        QTest::newRow("resumida") << u"Option_Resumida"_s << true << false;
        QTest::newRow("detalhada") << u"Option_Detalhada"_s << false << false;
        QTest::newRow("bobina") << u"Option_Bobina"_s << true << true;
    }
    void confirmarEscolheOLayoutEFicaAberto() {
        QFETCH(QString, opcao);
        QFETCH(bool, resumida);
        QFETCH(bool, bobina);
        PastaTemporaria pasta;
        // The globals start opposite to the expected result, so the values the callback reads can
        // only come from the confirm.
        Variaveis_Globais::bImpressaoResumida = !resumida;
        Variaveis_Globais::bImpressaoBobina = !bobina;
        using Escolha = std::pair<bool, bool>;
        QList<Escolha> impressoes;
        Frm_Impressao tela([&] {
            impressoes.append(
                {Variaveis_Globais::bImpressaoResumida, Variaveis_Globais::bImpressaoBobina});
        });
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        if (!opcao.isEmpty())
            QTest::mouseClick(tela.findChild<QRadioButton*>(opcao), Qt::LeftButton);
        auto* confirmar = Controle<QToolButton>(&tela, "Cmd_Confirmar");
        QTest::mouseClick(confirmar, Qt::LeftButton);
        // Confirming twice runs the callback twice with the same choice, and the dialog stays open
        // between prints.
        QTest::mouseClick(confirmar, Qt::LeftButton);
        QCOMPARE(impressoes, (QList<Escolha>{{resumida, bobina}, {resumida, bobina}}));
        QVERIFY(tela.isVisible());
        QTest::mouseClick(Controle<QToolButton>(&tela, "Cmd_Sair"), Qt::LeftButton);
        QVERIFY(!tela.isVisible());
    }

    // Alt+D picks the detailed layout and Alt+C confirms, without the mouse.
    void escolhaPeloTeclado() {
        PastaTemporaria pasta;
        int impressoes = 0;
        Frm_Impressao tela([&] { ++impressoes; });
        tela.show();
        // Made active so the Alt key presses reach the dialog's mnemonics.
        QApplication::setActiveWindow(&tela);
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        // A mnemonic presses its button a moment later, as a click shown to the user.
        QTest::keyClick(&tela, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(Controle<QRadioButton>(&tela, "Option_Detalhada")->isChecked());
        QTest::keyClick(&tela, Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(impressoes, 1);
        // Alt+D cleared the summary flag before the confirm read it.
        QCOMPARE(Variaveis_Globais::bImpressaoResumida, false);
    }

    // With its title bar and a taskbar, the dialog fits a 1024x768 display; every command on it
    // has its own Alt key and a tooltip.
    void cabeEmTelaDe1024x768ComTeclasProprias() {
        PastaTemporaria pasta;
        Frm_Impressao tela([] {});
        QVERIFY(ativa(&tela));
        // Compared with an empty string, so a failure prints the helper's text.
        QCOMPARE(NaoCabeEm1024x768(tela), QString());
        QCOMPARE(AtalhosEmFalta(tela), QString());
    }
};

ZENTARA_REGISTRA_TESTE(TstFrm_Impressao)
#include "tst_Frm_Impressao.moc"
