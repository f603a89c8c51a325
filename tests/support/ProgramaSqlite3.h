#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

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

// One sqlite3 process that keeps the database open from its first command to its end, as a
// program of the shop that stays on the file all day. What it prints into a pipe may wait in its
// buffer until it ends, so each answer comes through a file of its own.
class Aberto {
public:
    // pasta: where the answers are written, never the database's folder.
    Aberto(const QString& banco, const QString& pasta) : pasta_(pasta) {
        sqlite3_.start(QStringLiteral("sqlite3"), {banco});
        sqlite3_.waitForStarted();
    }
    ~Aberto() { encerra(); }
    Aberto(const Aberto&) = delete;
    Aberto& operator=(const Aberto&) = delete;

    // Runs one statement; what it printed, or "ERRO: " and why.
    QString executa(const QString& sql) {
        const QString resposta = pasta_ + QStringLiteral("/resposta-%1.txt").arg(++respostas_);
        sqlite3_.write((QStringLiteral(".output '") + resposta + QStringLiteral("'\n") + sql +
                        QStringLiteral(";\n.print fim\n.output stdout\n"))
                           .toUtf8());
        sqlite3_.waitForBytesWritten();
        const QDeadlineTimer prazo(60000);
        while (!prazo.hasExpired() && sqlite3_.state() == QProcess::Running) {
            QFile arquivo(resposta);
            if (arquivo.open(QIODevice::ReadOnly)) {
                const QString texto = QString::fromUtf8(arquivo.readAll());
                if (texto.endsWith(QStringLiteral("fim\n")))
                    return texto.chopped(4).trimmed();
            }
            QThread::msleep(20);
        }
        return QStringLiteral("ERRO: sqlite3 não respondeu: ") +
               QString::fromUtf8(sqlite3_.readAllStandardError());
    }

    // Closes the database, as the program ends; false when it did not end by itself.
    bool encerra() {
        if (sqlite3_.state() == QProcess::NotRunning)
            return true;
        sqlite3_.closeWriteChannel();
        if (sqlite3_.waitForFinished(60000))
            return sqlite3_.exitCode() == 0;
        sqlite3_.kill();
        sqlite3_.waitForFinished();
        return false;
    }

private:
    QString pasta_;
    QProcess sqlite3_;
    int respostas_ = 0;
};

} // namespace ProgramaSqlite3
