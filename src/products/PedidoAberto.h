#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>

// The order screen as the item entry reaches it while it is open. The item entry lives below
// the orders layer and cannot name the screen; the screen registers itself here while it is
// open, and the item entry calls back through this.
//
// Both operations report nothing to the user: the item entry runs them inside its own
// transaction, undoes the whole inclusion when one fails and tells the user once.
class PedidoAberto {
public:
    // Recomputes the totals from the items of the order, shows them and stores them in the
    // order's header. False, with erro (when given) filled, when the header could not be stored.
    virtual bool Totaliza_Pedido(QSqlError* erro) = 0;
    // Brings the stock in line with the items of the order. False, with erro (when given)
    // filled, when the database failed.
    virtual bool movimentaEstoque(QSqlError* erro) = 0;
    // An item was stored: deleting an item, receiving, saving and deleting the order are now
    // possible, and the item is the grid's current row.
    virtual void itemIncluido(const QVariant& idItem) = 0;

protected:
    ~PedidoAberto() = default;
};

// Every write that changes an order's items takes the order's header row first, inside its
// transaction: two terminals changing the same order then go one after the other, so the totals
// stored last count every stored item, and an order deleted meanwhile takes no item, stock or
// installment with it. False when the order is no longer stored (erro then says it was deleted
// in another terminal) or the database failed.
bool TravaPedido(const QSqlDatabase& db, double idPedido, QSqlError* erro);

// The order screen registers itself when it opens and leaves when it goes; null when none is
// open.
void RegistraPedidoAberto(PedidoAberto* pedido);
void RetiraPedidoAberto(PedidoAberto* pedido);
PedidoAberto* PedidoAbertoAtual();
