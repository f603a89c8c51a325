#pragma once

#include <QString>

// The few pieces of SQL that differ between the databases the program runs on. Screens write
// one SQL text and take these pieces from here.
namespace Dialeto {

// Rows to read after an ORDER BY, skipping the first ones.
QString limite(qint64 linhas, qint64 deslocamento = 0);

// A text column compared without regard to case or accents with a text folded by DobraTexto.
QString textoDobrado(const QString& expressao);

// A LIKE pattern that matches the typed text literally, with the ESCAPE clause to follow it:
// "column LIKE ? " + Dialeto::escapeLike().
QString padraoLike(const QString& texto, bool noInicio);
QString escapeLike();

// Nested transactions: savepoints by name. An empty text means the driver needs no statement.
QString criaPontoSalvamento(const QString& nome);
QString liberaPontoSalvamento(const QString& nome);
QString voltaAoPontoSalvamento(const QString& nome);

} // namespace Dialeto
