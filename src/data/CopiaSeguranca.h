#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>

// The daily copies of the embedded database and the restore of one of them. Every file of the
// database is opened by SQLite alone: on Unix a process that opens and closes them itself drops
// the locks SQLite holds on them.

// One good copy in the backup folder.
struct CopiaGuardada {
    QDate dia;
    QString arquivo;
    qint64 tamanho = 0;
};

// Norq-AAAA-MM-DD.db: the copy of a day.
QString NomeCopiaDoDia(const QDate& dia);
// The good copies a folder holds, newest first. A copy being written has another name until it
// was checked, so everything listed here was.
QList<CopiaGuardada> CopiasNaPasta(const QString& pasta);
// The days whose copies are no longer kept on hoje: the seven newest copies stay, and the newest
// copy of each week of the last eight weeks.
QList<QDate> CopiasQueSobram(QList<QDate> dias, const QDate& hoje);

// How the copy goes, for the thread that runs it and the screen that shows it.
struct ControleCopia {
    // Asked between steps: the copy stops at the next one and leaves nothing behind.
    std::atomic_bool cancelada = false;
    // Pages copied so far and pages in all, after each step.
    std::function<void(qint64 feitas, qint64 total)> progresso;
    // Called between two steps, with the number of steps done: lets a test make the copy's
    // world fail at a chosen moment (the folder taken away, the process killed).
    std::function<void(int passos)> entrePassos;
};

struct ResultadoCopia {
    enum class Situacao {
        Feita,
        // Another counter of the same folder made the day's copy first.
        JaExistia,
        // The database could not be read at that moment: to be tried again later.
        Ocupado,
        Cancelada,
        Falhou
    };
    Situacao situacao = Situacao::Falhou;
    CopiaGuardada copia;
    // Why it failed, in Portuguese, for the screen and the log.
    QString motivo;
    // Older copies removed after this one was checked.
    QStringList apagadas;
};

// Copies the database at banco into pasta as the copy of dia, in steps that never hold the
// database for more than one of them, checks the copy with PRAGMA integrity_check under a
// temporary name and gives it its own name only then; the copies no longer kept are removed
// afterwards. Runs on the caller's thread, which must not be the screen's.
ResultadoCopia CopiaBancoEmbutido(const QString& banco, const QString& pasta, const QDate& dia,
                                  ControleCopia& controle);

// The copies of the database at banco still running in this process are stopped, each at its
// next step, and waited for at most espera: their connections on the file close with them.
// True when none is left running. For a program that found its hold on the file lost, or the
// file put back: SQLite lets its stale view of the log go only once every connection is closed.
bool AbandonaCopias(const QString& banco, std::chrono::milliseconds espera);

// Whether a file can take the place of the database: a database SQLite finds whole, holding
// every table the program works on, at a version of the tables this program can bring up to
// its own. False with the reason, in Portuguese.
bool ConfereCopia(const QString& arquivo, QString* motivo);

struct ResultadoRestauracao {
    enum class Situacao { Feita, CopiaInvalida, EmUso, Falhou };
    Situacao situacao = Situacao::Falhou;
    // Where the database as it was before the restore was kept.
    QString guardado;
    QString motivo;
};

// Puts the copy in place of the database at banco, keeping the current one aside as
// Norq-antes-da-restauracao-AAAA-MM-DD-HHMMSS.db beside it. Refused while any counter holds
// the database open: SQLite's own lock tells it, on this computer as on the others. The
// database is written by SQLite, a page at a time inside one transaction, so a failure or a
// kill at any moment leaves it as it was.
ResultadoRestauracao RestauraCopia(const QString& copia, const QString& banco);
