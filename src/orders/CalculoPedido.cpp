#include "orders/CalculoPedido.h"

#include "common/Formatos.h"
#include "data/RecordSet.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace CalculoPedido {

std::optional<Linha> CalculaLinha(double quantidade, double unitario, double desconto) {
    const double bruto = quantidade * unitario;
    if (!std::isfinite(bruto) || std::fabs(bruto) > kMaiorTotalItem)
        return std::nullopt;
    Linha linha;
    linha.bruto = ArredondaDecimal(bruto, 2) + 0.0;
    linha.liquido = ArredondaDecimal(linha.bruto - desconto, 2) + 0.0;
    return linha;
}

Totais SomaItens(RecordSet& itens) {
    Totais totais;
    if (itens.recordCount() == 0)
        return totais;
    for (itens.moveFirst(); !itens.eof(); itens.moveNext()) {
        totais.desconto += itens.numero(u"Desconto_Item"_s);
        totais.produtos += itens.numero(u"Valor_Total"_s);
        totais.total += itens.numero(u"Total_Item"_s);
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
        b.pesquisarCliente = !clienteEncontrado;
        b.incluir = b.excluirItem = b.gravarExcluirReceber = b.imprimir = true;
        break;
    }
    return b;
}

} // namespace CalculoPedido
