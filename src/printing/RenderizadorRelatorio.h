#pragma once

#include "printing/LayoutRelatorio.h"

class QPagedPaintDevice;

// Puts the layout's paper (A4 unless it has its own), portrait, and its margins on the device. A
// printer that refuses margins so narrow keeps its own; the renderer then paints inside what the
// printer allows.
void PreparaPagina(QPagedPaintDevice& dispositivo, const LayoutRelatorio& layout);

// Paints the report, page after page, on a printer, a preview or a PDF: twips become device
// pixels by px = twips * dpi / 1440, and the pages follow DivideEmPaginas. False when the
// device cannot be painted on (a PDF file that cannot be written).
bool DesenhaRelatorio(const Relatorio& relatorio, QPagedPaintDevice& dispositivo);
