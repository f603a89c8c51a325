#include "data/BaseDados.h"

#include "common/PastaAplicacao.h"
#include "data/BancoEmbutido.h"
#include "data/CargaListas.h"
#include "data/CopiaSeguranca.h"
#include "data/Transacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlQuery>
#include <chrono>

#ifdef Q_OS_UNIX
#include <sqlite3.h>
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

QString variavel(const char* nome, const QString& padrao = {}) {
    const QString valor = qEnvironmentVariable(nome);
    return valor.isEmpty() ? padrao : valor;
}

// Value of one "Key=value" part of a connection string.
QString parteConexao(const QString& sConexao, const QString& chave) {
    for (const QString& parte : sConexao.split(u';')) {
        const qsizetype igual = parte.indexOf(u'=');
        if (igual > 0 && parte.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return parte.mid(igual + 1);
    }
    return {};
}

// ODBC values holding ';' or '}' must be braced, with '}' doubled.
QString valorOdbc(const QString& valor) {
    if (!valor.contains(u';') && !valor.contains(u'}') && !valor.contains(u'{'))
        return valor;
    return u'{' + QString(valor).replace(u"}"_s, u"}}"_s) + u'}';
}

#ifdef Q_OS_WIN
// The ODBC driver manager lists its drivers as the values of this key; a 64-bit program sees
// the 64-bit drivers, the only ones it can load.
QStringList driversOdbcInstalados() {
    return QSettings(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\ODBC\\ODBCINST.INI\\ODBC Drivers"_s,
                     QSettings::NativeFormat)
        .childKeys();
}
#endif

QString textoOdbc(const QString& sConexao) {
#ifdef Q_OS_WIN
    const QString nome = DriverOdbcSqlServer(driversOdbcInstalados());
    QString driver = u"Driver={"_s + nome + u"};Server="_s +
                     valorOdbc(parteConexao(sConexao, u"Server"_s)) + u",1433;"_s;
    // Driver 18 encrypts by default and refuses the self-signed certificate every SQL Server
    // makes for itself; the shop's server has no other. The traffic stays encrypted.
    if (nome.startsWith(u"ODBC Driver 18"_s))
        driver += u"TrustServerCertificate=yes;"_s;
#else
    // DATE and DATETIME2 travel as such from TDS 7.3 on, which SQL Server 2008 speaks; an older
    // protocol turns them into text.
    const QString driver = u"Driver=FreeTDS;Server="_s +
                           valorOdbc(parteConexao(sConexao, u"Server"_s)) +
                           u";Port=1433;TDS_Version=7.3;ClientCharset=UTF-8;"_s;
#endif
    return driver + u"Database=Norq;UID="_s + valorOdbc(parteConexao(sConexao, u"Uid"_s)) +
           u";PWD="_s + valorOdbc(parteConexao(sConexao, u"Pwd"_s)) + u';';
}

// As long as the embedded database waits for another terminal's write lock.
constexpr int kEsperaTravaMs = 5000;

QString versaoDoServidor(const QSqlDatabase& db, QSqlError* erro) {
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    if (!consulta.exec(u"SELECT CAST(SERVERPROPERTY('ProductVersion') AS NVARCHAR(128))"_s) ||
        !consulta.next()) {
        *erro = consulta.lastError();
        return {};
    }
    return consulta.value(0).toString();
}

// What every opening of a server connection needs, at start-up as after a reconnection. A
// server the program cannot work on is refused here, once, rather than failing screen by
// screen.
bool preparaServidor(QSqlDatabase& db, QSqlError* erro) {
    const bool sqlServer = db.driverName() == u"QODBC"_s;
    if (sqlServer) {
        const QString versao = versaoDoServidor(db, erro);
        if (!erro->isValid())
            *erro = ConfereVersaoSqlServer(versao);
    }
    // A counter that waits for a row another one holds is told within seconds, never left
    // waiting with no end.
    QSqlQuery espera(db);
    espera.setForwardOnly(true);
    if (!erro->isValid() &&
        !espera.exec(sqlServer ? u"SET LOCK_TIMEOUT %1"_s.arg(kEsperaTravaMs)
                               : u"SET lock_timeout = %1"_s.arg(kEsperaTravaMs)))
        *erro = espera.lastError();
    if (!erro->isValid())
        return true;
    db.close();
    return false;
}

QSqlDatabase abreSqlServer(const QString& sConexao, const QString& nome, QSqlError* erro) {
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QODBC"_s, nome);
    db.setDatabaseName(textoOdbc(sConexao));
    // Without it an address that drops packets holds the start-up for minutes.
    db.setConnectOptions(u"SQL_ATTR_LOGIN_TIMEOUT=5"_s);
    if (db.open())
        preparaServidor(db, erro);
    return db;
}

QSqlDatabase abrePostgreSql(const QString& sConexao, const QString& nome, QSqlError* erro) {
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, nome);
    db.setHostName(parteConexao(sConexao, u"Server"_s));
    db.setPort(PortaServidor());
    db.setDatabaseName(NomeBancoServidor());
    db.setUserName(parteConexao(sConexao, u"Uid"_s));
    db.setPassword(parteConexao(sConexao, u"Pwd"_s));
    // A server that drops packets would otherwise hold the start-up for minutes.
    db.setConnectOptions(u"connect_timeout=5"_s);
    if (db.open())
        preparaServidor(db, erro);
    return db;
}

