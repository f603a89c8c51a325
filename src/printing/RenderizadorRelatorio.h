#pragma once

#include "printing/LayoutRelatorio.h"

#include <QTextOption>

class QPaintDevice;
class QPagedPaintDevice;

// Puts the layout's paper (A4 unless it has its own), portrait, on the device with the layout's
// margins, widened to what the printer can print and never narrower than the layout's minimum
// (an ordinary printer's unprintable border), so that the page and its PDF lie within what any
// printer prints.
void PreparaPagina(QPagedPaintDevice& dispositivo, const LayoutRelatorio& layout);

// Paints the report, page after page, on a printer, a preview or a PDF: twips become device
// pixels by px = twips * dpi / 1440, and the pages follow DivideEmPaginas. False when the
// device cannot be painted on (a PDF file that cannot be written).
bool DesenhaRelatorio(const Relatorio& relatorio, QPagedPaintDevice& dispositivo);

// How a box of several lines breaks its text: at the blanks, and inside a word only where the
// word alone is wider than the box, so that no text runs past the box's edge.
QTextOption QuebraDeTexto(Qt::Alignment alinhamento);

// Lines the text takes when broken that way at the width (device pixels) on the device; a
// line break in the text starts a line.
int LinhasDoTexto(const QString& texto, const QFont& fonte, double largura,
                  QPaintDevice* dispositivo);
