#pragma once

#include "data/RecordSet.h"

#include <QObject>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <optional>

// A query with its connection string and its record set: the screens give it an SQL text,
// refresh it, and work on the rows. It keeps the last text, so a refresh without a new text
// runs the same query again.
class RecordSource : public QObject {
    Q_OBJECT
public:
    explicit RecordSource(const QString& nome, QObject* pai = nullptr,
                          const QString& nomeConexao = {});

    void setConnectionString(const QString& sConexao) { conexao_ = sConexao; }
    const QString& connectionString() const { return conexao_; }
    const QString& nomeConexao() const { return nomeConexao_; }

    // The SQL text and the values bound to its '?' markers (typed text is always bound).
    void setRecordSource(const QString& sql, const QVariantList& valores = {});
    const QString& recordSource() const { return sql_; }

    // A large query read a page at a time (products, customers, orders); tabela is the table
    // its rows are written back to, empty for a read-only list.
    void setRecordSourceJanela(const ConsultaJanela& consulta, const QString& tabela = {});

    // Runs the text; on failure lastError() says why, and the record set is closed, unless it
    // holds the rows of this same text, which it then keeps.
    bool refresh();
    // setRecordSource followed by refresh.
    bool executa(const QString& sql, const QVariantList& valores = {});
    bool executaJanela(const ConsultaJanela& consulta, const QString& tabela = {});

    RecordSet* recordset() { return &rs_; }
    const RecordSet* recordset() const { return &rs_; }
    QSqlError lastError() const { return erro_; }

    // The open connection of this source, opened when needed; invalid on failure.
    QSqlDatabase conexao(QSqlError* erro = nullptr);

signals:
    void erro(const QSqlError& erro);

private:
    QString conexao_;
    QString nomeConexao_;
    QString sql_;
    QVariantList valores_;
    QString sqlCarregado_;
    QVariantList valoresCarregados_;
    std::optional<ConsultaJanela> janela_;
    QString tabelaJanela_;
    RecordSet rs_;
    QSqlError erro_;
};

// Table named after the first FROM of a query.
QString TabelaDaConsulta(const QString& sql);
// The column that identifies each row of the table: its primary key as the database declares it,
// or else its identity column; empty when it has neither (or a key of several columns), and
// then its rows cannot be written back one by one.
QString ChaveDaTabela(const QSqlDatabase& db, const QString& tabela);