QSqlError erroArquivo(const QString& texto, const QString& codigoSqlite) {
    return QSqlError(texto, {}, QSqlError::ConnectionError, codigoSqlite);
}

bool arquivoPadrao(const QString& arquivo) {
    const auto caminho = [](const QString& c) {
        return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    };
    return caminho(arquivo) == caminho(CaminhoNaPastaAplicacao(u"Norq.db"_s));
}

// With a write-ahead log, readers on other counters never wait for a writer and a crash at any
// point leaves the last committed transaction whole. FULL makes each commit reach the disk before
// the screen says it is saved, so a power cut loses nothing the salesperson saw stored. A file
// that cannot be written keeps its journal, and the first write then reports it: false then.
bool ativaDiario(QSqlQuery& consulta) {
    const bool ativo = consulta.exec(u"PRAGMA journal_mode = WAL"_s) && consulta.next() &&
                       consulta.value(0).toString().compare(u"wal"_s, Qt::CaseInsensitive) == 0;
    consulta.finish();
    consulta.exec(u"PRAGMA synchronous = FULL"_s);
    return ativo;
}

// Which file an embedded connection works on. A deleted file stays readable and writable
// through the connection that has it open, and a backup copied back to its place is another
// file: in both cases what the counter writes would be lost, so the file is compared with the
// one opened before each use.
struct IdentidadeArquivo {
    bool existe = false;
    quint64 dispositivo = 0;
    quint64 no = 0;
    bool operator==(const IdentidadeArquivo&) const = default;
};

IdentidadeArquivo identidade(const QString& arquivo) {
#ifdef Q_OS_UNIX
    struct stat dados {};
    if (::stat(QFile::encodeName(arquivo).constData(), &dados) != 0)
        return {};
    return {true, quint64(dados.st_dev), quint64(dados.st_ino)};
#else
    // Windows does not let an open file be deleted or replaced.
    return {QFileInfo::exists(arquivo), 0, 0};
#endif
}

// SQLite's locks on Unix are the process's, not the connection's: when anything in the process
// opens and closes one of the database's files, every lock SQLite held on it is gone. Another
// program then believes itself alone: it copies the log into the database and deletes the log
// and its index, and this connection would go on writing into the deleted ones, each commit
// told as saved and lost. The log and its index as the connection opened them tell it: gone,
// or another file at their place, the connection's hold on the database was lost.
struct ArquivosConexao {
    IdentidadeArquivo banco;
    IdentidadeArquivo diario;
    IdentidadeArquivo indiceDiario;
};

QString arquivoDiario(const QString& arquivo) {
    return arquivo + u"-wal"_s;
}

QString arquivoIndiceDiario(const QString& arquivo) {
    return arquivo + u"-shm"_s;
}

ArquivosConexao arquivosDaConexao(const QString& arquivo, bool comDiario) {
    if (!comDiario)
        return {identidade(arquivo), {}, {}};
    return {identidade(arquivo), identidade(arquivoDiario(arquivo)),
            identidade(arquivoIndiceDiario(arquivo))};
}

bool travaPerdida(const QString& arquivo, const ArquivosConexao& abertos) {
    const auto trocado = [](const IdentidadeArquivo& aberto, const QString& caminho) {
        return aberto.existe && identidade(caminho) != aberto;
    };
    return trocado(abertos.diario, arquivoDiario(arquivo)) ||
           trocado(abertos.indiceDiario, arquivoIndiceDiario(arquivo));
}

QHash<QString, ArquivosConexao>& arquivosAbertos() {
    static QHash<QString, ArquivosConexao> abertos;
    return abertos;
}

// Files this run has worked on. One of them missing later was deleted or moved: it is never
// created again with the sample shop, which would hide the shop's data behind sample data.
QSet<QString>& arquivosUsados() {
    static QSet<QString> usados;
    return usados;
}

