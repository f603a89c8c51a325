#pragma once

#include "PastaTemporaria.h"

#include <QSqlDatabase>
#include <QVariant>

// A fresh application folder with its own embedded database (schema and sample data, not yet
// upgraded), the connection string set and the shared record sources pointed at it.
class BancoTeste : public PastaTemporaria {
public:
    // atualizado: run the schema upgrade first, as the start-up would.
    explicit BancoTeste(bool atualizado = true);

    QString arquivo() const;
    QSqlDatabase db() const;
    // Runs a statement; fails the test when it fails.
    void executa(const QString& sql, const QVariantList& valores = {}) const;
    // First column of the first row of a query.
    QVariant valor(const QString& sql, const QVariantList& valores = {}) const;
};
