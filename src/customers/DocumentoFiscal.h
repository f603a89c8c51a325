#pragma once

#include <QString>
#include <QStringView>

// Brazilian tax documents as the customer register keeps them. A CPF has eleven digits; a CNPJ
// has twelve characters (digits, or since July 2026 also capital letters) followed by two check
// digits. The check digits are modulo 11, every character weighing its code minus 48, so a
// digit weighs its value and 'A' weighs 17.

// The letters and digits of a document, letters as capitals: "12.ABC.345/01DE-35" gives
// "12ABC34501DE35". The fiscal documents of the shop keep customers' documents this way.
QString DocumentoReduzido(QStringView documento);

// Masked or not; false for anything that is not eleven digits with their check digits, or is
// one digit repeated (those pass the arithmetic but are never issued).
bool CpfValido(QStringView documento);
bool CnpjValido(QStringView documento);
