/*
 * Gives each test a database of its own. For the embedded file, a sample database is built once
 * per run and copied into the test's folder. On a PostgreSQL server, a database is created from a
 * template and dropped by the destructor. The constructor points the global connection string and
 * every shared record source at that database, then may run the upgrade. executa and valor run
 * statements over the default connection. injetaFalha and retiraFalha add and drop a trigger that
 * fails writes, in each server's own syntax.
 */
#include "BancoTeste.h"

#include "common/Variaveis_Globais.h"
#include "data/AtualizacaoBase.h"
#include "data/BancoEmbutido.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// Built once per run and copied for each test: creating the municipalities takes a while.
QString modelo() {
    // Static, so the folder and its file last until the process ends and are reused by every test.
    static QTemporaryDir pasta;
    static QString arquivo;
    // An empty path means not yet built. Failure aborts the whole run.
    if (arquivo.isEmpty()) {
        arquivo = pasta.path() + u"/modelo.db"_s;
        QString motivo;
        if (!CriaBancoEmbutido(arquivo, &motivo))
            qFatal("embedded database not created: %s", qPrintable(motivo));
    }
    return arquivo;
}

// A server database per test, copied from the prepared sample database: nothing of one test
// reaches the next.
QString criaBancoNoServidor() {
    static int contador = 0;
    // The pid and a running count keep names apart across tests and across executables run at
    // once: the second test of process 4321 gets norq_t4321_2.
    const QString nome = u"norq_t%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++contador);
    {
        // Works from the postgres database, since the new database cannot be created while
        // connected to it.
        QSqlDatabase admin = QSqlDatabase::addDatabase(u"QPSQL"_s, u"admin-teste"_s);
        admin.setHostName(u"127.0.0.1"_s);
        admin.setPort(PortaServidor());
        admin.setDatabaseName(u"postgres"_s);
        admin.setUserName(qEnvironmentVariable("ZENTARA_DB_LOGIN"));
        admin.setPassword(qEnvironmentVariable("ZENTARA_DB_PASSWORD"));
        if (!admin.open())
            qFatal("test server unreachable: %s", qPrintable(admin.lastError().text()));
        QSqlQuery q(admin);
        // The template is norq_modelo unless ZENTARA_TESTE_PG_MODELO names another.
        const QString cria = u"CREATE DATABASE "_s + nome + u" TEMPLATE "_s +
                             qEnvironmentVariable("ZENTARA_TESTE_PG_MODELO", u"norq_modelo"_s);
        // Another test executable copying the same template at that moment makes the server
        // refuse for a moment.
        bool criado = q.exec(cria);
        // Up to 50 retries 100 ms apart, about five seconds after the first refusal.
        for (int tentativa = 0; !criado && tentativa < 50; ++tentativa) {
            QThread::msleep(100);
            criado = q.exec(cria);
        }
        if (!criado)
            qFatal("test database not created: %s", qPrintable(q.lastError().text()));
    }
    // Removed only after the block has destroyed the objects using the connection.
    QSqlDatabase::removeDatabase(u"admin-teste"_s);
    return nome;
}

void apagaBancoNoServidor(const QString& nome) {
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(u"QPSQL"_s, u"admin-teste"_s);
        admin.setHostName(u"127.0.0.1"_s);
        admin.setPort(PortaServidor());
        admin.setDatabaseName(u"postgres"_s);
        admin.setUserName(qEnvironmentVariable("ZENTARA_DB_LOGIN"));
        admin.setPassword(qEnvironmentVariable("ZENTARA_DB_PASSWORD"));
        if (admin.open())
            QSqlQuery(admin).exec(u"DROP DATABASE IF EXISTS "_s + nome + u" WITH (FORCE)"_s);
    }
    QSqlDatabase::removeDatabase(u"admin-teste"_s);
}

} // namespace

bool BancoTeste::noServidor() {
    return DriverConfigurado() == Driver::PostgreSQL;
}

// Only server databases need cleanup. Every record set and the default connection are closed
// before the drop, and the name is cleared from the environment.
BancoTeste::~BancoTeste() {
    if (bancoServidor_.isEmpty())
        return;
    for (RecordSource* f : Ado().todas())
        f->recordset()->fecha();
    FechaConexao(kConexaoPadrao);
    apagaBancoNoServidor(bancoServidor_);
    qunsetenv("ZENTARA_DB_NAME");
}

BancoTeste::BancoTeste(bool atualizado) {
    if (noServidor()) {
        bancoServidor_ = criaBancoNoServidor();
        // The name goes into the environment before the connection string is built below.
        qputenv("ZENTARA_DB_NAME", bancoServidor_.toUtf8());
    } else {
        QFile::copy(modelo(), arquivo());
    }
    Variaveis_Globais::sIPServidor = u"127.0.0.1"_s;
    Variaveis_Globais::sConexao = MontaConexao(Variaveis_Globais::sIPServidor);
    for (RecordSource* f : Ado().todas())
        f->setConnectionString(Variaveis_Globais::sConexao);
    // The upgrade runs last, once every source points at the new database.
    if (atualizado)
        Atualiza_BaseDados();
}

QString BancoTeste::arquivo() const {
    return caminho(u"Norq.db"_s);
}

// Opens the default connection with the current connection string, or gives it back if it is open.
QSqlDatabase BancoTeste::db() const {
    return AbreConexao(Variaveis_Globais::sConexao, kConexaoPadrao, nullptr);
}

void BancoTeste::executa(const QString& sql, const QVariantList& valores) const {
    QSqlError erro;
    // Reports the statement and the error text to QTest at this file's line.
    if (!Executa(db(), sql, valores, &erro))
        QTest::qFail(qPrintable(sql + u": "_s + erro.text()), __FILE__, __LINE__);
}

void BancoTeste::injetaFalha(const QString& tabela, const QString& operacao) const {
    // Both branches name the trigger falha_<table>, which is the name retiraFalha drops. The
    // server raises from a plpgsql function, while the embedded file aborts in the trigger body.
    if (noServidor()) {
        executa(u"CREATE OR REPLACE FUNCTION zentara_falha() RETURNS trigger LANGUAGE plpgsql "
                "AS $$ BEGIN RAISE EXCEPTION 'falha injetada'; END $$"_s);
        executa(u"CREATE TRIGGER falha_"_s + tabela + u" BEFORE "_s + operacao + u" ON "_s +
                tabela + u" FOR EACH ROW EXECUTE FUNCTION zentara_falha()"_s);
        return;
    }
    executa(u"CREATE TRIGGER falha_"_s + tabela + u" BEFORE "_s + operacao + u" ON "_s + tabela +
            u" BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"_s);
}

void BancoTeste::retiraFalha(const QString& tabela) const {
    // PostgreSQL needs the table in DROP TRIGGER; the embedded syntax has none.
    executa(u"DROP TRIGGER falha_"_s + tabela + (noServidor() ? u" ON "_s + tabela : QString()));
}

QVariant BancoTeste::valor(const QString& sql, const QVariantList& valores) const {
    QSqlQuery consulta(db());
    consulta.prepare(sql);
    for (const QVariant& v : valores)
        consulta.addBindValue(v);
    // Gives an invalid QVariant when the query fails or returns no row, so toInt gives 0.
    if (!consulta.exec() || !consulta.next())
        return {};
    return consulta.value(0);
}