// Connections that met a file they could not write.
QSet<QString>& reabrirAntesDeGravar() {
    static QSet<QString> conexoes;
    return conexoes;
}

// Connections whose lost hold the user was already told of.
QSet<QString>& travasPerdidasRelatadas() {
    static QSet<QString> conexoes;
    return conexoes;
}

QString caminhoLimpo(const QString& arquivo) {
    return QDir::cleanPath(QFileInfo(arquivo).absoluteFilePath());
}

QSqlError erroArquivoAusente(const QString& arquivo) {
    return erroArquivo(u"O banco de dados não foi encontrado: "_s + arquivo, u"14"_s);
}

// Large reads go through a larger page cache and a small mapped window of the file. The mapped
// pages count as the terminal's resident memory, so the window stays small.
void ajustaCacheSqlite(const QSqlDatabase& db) {
    QSqlQuery ajuste(db);
    ajuste.exec(u"PRAGMA mmap_size = 8388608"_s);
    ajuste.exec(u"PRAGMA cache_size = -16384"_s);
}

// What every opening of an embedded connection of this thread needs, at start-up as after a
// reconnection.
bool preparaSqlite(QSqlDatabase& db, QSqlError* erro) {
    ajustaCacheSqlite(db);
    // An existing file that is not a database opens fine and fails at the first statement.
    QSqlQuery teste(db);
    if (!teste.exec(u"SELECT count(*) FROM sqlite_master"_s)) {
        const QSqlError falha = teste.lastError();
        *erro = QSqlError(falha.driverText(), falha.databaseText(), QSqlError::ConnectionError,
                          falha.nativeErrorCode());
        teste.finish();
        db.close();
        return false;
    }
    // An empty file is reported later as a database without tables, and is left untouched.
    const bool temTabelas = teste.next() && teste.value(0).toInt() > 0;
    teste.finish();
    const bool comDiario = temTabelas && ativaDiario(teste);
    arquivosAbertos().insert(db.connectionName(), arquivosDaConexao(db.databaseName(), comDiario));
    arquivosUsados().insert(caminhoLimpo(db.databaseName()));
    travasPerdidasRelatadas().remove(db.connectionName());
    return true;
}

// A connection whose log is no longer the database's is closed without the checkpoint SQLite
// makes when it believes itself the last one on the file: that would copy stale pages over
// what other counters stored since, then delete the log another program is writing.
void fechaSemCheckpoint(QSqlDatabase& db) {
#ifdef Q_OS_UNIX
    // Qt's driver on Unix runs on the system's SQLite, the library linked here.
    const QVariant conexao = db.driver()->handle();
    if (conexao.isValid() && qstrcmp(conexao.typeName(), "sqlite3*") == 0)
        if (sqlite3* sqlite = *static_cast<sqlite3* const*>(conexao.constData()))
            sqlite3_db_config(sqlite, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
#endif
    db.close();
}

bool travaPerdida(const QSqlDatabase& db) {
    return db.isOpen() &&
           travaPerdida(db.databaseName(), arquivosAbertos().value(db.connectionName()));
}

void fecha(QSqlDatabase& db) {
    if (db.driverName() == u"QSQLITE"_s && travaPerdida(db))
        fechaSemCheckpoint(db);
    else
        db.close();
}

// As long as the program waits for the list readings on a file to let it go: each one stops
// at its next row.
constexpr std::chrono::seconds kEsperaLeituras{2};

// The program's connections of this thread on an embedded file, open or not: the list
// readings are made from them.
QStringList conexoesDoArquivo(const QString& arquivo) {
    QStringList nomes;
    for (auto it = arquivosAbertos().cbegin(); it != arquivosAbertos().cend(); ++it)
        if (QSqlDatabase::contains(it.key()) &&
            caminhoLimpo(QSqlDatabase::database(it.key(), false).databaseName()) ==
                caminhoLimpo(arquivo))
            nomes.append(it.key());
    return nomes;
}

// SQLite keeps one view of the log's index per file and process, shared by its connections:
// it lets the stale one go only when every connection on the file is closed, the list
// readings' in their threads included. A connection in the middle of a transaction stays open
// until its caller has undone it. True when none is left open.
bool fechaConexoesDoArquivo(const QString& arquivo) {
    const QStringList nomes = conexoesDoArquivo(arquivo);
    bool todasFechadas = CargaListas::abandonaLeituras(nomes, kEsperaLeituras);
    // The day's copy reads the file on a connection of its own.
    todasFechadas = AbandonaCopias(arquivo, kEsperaLeituras) && todasFechadas;
    for (const QString& nome : nomes) {
        QSqlDatabase conexao = QSqlDatabase::database(nome, false);
        if (!conexao.isOpen())
            continue;
        if (TransacoesAbertas(nome) > 0)
            todasFechadas = false;
        else
            fechaSemCheckpoint(conexao);
    }
    return todasFechadas;
}

QSqlError erroTravaPerdida();

QSqlError relataTravaPerdida(const QSqlDatabase& db) {
    travasPerdidasRelatadas().insert(db.connectionName());
    return erroTravaPerdida();
}

// The lost hold is told at the first use that meets it, and nothing is written on the
// connection from then on. Once no transaction is open, the use that follows the telling
// opens the file afresh, with its locks.
bool retomaTravaPerdida(QSqlDatabase& db, QSqlError* erro) {
    const bool relatada = travasPerdidasRelatadas().contains(db.connectionName());
    if (TransacoesAbertas(db.connectionName()) == 0 && fechaConexoesDoArquivo(db.databaseName()) &&
        relatada)
        return true;
    *erro = relataTravaPerdida(db);
    return false;
}

QSqlDatabase abreSqlite(const QString& nome, QSqlError* erro) {
    const QString arquivo = ArquivoBancoEmbutido();
    if (!QFileInfo::exists(arquivo)) {
        if (arquivosUsados().contains(caminhoLimpo(arquivo))) {
            *erro = erroArquivoAusente(arquivo);
            return {};
        }
        // Only the program's own file starts with sample data; a named file that is missing
        // is a mistyped setting, and a shop must never end up working on a sample shop.
        if (!arquivoPadrao(arquivo)) {
            *erro = erroArquivo(u"O banco de dados não existe: "_s + arquivo, u"14"_s);
            return {};
        }
        QString motivo;
        if (!CriaBancoEmbutido(arquivo, &motivo)) {
            *erro = erroArquivo(u"Não foi possível criar o banco de dados "_s + arquivo + u": "_s +
                                    motivo,
                                u"14"_s);
            return {};
        }
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, nome);
    db.setDatabaseName(arquivo);
    // Another terminal holding a write lock makes this one wait instead of failing at once.
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(kEsperaTravaMs));
    if (db.open())
        preparaSqlite(db, erro);
    return db;
}

