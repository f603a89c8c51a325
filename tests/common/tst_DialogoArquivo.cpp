#include "support/Registro.h"
#include "support/SalvarPdf.h"
#include "support/TelaModal.h"

#include "common/DialogoArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// The names the dialog's list shows, sorted.
QStringList listados(QDialog* dialogo) {
    const auto* lista = Controle<QTreeView>(dialogo, "treeView");
    const QAbstractItemModel* modelo = lista->model();
    QStringList nomes;
    for (int linha = 0; linha < modelo->rowCount(lista->rootIndex()); ++linha)
        nomes.append(modelo->index(linha, 0, lista->rootIndex()).data().toString());
    nomes.sort();
    return nomes;
}

} // namespace

class TstDialogoArquivo : public QObject {
    Q_OBJECT
private slots:
    // A name with wildcards typed in "Salvar PDF" and Enter: the list shows the files the
    // pattern matches, as its type filter would, and the dialog stays open; it never hands the
    // pattern back as a file to write. A plain name then saves as usual.
    void nomeComCuringaFiltraALista_data() {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("asterisco") << u"*"_s << QStringList{u"a.pdf"_s, u"b.txt"_s, u"c.odt"_s};
        QTest::newRow("extensão") << u"*.txt"_s << QStringList{u"b.txt"_s};
        QTest::newRow("interrogação") << u"?.pdf"_s << QStringList{u"a.pdf"_s};
        QTest::newRow("colchetes") << u"[bc].*"_s << QStringList{u"b.txt"_s, u"c.odt"_s};
    }
    void nomeComCuringaFiltraALista() {
        QFETCH(QString, padrao);
        QFETCH(QStringList, esperados);
        QTemporaryDir pasta;
        for (const QString& nome : {u"a.pdf"_s, u"b.txt"_s, u"c.odt"_s}) {
            QFile arquivo(pasta.filePath(nome));
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
        }
        const QStringList antes = QDir(pasta.path()).entryList(QDir::Files);

        bool abertoAposEnter = false;
        QString nomeNaCaixa;
        QStringList filtrados;
        AoAbrirTelaModal([&](QDialog* tela) {
            auto* dialogo = qobject_cast<QFileDialog*>(tela);
            if (!dialogo || !EsperaListaDoDialogo(*dialogo)) {
                tela->reject();
                QFAIL("the save dialog never listed its folder");
                return;
            }
            auto* nome = Controle<QLineEdit>(tela, "fileNameEdit");
            QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(nome, padrao);
            QTest::keyClick(nome, Qt::Key_Return);
            abertoAposEnter = tela->isVisible();
            if (!abertoAposEnter)
                return;
            // The list filters itself once the event loop runs; what it shows is compared below.
            static_cast<void>(QTest::qWaitFor([&] { return listados(tela) == esperados; }, 5000));
            filtrados = listados(tela);
            nomeNaCaixa = nome->text();
            QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(nome, u"novo"_s);
            QTest::keyClick(nome, Qt::Key_Return);
        });
        const QString escolhido = EscolheArquivoParaGravar(
            nullptr, u"Salvar PDF"_s, pasta.filePath(u"Pedido.pdf"_s), u"Documento PDF (*.pdf)"_s);

        QVERIFY(abertoAposEnter);
        QCOMPARE(filtrados, esperados);
        QCOMPARE(nomeNaCaixa, padrao);
        QCOMPARE(escolhido, pasta.filePath(u"novo"_s));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), antes);
    }
};

ZENTARA_REGISTRA_TESTE(TstDialogoArquivo)
#include "tst_DialogoArquivo.moc"
