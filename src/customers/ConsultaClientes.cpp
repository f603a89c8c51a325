/*
 * Describes the customer list for the shared search: table CLIENTES, ordered by NOME or ID_CODIGO,
 * searched on NOME.
 */
#include "customers/ConsultaClientes.h"

using namespace Qt::StringLiterals;

ConsultaJanela ConsultaListaClientes() {
    ConsultaJanela consulta;
    consulta.origem = u"CLIENTES"_s;
    consulta.ordem = {{u"NOME"_s, u"NOME"_s}, {u"ID_CODIGO"_s, u"ID_CODIGO"_s}};
    consulta.colunasBusca = {u"NOME"_s};
    return consulta;
}
