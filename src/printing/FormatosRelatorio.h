#pragma once

#include "common/Formatos.h"

#include <QString>
#include <QVariant>

// Texts of the order document in the Brazilian convention, whatever the machine's locale.

// A detail value shown with the display format stored with its text box:
// "R$ "#.##0,00 and "R$" #.##0,00 give R$ 1.234,50, #0.00 gives 2,50, #000000 gives 001234
// (longer codes print whole); any other format shows the value as it is. NULL shows nothing,
// and a value that is no number shows as it is.
QString FormataCampo(const QVariant& valor, const QString& formato);

// Lays the digits of a text into a numeric mask: "0" and "#" hold a digit, "\" makes the next
// character a literal, anything else is printed as it stands. Digits fill the mask from the
// right; a "0" without a digit prints 0, a "#" nothing; digits beyond the mask go in front of
// it. Punctuation already in the text is ignored, and a text without digits gives empty text:
// ("12345678000190", "00\.000\.000/0000-00") -> "12.345.678/0001-90",
// ("1332345678", "(##) ####-####") -> "(13) 3234-5678".
QString AplicaMascaraNumerica(const QString& texto, const QString& mascara);

// Name of a two-digit month ("07" -> "Julho"); any other text comes back unchanged.
QString MesExtenso(const QString& mes);
