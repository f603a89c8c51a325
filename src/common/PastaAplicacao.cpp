/*
 * Keeps an optional folder that replaces the executable's own, and builds paths in whichever
 * folder is in use.
 */
#include "common/PastaAplicacao.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& pastaDefinida() {
    static QString pasta;
    return pasta;
}
} // namespace

QString PastaAplicacao() {
    const QString pasta =
        pastaDefinida().isEmpty() ? QCoreApplication::applicationDirPath() : pastaDefinida();
    // Example: "C:/app/../dados/" comes out as "C:\dados" on Windows.
    return QDir::toNativeSeparators(QDir::cleanPath(pasta));
}

void DefinePastaAplicacao(const QString& pasta) {
    pastaDefinida() = pasta;
}

QString CaminhoNaPastaAplicacao(const QString& nomeArquivo) {
    return PastaAplicacao() + QDir::separator() + nomeArquivo;
}
