/*
 * Tests the order printing path end to end, with the output and the PDF file chooser replaced by
 * recording hooks. A report built from a sample order goes to the printer or the preview, and the
 * test checks the messages shown, whether a printer was chosen and which PDF got written.
 * SaidaGravada and EscolhaGravada install their hook in the constructor and remove it in the
 * destructor, so each object's scope bounds the interception. Every test gets a fresh temporary
 * folder from init, which also sets the system title that message boxes are expected to carry.
 */
#include "PedidoExemplo.h"
#include "support/GravadorMensagens.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"
#include "support/SalvarPdf.h"

#include "common/Ini.h"
#include "printing/ImpressaoPedido.h"
#include "printing/ImpressorasConfiguradas.h"
#include "printing/Imprime_Relatorio.h"
#include "printing/PreviaRelatorio.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// Expected for every row where no printer name is usable, whether the file, the key or its value
// is missing or blank.
const QString kSemImpressora = u"Não foi definida impressora padrão para este tipo de relatório "
                               "nos parâmetros do sistema."_s;

// Counts what would have reached a printer or the preview, and whether a printer was chosen.
struct SaidaGravada {
    // Incremented once per call that reaches the output hook; comparing it before and after a call
    // shows whether that call produced output.
    int vezes = 0;
    bool comImpressora = true;
    QPrinter::OutputFormat formato = QPrinter::NativeFormat;
    SaidaGravada() {
        DefineSaidaRelatorio(
            [this](QPrinter& impressora, const Relatorio&, qint16, bool escolhida) {
                ++vezes;
                // Expected false when the output ran without a configured printer, as in the
                // fallback to the preview.
                comImpressora = escolhida;
                // PdfFormat here shows the printer was switched to PDF output when no usable
                // printer was found.
                formato = impressora.outputFormat();
            });
    }
    // The lambda captures this, so the hook is cleared with an empty function before the object
    // dies and can no longer be called into a destroyed object.
    ~SaidaGravada() { DefineSaidaRelatorio({}); }
};

// The file the user would type into the save dialog, and the proposal the dialog got.
struct EscolhaGravada {
    QString resposta;
    QStringList sugestoes;
    EscolhaGravada() {
        // Records every proposal so a test can check both how often the chooser was asked and
        // which name it offered; an empty resposta stands for the user giving up.
        DefineEscolhaArquivoPdf([this](QWidget*, const QString& sugestao) {
            sugestoes.append(sugestao);
            return resposta;
        });
    }
    // Cleared for the same reason as the output hook: the lambda captures this.
    ~EscolhaGravada() { DefineEscolhaArquivoPdf({}); }
};

} // namespace

