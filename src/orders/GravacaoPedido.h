#pragma once

#include "orders/CalculoPedido.h"
#include "orders/Parcelamento.h"

#include <QDate>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <optional>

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
        // The split made in "Recebimentos" that this save stores; nothing: the stored ones stay.
        std::optional<QVector<Parcelamento::Parcela>> parcelasNovas;
        bool parcelasNovasDeOutrosTermos = false;
        // The header's own columns as this screen last read or stored them (Assinatura); empty:
        // not compared.
        QStringList assinaturaLida;
    };
    // The columns a save writes from the screen, as text, to tell whether another terminal
    // changed them since the screen read them.
    static QStringList Assinatura(const RecordSet& pedido);
    // A customer's order is identified by the customer's name; empty when the order has no
    // customer (or a customer without a name), whose identification is the one typed.
    static QString IdentificacaoDoCliente(double codigoCliente, const QString& nomeCliente);
    // The names of those columns, in the order of Assinatura.
    static const QStringList& ColunasDaAssinatura();

    struct Opcoes {
        bool ajustaParcelas = false;        // the user agreed to split the installments again
        bool sobrepoeOutroTerminal = false; // the user agreed to write over another's changes
    };

    GravacaoPedido(RecordSource& pedido, RecordSource& itens, MovimentoEstoque& estoque);

    enum class Resultado {
        Gravado,
        SemPedido,
        ParcelasDivergentes,
        ClienteBloqueado, // the installments would give credit to a blocked customer
        AlteradoEmOutroTerminal,
        Falha
    };
    // The header's columns, then its totals, together. The totals are those of the items as
    // stored at that moment, to the cent; totais receives them, so the screen shows what was
    // stored. The installments stored are the new split, or else those stored before; when they
    // do not fit the order (its total, its number of installments, a form of payment that makes
    // none) nothing is written and the result says so (divergencia() tells how), unless the
    // user agreed to split them again by the order's terms, or delete them, with the rest.
    // Header columns another terminal changed since assinaturaLida are not written over
    // without the user's word.
    Resultado gravaCabecalho(double idPedido, const Cabecalho& cabecalho,
                             CalculoPedido::Totais& totais, Opcoes opcoes);
    Parcelamento::Divergencia divergencia() const { return divergencia_; }
    // The installments the save weighed (a divergence describes these), then those it stored.
    Parcelamento::Resumo resumoParcelas() const { return Parcelamento::Resume(parcelas_); }
    const QVector<Parcelamento::Parcela>& parcelas() const { return parcelas_; }
    // The header as stored: after a save, what it wrote; after AlteradoEmOutroTerminal, what
    // the other terminal stored.
    const QStringList& assinatura() const { return assinatura_; }

    // Gives back the stock of every item, then deletes the items, the installments and the
    // header, all or nothing.
    bool exclui(double idPedido);
    // An order with no item sold nothing: its header (and any installment) goes. Counted after
    // taking the header, so an item another terminal is adding keeps the order.
    enum class Vazio { Excluido, TemItens, Falha };
    Vazio excluiSeVazio(double idPedido);

    QSqlError lastError() const { return erro_; }

private:
    Resultado tentaGravarCabecalho(double idPedido, const Cabecalho& cabecalho,
                                   CalculoPedido::Totais& totais, Opcoes opcoes);
    bool tentaExcluir(double idPedido);
    Vazio tentaExcluirSeVazio(double idPedido);
    enum class Parcelas { Conferem, Divergem, Bloqueadas, Falha };
    Parcelas confereParcelas(const QSqlDatabase& db, double idPedido, const Cabecalho& cabecalho,
                             const CalculoPedido::Totais& totais, bool ajustaParcelas,
                             RecordSet& rs);

    RecordSource& pedido_;
    RecordSource& itens_;
    MovimentoEstoque& estoque_;
    QSqlError erro_;
    Parcelamento::Divergencia divergencia_ = Parcelamento::Divergencia::Nenhuma;
    QVector<Parcelamento::Parcela> parcelas_;
    QStringList assinatura_;
};
