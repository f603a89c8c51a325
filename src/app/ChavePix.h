#pragma once

#include <QString>

// A PIX key as the shop types it in the parameters dialog, checked and put in the form the
// bank registered it: a CPF or CNPJ by its characters alone ("123.456.789-09" gives
// "12345678909"), a phone as +55 with DDD and number without blanks or marks, a random key in
// small letters, an e-mail in small letters. The bank's key directory holds e-mails in plain
// ASCII only: one with accents is refused, as no bank app could pay it.
struct ChavePixLida {
    QString chave; // empty when the key was refused
    QString erro;  // why it was refused, for the user
};

ChavePixLida LeChavePix(const QString& digitada);

// Why the receiver's name or city typed for the PIX cannot go into the charge, after the title
// of the message ("Nome no PIX inválido"): the QR code carries them without accents, and a
// text with nothing left once they are taken off would print an empty field that no bank app
// reads. Empty when it can, a blank one included (the company's own is printed then).
QString RecusaTextoPix(const QString& digitado, const QString& titulo);

// The shop's PIX as SERVER.INI keeps it (section PIX: CHAVE, NOME, CIDADE), read by the rules
// of the parameters dialog, so that a key saved by an earlier version as it was typed (an
// e-mail in capitals, a CPF with its dots) is printed as the bank registered it. A stored key
// the rules refuse gives no key and the reason; a name or city they refuse is read as blank.
struct PixConfigurado {
    QString chave, nome, cidade;
    QString erro;
};
PixConfigurado LePixConfigurado(const QString& ini);