bool garanteSqlite(QSqlDatabase& db, QSqlError* erro, bool paraGravar) {
    const QString arquivo = db.databaseName();
    const IdentidadeArquivo atual = identidade(arquivo);
    const bool mesmoArquivo =
        atual.existe && atual == arquivosAbertos().value(db.connectionName()).banco;
    if (mesmoArquivo && travaPerdida(db) && !retomaTravaPerdida(db, erro))
        return false;
    if (paraGravar && db.isOpen() && TransacoesAbertas(db.connectionName()) == 0 &&
        reabrirAntesDeGravar().remove(db.connectionName()))
        db.close();
    if (db.isOpen()) {
        if (mesmoArquivo)
            return true;
        // Every handle of the connection closes with it and opens again with it. Nothing of
        // the program stays on the file that went away, the list readings included.
        fechaConexoesDoArquivo(arquivo);
        db.close();
    }
    if (!atual.existe) {
        *erro = erroArquivoAusente(arquivo);
        return false;
    }
    if (!db.open()) {
        *erro = db.lastError();
        return false;
    }
    return preparaSqlite(db, erro);
}

} // namespace

QString DriverOdbcSqlServer(const QStringList& instalados) {
    static const QStringList preferidos = {
        u"ODBC Driver 18 for SQL Server"_s, u"ODBC Driver 17 for SQL Server"_s,
        u"SQL Server Native Client 11.0"_s, u"SQL Server Native Client 10.0"_s};
    for (const QString& driver : preferidos)
        if (instalados.contains(driver, Qt::CaseInsensitive))
            return driver;
    return preferidos.first();
}

Driver DriverConfigurado() {
    const QString driver = variavel("ZENTARA_DB_DRIVER");
    if (driver.compare(u"sqlserver"_s, Qt::CaseInsensitive) == 0)
        return Driver::SqlServer;
    if (driver.compare(u"postgresql"_s, Qt::CaseInsensitive) == 0)
        return Driver::PostgreSQL;
    return Driver::SQLite;
}

QString NomeBancoServidor() {
    return variavel("ZENTARA_DB_NAME", u"norq"_s);
}

int PortaServidor() {
    bool ok = false;
    const int porta = variavel("ZENTARA_DB_PORT").toInt(&ok);
    return ok && porta > 0 && porta < 65536 ? porta : 5432;
}

