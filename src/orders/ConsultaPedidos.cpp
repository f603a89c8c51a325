/*
 * Builds the WHERE text and bound values for the order search. Both the paged list and the total
 * use this same text, so the sum covers exactly the listed orders.
 */
#include "orders/ConsultaPedidos.h"

#include "data/Dialeto.h"

using namespace Qt::StringLiterals;

namespace {

QString condicoes(const FiltroPedidos& filtro, QVariantList& valores) {
    // Each value is appended in the same order as its '?' marker, which positional binding
    // requires. Status = 0 always applies.
    QStringList partes{u"Status = 0"_s, u"Data >= ?"_s, u"Data < ?"_s};
    valores.append(filtro.inicio);
    // Binding the day after the last turns "Data < ?" into an inclusive last day; a final date of
    // the 10th binds the 11th.
    valores.append(filtro.fim.addDays(1));
    if (!filtro.identificacao.trimmed().isEmpty())
        partes.append(
            Dialeto::textoParecido(u"Identificacao"_s, filtro.identificacao, true, valores));
    if (!filtro.vendedor.isEmpty()) {
        partes.append(u"Vendedor = ?"_s);
        valores.append(filtro.vendedor);
    }
    return partes.join(u" AND "_s);
}

} // namespace

ConsultaJanela ConsultaPedidosPeriodo(const FiltroPedidos& filtro) {
    ConsultaJanela consulta;
    consulta.origem = u"Tb_PreVenda"_s;
    consulta.filtro = condicoes(filtro, consulta.valores);
    // Orders are sorted by Data, then by ID_PreVenda.
    consulta.ordem = {{u"Data"_s, u"Data"_s}, {u"ID_PreVenda"_s, u"ID_PreVenda"_s}};
    return consulta;
}

QString SqlTotalPedidos(const FiltroPedidos& filtro, QVariantList& valores) {
    // The caller's list receives the values, so it must start empty for the markers to line up.
    return u"SELECT SUM(Total_NF) FROM Tb_PreVenda WHERE "_s + condicoes(filtro, valores);
}
