#pragma once

#include <QSqlError>
#include <QtGlobal>
#include <functional>

class QSqlDatabase;
class RecordSet;
class RecordSource;

// Takes the items of the order on the screen out of the shop's stock and gives them back.
// Each item row remembers in Estoque_baixado what it holds out of stock, so a movement is
// always the difference between that and the item's quantity, and synchronising again moves
// nothing twice.
//
// The item row and its stock row are stored in one transaction on the connection of the item
// source (a savepoint when the caller has a transaction open, so an item's entry or an order's
// delete can hold it); the stock quantity is changed relative to what the database holds at that
// moment (QD = ROUND(QD - q, 3)), so two terminals moving the same product never lose a movement.
//
// Both sources must be on the same connection (same connection name): the stock source only
// looks for the stock row, the write goes through the item source's transaction, and both must
// see the same database.
//
// The item row is written only if it still holds what was read (updateSeInalterada): a movement
// counted from an item that another terminal moved meanwhile fails and is undone.
//
// Every operation returns false only when the database failed or the item changed meanwhile; then
// lastError says why, and the item row (stored and in memory) and the stock row are as before the
// failing movement. A product without a stock row is no failure: nothing moves, the item is left as
// it is, and the next synchronisation tries again.
class MovimentoEstoque {
public:
    // itens: the items of the open order (its query selects them by ID_PreVenda);
    // estoque: any source free for the stock row. The order screen passes Ado_Pedido_Item and
    // Ado_Geral1.
    MovimentoEstoque(RecordSource& itens, RecordSource& estoque);

    // Runs the items query again and brings the stock in line with every item. Stops at the
    // first failing item and returns false: the items before it are stored in line, that one
    // and the ones after it are untouched, and the next synchronisation picks them up.
    bool movimentaEstoque();

    // Take out of stock / give back to stock the quantity of the product, and record it on the
    // item row that is current in the items record set. The new Estoque_baixado is counted
    // from the taken-out working value, so the caller first puts the current item's
    // Estoque_baixado there with defineEstoqueBaixado; every call resets it to 0.
    bool baixaEstoque(double codigo, double quantidade);
    bool estornaEstoque(double codigo, double quantidade);
    void defineEstoqueBaixado(double estoqueBaixado) { dEstoqueBaixado_ = estoqueBaixado; }

    // The give-back of the item delete: exactly what the current item row holds out of stock,
    // whatever its quantity is now. Call it before deleting the row.
    bool estornaItemAtual();

    // Runs the items query again and gives back what every item holds. Stops at the first
    // failing item and returns false; the items given back before it are stored with nothing
    // held, so running it again gives back only the rest.
    bool estornaEstoquePedido();

    QSqlError lastError() const { return erro_; }

private:
    enum class Sentido { Baixa, Estorno };

    // Runs the items query again and moves each item in turn; stops at the first failure.
    bool percorreItens(const std::function<bool(const RecordSet&)>& moveItem);
    bool movimenta(Sentido sentido, double codigo, double quantidade);
    bool gravaMovimento(QSqlDatabase& db, Sentido sentido, qint64 codigo, double quantidade);
    void zeraValoresDeTrabalho();

    RecordSource& itens_;
    RecordSource& estoque_;
    QSqlError erro_;

    // Working values passed between the operations; the product code is the global
    // dCodigoProduto.
    double dQuantidadeItem_ = 0;
    double dEstoqueBaixado_ = 0;
};
