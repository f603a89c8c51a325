#pragma once

#include "data/ListaDobrada.h"

#include <QSqlDatabase>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QObject;

// Reads the count and the folded lists of a large list while the screen that shows it goes on
// answering its user: in a thread of its own, on a connection of its own made like the
// program's (read-only on the embedded database), so that neither a keystroke nor a paint ever
// waits for it. The readings of one connection of the program run one after the other on that
// thread, which keeps a server's connection from one to the next. A reading abandoned before
// its end (the screen closed, the list opened again) stops at its next row, tells nothing more
// and is never waited for; whatever still runs when the program ends is waited for then.
class CargaListas {
public:
    // The readings of these connections of the program, those waiting included, are abandoned
    // and their threads close the connections they read on: a connection left open on an
    // embedded file keeps SQLite's view of its log for the whole process. Waits at most prazo;
    // false when a reading's connection is still open then.
    static bool abandonaLeituras(const QStringList& conexoes, std::chrono::milliseconds prazo);
    // Every reading is abandoned and its thread ended, its connection closed with it.
    static void encerraTodas();
    // What the reading asks before each row it takes.
    class Sinais {
    public:
        // False once the reading is abandoned. While the screen waits for an answer of its own
        // from the database, the reading waits too: a server then stops sending it rows, and
        // neither takes a core from the answer the user is waiting for.
        bool prossegue() const;

    private:
        friend class CargaListas;
        std::atomic_bool cancelada = false;
        std::atomic_int primeiroPlano = 0;
    };
    // The two steps, run on the reading's connection; each says when the database failed, and
    // the list stops being read once sinais.prossegue() is false.
    struct Passos {
        std::function<std::optional<int>(QSqlDatabase&)> conta;
        std::function<bool(QSqlDatabase&, const Sinais& sinais, ListaDobrada&)> le;
        qsizetype colunas = 1;
    };
    // Held while the screen's own connection runs a command: the reading gives way meanwhile.
    class PrimeiroPlano {
    public:
        explicit PrimeiroPlano(const CargaListas* carga);
        ~PrimeiroPlano();
        PrimeiroPlano(const PrimeiroPlano&) = delete;
        PrimeiroPlano& operator=(const PrimeiroPlano&) = delete;

    private:
        std::shared_ptr<Sinais> sinais_;
    };
    // Called on the thread of contexto, once the count is known (or failed) and once the lists
    // are read (or failed), unless the reading was abandoned meanwhile.
    struct Avisos {
        QObject* contexto = nullptr;
        std::function<void()> contada;
        std::function<void()> lida;
    };

    CargaListas(const QSqlDatabase& db, Passos passos, Avisos avisos);
    ~CargaListas();
    CargaListas(const CargaListas&) = delete;
    CargaListas& operator=(const CargaListas&) = delete;

    // The count, once told; nullopt before or when it failed.
    std::optional<int> contagem() const;
    // True until the lists were told read.
    bool emAndamento() const;
    // The lists, once told read; null when the database failed.
    std::shared_ptr<const ListaDobrada> lista() const;

private:
    struct Estado;
    class Leitor;
    std::shared_ptr<Estado> estado_;
};
