#pragma once

#include <QString>
#include <QStringView>

// Text as the searches compare it: without accents and in capitals, so JOSE finds JOSÉ and
// CONCEICAO finds CONCEIÇÃO, as the shop's SQL Server collations already do.
QString DobraTexto(QStringView texto);
