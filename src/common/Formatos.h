#pragma once

#include <QLocale>
#include <QString>

// Brazilian Portuguese, whatever the machine's own locale is.
QLocale LocaleBrasil();

// Rounds to the given decimals the decimal value a user sees, halves away from zero:
// 9,975 gives 9,98 although the nearest double lies just below 9,975.
double ArredondaDecimal(double valor, int casas);

// The installments' rounding: a cut to the given places, except that a remainder of at least
// 0.95 of the last unit moves up to the next unit (33.3333 gives 33.33, 2.9996 gives 3.00).
double Arredonda(double valor, qint16 casas);

// "#0.00" / "#0.000": rounded, comma before the decimals, no thousands separator.
QString FormataNumero(double valor, int casas);

// Currency with digit grouping and 2 decimals: "R$ 1.234,50".
QString FormataMoeda(double valor);

// "#,##0.00": with the thousands grouped, as the program shows limits and money in texts.
QString FormataMilhar(double valor, int casas);

// Largest magnitudes the program takes for an item. Beyond them a double no longer keeps the
// value exactly at its decimals once quantities, prices and totals are multiplied and summed,
// and the stock would move by what nobody typed.
inline constexpr double kMaiorQuantidade = 9'999'999.999;
inline constexpr double kMaiorValor = 99'999'999.99;
inline constexpr double kMaiorTotalItem = 999'999'999.99;

// Reads a Brazilian number ("1.234,56", "2,5"); ok is false for anything else.
double LeNumero(const QString& texto, bool* ok = nullptr);

// Date as day/month/four-digit year.
QString FormataData(const QDate& data);