QString ArquivoBancoEmbutido() {
    return variavel("ZENTARA_DB_FILE", CaminhoNaPastaAplicacao(u"Norq.db"_s));
}

QString MontaConexao(const QString& servidor) {
    return u"Provider=SQLNCLI;Server="_s + servidor + u";Database=Norq;Uid="_s +
           variavel("ZENTARA_DB_LOGIN", u"sa"_s) + u";Pwd="_s + variavel("ZENTARA_DB_PASSWORD");
}

QString EnderecoExibido(const QString& servidor) {
    return DriverConfigurado() == Driver::SQLite ? ArquivoBancoEmbutido() : servidor;
}

QSqlDatabase AbreConexao(const QString& sConexao, const QString& nome, QSqlError* erro) {
    QSqlError semErro;
    if (!erro)
        erro = &semErro;
    *erro = QSqlError();
    if (QSqlDatabase::contains(nome)) {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        // A connection lost earlier, or an embedded file that went away: the same connection
        // connects again, so the handles the screens hold work again too.
        const bool jaAberta = db.isOpen() || db.driverName() != u"QSQLITE"_s ||
                              arquivosUsados().contains(caminhoLimpo(db.databaseName()));
        if (db.isValid() && jaAberta)
            return GaranteAberta(db, erro) ? db : QSqlDatabase();
    }
    FechaConexao(nome);
    QSqlDatabase db;
    switch (DriverConfigurado()) {
    case Driver::SqlServer:
        db = abreSqlServer(sConexao, nome, erro);
        break;
    case Driver::PostgreSQL:
        db = abrePostgreSql(sConexao, nome, erro);
        break;
    case Driver::SQLite:
        db = abreSqlite(nome, erro);
        break;
    }
    if (erro->isValid() || !db.isOpen()) {
        if (!erro->isValid())
            *erro = db.lastError();
        if (erro->type() == QSqlError::NoError)
            *erro = QSqlError(u"Sem conexão"_s, {}, QSqlError::ConnectionError);
        return {};
    }
    return db;
}

void FechaConexao(const QString& nome) {
    if (!QSqlDatabase::contains(nome))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        fecha(db);
    }
    QSqlDatabase::removeDatabase(nome);
}

bool PreparaConexao(QSqlDatabase& db, QSqlError* erro) {
    if (db.driverName() != u"QSQLITE"_s)
        return preparaServidor(db, erro);
    return true;
}

void FechaTodasConexoes() {
    CargaListas::encerraTodas();
    for (const QString& nome : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        fecha(db);
    }
}

