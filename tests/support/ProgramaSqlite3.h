#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The sqlite3 command-line program (Debian package sqlite3): another program of the shop's
// machine on the embedded database, in a process of its own, as a backup or a look at the
// data would be. Each call is a fresh process that opens the file, works and closes it.
namespace ProgramaSqlite3 {

// Runs one command; what it printed, or "ERRO: " and why.
inline QString executa(const QString& banco, const QString& comando) {
    QProcess sqlite3;
    sqlite3.start(QStringLiteral("sqlite3"), {banco, comando});
    if (!sqlite3.waitForFinished(60000))
        return QStringLiteral("ERRO: sqlite3 não terminou: ") + sqlite3.errorString();
    if (sqlite3.exitStatus() != QProcess::NormalExit || sqlite3.exitCode() != 0)
        return QStringLiteral("ERRO: ") + QString::fromUtf8(sqlite3.readAllStandardError());
    return QString::fromUtf8(sqlite3.readAllStandardOutput()).trimmed();
}

// SQLite's own backup of a database in use, as the README tells the shop to take it.
inline QString copia(const QString& banco, const QString& destino) {
    return executa(banco, QStringLiteral(".backup '") + destino + u'\'');
}

} // namespace ProgramaSqlite3
