#pragma once

#include "PastaTemporaria.h"

#include <QSqlDatabase>
#include <QVariant>

// A fresh application folder with its own embedded database (schema and sample data, not yet
// upgraded), the connection string set and the shared record sources pointed at it.
class BancoTeste : public PastaTemporaria {
public:
    // atualizado: run the schema upgrade first, as the start-up would. On a PostgreSQL server
    // (ZENTARA_DB_DRIVER=postgresql, as the tests' cluster sets it) the database is a fresh copy
    // of the sample database, dropped afterwards.
    explicit BancoTeste(bool atualizado = true);
    ~BancoTeste();

    static bool noServidor();

    QString arquivo() const;
    QSqlDatabase db() const;
    // Runs a statement; fails the test when it fails.
    void executa(const QString& sql, const QVariantList& valores = {}) const;
    // First column of the first row of a query.
    QVariant valor(const QString& sql, const QVariantList& valores = {}) const;
    // Makes every statement of the given kind (INSERT, UPDATE or DELETE) on the table fail, as a
    // database refusing a write would.
    void injetaFalha(const QString& tabela, const QString& operacao) const;
    void retiraFalha(const QString& tabela) const;

private:
    QString bancoServidor_;
};
