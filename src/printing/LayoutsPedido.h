#pragma once

#include "printing/LayoutRelatorio.h"

#include <QDate>

// One receivable of the order as the document prints it: its number ("1234-2/3"), due date
// and amount.
struct ParcelaImpressa {
    QString numero;
    QDate vencimento;
    double valor = 0;
};

// The two layouts of the order document, each as it stands after its creation hook: the logo
// of sPathLogo is loaded when bLogo() is true; without it the detailed layout hides its image
// and the summary layout leaves the image's space blank. Only Lbl_N_Parcelas and Label18 start
// hidden. Both carry the order number as a Code 128 barcode (Img_CodigoPedido, filled by the
// print run). With a PIX payload ("copia e cola") each adds a PIX block, its QR code and the
// payload as text; without one the layout has no trace of PIX. With installments each adds
// their table under the observations: number, due date and amount of each, in up to three
// columns side by side.
LayoutRelatorio Dtr_PedidoVenda(const QString& copiaEColaPix = {},
                                const QVector<ParcelaImpressa>& parcelas = {}); // detailed
LayoutRelatorio Dtr_PedidoVenda_15(const QString& copiaEColaPix = {},
                                   const QVector<ParcelaImpressa>& parcelas = {}); // summary

// sPathLogo, trimmed, is not blank and names an existing file.
bool bLogo();