namespace {

bool contem(const QString& texto, std::initializer_list<const char16_t*> trechos) {
    for (const char16_t* trecho : trechos)
        if (texto.contains(QString::fromUtf16(trecho), Qt::CaseInsensitive))
            return true;
    return false;
}

// SQLite's primary result codes, as the driver reports them.
TipoErro tipoSqlite(int codigo) {
    switch (codigo & 0xFF) {
    case 5:
    case 6:
        return TipoErro::Bloqueado;
    case 8:
        return TipoErro::SomenteLeitura;
    case 13:
        return TipoErro::Cheio;
    case 11:
    case 26:
        return TipoErro::NaoEhBanco;
    case 10:
    case 14:
        return TipoErro::ArquivoInacessivel;
    default:
        return TipoErro::Nenhum;
    }
}

// PostgreSQL's SQLSTATE classes and codes.
TipoErro tipoPostgreSql(const QString& estado) {
    if (estado.startsWith(u"28"_s))
        return TipoErro::LoginRecusado;
    if (estado == u"42703"_s)
        return TipoErro::ColunaInexistente;
    if (estado.startsWith(u"08"_s) || estado.startsWith(u"57P"_s) || estado == u"3D000"_s)
        return TipoErro::SemConexao;
    // A deadlock's victim and a serialization failure: the server undid the whole transaction.
    if (estado == u"40P01"_s || estado == u"40001"_s)
        return TipoErro::Impasse;
    if (estado == u"55P03"_s)
        return TipoErro::Bloqueado;
    if (estado == u"25006"_s)
        return TipoErro::SomenteLeitura;
    if (estado == u"53100"_s)
        return TipoErro::Cheio;
    return TipoErro::Nenhum;
}

// SQL Server through Qt 6.4's ODBC driver. Of every diagnostic the driver keeps only the
// message, joined with the others' in databaseText(), and the native error number of the
// last one: the SQLSTATEs are read and dropped, and neither FreeTDS, unixODBC nor Microsoft's
// drivers write them into the messages. A statement the server ended after its own error
// reports its last diagnostic, "The statement has been terminated." (3621): the error before it
// is known only by its words then.
constexpr int kInstrucaoEncerrada = 3621;

TipoErro tipoNativoSqlServer(int nativo) {
    switch (nativo) {
    case 1205:
        return TipoErro::Impasse;
    // Lock request time-out (SET LOCK_TIMEOUT).
    case 1222:
        return TipoErro::Bloqueado;
    case 3906:
        return TipoErro::SomenteLeitura;
    case 1105:
    case 9002:
        return TipoErro::Cheio;
    case 18456:
        return TipoErro::LoginRecusado;
    case 207:
        return TipoErro::ColunaInexistente;
    // FreeTDS: connection failed, timed out, read and write failed, server unavailable,
    // unknown host, end of file from the server, connection dead.
    case 20002:
    case 20003:
    case 20004:
    case 20006:
    case 20009:
    case 20013:
    case 20017:
    case 20047:
    // Microsoft's driver: network path not found, no process on the pipe, connection aborted,
    // reset, timed out or refused; the login's database cannot be opened.
    case 53:
    case 233:
    case 10053:
    case 10054:
    case 10060:
    case 10061:
    case 4060:
        return TipoErro::SemConexao;
    default:
        return TipoErro::Nenhum;
    }
}

// The server's own messages, in the server's words, for a native number that does not say.
TipoErro tipoMensagemSqlServer(const QString& texto) {
    if (contem(texto, {u"chosen as the deadlock victim"}))
        return TipoErro::Impasse;
    if (contem(texto, {u"Lock request time out period exceeded"}))
        return TipoErro::Bloqueado;
    if (contem(texto, {u"because the database is read-only"}))
        return TipoErro::SomenteLeitura;
    if (contem(texto, {u"filegroup is full", u"The transaction log for database"}))
        return TipoErro::Cheio;
    if (contem(texto, {u"Invalid column name"}))
        return TipoErro::ColunaInexistente;
    if (contem(texto, {u"Login failed"}))
        return TipoErro::LoginRecusado;
    return TipoErro::Nenhum;
}

// The words of FreeTDS and of Microsoft's driver for a connection lost or never made; their
// own diagnostics carry the native number 0. A time-out leaves FreeTDS's connection in doubt:
// it is opened afresh.
bool conexaoPerdidaSqlServer(const QString& texto) {
    return contem(texto,
                  {u"Communication link failure", u"Unexpected EOF from the server",
                   u"Read from the server failed", u"Write to the server failed",
                   u"Adaptive Server connection", u"Adaptive Server is unavailable",
                   u"Timeout expired", u"TCP Provider", u"Named Pipes Provider",
                   u"Shared Memory Provider", u"Session Provider",
                   u"A network-related or instance-specific error", u"The connection is broken"});
}

TipoErro tipoSqlServer(const QSqlError& erro) {
    const QString texto = erro.databaseText();
    bool numerico = false;
    const int nativo = erro.nativeErrorCode().toInt(&numerico);
    if (numerico && tipoNativoSqlServer(nativo) != TipoErro::Nenhum)
        return tipoNativoSqlServer(nativo);
    const TipoErro doServidor = tipoMensagemSqlServer(texto);
    if (doServidor != TipoErro::Nenhum)
        return doServidor;
    // The server answered: whatever its message quotes (a key's value, a name), the connection
    // is there.
    if (numerico && nativo == kInstrucaoEncerrada)
        return TipoErro::Outro;
    if (conexaoPerdidaSqlServer(texto))
        return TipoErro::SemConexao;
    // Qt's driver files every failed fetch as a connection error, whatever the server said.
    if (erro.type() == QSqlError::ConnectionError &&
        !erro.driverText().startsWith(u"QODBC: Unable to fetch"_s))
        return TipoErro::SemConexao;
    return TipoErro::Outro;
}

TipoErro tipoPeloTexto(const QString& texto) {
    if (contem(texto, {u"could not connect to server", u"Connection refused",
                       u"server closed the connection", u"no connection to the server",
                       u"terminating connection", u"connection to server"}))
        return TipoErro::SemConexao;
    if (contem(texto, {u"chosen as the deadlock victim"}))
        return TipoErro::Impasse;
    if (contem(texto, {u"database is locked", u"database table is locked", u"deadlock",
                       u"lock request time out"}))
        return TipoErro::Bloqueado;
    if (contem(texto, {u"readonly database", u"read-only", u"read only"}))
        return TipoErro::SomenteLeitura;
    if (contem(texto, {u"disk is full", u"database or disk is full", u"No space left"}))
        return TipoErro::Cheio;
    if (contem(texto, {u"file is not a database", u"malformed"}))
        return TipoErro::NaoEhBanco;
    if (contem(texto, {u"unable to open database", u"disk I/O error"}))
        return TipoErro::ArquivoInacessivel;
    return TipoErro::Nenhum;
}

QString fraseDoTipo(TipoErro tipo) {
    switch (tipo) {
    case TipoErro::Bloqueado:
        return u"O banco de dados está bloqueado por outro terminal; tente novamente."_s;
    case TipoErro::SomenteLeitura:
        return u"O banco de dados está somente para leitura; verifique as permissões do "
               u"arquivo e da pasta."_s;
    case TipoErro::Cheio:
        return u"Não há espaço para gravar no banco de dados; libere espaço em disco e tente "
               u"novamente."_s;
    case TipoErro::NaoEhBanco:
        return u"O arquivo do banco de dados está danificado ou não é um banco de dados do "
               u"Zentara."_s;
    case TipoErro::ArquivoInacessivel:
        return u"O arquivo do banco de dados não foi encontrado ou não pode ser lido."_s;
    case TipoErro::SemConexao:
        return u"Sem conexão com o banco de dados; verifique a rede e o servidor."_s;
    case TipoErro::LoginRecusado:
        return u"O servidor recusou o acesso ao banco de dados com o usuário e a senha desta "
               u"instalação."_s;
    case TipoErro::ColunaInexistente:
        return u"O banco de dados não tem uma coluna que o programa usa."_s;
    case TipoErro::RegistroExcluido:
        return u"O registro não existe mais: foi excluído em outro terminal."_s;
    case TipoErro::RegistroAlterado:
        return u"O registro foi alterado em outro terminal depois que foi lido."_s;
    case TipoErro::Impasse:
        return u"A gravação chocou-se com a de outro terminal e foi desfeita; tente novamente."_s;
    case TipoErro::ServidorAntigo:
        return u"O Zentara precisa do SQL Server 2008 ou posterior; atualize o servidor de banco "
               u"de dados."_s;
    case TipoErro::TravaPerdida:
        return u"Outro programa abriu o banco de dados sem respeitar a trava deste terminal; "
               u"nada foi gravado. Repita a operação."_s;
    default:
        return u"O banco de dados recusou a operação."_s;
    }
}

// No driver gives these codes: the program finds these failures itself.
const QString kCodigoRegistroExcluido = u"zentara-excluido"_s;
const QString kCodigoRegistroAlterado = u"zentara-alterado"_s;
const QString kCodigoTravaPerdida = u"zentara-trava-perdida"_s;
const QString kCodigoServidorAntigo = u"zentara-servidor-antigo"_s;

QSqlError erroTravaPerdida() {
    return QSqlError(fraseDoTipo(TipoErro::TravaPerdida), {}, QSqlError::ConnectionError,
                     kCodigoTravaPerdida);
}

// The driver may quote the connection it tried; the installation's secrets never reach a
// screen.
QString semSegredos(QString texto) {
    for (const char* nome : {"ZENTARA_DB_PASSWORD", "ZENTARA_DB_LOGIN"}) {
        const QString segredo = qEnvironmentVariable(nome);
        if (segredo.size() >= 2)
            texto.replace(segredo, u"***"_s);
    }
    return texto;
}

} // namespace

