#include "common/DialogoArquivo.h"

#include <QFileDialog>
#include <QRegularExpression>

#ifndef Q_OS_WIN
#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QTreeView>
#endif

using namespace Qt::StringLiterals;

namespace {

#ifndef Q_OS_WIN
// A folder looks like a folder and a file like a file; a file's type comes from its name.
class IconesPeloNome : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override {
        // Qt's Portuguese catalogue lacks the provider's own words.
        if (info.isDir())
            return u"Pasta"_s;
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType tipo = tipos_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return tipo.comment().isEmpty() ? tipo.name() : tipo.comment();
    }

private:
    QMimeDatabase tipos_;
};

// Qt's file list writes sizes and dates as the machine's language does; the program shows
// them as it shows every number and date, in Brazilian Portuguese.
class TamanhosEDatasEmPortugues : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int papel) const override {
        const auto* arquivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (papel != Qt::DisplayRole || !arquivos)
            return QIdentityProxyModel::data(indice, papel);
        const QModelIndex origem = mapToSource(indice);
        if (indice.column() == kColunaTamanho && !arquivos->isDir(origem))
            return QLocale().formattedDataSize(arquivos->size(origem));
        if (indice.column() == kColunaData)
            return QLocale().toString(arquivos->lastModified(origem), QLocale::ShortFormat);
        return QIdentityProxyModel::data(indice, papel);
    }

private:
    static constexpr int kColunaTamanho = 1;
    static constexpr int kColunaData = 3;
};

// Qt sizes the columns for their English titles and texts; the Portuguese ones are wider
// ("Data de modificação", "Documento PDF").
void ajustaColunas(QTreeView* lista) {
    for (int coluna = 1; coluna < lista->header()->count(); ++coluna)
        lista->resizeColumnToContents(coluna);
}

// A name with wildcards is a pattern, as in the dialogs of Windows: Enter shows the files it
// matches, as the type filter does, and the dialog waits for a name. Qt's dialog would hand the
// pattern back as the name of the file to write.
class DialogoGravar : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        auto* nome = findChild<QLineEdit*>(u"fileNameEdit"_s);
        const QString texto = nome ? nome->text().trimmed() : QString();
        static const QRegularExpression curingas(u"[*?\\[\\]]"_s);
        if (!texto.contains(curingas)) {
            QFileDialog::accept();
            return;
        }
        const qsizetype barra = texto.lastIndexOf(u'/');
        const QString padrao = texto.mid(barra + 1);
        if (barra >= 0) {
            const QString pasta =
                directory().absoluteFilePath(barra == 0 ? u"/"_s : texto.left(barra));
            if (QFileInfo(pasta).isDir())
                setDirectory(pasta);
        }
        auto* arquivos = findChild<QFileSystemModel*>();
        if (!arquivos)
            return;
        // The files the pattern brings into the list have types the columns were not sized for.
        if (auto* lista = findChild<QTreeView*>(u"treeView"_s))
            connect(
                arquivos, &QFileSystemModel::layoutChanged, lista,
                [lista] { ajustaColunas(lista); }, Qt::SingleShotConnection);
        arquivos->setNameFilters({padrao});
        nome->setText(padrao);
        nome->selectAll();
    }
};

// Sized once the folder is listed, the user may still widen or narrow the columns; the dialog
// is wide enough for all of them on a 1024x768 screen.
void ajustaColunasAoConteudo(QFileDialog& dialogo) {
    dialogo.resize(860, 480);
    auto* lista = dialogo.findChild<QTreeView*>(u"treeView"_s);
    auto* arquivos = dialogo.findChild<QFileSystemModel*>();
    if (!lista || !arquivos)
        return;
    QObject::connect(arquivos, &QFileSystemModel::directoryLoaded, lista,
                     [lista] { ajustaColunas(lista); });
}
#endif

} // namespace

QString EscolheArquivoParaGravar(QWidget* pai, const QString& titulo, const QString& sugestao,
                                 const QString& filtro) {
#ifdef Q_OS_WIN
    // Windows ties a lock to the handle that took it: its own dialog can read what it likes.
    return QFileDialog::getSaveFileName(pai, titulo, sugestao, filtro);
#else
    // The provider is asked when the listing of the folder reaches the dialog's event loop, so
    // setting it before exec() covers every file; the platform's own dialog would not ask it.
    IconesPeloNome icones;
    DialogoGravar dialogo(pai, titulo, sugestao, filtro);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setIconProvider(&icones);
    dialogo.setProxyModel(new TamanhosEDatasEmPortugues(&dialogo));
    ajustaColunasAoConteudo(dialogo);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    return dialogo.selectedFiles().value(0);
#endif
}
