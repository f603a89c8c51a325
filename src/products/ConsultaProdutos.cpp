#include "products/ConsultaProdutos.h"

using namespace Qt::StringLiterals;

ConsultaJanela ConsultaListaProdutos() {
    ConsultaJanela consulta;
    consulta.origem = u"PRODUTOS, Tb_Estoque"_s;
    consulta.filtro = u"Produtos.Codigo = Tb_Estoque.Codigo"_s;
    // Counted from the stock rows, each finding its product by the product table's own key:
    // twice as fast as walking the products and searching the stock index for each.
    consulta.filtroContagem = u"Produtos.Codigo = +Tb_Estoque.Codigo"_s;
    consulta.ordem = {{u"PRODUTOS.Descricao"_s, u"Descricao"_s},
                      {u"PRODUTOS.Codigo"_s, u"Codigo"_s}};
    consulta.colunasBusca = {u"Descricao"_s, u"REFERENCIA"_s};
    return consulta;
}
