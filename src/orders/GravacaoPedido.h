#pragma once

#include "orders/CalculoPedido.h"
#include "orders/Parcelamento.h"

#include <QDate>
#include <QSqlError>
#include <QString>

class MovimentoEstoque;
class RecordSet;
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
        QDate data; // the order's date, which a new split of its installments carries
    };

    GravacaoPedido(RecordSource& pedido, RecordSource& itens, MovimentoEstoque& estoque);

    enum class Resultado { Gravado, SemPedido, ParcelasDivergentes, Falha };
    // The header's columns, then its totals, together. The totals are those of the items as
    // stored at that moment, to the cent; totais receives them, so the screen shows what was
    // stored. Stored installments that no longer fit the order (its total, its number of
    // installments, a form of payment that makes none) are never left disagreeing with it:
    // without ajustaParcelas nothing is written and the result says so (divergencia() tells
    // how); with it they are split again by the order's terms, or deleted, with the rest.
    Resultado gravaCabecalho(double idPedido, const Cabecalho& cabecalho,
                             CalculoPedido::Totais& totais, bool ajustaParcelas = false);
    Parcelamento::Divergencia divergencia() const { return divergencia_; }
    Parcelamento::Resumo parcelasGravadas() const { return parcelasGravadas_; }

    // Gives back the stock of every item, then deletes the items, the installments and the
    // header, all or nothing.
    bool exclui(double idPedido);

    QSqlError lastError() const { return erro_; }

private:
    Resultado tentaGravarCabecalho(double idPedido, const Cabecalho& cabecalho,
                                   CalculoPedido::Totais& totais, bool ajustaParcelas);
    bool tentaExcluir(double idPedido);
    bool confereParcelas(const QSqlDatabase& db, double idPedido, const Cabecalho& cabecalho,
                         const CalculoPedido::Totais& totais, bool ajustaParcelas, RecordSet& rs);

    RecordSource& pedido_;
    RecordSource& itens_;
    MovimentoEstoque& estoque_;
    QSqlError erro_;
    Parcelamento::Divergencia divergencia_ = Parcelamento::Divergencia::Nenhuma;
    Parcelamento::Resumo parcelasGravadas_;
};
