/*
 * Computes an order's sums and the screen's button states without any widgets. One sum is read
 * from the database across every stored item; the other adds up the rows already in a record set.
 * The button states are a fixed table keyed by the order's stage.
 */
#include "orders/CalculoPedido.h"

#include "common/Formatos.h"
#include "data/BaseDados.h"
#include "data/RecordSet.h"

#include <QSqlQuery>
#include <cmath>

using namespace Qt::StringLiterals;

namespace CalculoPedido {

std::optional<Totais> SomaItensGravados(const QSqlDatabase& db, double idPedido, QSqlError* erro) {
    QSqlQuery soma(db);
    soma.setForwardOnly(true);
    soma.prepare(u"SELECT SUM(Valor_Total), SUM(Desconto_Item), SUM(Total_Item) "
                 "FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s);
    // The id is rounded to a 64-bit integer before binding, so 42.0 is bound as 42.
    soma.addBindValue(static_cast<qint64>(std::llround(idPedido)));
    // Any failure is logged through RegistraFalha. It is copied to erro only when the caller
    // passed one, and nothing is returned.
    if (!soma.exec() || !soma.next()) {
        if (erro)
            *erro = soma.lastError();
        RegistraFalha(db, soma.lastError());
        return std::nullopt;
    }
    // No item gives NULL sums: they count 0.
    Totais totais;
    totais.produtos = soma.value(0).toDouble();
    totais.desconto = soma.value(1).toDouble();
    totais.total = soma.value(2).toDouble();
    soma.finish();
    return totais;
}

Totais SomaItens(const RecordSet& itens) {
    Totais totais;
    // Column indices are looked up once, and each row is read by position, so the current row of
    // the record set does not move.
    const int desconto = itens.indiceColuna(u"Desconto_Item"_s);
    const int produtos = itens.indiceColuna(u"Valor_Total"_s);
    const int total = itens.indiceColuna(u"Total_Item"_s);
    for (int linha = 0; linha < itens.recordCount(); ++linha) {
        totais.desconto += itens.valorNaLinha(linha, desconto).toDouble();
        totais.produtos += itens.valorNaLinha(linha, produtos).toDouble();
        totais.total += itens.valorNaLinha(linha, total).toDouble();
    }
    return totais;
}

Botoes BotoesDoMomento(Momento momento, bool clienteEncontrado) {
    Botoes b;
    switch (momento) {
    case Momento::Novo:
        b.pesquisarCliente = b.validar = true;
        break;
    case Momento::Validado:
        b.pesquisarCliente = b.incluir = true;
        break;
    case Momento::ComItens:
        b.pesquisarCliente = b.incluir = b.excluirItem = b.gravarExcluirReceber = true;
        break;
    case Momento::Carregado:
        // A reopened order lets the user search for a customer only when its stored customer was
        // not found. Validation is offered only in Novo, and printing only in Carregado.
        b.pesquisarCliente = !clienteEncontrado;
        b.incluir = b.excluirItem = b.gravarExcluirReceber = b.imprimir = true;
        break;
    }
    return b;
}

} // namespace CalculoPedido
