#pragma once

#include "data/JanelaLinhas.h"

#include <QDate>

// What the order search looks for: the orders of a period, optionally those whose
// identification begins with a text, and those of one salesperson.
struct FiltroPedidos {
    QDate inicio;
    QDate fim;
    QString identificacao; // blank: any
    QString vendedor;      // empty: any
};

// The orders found, by date; dates compare as a half-open range (from the first day up to
// the day after the last), so orders stored with a time of day on the last day are found.
ConsultaJanela ConsultaPedidosPeriodo(const FiltroPedidos& filtro);

// The sum of Total_NF over the same orders, with its bound values.
QString SqlTotalPedidos(const FiltroPedidos& filtro, QVariantList& valores);
