/*
 * Counts open transactions per connection name in a single static map, which turns each Transacao
 * into either the real outer transaction or a savepoint named after its depth. The constructor
 * reads the current count as its level and begins, and it increments the count only if the begin
 * worked. confirma() and desfaz() decrement it once. The destructor calls desfaz(), so an
 * unconfirmed transaction is undone at scope exit. Because names depend on depth, inner
 * transactions must end before outer ones.
 */
#include "data/Transacao.h"

#include "data/BaseDados.h"
#include "data/Dialeto.h"

#include <QHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// Open transactions per connection; the program runs on one thread.
QHash<QString, int>& niveis() {
    static QHash<QString, int> abertas;
    return abertas;
}

QString pontoSalvamento(int nivel) {
    // Level n gets the name "zentara_n"; for example, the first nested transaction on a connection
    // uses "zentara_1".
    return u"zentara_"_s + QString::number(nivel);
}

} // namespace

int TransacoesAbertas(const QString& nomeConexao) {
    return niveis().value(nomeConexao);
}

int TransacoesAbertas() {
    int total = 0;
    for (const int abertas : std::as_const(niveis()))
        total += abertas;
    return total;
}

bool VitimaDeImpasse(const QSqlError& erro) {
    // Retrying only makes sense when no transaction is open on any connection, since an outer one
    // was also undone by the server.
    return ClassificaErro(erro) == TipoErro::Impasse && TransacoesAbertas() == 0;
}

Transacao::Transacao(const QSqlDatabase& db) : db_(db) {
    int& abertas = niveis()[db_.connectionName()];
    // Example: with no transaction open, nivel_ is 0 and a real transaction begins. A second
    // Transacao on the same connection then reads 1 and creates savepoint zentara_1.
    nivel_ = abertas;
    if (nivel_ == 0) {
        ativa_ = abreTransacaoExterna();
    } else {
        ativa_ = executa(Dialeto::criaPontoSalvamento(pontoSalvamento(nivel_)));
    }
    if (ativa_)
        ++abertas;
}

bool Transacao::abreTransacaoExterna() {
    // If opening the connection fails without filling erro_, the connection's own error is taken
    // instead, so erro() always has a reason to report.
    if (!GaranteAberta(db_, &erro_, true)) {
        if (!erro_.isValid()) {
            erro_ = db_.lastError();
            RegistraFalha(db_, erro_);
        }
        return false;
    }
    // A dialect with no begin text leaves it to the driver's transaction().
    const QString inicio = Dialeto::iniciaTransacao();
    if (!inicio.isEmpty())
        return executa(inicio);
    if (db_.transaction())
        return true;
    erro_ = db_.lastError();
    RegistraFalha(db_, erro_);
    return false;
}

Transacao::~Transacao() {
    desfaz();
}

bool Transacao::executa(const QString& sql) {
    // An empty statement from the dialect means nothing needs to run, and it counts as success.
    if (sql.isEmpty())
        return true;
    QSqlQuery consulta(db_);
    // A scrollable statement goes through a server cursor on FreeTDS, where SAVE TRANSACTION
    // has no place.
    consulta.setForwardOnly(true);
    if (consulta.exec(sql))
        return true;
    erro_ = consulta.lastError();
    RegistraFalha(db_, erro_);
    return false;
}

bool Transacao::confirma() {
    if (!ativa_)
        return false;
    // The transaction may have begun before the hold on an embedded file was lost.
    if (nivel_ == 0 && !ConfereTrava(db_, &erro_)) {
        desfaz();
        return false;
    }
    const bool ok = nivel_ == 0 ? db_.commit()
                                : executa(Dialeto::liberaPontoSalvamento(pontoSalvamento(nivel_)));
    if (!ok) {
        // A failed savepoint release has already filled erro_ inside executa(); only commit needs
        // its error read here.
        if (nivel_ == 0)
            erro_ = db_.lastError();
        desfaz();
        return false;
    }
    ativa_ = false;
    --niveis()[db_.connectionName()];
    return true;
}

void Transacao::desfaz() {
    if (!ativa_)
        return;
    // The count is lowered before the rollback, whether or not the rollback succeeds. A second
    // call, including the destructor's, returns early because ativa_ is already false.
    ativa_ = false;
    --niveis()[db_.connectionName()];
    if (nivel_ == 0) {
        db_.rollback();
        return;
    }
    const QString ponto = pontoSalvamento(nivel_);
    // Rolling back to a savepoint keeps it alive, so it is released afterwards to leave the name
    // free for the next transaction at this level.
    executa(Dialeto::voltaAoPontoSalvamento(ponto));
    executa(Dialeto::liberaPontoSalvamento(ponto));
}