void RegistraFalha(const QSqlDatabase& db, const QSqlError& erro) {
    const TipoErro tipo = ClassificaErro(erro);
    // An embedded file that could not be written or read when it was opened keeps its
    // connection that way (SQLite opens read-only a file it may not write): opened again, it
    // takes the permissions the file has by then.
    const bool perdida =
        DriverConfigurado() == Driver::SQLite
            ? tipo == TipoErro::SomenteLeitura || tipo == TipoErro::ArquivoInacessivel
            : tipo == TipoErro::SemConexao;
    if (!perdida)
        return;
    // The screen reads again right after telling the failure, and that opens the file again
    // while it is still read-only: the next write opens it once more.
    if (tipo == TipoErro::SomenteLeitura)
        reabrirAntesDeGravar().insert(db.connectionName());
    QSqlDatabase conexao = db;
    conexao.close();
}

bool GaranteAberta(QSqlDatabase& db, QSqlError* erro, bool paraGravar) {
    QSqlError semErro;
    if (!erro)
        erro = &semErro;
    if (!db.isValid()) {
        *erro = QSqlError(u"Sem conexão"_s, {}, QSqlError::ConnectionError);
        return false;
    }
    // A transaction ends with its connection: the statements that would follow it on a new
    // connection would each be stored on their own, half of what belongs together.
    if (!db.isOpen() && TransacoesAbertas(db.connectionName()) > 0) {
        *erro = QSqlError(u"A conexão com o banco de dados foi fechada no meio da gravação"_s, {},
                          QSqlError::ConnectionError);
        return false;
    }
    if (db.driverName() == u"QSQLITE"_s)
        return garanteSqlite(db, erro, paraGravar);
    if (db.isOpen())
        return true;
    if (db.open())
        return PreparaConexao(db, erro);
    *erro = db.lastError();
    return false;
}

