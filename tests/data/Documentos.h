#pragma once

#include <QList>
#include <QString>

// Whether a CPF or CNPJ, masked or not, has the check digits of modulo 11. Written apart from
// the program and the generator, so that a fault in either one is not repeated here.
inline bool DocumentoValido(const QString& documento) {
    QList<int> d;
    for (QChar c : documento)
        if (c.isDigit())
            d.append(c.digitValue());
    const auto digito = [&d](int n, const QList<int>& pesos) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += d[i] * pesos[i];
        const int resto = soma % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    if (d.size() == 11)
        return digito(9, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[9] &&
               digito(10, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[10];
    if (d.size() == 14)
        return digito(12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[12] &&
               digito(13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[13];
    return false;
}
