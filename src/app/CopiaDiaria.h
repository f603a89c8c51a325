#pragma once

#include "data/CopiaSeguranca.h"

#include <QDate>
#include <QObject>
#include <QTimer>
#include <memory>

class QThread;

// The daily copy of the embedded database, made at the first start of each day, when the
// counter has the whole of the day before in its database: on its own thread and connections,
// while the counter goes on selling. A database that was busy, or a folder that failed, is
// tried again later in the day. What happened goes to the day's log.
//
// Where the copies go: key PASTA of section BACKUP in SERVER.INI (a USB drive, a network
// share), else the folder backup in the application folder. What the last copies did is kept
// in copia-seguranca.ini in the application folder, so that a folder gone away is still told.
class CopiaDiaria : public QObject {
    Q_OBJECT
public:
    explicit CopiaDiaria(QObject* pai = nullptr);
    // A copy still running is stopped and waited for: it leaves nothing behind.
    ~CopiaDiaria() override;

    // The one of the running program; null when none.
    static CopiaDiaria* instancia();

    static QString pasta();
    // The newest good copy: the folder's when it can be read, else the one last recorded.
    static CopiaGuardada ultimaCopia();
    // Why the last copy after the last good one failed; empty when none did.
    static QString ultimaFalha();
    // The warning of the start when the last good copy is older than three days, once a day;
    // empty when there is nothing to say today.
    static QString avisoDoDia(const QDate& hoje);

    // At start: says what avisoDoDia says, and starts the day's copy unless it exists.
    void iniciaDoDia();
    // Makes a copy now (the day's, unless it exists). False when one is running already.
    bool copiaAgora();
    bool emAndamento() const;
    // Stops a copy that runs, and waits for it to end.
    void interrompe();

    // Puts a copy in place of the embedded database and tells the user how it went; true when
    // it was put in place. No connection of the program may be open on the database.
    static bool restaura(const QString& copia);
    // The same from the running program: its own copy and connections are ended first, and
    // the program ends once the copy is in place (its screens hold what was read before).
    static void restauraEEncerra(const QString& copia);
    // The same from the command line, with the program closed.
    static bool restauraDaLinhaDeComando(const QString& copia);

signals:
    void progresso(qint64 feitas, qint64 total);
    void concluida(const ResultadoCopia& resultado);

private:
    static QString falhaDepoisDe(const QDate& ultima);
    void inicia();
    void registra(const ResultadoCopia& resultado);

    QThread* linha_ = nullptr;
    std::shared_ptr<ControleCopia> controle_;
    QTimer novaTentativa_;
};

Q_DECLARE_METATYPE(ResultadoCopia)
