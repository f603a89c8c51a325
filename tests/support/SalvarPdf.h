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

#ifdef Q_OS_WIN
#include <optional>
#include <string>
#include <windows.h>
#endif

// Makes a folder the user's documents folder, where "Salvar PDF" opens, for this process and
// the processes it starts. The program's folder is where the dialog opens for a user without a
// documents folder; naming it here needs no knowledge of how the dialog falls back to it.
#ifdef Q_OS_WIN
// Windows keeps the folder as the user's known folder "Documents", stored in the registry:
// moved for the test's length, and put back after as it was (a path with variables in it).
class DocumentosNaPasta {
public:
    explicit DocumentosNaPasta(const QString& pasta) {
        wchar_t anterior[32768];
        DWORD bytes = sizeof anterior;
        if (RegGetValueW(HKEY_CURRENT_USER, kChave, kValor,
                         RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &tipo_, anterior,
                         &bytes) == ERROR_SUCCESS)
            anterior_ = std::wstring(anterior);
        grava(REG_SZ, QDir::toNativeSeparators(pasta).toStdWString());
    }
    ~DocumentosNaPasta() {
        if (anterior_)
            grava(tipo_, *anterior_);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kChave, kValor);
    }
    DocumentosNaPasta(const DocumentosNaPasta&) = delete;
    DocumentosNaPasta& operator=(const DocumentosNaPasta&) = delete;

private:
    static constexpr const wchar_t* kChave =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    static constexpr const wchar_t* kValor = L"Personal";

    static void grava(DWORD tipo, const std::wstring& pasta) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kChave, kValor, tipo, pasta.c_str(),
                        DWORD((pasta.size() + 1) * sizeof(wchar_t)));
    }
    DWORD tipo_ = REG_EXPAND_SZ;
    std::optional<std::wstring> anterior_;
};
#else
// The folder the freedesktop.org user-dirs file names, in a settings folder of its own.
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
#endif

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
