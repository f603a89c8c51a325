/*
 * Encodes the data with zint into a vector drawing and keeps only its dark rectangles and overall
 * size. The owning pointer frees the symbol on every return.
 */
#include "printing/CodigoBarras.h"

#include <memory>
#include <zint.h>

namespace {

constexpr int kCorrecaoM = 2;

struct ApagaSimbolo {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

} // namespace

DesenhoCodigo DesenhaCodigo(Simbologia simbologia, const QByteArray& dados) {
    DesenhoCodigo desenho;
    const std::unique_ptr<zint_symbol, ApagaSimbolo> simbolo(ZBarcode_Create());
    if (!simbolo) {
        desenho.erro = QStringLiteral("sem memória para o código de barras");
        return desenho;
    }
    simbolo->symbology = simbologia == Simbologia::QrCode ? BARCODE_QRCODE : BARCODE_CODE128;
    if (simbologia == Simbologia::QrCode)
        simbolo->option_1 = kCorrecaoM;
    simbolo->output_options |= BARCODE_QUIET_ZONES;
    // The number is printed beside the code already.
    simbolo->show_hrt = 0;
    const int resultado =
        ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                        static_cast<int>(dados.size()));
    // Warnings below ZINT_ERROR still produce a drawing. An encoding or vector failure returns
    // zint's error text with no bars.
    if (resultado >= ZINT_ERROR || ZBarcode_Buffer_Vector(simbolo.get(), 0) >= ZINT_ERROR) {
        desenho.erro = QString::fromLatin1(simbolo->errtxt);
        return desenho;
    }
    const zint_vector* vetor = simbolo->vector;
    desenho.tamanho = QSizeF(vetor->width, vetor->height);
    for (const zint_vector_rect* r = vetor->rectangles; r; r = r->next)
        if (r->colour == -1)
            desenho.barras.append(QRectF(r->x, r->y, r->width, r->height));
    return desenho;
}
