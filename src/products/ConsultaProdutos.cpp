#include "products/ConsultaProdutos.h"

#include "data/Dialeto.h"

using namespace Qt::StringLiterals;

ConsultaJanela ConsultaListaProdutos() {
    ConsultaJanela consulta;
    consulta.origem = u"PRODUTOS, Tb_Estoque"_s;
    consulta.filtro = u"Produtos.Codigo = Tb_Estoque.Codigo"_s;
    // On the embedded database, counted from the stock rows, each finding its product by the
    // product table's own key: twice as fast as walking the products and searching the stock
    // index for each.
    consulta.filtroContagem =
        u"Produtos.Codigo = "_s + Dialeto::semIndiceNoEmbutido(u"Tb_Estoque.Codigo"_s);
    consulta.ordem = {{u"PRODUTOS.Descricao"_s, u"Descricao"_s},
                      {u"PRODUTOS.Codigo"_s, u"Codigo"_s}};
    consulta.colunasBusca = {u"Descricao"_s, u"REFERENCIA"_s};
    // The products through the index of the lookup's order, and the stock's keys apart: 0.3 s
    // for a million products, where searching the stock once per product takes 2.5 s.
    consulta.origemListas = u"PRODUTOS"_s;
    consulta.chavesListas = u"SELECT Codigo FROM Tb_Estoque"_s;
    return consulta;
}