class TstImprime_Relatorio : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function; recreating the folder per test means the PDF listings see
    // only that test's files.
    void init() {
        pasta_ = std::make_unique<PastaTemporaria>();
        // Message boxes are expected to carry this as their title.
        Variaveis_Globais::sTituloSistema = u"LOJA 2024"_s;
    }
    void cleanup() { pasta_.reset(); }

    void semImpressoraUtilizavelAPreviaAbreSemImprimir_data() {
        QTest::addColumn<QByteArray>("configIni"); // "-" = no config.ini at all
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem config.ini") << QByteArray("-") << kSemImpressora;
        QTest::newRow("sem a chave") << QByteArray("[PRINTERS]\r\nOUTRA=X\r\n") << kSemImpressora;
        QTest::newRow("chave vazia")
            << QByteArray("[PRINTERS]\r\nRELATORIO_A4=\r\n") << kSemImpressora;
        QTest::newRow("chave em branco")
            << QByteArray("[PRINTERS]\r\nRELATORIO_A4=   \r\n") << kSemImpressora;
        // A name that is set but matches no printer on the machine gets its own message, which
        // quotes the name.
        QTest::newRow("impressora desconhecida")
            << QByteArray("[PRINTERS]\r\nRELATORIO_A4=HP_LASER_DO_ESCRITORIO\r\n")
            << u"A impressora \"HP_LASER_DO_ESCRITORIO\", definida para este tipo de relatório "
               "nos parâmetros do sistema, não foi encontrada neste computador."_s;
    }
    void semImpressoraUtilizavelAPreviaAbreSemImprimir() {
        QFETCH(QByteArray, configIni);
        QFETCH(QString, mensagem);
        // For the "-" row nothing is written, so printing must cope with config.ini being absent.
        if (configIni != "-")
            pasta_->grava(u"config.ini"_s, configIni);
        GravadorMensagens mensagens;
        {
            SaidaGravada saida;
            // With no usable printer, ImprimePedido still returns true: it falls back to the
            // preview, recorded as one PDF-format output with no chosen printer, after exactly one
            // critical message.
            QVERIFY(ImprimePedido(PedidoExemplo(true)));
            QCOMPARE(saida.vezes, 1);
            QVERIFY(!saida.comImpressora);
            QCOMPARE(saida.formato, QPrinter::PdfFormat);
            QCOMPARE(mensagens.textos(), QStringList{mensagem});
            QCOMPARE(mensagens.ultima().icone, QMessageBox::Critical);
            QCOMPARE(mensagens.ultima().titulo, u"LOJA 2024"_s);
            // Straight to the printer there is nothing to print on.
            QVERIFY(!Imprime_Relatorio(ImpressoraConfigurada(kImpressoraRelatorioA4),
                                       MontaRelatorioPedido(PedidoExemplo(true)), kModoImprimir));
            // Still 1: the direct print mode failed without reaching the output hook.
            QCOMPARE(saida.vezes, 1);
        }

        // The real preview: Ctrl+P does nothing, its button is off, and the PDF is saved.
        mensagens.limpa();
        // The output hook is gone from here, so the real preview dialog opens, while the chooser
        // hook still answers with a path in the temporary folder.
        EscolhaGravada escolha;
        escolha.resposta = pasta_->caminho(u"sem_impressora.pdf"_s);
        bool imprimirDesligado = false;
        // The callback acts on the modal preview and ends with Escape, so the preview closes
        // before the test continues.
        AoAbrirTelaModal([&imprimirDesligado](QDialog* tela) {
            QTest::keyClick(tela, Qt::Key_P, Qt::ControlModifier);
            auto* barra = tela->findChild<QToolBar*>(u"Barra"_s);
            auto* imprimir = tela->findChild<QAction*>(u"Act_Imprimir"_s);
            // All three must hold: the action disabled, a tooltip explaining why, and its toolbar
            // button disabled as well.
            imprimirDesligado = !imprimir->isEnabled() && !imprimir->toolTip().isEmpty() &&
                                !barra->widgetForAction(imprimir)->isEnabled();
            QTest::mouseClick(barra->widgetForAction(tela->findChild<QAction*>(u"Act_SalvarPdf"_s)),
                              Qt::LeftButton);
            QTest::keyClick(tela, Qt::Key_Escape);
        });
        QVERIFY(ImprimePedido(PedidoExemplo(true)));
        QVERIFY(imprimirDesligado);
        QCOMPARE(mensagens.textos(), QStringList{mensagem});
        // One page, since the sample order fits on the first page.
        const PdfLido pdf = LePdf(escolha.resposta);
        QCOMPARE(pdf.paginas, 1);
        PULA_SEM_TEXTO_DO_PDF();
        QVERIFY(pdf.tudo().contains(u"NÚMERO: 0000123"_s));
    }

    void salvarPdfDaPrevia_data() {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<bool>("falha");
        QTest::newRow("nome dado") << u"copia.pdf"_s << u"copia.pdf"_s << false;
        QTest::newRow("sem extensão ganha .pdf") << u"copia"_s << u"copia.pdf"_s << false;
        QTest::newRow("usuário desiste") << QString() << QString() << false;
        // A path inside a folder that does not exist makes the write fail: one message and no
        // file.
        QTest::newRow("pasta inexistente") << u"nao/existe/copia.pdf"_s << QString() << true;
    }
    void salvarPdfDaPrevia() {
        QFETCH(QString, resposta);
        QFETCH(QString, gravado);
        QFETCH(bool, falha);
        GravadorMensagens mensagens;
        EscolhaGravada escolha;
        // Relative names are placed in the temporary folder; an empty one stays empty so it acts
        // as cancelling.
        escolha.resposta = resposta.isEmpty() ? QString() : pasta_->caminho(resposta);
        DadosImpressaoPedido d = PedidoExemplo(false);
        // In the detailed layout the first page holds 24 lines, so 30 items split as 24 + 6, which
        // is why a saved PDF must have two pages.
        d.itens = ItensNumerados(30);
        const Relatorio relatorio = MontaRelatorioPedido(d);
        QPrinter impressora(QPrinter::HighResolution);
        PreviaRelatorio previa(impressora, relatorio);

        // Triggering the action directly bypasses the toolbar, and the chooser hook answers in
        // place of a dialog.
        previa.findChild<QAction*>(u"Act_SalvarPdf"_s)->trigger();

        const QString documentos =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The proposal joins the documents location with Pedido_ and the order number.
        QCOMPARE(escolha.sugestoes,
                 QStringList{QDir(documentos).filePath(u"Pedido_0000123.pdf"_s)});
        QCOMPARE(mensagens.textos().size(), falha ? 1 : 0);
        // Only .pdf files are listed; the row without an extension shows that .pdf is appended to
        // the typed name.
        const QStringList pdfs = QDir(pasta_->caminho()).entryList({u"*.pdf"_s});
        QCOMPARE(pdfs, gravado.isEmpty() ? QStringList() : QStringList{gravado});
        if (!gravado.isEmpty())
            QCOMPARE(LePdf(pasta_->caminho(gravado)).paginas, 2);
    }

    // The program's own file dialog: the name typed over the proposed one, Enter, and the PDF
    // is written in the folder the dialog opened on.
    void salvarPdfPeloDialogo() {
        GravadorMensagens mensagens;
        // The dialog is expected to open on the temporary folder given here, since the saved file
        // is looked for there.
        const DocumentosNaPasta documentos(pasta_->caminho());
        const Relatorio relatorio = MontaRelatorioPedido(PedidoExemplo(false));
        QPrinter impressora(QPrinter::HighResolution);
        PreviaRelatorio previa(impressora, relatorio);
        previa.show();
        QString proposto;
        // No EscolhaGravada is alive, so the program's real dialog opens; the callback reads the
        // proposed name, selects it with Ctrl+A so typing replaces it, and confirms with Return.
        AoAbrirTelaModal([&proposto](QDialog* tela) {
            auto* nome = tela->findChild<QLineEdit*>(u"fileNameEdit"_s);
            proposto = nome->text();
            QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(nome, u"copia"_s);
            QTest::keyClick(nome, Qt::Key_Return);
        });
        auto* barra = previa.findChild<QToolBar*>(u"Barra"_s);
        QTest::mouseClick(barra->widgetForAction(previa.findChild<QAction*>(u"Act_SalvarPdf"_s)),
                          Qt::LeftButton);

        // The dialog shows the bare file name, whereas the chooser hook receives the full path.
        QCOMPARE(proposto, u"Pedido_0000123.pdf"_s);
        QCOMPARE(mensagens.textos(), QStringList());
        QCOMPARE(QDir(pasta_->caminho()).entryList({u"*.pdf"_s}), QStringList{u"copia.pdf"_s});
    }

    // The preview paints the pages the printer and the PDF get.
    void previaMostraAsPaginasDoDocumento_data() {
        QTest::addColumn<bool>("resumida");
        QTest::addColumn<int>("paginas");
        // With 120 items the detailed layout fills 24 + 47 + 47 + 2 lines and the summary 38 + 51
        // + 31, as in the pagination test.
        QTest::newRow("detalhado") << false << 4;
        QTest::newRow("resumido") << true << 3;
    }
    void previaMostraAsPaginasDoDocumento() {
        QFETCH(bool, resumida);
        QFETCH(int, paginas);
        DadosImpressaoPedido d = PedidoExemplo(resumida);
        d.itens = ItensNumerados(120);
        const Relatorio relatorio = MontaRelatorioPedido(d);
        QPrinter impressora(QPrinter::HighResolution);
        PreviaRelatorio previa(impressora, relatorio);
        auto* paginasDaPrevia = previa.findChild<QPrintPreviewWidget*>(u"Previa"_s);
        // Lays the pages out now so that pageCount reflects the whole document.
        paginasDaPrevia->updatePreview();
        QCOMPARE(paginasDaPrevia->pageCount(), paginas);
        previa.show();
        // Escape must hide the preview.
        QTest::keyClick(&previa, Qt::Key_Escape);
        QVERIFY(!previa.isVisible());
    }

private:
    // Owned per test: created in init and dropped in cleanup.
    std::unique_ptr<PastaTemporaria> pasta_;
};

ZENTARA_REGISTRA_TESTE(TstImprime_Relatorio)
#include "tst_Imprime_Relatorio.moc"
