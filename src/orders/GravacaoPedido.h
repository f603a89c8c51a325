#pragma once

#include "orders/CalculoPedido.h"

#include <QSqlError>
#include <QString>

class MovimentoEstoque;
class RecordSource;

// The writes of a whole order, without widgets: the header of a save and the delete of an
// order with all it holds. Each is one transaction on the shared connection, so a failure
// half way leaves the order as it was.
class GravacaoPedido {
public:
    // What the save writes into the header, as the order screen shows it.
    struct Cabecalho {
        double codigoCliente = 0;
        QString nomeCliente; // the customer name label
        QString identificacao;
        QString doc, ie, telefone, endereco, cidade, uf;
        QString pagamento, condicao, parcelas, vendedor, obs;
    };

    GravacaoPedido(RecordSource& pedido, RecordSource& itens, MovimentoEstoque& estoque);

    enum class Resultado { Gravado, SemPedido, Falha };
    // The header's columns, then its totals, together. The totals are those of the items as
    // stored at that moment, to the cent; totais receives them, so the screen shows what was
    // stored.
    Resultado gravaCabecalho(double idPedido, const Cabecalho& cabecalho,
                             CalculoPedido::Totais& totais);

    // Gives back the stock of every item, then deletes the items, the installments and the
    // header, all or nothing.
    bool exclui(double idPedido);

    QSqlError lastError() const { return erro_; }

private:
    RecordSource& pedido_;
    RecordSource& itens_;
    MovimentoEstoque& estoque_;
    QSqlError erro_;
};
