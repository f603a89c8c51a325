#pragma once

#include <QSqlDatabase>
#include <QSqlError>

// Writes that belong together, on one connection. Transactions nest: the outermost begins a
// real transaction, the inner ones a savepoint, so an operation that is one transaction on
// its own (an item and its stock) can also be part of a larger one (an order's delete). A
// transaction that is not confirmed is undone when it goes out of scope.
class Transacao {
public:
    explicit Transacao(const QSqlDatabase& db);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    // False when the transaction could not begin; erro() says why.
    bool ativa() const { return ativa_; }
    bool confirma();
    void desfaz();
    QSqlError erro() const { return erro_; }

private:
    // BEGIN, or what the dialect says a write transaction starts with.
    bool abreTransacaoExterna();
    bool executa(const QString& sql);

    QSqlDatabase db_;
    int nivel_ = 0;
    bool ativa_ = false;
    QSqlError erro_;
};

// A transaction the server undid whole to end a deadlock, and no longer inside another one
// (which the server undid as well): run again, it usually goes through.
bool VitimaDeImpasse(const QSqlError& erro);

// Runs a whole transaction, and once more when the server chose it as a deadlock's victim. A
// failed attempt leaves memory as the database holds it, so the second starts afresh; a second
// failure is the caller's to tell. erro reads the attempt's failure.
template <typename Tentativa, typename Erro>
auto RepeteSeVitimaDeImpasse(Tentativa tentativa, Erro erro) {
    auto resultado = tentativa();
    if (VitimaDeImpasse(erro()))
        resultado = tentativa();
    return resultado;
}

// Transactions (and savepoints) open on the named connection.
int TransacoesAbertas(const QString& nomeConexao);
// On every connection: nobody may be kept waiting by a question or a screen while one is open.
int TransacoesAbertas();
