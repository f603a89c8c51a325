/*
 * Formats and reads numbers, money and dates in Brazilian Portuguese whatever the machine's
 * locale. FormataNumero and FormataMilhar, and FormataMoeda through the latter, round with
 * ArredondaDecimal before QLocale writes the fixed decimals. LeNumero checks the text's shape
 * before QLocale parses it. Arredonda is a separate, cut-based rounding.
 */
#include "common/Formatos.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

QLocale LocaleBrasil() {
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

double ArredondaDecimal(double valor, int casas) {
    if (!std::isfinite(valor))
        return valor;
    // The 15 significant digits of the value are the decimal the user sees; round those.
    char texto[40];
    std::snprintf(texto, sizeof texto, "%.14e", std::fabs(valor));
    int64_t digitos = 0;
    const char* p = texto;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digitos = digitos * 10 + (*p - '0');
    // digitos now holds the 15 significant digits, whose last one weighs 10^expoente: 9.975 gives
    // 997500000000000 and -14.
    const int expoente = std::atoi(p + 1) - 14;
    const int deslocamento = expoente + casas;
    if (deslocamento >= 0)
        return valor;
    // Past -18 the divisor would overflow int64, and 15 digits are far below half a unit: zero,
    // keeping the value's sign.
    if (deslocamento < -18)
        return 0.0 * valor;
    int64_t divisor = 1;
    for (int i = 0; i < -deslocamento; ++i)
        divisor *= 10;
    // Half of the dropped part or more rounds up: 9.975 at 2 places has deslocamento -12;
    // 997500000000000 / 10^12 is 997, remainder 5×10^11 doubled reaches 10^12, so 998, then 9.98.
    const int64_t inteiro = digitos / divisor + ((digitos % divisor) * 2 >= divisor ? 1 : 0);
    const double resultado = static_cast<double>(inteiro) / std::pow(10.0, casas);
    return valor < 0 ? -resultado : resultado;
}

double Arredonda(double valor, qint16 casas) {
    const double escala = std::pow(10.0, casas);
    // Rounded to one decimal first (ties to the even digit), then cut.
    const double umaCasa = std::nearbyint(valor * escala * 10.0) / 10.0;
    return std::floor(umaCasa) / escala;
}

QString FormataNumero(double valor, int casas) {
    QLocale local = LocaleBrasil();
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    const double arredondado = ArredondaDecimal(valor, casas);
    // A negative zero after rounding would show as "-0,00".
    return local.toString(arredondado == 0.0 ? 0.0 : arredondado, 'f', casas);
}

QString FormataMoeda(double valor) {
    return u"R$ "_s + FormataMilhar(valor, 2);
}

QString FormataMilhar(double valor, int casas) {
    const double arredondado = ArredondaDecimal(valor, casas);
    return LocaleBrasil().toString(arredondado == 0.0 ? 0.0 : arredondado, 'f', casas);
}

double LeNumero(const QString& texto, bool* ok) {
    // Only what a user writes as a number: no exponent ("1e23"), no infinity.
    static const QRegularExpression numero(u"^[+-]?[0-9.]*,?[0-9]*$"_s);
    static const QRegularExpression algarismo(u"[0-9]"_s);
    const QString limpo = texto.trimmed();
    // The pattern alone would also pass an empty text or a lone sign or comma, hence the digit
    // check.
    bool lido = numero.match(limpo).hasMatch() && limpo.contains(algarismo);
    const double valor = lido ? LocaleBrasil().toDouble(limpo, &lido) : 0.0;
    if (ok)
        *ok = lido;
    return lido ? valor : 0.0;
}

QString FormataData(const QDate& data) {
    return data.toString(u"dd/MM/yyyy"_s);
}
