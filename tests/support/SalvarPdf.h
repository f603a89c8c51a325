#pragma once

#include "support/TelaModal.h"
#include "support/VariavelAmbiente.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

// Makes a folder the user's documents folder, where "Salvar PDF" opens, for this process and
// the processes it starts: the folder the freedesktop.org user-dirs file names, in a settings
// folder of its own. The program's folder is where the dialog opens for a user without a
// documents folder; naming it here needs no knowledge of how the dialog falls back to it.
class DocumentosNaPasta {
public:
    explicit DocumentosNaPasta(const QString& pasta) {
        QFile pastas(configuracao_.filePath(QStringLiteral("user-dirs.dirs")));
        if (pastas.open(QIODevice::WriteOnly))
            pastas.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(pasta) + "\"\n");
    }

private:
    QTemporaryDir configuracao_;
    VariavelAmbiente variavel_{"XDG_CONFIG_HOME", QFile::encodeName(configuracao_.path())};
};

// True once the file dialog lists its folder with the type of every entry shown: the dialog
// learns the types of all the folder's files together, the hidden ones too.
inline bool EsperaListaDoDialogo(QFileDialog& dialogo) {
    auto* modelo = dialogo.findChild<QFileSystemModel*>();
    if (!modelo)
        return false;
    return QTest::qWaitFor(
        [&] {
            const QModelIndex pasta = modelo->index(dialogo.directory().absolutePath());
            if (modelo->rowCount(pasta) == 0)
                return false;
            for (int linha = 0; linha < modelo->rowCount(pasta); ++linha)
                if (modelo->index(linha, 2, pasta).data().toString().isEmpty())
                    return false;
            return true;
        },
        10000);
}

// Presses "Salvar PDF" on a shown preview, waits until the file dialog has listed its folder
// and presses Cancel, as a user looking for a place to save who changes his mind. The folder
// the dialog listed, or empty text when no file dialog came or its list never filled.
inline QString ListaECancelaSalvarPdf(QWidget& previa) {
    QString listada;
    AoAbrirTelaModal([&listada](QDialog* tela) {
        auto* dialogo = qobject_cast<QFileDialog*>(tela);
        if (dialogo && EsperaListaDoDialogo(*dialogo))
            listada = QDir::cleanPath(dialogo->directory().absolutePath());
        auto* botoes = tela->findChild<QDialogButtonBox*>();
        if (botoes && botoes->button(QDialogButtonBox::Cancel))
            QTest::mouseClick(botoes->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else
            tela->reject();
    });
    auto* barra = previa.findChild<QToolBar*>(QStringLiteral("Barra"));
    auto* salvar = previa.findChild<QAction*>(QStringLiteral("Act_SalvarPdf"));
    if (barra && salvar)
        QTest::mouseClick(barra->widgetForAction(salvar), Qt::LeftButton);
    return listada;
}
