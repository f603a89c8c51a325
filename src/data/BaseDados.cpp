#include "data/BaseDados.h"

#include "common/PastaAplicacao.h"
#include "data/BancoEmbutido.h"

#include <QFileInfo>
#include <QSqlQuery>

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

QString textoOdbc(const QString& sConexao) {
#ifdef Q_OS_WIN
    const QString driver = u"Driver={ODBC Driver 17 for SQL Server};Server="_s +
                           valorOdbc(parteConexao(sConexao, u"Server"_s)) + u",1433;"_s;
#else
    const QString driver = u"Driver=FreeTDS;Server="_s +
                           valorOdbc(parteConexao(sConexao, u"Server"_s)) +
                           u";Port=1433;TDS_Version=7.4;ClientCharset=UTF-8;"_s;
#endif
    return driver + u"Database=Norq;UID="_s + valorOdbc(parteConexao(sConexao, u"Uid"_s)) +
           u";PWD="_s + valorOdbc(parteConexao(sConexao, u"Pwd"_s)) + u';';
}

QSqlDatabase abreSqlServer(const QString& sConexao, const QString& nome) {
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QODBC"_s, nome);
    db.setDatabaseName(textoOdbc(sConexao));
    // Without it an address that drops packets holds the start-up for minutes.
    db.setConnectOptions(u"SQL_ATTR_LOGIN_TIMEOUT=5"_s);
    db.open();
    return db;
}

QSqlDatabase abreSqlite(const QString& nome, QSqlError* erro) {
    const QString arquivo = ArquivoBancoEmbutido();
    if (!QFileInfo::exists(arquivo)) {
        QString motivo;
        if (!CriaBancoEmbutido(arquivo, &motivo)) {
            *erro = QSqlError(u"Não foi possível criar o banco de dados"_s, motivo,
                              QSqlError::ConnectionError);
            return {};
        }
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, nome);
    db.setDatabaseName(arquivo);
    // Another terminal holding a write lock makes this one wait instead of failing at once.
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
    if (db.open()) {
        // An existing file that is not a database opens fine and fails at the first statement.
        QSqlQuery teste(db);
        if (!teste.exec(u"SELECT count(*) FROM sqlite_master"_s)) {
            *erro = QSqlError(teste.lastError().driverText(), teste.lastError().databaseText(),
                              QSqlError::ConnectionError);
            db.close();
        }
    }
    return db;
}

} // namespace

Driver DriverConfigurado() {
    return variavel("ZENTARA_DB_DRIVER").compare(u"sqlserver"_s, Qt::CaseInsensitive) == 0
               ? Driver::SqlServer
               : Driver::SQLite;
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
        if (db.isOpen())
            return db;
    }
    FechaConexao(nome);
    QSqlDatabase db = DriverConfigurado() == Driver::SqlServer ? abreSqlServer(sConexao, nome)
                                                               : abreSqlite(nome, erro);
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
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

TipoErro ClassificaErro(const QSqlError& erro) {
    if (!erro.isValid() || erro.type() == QSqlError::NoError)
        return TipoErro::Nenhum;
    const QString texto = erro.databaseText() + u' ' + erro.driverText();
    const QString codigo = erro.nativeErrorCode();
    if (codigo == u"18456"_s || texto.contains(u"Login failed"_s, Qt::CaseInsensitive))
        return TipoErro::LoginRecusado;
    if (erro.type() == QSqlError::ConnectionError)
        return TipoErro::SemConexao;
    if (codigo == u"207"_s || texto.contains(u"Invalid column name"_s, Qt::CaseInsensitive) ||
        texto.contains(u"no such column"_s, Qt::CaseInsensitive))
        return TipoErro::ColunaInexistente;
    return TipoErro::Outro;
}

bool Executa(const QSqlDatabase& db, const QString& sql, const QVariantList& valores,
             QSqlError* erro) {
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    bool ok = consulta.prepare(sql);
    for (const QVariant& v : valores)
        consulta.addBindValue(v);
    ok = ok && consulta.exec();
    if (erro)
        *erro = ok ? QSqlError() : consulta.lastError();
    return ok;
}
