#pragma once

#include "orders/Parcelamento.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <optional>

// An order's installments as the database holds them. The writes belong inside the caller's
// transaction, after the order's header was taken, so that another terminal's delete of the
// order never leaves installments without it.
namespace ParcelasGravadas {

// In the order of the split (1/3, 2/3, 3/3); nothing, with erro filled, when the database failed.
std::optional<QVector<Parcelamento::Parcela>> Le(const QSqlDatabase& db, double idPedido,
                                                 QSqlError* erro);

// What the rows of a new split carry besides their own number, amount and due date.
struct Origem {
    double idPedido = 0;
    double codigoCliente = 0;
    QDate dataVenda;
};
// The order's installments become exactly these (none for an empty list).
bool Substitui(const QSqlDatabase& db, const Origem& origem,
               const QVector<Parcelamento::Parcela>& parcelas, QSqlError* erro);

} // namespace ParcelasGravadas
