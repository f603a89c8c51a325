/*
 * Checks CPF and CNPJ by reducing the text to capitals and digits and then recomputing both modulo
 * 11 check digits, each over all the characters before it. A CPF must also be all digits, and a
 * document of one repeated character is refused.
 */
#include "customers/DocumentoFiscal.h"

#include <QList>

QString DocumentoReduzido(QStringView documento) {
    QString reduzido;
    reduzido.reserve(documento.size());
    for (QChar c : documento)
        if ((c >= u'0' && c <= u'9') || (c.toUpper() >= u'A' && c.toUpper() <= u'Z'))
            reduzido += c.toUpper();
    return reduzido;
}

namespace {

// The check digit of the first characters, weighed from the right by 2, 3, ... up to
// pesoMaximo and then from 2 again.
int digitoVerificador(QStringView base, int pesoMaximo) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        // Example for CPF 111.444.777-35: weights 2 to 10 from the right over 111444777 sum to
        // 162, and 162 % 11 = 8 gives digit 3. Over 1114447773 the sum is 204, remainder 6, which
        // gives digit 5.
        soma += (base.at(i).unicode() - u'0') * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // A remainder of 0 or 1 gives digit 0.
    return resto < 2 ? 0 : 11 - resto;
}

bool umSoCaractere(QStringView texto) {
    for (QChar c : texto)
        if (c != texto.front())
            return false;
    return true;
}

bool digitosConferem(QStringView reduzido, int pesoMaximo) {
    const qsizetype base = reduzido.size() - 2;
    for (qsizetype i = base; i < reduzido.size(); ++i) {
        if (!reduzido.at(i).isDigit() ||
            digitoVerificador(reduzido.left(i), pesoMaximo) != reduzido.at(i).digitValue())
            return false;
    }
    return !umSoCaractere(reduzido);
}

} // namespace

bool CpfValido(QStringView documento) {
    const QString reduzido = DocumentoReduzido(documento);
    if (reduzido.size() != 11)
        return false;
    for (QChar c : reduzido)
        if (!c.isDigit())
            return false;
    return digitosConferem(reduzido, 11);
}

bool CnpjValido(QStringView documento) {
    const QString reduzido = DocumentoReduzido(documento);
    return reduzido.size() == 14 && digitosConferem(reduzido, 9);
}
