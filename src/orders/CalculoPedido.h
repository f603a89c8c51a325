#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <optional>

class RecordSet;

// The arithmetic and the states of an order, without a widget: the order screen, the item
// entry and the benchmarks share them, and the tests call them directly.
namespace CalculoPedido {

// An item line: the gross value (quantity times unit price) and the net value after the
// discount, each rounded to cents as the grid shows them.
struct Linha {
    double bruto = 0;
    double liquido = 0;
};
// Nothing when the line total would be beyond what the program keeps exactly.
std::optional<Linha> CalculaLinha(double quantidade, double unitario, double desconto);
// Why a line cannot be stored, empty when it can: no line is ever of a negative value, so the
// discount lies between 0 and the line's gross value.
QString RecusaDaLinha(double quantidade, double unitario, double desconto);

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
