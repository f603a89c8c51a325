/*
 * Prints the sample order through ImprimePedido on a CUPS queue named by the environment and
 * checks the PDF that the queue writes into a folder. initTestCase reads the queue and folder
 * names, and init skips every test when no queue is set up. Each test stores the queue under the
 * layout's printer key and lists the folder before printing, so the new job can be told apart. A
 * modal hook presses the preview's print action and closes the preview; the test then polls for
 * the new file and for its text.
 */
#include "PedidoExemplo.h"
#include "support/GravadorMensagens.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"
#include "support/TelaModal.h"

#include "printing/ImpressaoPedido.h"
#include "printing/ImpressorasConfiguradas.h"

#include <QAction>
#include <QDir>
#include <QPrinterInfo>
#include <QTest>
#include <QToolBar>

using namespace Qt::StringLiterals;

// The order printed on a real CUPS queue, the one tools/test.sh starts (tools/cups-teste.sh),
// and read back from what the queue received.
class TstFilaImpressao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Both may be empty; the run then has no queue unless CUPS_SERVER is set, and in that case
        // both names are required.
        fila_ = qEnvironmentVariable("ZENTARA_TESTE_IMPRESSORA");
        impressos_ = qEnvironmentVariable("ZENTARA_TESTE_IMPRESSOS");
        if (semFila())
            return;
        QVERIFY2(!fila_.isEmpty() && !impressos_.isEmpty(),
                 "CUPS_SERVER is set but ZENTARA_TESTE_IMPRESSORA/_IMPRESSOS are not");
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(fila_),
                 qPrintable(u"the queue %1 is not installed"_s.arg(fila_)));
    }
    // Skipped test by test, not in initTestCase: Qt 6.4 keeps a skip of initTestCase, and none
    // of the classes after this one in the same program would run.
    void init() {
        if (semFila())
            QSKIP("No test print queue: CUPS_SERVER is not set (tools/test.sh starts one).");
    }

    // Each layout on the printer named for it; the roll's on its own key.
    void pedidoImpressoNaFila_data() {
        QTest::addColumn<bool>("resumida");
        QTest::addColumn<bool>("bobina");
        QTest::addColumn<QStringList>("esperados");
        const QStringList itens{u"PARAFUSO SEXTAVADO 1/4 AÇO"_s, u"MARTELO DE UNHA 27MM"_s,
                                u"TRENA 5M"_s};
        const QStringList a4 =
            itens + QStringList{u"NÚMERO: 0000123"_s, u"RAZÃO SOCIAL: JOÃO DA SILVA MATERIAIS ME"_s,
                                u"TOTAL DO PEDIDO: R$ 1.224,50"_s};
        QTest::newRow("detalhado") << false << false << a4;
        QTest::newRow("resumido") << true << false << a4;
        QTest::newRow("bobina 80 mm")
            << true << true
            << itens + QStringList{u"PEDIDO Nº 0000123"_s, u"CLIENTE: JOÃO DA SILVA MATERIAIS ME"_s,
                                   u"R$ 1.224,50"_s};
    }
    void pedidoImpressoNaFila() {
        QFETCH(bool, resumida);
        QFETCH(bool, bobina);
        QFETCH(QStringList, esperados);
        PastaTemporaria pasta;
        DefineEmpresaExemplo();
        // The A4 rows and the roll row each store the queue under their own printer key.
        QVERIFY(GravaImpressoraConfigurada(bobina ? kImpressoraBobina80 : kImpressoraRelatorioA4,
                                           fila_));
        // Jobs already in the folder, taken before printing, so files left by earlier rows are not
        // mistaken for this one.
        const QStringList antes = trabalhos();
        GravadorMensagens mensagens;
        // Runs when the preview opens: clicks the toolbar's print button, then Escape closes the
        // preview.
        AoAbrirTelaModal([](QDialog* previa) {
            auto* barra = previa->findChild<QToolBar*>(u"Barra"_s);
            auto* imprimir = previa->findChild<QAction*>(u"Act_Imprimir"_s);
            QTest::mouseClick(barra->widgetForAction(imprimir), Qt::LeftButton);
            QTest::keyClick(previa, Qt::Key_Escape);
        });
        DadosImpressaoPedido pedido = PedidoExemplo(resumida);
        pedido.bobina = bobina;
        QVERIFY(ImprimePedido(pedido));
        // The one expected message names the queue that received the document.
        QCOMPARE(mensagens.textos(),
                 QStringList{u"O documento foi enviado para a impressora \"%1\"."_s.arg(fila_)});

        QString impresso;
        // Waits up to 30 s for a file missing from the snapshot, then up to 10 s more until text
        // can be read from it.
        QTRY_VERIFY_WITH_TIMEOUT(!(impresso = novoTrabalho(antes)).isEmpty(), 30000);
        QString texto;
        QTRY_VERIFY_WITH_TIMEOUT(!(texto = LePdf(impresso).tudo()).isEmpty(), 10000);
        for (const QString& esperado : esperados)
            QVERIFY2(texto.contains(esperado), qPrintable(esperado + u"\n"_s + texto));
    }

private:
    // No queue means no queue name and no CUPS_SERVER; a queue name alone is enough to run.
    bool semFila() const { return fila_.isEmpty() && !qEnvironmentVariableIsSet("CUPS_SERVER"); }
    QStringList trabalhos() const { return QDir(impressos_).entryList({u"*.pdf"_s}); }

    // Full path of the first PDF in the folder that was not in the snapshot, or an empty string
    // when none has arrived yet.
    QString novoTrabalho(const QStringList& antes) const {
        for (const QString& nome : trabalhos())
            if (!antes.contains(nome))
                return QDir(impressos_).filePath(nome);
        return {};
    }

    QString fila_;
    QString impressos_;
};

ZENTARA_REGISTRA_TESTE(TstFilaImpressao)
#include "tst_FilaImpressao.moc"
