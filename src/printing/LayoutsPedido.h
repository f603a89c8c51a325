#pragma once

#include "printing/LayoutRelatorio.h"

// The two layouts of the order document, each as it stands after its creation hook: the logo
// of sPathLogo is loaded when bLogo() is true; without it the detailed layout hides its image
// and the summary layout leaves the image's space blank. Only Lbl_N_Parcelas and Label18 start
// hidden.
LayoutRelatorio Dtr_PedidoVenda();    // detailed
LayoutRelatorio Dtr_PedidoVenda_15(); // summary

// sPathLogo, trimmed, is not blank and names an existing file.
bool bLogo();
