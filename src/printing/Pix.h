#pragma once

#include <QString>

// A static PIX charge as the Central Bank's "BR Code" (EMV merchant-presented QR code): the
// text a bank app reads from the QR code, the same text the customer may paste ("copia e
// cola").
struct CobrancaPix {
    QString chave;    // as the bank registered it: digits, e-mail, +55 phone or random UUID
    QString nome;     // receiver; cut to 25 characters
    QString cidade;   // receiver's city; cut to 15 characters
    double valor = 0; // 0 leaves the amount for the payer to type
    QString txid;     // letters and digits only, up to 25; "***" when none is left
};

// Bank apps refuse names and cities outside plain ASCII: accents are taken off ("SÃO JOSÉ"
// gives "SAO JOSE"), what has no plain form is dropped and blanks at the ends are trimmed.
QString TextoPlanoPix(const QString& texto);

// The payload, CRC included; the QR code carries it in UTF-8. Empty when no bank app would take
// the charge: without a key (or one too long for its field), or with a name or a city that
// nothing is left of once made plain.
QString PayloadPix(const CobrancaPix& cobranca);

// CRC16-CCITT-FALSE (polynomial 0x1021, start 0xFFFF) as 4 capital hex digits, the check of
// field 63 taken over everything before its value.
QString Crc16Pix(const QByteArray& dados);
