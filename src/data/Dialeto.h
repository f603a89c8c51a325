#pragma once

#include <QString>
#include <QVariantList>

// The few pieces of SQL that differ between the databases the program runs on. Screens write
// one SQL text and take these pieces from here.
namespace Dialeto {

// Rows to read after an ORDER BY, skipping the first ones.
QString limite(qint64 linhas, qint64 deslocamento = 0);

// A condition that a text column begins with (or contains) the typed text, taken literally
// and without regard to case or accents; the bound value is appended to valores.
QString textoParecido(const QString& expressao, const QString& texto, bool noInicio,
                      QVariantList& valores);

// Nested transactions: savepoints by name. An empty text means the driver needs no statement.
QString criaPontoSalvamento(const QString& nome);
QString liberaPontoSalvamento(const QString& nome);
QString voltaAoPontoSalvamento(const QString& nome);

} // namespace Dialeto