bool ConfereTrava(const QSqlDatabase& db, QSqlError* erro) {
    if (db.driverName() != u"QSQLITE"_s || !travaPerdida(db))
        return true;
    *erro = relataTravaPerdida(db);
    return false;
}

TipoErro ClassificaErro(const QSqlError& erro) {
    if (!erro.isValid() || erro.type() == QSqlError::NoError)
        return TipoErro::Nenhum;
    const QString texto = erro.databaseText() + u' ' + erro.driverText();
    const QString codigo = erro.nativeErrorCode();
    if (codigo == kCodigoRegistroExcluido)
        return TipoErro::RegistroExcluido;
    if (codigo == kCodigoRegistroAlterado)
        return TipoErro::RegistroAlterado;
    if (codigo == kCodigoTravaPerdida)
        return TipoErro::TravaPerdida;
    if (codigo == kCodigoServidorAntigo)
        return TipoErro::ServidorAntigo;
    if (DriverConfigurado() == Driver::SqlServer)
        return tipoSqlServer(erro);
    if (codigo == u"18456"_s || texto.contains(u"Login failed"_s, Qt::CaseInsensitive))
        return TipoErro::LoginRecusado;
    if (codigo == u"207"_s || texto.contains(u"Invalid column name"_s, Qt::CaseInsensitive) ||
        texto.contains(u"no such column"_s, Qt::CaseInsensitive))
        return TipoErro::ColunaInexistente;
    bool numerico = false;
    const int nativo = codigo.toInt(&numerico);
    TipoErro tipo = TipoErro::Nenhum;
    if (DriverConfigurado() == Driver::SQLite && numerico)
        tipo = tipoSqlite(nativo);
    else if (DriverConfigurado() == Driver::PostgreSQL)
        tipo = tipoPostgreSql(codigo);
    if (tipo == TipoErro::Nenhum)
        tipo = tipoPeloTexto(texto);
    if (tipo != TipoErro::Nenhum)
        return tipo;
    if (erro.type() == QSqlError::ConnectionError)
        return TipoErro::SemConexao;
    return TipoErro::Outro;
}

QSqlError ConfereVersaoSqlServer(const QString& versao) {
    // 10 is SQL Server 2008 (and 2008 R2, 10.50).
    constexpr int kPrimeiraAceita = 10;
    bool numero = false;
    const int principal = versao.section(u'.', 0, 0).toInt(&numero);
    if (numero && principal >= kPrimeiraAceita)
        return {};
    return QSqlError(fraseDoTipo(TipoErro::ServidorAntigo), u"SQL Server "_s + versao,
                     QSqlError::ConnectionError, kCodigoServidorAntigo);
}

QSqlError ErroRegistroExcluido() {
    return QSqlError(fraseDoTipo(TipoErro::RegistroExcluido), {}, QSqlError::StatementError,
                     kCodigoRegistroExcluido);
}

QSqlError ErroRegistroAlterado() {
    return QSqlError(fraseDoTipo(TipoErro::RegistroAlterado), {}, QSqlError::StatementError,
                     kCodigoRegistroAlterado);
}

QString TextoErroBanco(const QSqlError& erro) {
    const QString frase = fraseDoTipo(ClassificaErro(erro));
    const QString detalhe = semSegredos(erro.text().trimmed());
    if (detalhe.isEmpty() || detalhe == frase)
        return frase;
    return frase + u"\r\n"_s + u"Detalhe: "_s + detalhe;
}

bool Executa(const QSqlDatabase& db, const QString& sql, const QVariantList& valores,
             QSqlError* erro) {
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    bool ok = false;
    // A statement without values runs as it is: PostgreSQL prepares no schema statement.
    if (valores.isEmpty()) {
        ok = consulta.exec(sql);
    } else {
        ok = consulta.prepare(sql);
        for (const QVariant& v : valores)
            consulta.addBindValue(v);
        ok = ok && consulta.exec();
    }
    if (!ok)
        RegistraFalha(db, consulta.lastError());
    if (erro)
        *erro = ok ? QSqlError() : consulta.lastError();
    return ok;
}
