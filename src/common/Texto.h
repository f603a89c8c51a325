#pragma once

#include <QString>
#include <QStringView>

// Text as the searches compare it: without accents and in capitals, so JOSE finds JOSÉ and
// CONCEICAO finds CONCEIÇÃO, as the shop's SQL Server collations already do.
QString DobraTexto(QStringView texto);

// At most maximo UTF-16 units of the text, as a box or a column of that size holds it, never
// ending in half a character: an emoji that does not fit whole is left out whole, where a plain
// cut would leave half a surrogate pair that no database stores as typed.
QString CortaTexto(QStringView texto, qsizetype maximo);

// The text as a text column of every database the program runs on can hold it: control
// characters removed (PostgreSQL refuses a NUL in a text outright, and a pasted one is
// invisible on the screen), and halves of surrogate pairs, which no keyboard types, dropped. In
// a one-line text, line breaks and tabs become blanks, so words pasted from several lines stay
// apart.
QString TextoArmazenavel(QStringView texto, bool variasLinhas);

// The words after a count, in the singular for one and in the plural for any other number:
// "1 produto encontrado!", "0 produtos encontrados!". Every count a screen shows is written
// through one of these.
struct Contagem {
    QString singular;
    QString plural;
    QString de(qsizetype quantidade) const;
};
