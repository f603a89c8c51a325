#pragma once

// How a start-up step that needs the database ended, for the main form to react to.
enum class ResultadoBanco { Ok, SemConexao, LoginRecusado };

class QSqlError;
// The outcome a failure means for the start-up; any other failure is just a failed step.
ResultadoBanco ResultadoDoErro(const QSqlError& erro);

// Brings the pre-order tables up to the version this program needs, once per database:
// every statement runs on its own and a failing one is skipped.
ResultadoBanco Atualiza_BaseDados();
