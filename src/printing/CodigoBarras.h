#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

enum class Simbologia { QrCode, Code128 };

// A symbol drawn as dark rectangles over a white field, in units of its own: the field
// includes the symbol's quiet zone, so whatever paints the rectangles scaled into a frame
// leaves the margin a scanner needs.
struct DesenhoCodigo {
    QSizeF tamanho;
    QVector<QRectF> barras;
    QString erro; // why nothing could be drawn (data the symbology cannot hold)
};

// QR codes carry error correction level M, enough for a page creased in a pocket.
DesenhoCodigo DesenhaCodigo(Simbologia simbologia, const QByteArray& dados);
