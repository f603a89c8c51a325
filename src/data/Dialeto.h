#pragma once

#include "data/BaseDados.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The few pieces of SQL that differ between the databases the program runs on. Screens write
// one SQL text and take these pieces from here.
namespace Dialeto {

// A query in parts, for a page of its rows: SELECT colunas FROM origem WHERE condicao ORDER BY
// ordem. chave is the expression that identifies a row; valores are those of the condition.
struct PartesConsulta {
    QString colunas;
    QString origem;
    QString condicao;
    QVariantList valores;
    QString ordem;
    QString chave;
};

struct Comando {
    QString sql;
    QVariantList valores;
};

// The rows salto + 1 to salto + linhas of the query, in its order. SQL Server 2008 has no
// OFFSET: a page from its first row is a TOP, a jump numbers the rows (ROW_NUMBER).
Comando pagina(const PartesConsulta& partes, qint64 linhas, qint64 salto = 0,
               Driver driver = DriverConfigurado());

// A condition that a text column begins with (or contains) the typed text, taken literally
// and without regard to case or accents; the bound value is appended to valores. comLimite, for
// a beginning on a database that sorts texts by their bytes (ordenaPorBytes): also the smallest
// text that can match, so that the database starts reading an index of the column there.
QString textoParecido(const QString& expressao, const QString& texto, bool noInicio,
                      QVariantList& valores, bool comLimite = false);

// Whether the database of the connection sorts texts by their bytes (the embedded database, a
// PostgreSQL database of collation C): then every text that begins with a given one sorts at or
// after its smallest spelling.
bool ordenaPorBytes(const QSqlDatabase& db);

// A condition that a column still holds a value as it was read, NULL included, so that a
// value read and written back unchanged always passes; the bound values are appended to
// valores. Texts compare exactly (case and accents count).
QString igualAoLido(const QString& coluna, const QVariant& lido, QVariantList& valores,
                    Driver driver = DriverConfigurado());

// A value of the current row as the program works with it. A server's DATETIME that holds a
// date alone comes back as a local date-time at midnight, a time that does not exist on the days
// daylight saving began (04/11/2018 in São Paulo): Qt holds it invalid, and bound again it
// would be NULL. Such a value is read as the date it is.
QVariant valorLido(const QSqlQuery& consulta, int indice);

// Tells the server to stop sending the rest of a forward-only result that will not be read:
// left alone, the driver reads every remaining row when the query goes away (seconds on a
// large list), while the server works for nothing. Qt's drivers leave cancelQuery() undone;
// the client library each server driver is built on, already loaded with it, has the call.
// Nothing to do on the embedded database, which computes a row only when asked for it.
void interrompeLeitura(const QSqlQuery& consulta);

// A stored date: ISO text on the embedded database, a date or a date-time on a server.
QDate dataLida(const QVariant& valor);

// A column of an ORDER BY; NULLs first ascending, as on the embedded database and SQL Server.
QString ordem(const QString& expressao, bool decrescente);

// A column the embedded database must not look up by its index in a join: SQLite reads a unary
// plus so. A server plans the join better by itself (PostgreSQL merges two key indexes instead
// of hashing one table, twice as fast).
QString semIndiceNoEmbutido(const QString& coluna);

// A number rounded to decimal places in SQL.
QString arredonda(const QString& expressao, int casas);

// Statement that makes an INSERT give back the new row's key (after the INSERT on PostgreSQL)
// and whether the key must be read from the result rather than asked of the driver.
QString retornaChave(const QString& insert, const QString& chave);
bool chaveNoResultado();

// A statement that takes a row of a table for this transaction, by its key (one bound value),
// without writing it: another terminal that takes it waits until the transaction ends.
QString travaLinha(const QString& tabela, const QString& chave);

// The schema upgrade's statements in the database's own dialect.
QStringList comandosAtualizacao();
QString comandoColunaVersao();

// The statement that begins a transaction that will write, when the driver's own begin is not
// enough; empty means the driver's own.
QString iniciaTransacao();

// Nested transactions: savepoints by name. An empty text means the driver needs no statement.
QString criaPontoSalvamento(const QString& nome);
QString liberaPontoSalvamento(const QString& nome);
QString voltaAoPontoSalvamento(const QString& nome);

} // namespace Dialeto
