#pragma once

#include "data/RecordSet.h"

#include <QObject>
#include <QSqlError>
#include <QString>
#include <QVariantList>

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

    // Runs the text; on failure the record set is empty and closed and lastError() says why.
    bool refresh();
    // setRecordSource followed by refresh.
    bool executa(const QString& sql, const QVariantList& valores = {});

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
    RecordSet rs_;
    QSqlError erro_;
};

// Table named after the first FROM of a query, and the key by which its rows are written.
QString TabelaDaConsulta(const QString& sql);
QString ChaveDaTabela(const QString& tabela);
