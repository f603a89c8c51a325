#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>

// The files of a folder that this process still has open though they were deleted or replaced:
// what a connection left open on an old database file holds. Linux's own list of the process's
// open files names them "... (deleted)"; reading it opens none of them.
inline QStringList ArquivosApagadosAbertos(const QString& pasta) {
    QStringList abertos;
    const QString prefixo = QDir::cleanPath(pasta) + u'/';
    const QDir descritores(QStringLiteral("/proc/self/fd"));
    for (const QString& descritor : descritores.entryList(QDir::Files | QDir::System)) {
        const QString alvo = QFile::symLinkTarget(descritores.filePath(descritor));
        if (alvo.startsWith(prefixo) && alvo.endsWith(QStringLiteral(" (deleted)")))
            abertos.append(alvo);
    }
    return abertos;
}
