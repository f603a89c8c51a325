#pragma once

#include <QStringList>

// How a start-up step that needs the database ended, for the main form to react to.
enum class ResultadoBanco { Ok, SemConexao, LoginRecusado, Bloqueado, Invalido };

class QSqlError;

// The outcome a failure means for the start-up; any other failure is just a failed step.
ResultadoBanco ResultadoDoErro(const QSqlError& erro);

// Brings the pre-order tables up to the version this program needs, once per database:
// every statement runs on its own and a failing one is skipped.
ResultadoBanco Atualiza_BaseDados();

// The tables the program works on exist in the database it reached: a file of another
// program, or an empty one, is told at start rather than failing screen by screen. motivo
// says which table is missing.
ResultadoBanco VerificaEstrutura(QString* motivo);

// The tables the program works on.
const QStringList& TabelasDoPrograma();
// The version of the tables the upgrade brings a database to; a database at a higher one was
// made for a newer program.
int VersaoDoPrograma();
