#pragma once

#include "printing/LayoutRelatorio.h"

// The two layouts of the order document, each as it stands after its creation hook: the logo
// of sPathLogo is loaded when bLogo() is true; without it the detailed layout hides its image
// and the summary layout leaves the image's space blank. Only Lbl_N_Parcelas and Label18 start
// hidden. Both carry the order number as a Code 128 barcode (Img_CodigoPedido, filled by the
// print run). With a PIX payload ("copia e cola") each adds a PIX block, its QR code and the
// payload as text; without one the layout has no trace of PIX.
LayoutRelatorio Dtr_PedidoVenda(const QString& copiaEColaPix = {});    // detailed
LayoutRelatorio Dtr_PedidoVenda_15(const QString& copiaEColaPix = {}); // summary

// sPathLogo, trimmed, is not blank and names an existing file.
bool bLogo();
