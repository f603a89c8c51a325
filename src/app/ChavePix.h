#pragma once

#include <QString>

// A PIX key as the shop types it in the parameters dialog, checked and put in the form the
// bank registered it: a CPF or CNPJ by its characters alone ("123.456.789-09" gives
// "12345678909"), a phone as +55 with DDD and number without blanks or marks, a random key in
// small letters, an e-mail as typed.
struct ChavePixLida {
    QString chave; // empty when the key was refused
    QString erro;  // why it was refused, for the user
};

ChavePixLida LeChavePix(const QString& digitada);
