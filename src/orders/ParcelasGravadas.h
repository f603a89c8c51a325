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

// The split an order's terms make of its total, calculated on the given day with the days and
// months of SERVER.INI; none when the form of payment makes none or there is nothing to split.
QVector<Parcelamento::Parcela> DivideOsTermos(double idPedido, const Parcelamento::Termos& termos,
                                              const QDate& calculo);

// The customer's stored status says they buy for cash only; a customer that is not stored (or
// none) is not blocked. Nothing, with erro filled, when the database failed.
std::optional<bool> ClienteBloqueado(const QSqlDatabase& db, double codigoCliente, QSqlError* erro);

// What became of an order's stored installments when its items changed.
struct Ajuste {
    bool mudou = false;
    QVector<Parcelamento::Parcela> parcelas; // as stored now
};
// Items are stored at once, so the installments follow in the same transaction, by the terms
// the order was saved with: split again when they no longer add up to the new total, deleted
// when those terms make none, the total is nothing or a blocked customer would get credit.
// Nothing, with erro filled, when the database failed.
std::optional<Ajuste> AcompanhaTotal(const QSqlDatabase& db, const Origem& origem,
                                     const Parcelamento::Termos& termosGravados, QSqlError* erro);

} // namespace ParcelasGravadas
