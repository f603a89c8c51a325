#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// Which database the installation works on, from the installation settings (environment).
enum class Driver { SQLite, SqlServer, PostgreSQL };
Driver DriverConfigurado();

// Database on a PostgreSQL server: ZENTARA_DB_NAME, else norq; port ZENTARA_DB_PORT, else 5432.
QString NomeBancoServidor();
int PortaServidor();

// Path of the embedded database file: ZENTARA_DB_FILE, else Norq.db in the application folder.
QString ArquivoBancoEmbutido();

// Connection string in the shop's usual shape; the login and password come from the
// installation settings and never appear anywhere else.
QString MontaConexao(const QString& servidor);

// The ODBC driver that reaches SQL Server on Windows: the newest of Microsoft's drivers among
// those installed (names as the ODBC administrator lists them), else the newest one's name, so
// that the failure names the driver to install.
QString DriverOdbcSqlServer(const QStringList& instalados);

// What the user is told the program tried to reach: the server address, or for the embedded
// database its file.
QString EnderecoExibido(const QString& servidor);

// The shared connection used by the record sources of the program.
inline const QString kConexaoPadrao = QStringLiteral("zentara");

// Opens, or reuses when already open, the named connection for a connection string. The
// embedded database is created with sample data when its file does not exist yet.
// On failure returns an invalid database and fills erro.
QSqlDatabase AbreConexao(const QString& sConexao, const QString& nome, QSqlError* erro);
void FechaConexao(const QString& nome);
// What every connection of the program needs once open, whichever thread opens it: on a server,
// SQL Server's version checked and the wait for a row another counter holds bounded to 5
// seconds. The embedded database's readings keep SQLite's own caches: the larger ones cost a
// list's count a hundred milliseconds at each opening (measured). False, with erro filled and
// the connection closed, when the database cannot be worked on.
bool PreparaConexao(QSqlDatabase& db, QSqlError* erro);
// At the program's end, every connection closes: Qt leaves them open at exit. The list
// readings' first, in their threads: theirs cannot write, and the last connection on the
// embedded database is the one that moves the log into Norq.db and removes the log and its
// index, so that a copy of Norq.db alone holds every save. Another program with the file open
// keeps the log as it is, and reads every save through it.
void FechaTodasConexoes();

// A connection to a server that was lost (server restarted, connection ended on its side), or
// to an embedded file that could not be written or read, is closed, so that the next use
// connects again: the program works again when the fault ends, without a restart. Every handle
// of the connection stays valid.
void RegistraFalha(const QSqlDatabase& db, const QSqlError& erro);
// Makes sure a handle can be used before it reads or writes: a closed one connects again. An
// embedded database whose file was deleted or replaced since it was opened is closed: the
// writes would go to a file nobody will open again. It opens again once a file is back at its
// place. False, with erro filled, while the database is out of reach. paraGravar: a write
// begins, on a connection that may have been opened while its file could not be written.
bool GaranteAberta(QSqlDatabase& db, QSqlError* erro = nullptr, bool paraGravar = false);
// False, with erro filled, when an embedded connection has lost its hold on its file: another
// program opened the database as if this one were not using it, and took the log this
// connection writes into away. What it would commit then reaches nobody. GaranteAberta checks
// it too, and opens the file afresh once no transaction is open.
bool ConfereTrava(const QSqlDatabase& db, QSqlError* erro);

// What a failure means, by meaning rather than by the driver's wording.
enum class TipoErro {
    Nenhum,
    ColunaInexistente,
    SemConexao,
    LoginRecusado,
    Bloqueado,
    // The server undid this transaction to end a deadlock with another terminal.
    Impasse,
    SomenteLeitura,
    Cheio,
    NaoEhBanco,
    ArquivoInacessivel,
    // A write-back that the database took but that found its row no longer as it was read:
    // deleted, or changed, by another terminal.
    RegistroExcluido,
    RegistroAlterado,
    // Another program opened the embedded database as if this terminal were not using it
    // (its locks were lost): nothing was written, the operation is to be repeated.
    TravaPerdida,
    // A SQL Server older than 2008: refused at the connection.
    ServidorAntigo,
    Outro
};
TipoErro ClassificaErro(const QSqlError& erro);

// The refusal of a SQL Server older than 2008, from its SERVERPROPERTY('ProductVersion'); no
// error for a version the program works on.
QSqlError ConfereVersaoSqlServer(const QString& versao);

// The failures of a write-back that changed no row, for ClassificaErro and TextoErroBanco.
QSqlError ErroRegistroExcluido();
QSqlError ErroRegistroAlterado();

// What the user is told about a failure: a Portuguese sentence, then the database's own text
// as detail. Neither ever holds the installation's login or password.
QString TextoErroBanco(const QSqlError& erro);

// A statement run on its own, with bound values. Forward-only, as the ODBC driver needs.
bool Executa(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {},
             QSqlError* erro = nullptr);
