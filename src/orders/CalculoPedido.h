#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <optional>

class RecordSet;

// The arithmetic and the states of an order, without a widget: the order screen, the item
// entry and the benchmarks share them, and the tests call them directly.
namespace CalculoPedido {

// The three sums of an order's items, NULLs counting 0.
struct Totais {
    double produtos = 0;
    double desconto = 0;
    double total = 0;
};
// Every row of the item record set; its current row stays the one the grid shows.
Totais SomaItens(const RecordSet& itens);
// The sums of the order's items as the database holds them, those of every terminal; nothing
// (with erro filled) when the database failed.
std::optional<Totais> SomaItensGravados(const QSqlDatabase& db, double idPedido, QSqlError* erro);

// Where an order stands, and the order screen's buttons in each state.
enum class Momento {
    Novo,      // screen cleared for a new order
    Validado,  // header stored, no item yet
    ComItens,  // an item was stored
    Carregado, // a stored order reopened
};
struct Botoes {
    bool pesquisarCliente = false;
    bool validar = false;
    bool incluir = false;
    bool excluirItem = false;
    bool gravarExcluirReceber = false;
    bool imprimir = false;
};
// clienteEncontrado: the reopened order's customer still exists (it cannot then be changed).
Botoes BotoesDoMomento(Momento momento, bool clienteEncontrado = false);

} // namespace CalculoPedido
