/*
 * Checks that Qt's own file dialog and a text box's context menu show Portuguese texts. The
 * file-dialog test opens EscolheArquivoParaGravar on a temporary folder holding one subfolder and
 * one PDF of known size and time. A modal hook reads the labels, buttons, column titles and row
 * cells into locals, checks the dialog's size and column widths, then cancels. Every comparison
 * runs after the call returns. The menu test right-clicks an active line edit and reads the
 * popup's commands.
 */
#include "support/PastaTemporaria.h"
#include "support/Registro.h"
#include "support/SalvarPdf.h"
#include "support/TamanhoTela.h"
#include "support/Teclado.h"
#include "support/TelaModal.h"

#include "common/DialogoArquivo.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// The columns after the name read whole, titles and texts, and nothing needs scrolling
// sideways.
bool colunasInteiras(const QTreeView& lista) {
    const QAbstractItemModel* modelo = lista.model();
    // Column 0, the name, is skipped; each other column needs at least its header's size hint and
    // the advance of its widest cell text in the list's font.
    for (int coluna = 1; coluna < modelo->columnCount(); ++coluna) {
        int largura = lista.header()->sectionSizeHint(coluna);
        for (int linha = 0; linha < modelo->rowCount(lista.rootIndex()); ++linha) {
            const QString texto = modelo->index(linha, coluna, lista.rootIndex()).data().toString();
            largura = std::max(largura, lista.fontMetrics().horizontalAdvance(texto));
        }
        if (lista.columnWidth(coluna) < largura)
            return false;
    }
    // Whole columns are not enough: a visible horizontal scroll bar also fails the check.
    return !lista.horizontalScrollBar()->isVisible();
}

} // namespace

// Qt's own dialogs and menus speak the program's language, as the start-up sets it (the test
// executables start as the program does).
class TstIdioma : public QObject {
    Q_OBJECT
private slots:
    // The dialog "Salvar PDF" opens on a folder with a folder and a PDF in it, as the user
    // sees it before choosing anything.
    void dialogoDeArquivoEmPortugues() {
#ifdef Q_OS_WIN
        QSKIP("Windows shows its own file dialog, in the language of Windows");
#endif
        PastaTemporaria pasta;
        QVERIFY(QDir(pasta.caminho()).mkdir(u"Pedidos"_s));
        // 2048 bytes so the size column must read "2,00 KiB".
        pasta.grava(u"Pedido_0000099.pdf"_s, QByteArray(2048, 'x'));
        QFile pdf(pasta.caminho(u"Pedido_0000099.pdf"_s));
        QVERIFY(pdf.open(QIODevice::ReadWrite));
        // A fixed modification time gives the date column a known text, compared at the end.
        QVERIFY(pdf.setFileTime(QDateTime(QDate(2024, 12, 17), QTime(9, 5)),
                                QFileDevice::FileModificationTime));
        pdf.close();
        QStringList rotulos;
        QStringList botoes;
        QStringList colunas;
        // Keyed by the first column's text; each value holds columns 1 onwards.
        QHash<QString, QStringList> linhas; // by name
        bool legivel = false;
        QString tamanho;
        AoAbrirTelaModal([&](QDialog* tela) {
            for (const char* nome : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                rotulos.append(Controle<QLabel>(tela, nome)->text());
            auto* caixa = tela->findChild<QDialogButtonBox*>();
            for (QAbstractButton* botao : caixa->buttons())
                botoes.append(botao->text());
            const auto* lista = Controle<QTreeView>(tela, "treeView");
            const QAbstractItemModel* modelo = lista->model();
            for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
                colunas.append(modelo->headerData(coluna, Qt::Horizontal).toString());
            // The test requires this to come back empty.
            tamanho = NaoCabeEm1024x768(*tela);
            // Rows are read only after the dialog has listed the folder; before that the model may
            // still be empty.
            if (!EsperaListaDoDialogo(*qobject_cast<QFileDialog*>(tela)))
                QTest::qFail("the dialog never listed its folder", __FILE__, __LINE__);
            for (int linha = 0; linha < modelo->rowCount(lista->rootIndex()); ++linha) {
                QStringList celulas;
                for (int coluna = 1; coluna < modelo->columnCount(); ++coluna)
                    celulas.append(
                        modelo->index(linha, coluna, lista->rootIndex()).data().toString());
                linhas.insert(modelo->index(linha, 0, lista->rootIndex()).data().toString(),
                              celulas);
            }
            // Column widths settle after layout, so the check is retried for up to 5 seconds.
            legivel = QTest::qWaitFor([lista] { return colunasInteiras(*lista); }, 5000);
            // Cancel closes the dialog, which is why the chosen name compared below is empty.
            QTest::mouseClick(caixa->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        const QString escolhido = EscolheArquivoParaGravar(
            nullptr, u"Salvar PDF"_s, pasta.caminho(u"Pedido.pdf"_s), u"Documento PDF (*.pdf)"_s);

        QCOMPARE(escolhido, QString());
        QCOMPARE(rotulos,
                 (QStringList{u"Procurar em:"_s, u"&Nome do arquivo:"_s, u"Arquivos do tipo:"_s}));
        // Sorted so the comparison does not depend on the order the box holds its buttons.
        botoes.sort();
        QCOMPARE(botoes, (QStringList{u"&Salvar"_s, u"Cancelar"_s}));
        QCOMPARE(colunas,
                 (QStringList{u"Nome"_s, u"Tamanho"_s, u"Tipo"_s, u"Data de modificação"_s}));
        QVERIFY(legivel);
        QCOMPARE(tamanho, QString());
        // Only the size (empty for a folder) and type are compared; the folder's time was never
        // set, so its date is left out.
        QCOMPARE(linhas.value(u"Pedidos"_s).mid(0, 2), (QStringList{QString(), u"Pasta"_s}));
        QCOMPARE(linhas.value(u"Pedido_0000099.pdf"_s),
                 (QStringList{u"2,00 KiB"_s, u"Documento PDF"_s, u"17/12/2024 09:05"_s}));
    }

    // A right click on a text box, as on any box of the program.
    void menuDaCaixaDeTextoEmPortugues() {
        QLineEdit caixa;
        caixa.setText(u"PARAFUSO"_s);
        // The popup only opens on a shown, active box.
        QVERIFY(ativa(&caixa));
        QTest::mousePress(caixa.windowHandle(), Qt::RightButton, {}, caixa.rect().center());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList comandos;
        for (const QAction* acao : menu->actions())
            if (!acao->isSeparator())
                comandos.append(acao->text().section(u'\t', 0, 0));
        // Closes the menu before the comparisons so it does not outlive the box.
        QTest::keyClick(menu, Qt::Key_Escape);

        QCOMPARE(comandos, (QStringList{u"&Desfazer"_s, u"&Refazer"_s, u"Recor&tar"_s, u"&Copiar"_s,
                                        u"C&olar"_s, u"Excluir"_s, u"Selecionar tudo"_s}));
    }
};

ZENTARA_REGISTRA_TESTE(TstIdioma)
#include "tst_Idioma.moc"
