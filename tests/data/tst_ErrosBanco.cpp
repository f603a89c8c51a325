/*
 * Tests how database failures are classified by ClassificaErro and worded in Portuguese by
 * TextoErroBanco. It also covers how RepeteSeVitimaDeImpasse retries a deadlock victim and how
 * ConfereVersaoSqlServer refuses old servers. Failures of the embedded database are provoked for
 * real, through a second connection (OutraConexao) to the BancoTeste file. SQL Server failures are
 * built as QSqlError values with the ErroOdbc helpers and classified while VariavelAmbiente sets
 * ZENTARA_DB_DRIVER to "sqlserver". Every test is data-driven except the secrets check: one QFETCH
 * per column, then a comparison against the expected TipoErro or sentence.
 */
#include "support/BancoTeste.h"
#include "support/ErroOdbc.h"
#include "support/Registro.h"
#include "support/VariavelAmbiente.h"

#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "data/Transacao.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A connection of its own to the test database, with the given options.
struct OutraConexao {
    // Registered under the fixed connection name "outra", so two OutraConexao objects alive at
    // once would share one Qt connection name.
    QSqlDatabase db;
    // opcoes are Qt SQLite connect options, such as a busy timeout or read-only mode, applied
    // before open.
    explicit OutraConexao(const QString& arquivo, const QString& opcoes = {}) {
        db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"outra"_s);
        db.setDatabaseName(arquivo);
        db.setConnectOptions(opcoes);
        db.open();
    }
    // The handle is reset before removeDatabase because Qt warns about, and keeps track of, a
    // connection still referenced by a live QSqlDatabase.
    ~OutraConexao() {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"outra"_s);
    }
    // An invalid QSqlError means the statement succeeded. The query is destroyed on return, so no
    // statement stays open on this connection.
    QSqlError executa(const QString& sql) const {
        QSqlQuery consulta(db);
        consulta.exec(sql);
        return consulta.lastError();
    }
};

using Provoca = std::function<QSqlError(const BancoTeste&)>;

// A statement's failure with the given code, as each driver reports it.
QSqlError falhaDoDriver(const QString& driver, const QString& codigo) {
    // For "sqlserver" the error is built with ErroOdbc::executa, using the deadlock text and the
    // code as a number (for example "1205" becomes 1205). Any other driver gets a plain statement
    // error that carries the code as text, such as "40P01" or "55P03".
    if (driver == u"sqlserver"_s)
        return ErroOdbc::executa(ErroOdbc::kFreeTds +
                                     u"Transaction (Process ID 53) was deadlocked on lock "
                                     u"resources with another process and has been chosen as the "
                                     u"deadlock victim. Rerun the transaction."_s,
                                 codigo.toInt());
    return QSqlError(u"falhou"_s, {}, QSqlError::StatementError, codigo);
}

} // namespace

// Lets a std::function be stored in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Provoca)

class TesteErrosBanco : public QObject {
    Q_OBJECT
private slots:
    // Real failures of the embedded database, told in Portuguese with the driver's words as
    // detail only.
    void falhasReaisEmPortugues_data() {
        // provoca makes a real failure on the test database and returns its error. tipo is the
        // expected TipoErro as an int, and frase is the expected start of the Portuguese text.
        QTest::addColumn<Provoca>("provoca");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("frase");

        QTest::newRow("bloqueado por outro terminal")
            << Provoca([](const BancoTeste& banco) {
                   // The test's own connection takes the write lock. The second connection uses a
                   // 1 ms busy timeout, so it fails at once instead of waiting.
                   banco.executa(u"BEGIN EXCLUSIVE"_s);
                   OutraConexao outra(banco.arquivo(), u"QSQLITE_BUSY_TIMEOUT=1"_s);
                   // Readers never wait for a writer in a write-ahead log: only a second
                   // writer meets the lock.
                   const QSqlError erro = outra.executa(u"DELETE FROM CLIENTES"_s);
                   // The lock is released before the other connection is destroyed, so later rows
                   // find the database usable. The error was already captured.
                   banco.executa(u"ROLLBACK"_s);
                   return erro;
               })
            << int(TipoErro::Bloqueado)
            << u"O banco de dados está bloqueado por outro terminal; tente novamente."_s;
        QTest::newRow("somente leitura")
            << Provoca([](const BancoTeste& banco) {
                   // The file itself stays writable. Only this connection is opened read-only,
                   // which makes the DELETE fail with a read-only error.
                   OutraConexao outra(banco.arquivo(), u"QSQLITE_OPEN_READONLY"_s);
                   return outra.executa(u"DELETE FROM CLIENTES"_s);
               })
            << int(TipoErro::SomenteLeitura)
            << u"O banco de dados está somente para leitura; verifique as permissões do "
               u"arquivo e da pasta."_s;
        // Capping max_page_count at the current page_count leaves no room to grow. The INSERT
        // cross-joins CLIENTES with Tb_Cidade to ask for far more rows than the existing pages can
        // hold.
        QTest::newRow("cheio") << Provoca([](const BancoTeste& banco) {
            OutraConexao outra(banco.arquivo());
            QSqlQuery paginas(outra.db);
            paginas.exec(u"PRAGMA page_count"_s);
            paginas.next();
            outra.executa(u"PRAGMA max_page_count = "_s + paginas.value(0).toString());
            paginas.finish();
            return outra.executa(
                u"INSERT INTO CLIENTES (NOME) SELECT NOME || OBS FROM CLIENTES, Tb_Cidade"_s);
        }) << int(TipoErro::Cheio)
                               << u"Não há espaço para gravar no banco de dados; libere espaço em "
                                  u"disco e tente "
                                  u"novamente."_s;
        QTest::newRow("arquivo que não é banco de dados")
            << Provoca([](const BancoTeste& banco) {
                   // Writes 4096 bytes of 'x' as a separate file. The failure is then taken from
                   // the first SELECT on it.
                   banco.grava(u"lixo.db"_s, QByteArray(4096, 'x'));
                   OutraConexao outra(banco.caminho(u"lixo.db"_s));
                   return outra.executa(u"SELECT * FROM CLIENTES"_s);
               })
            << int(TipoErro::NaoEhBanco)
            << u"O arquivo do banco de dados está danificado ou não é um banco de dados do "
               u"Zentara."_s;
    }
    void falhasReaisEmPortugues() {
        // These failures need the local database file, which does not exist when the tests run
        // against a server.
        if (BancoTeste::noServidor())
            QSKIP("failures of the embedded database's file");
        QFETCH(Provoca, provoca);
        QFETCH(int, tipo);
        QFETCH(QString, frase);
        BancoTeste banco;
        const QSqlError erro = provoca(banco);
        QVERIFY(erro.isValid());
        QCOMPARE(int(ClassificaErro(erro)), tipo);
        const QString texto = TextoErroBanco(erro);
        // The text must start with the sentence, then CRLF and "Detalhe: ". The driver's own words
        // may appear only after that prefix, and the full text is printed when the check fails.
        QVERIFY2(texto.startsWith(frase + u"\r\nDetalhe: "_s), qPrintable(texto));
    }

    // SQL Server's failures as Qt's ODBC driver hands them over, through FreeTDS or Microsoft's
    // driver: a lost connection is one (and is opened again), a deadlock victim and a lock
    // time-out are told as such, and a failure the server reported never passes for a lost
    // connection, whatever its message quotes. The FreeTDS texts of 1205, 1222, 2627, 3906, 207,
    // 18456, 20002, 20009, 20017 and of the time-out and the dead connection are those the
    // driver gave for a stand-in server that answered and failed that way.
    void falhasDoSqlServer_data() {
        using namespace ErroOdbc;
        // Each row builds its error with ErroOdbc's executa, busca or conecta, passing the driver
        // text and a native code, so one message can be tried along more than one failure path.
        QTest::addColumn<QSqlError>("erro");
        QTest::addColumn<int>("tipo");
        // Suffix appended when a statement is aborted. Rows that use it carry code 3621, while the
        // first message names the real cause. For example, the lock time-out followed by this
        // suffix with 3621 must still come out as Bloqueado.
        const QString encerrada = u" "_s + kFreeTds + u"The statement has been terminated."_s;
        // %1 is the duplicated key value, filled with arg per row.
        const QString duplicada =
            kFreeTds +
            u"Violation of PRIMARY KEY constraint 'PK_CLIENTES'. Cannot insert "
            u"duplicate key in object 'dbo.CLIENTES'. The duplicate key value is (%1)."_s;
        const int semConexao = int(TipoErro::SemConexao);
        const int outro = int(TipoErro::Outro);

        QTest::newRow("vítima de impasse (1205)")
            << executa(kFreeTds + u"Transaction (Process ID 53) was deadlocked on lock resources "
                                  u"with another process and has been chosen as the deadlock "
                                  u"victim. Rerun the transaction."_s,
                       1205)
            << int(TipoErro::Impasse);
        QTest::newRow("tempo de trava esgotado (1222)")
            << executa(kFreeTds + u"Lock request time out period exceeded."_s, 1222)
            << int(TipoErro::Bloqueado);
        QTest::newRow("tempo de trava esgotado numa alteração (1222, 3621)")
            << executa(kFreeTds + u"Lock request time out period exceeded."_s + encerrada, 3621)
            << int(TipoErro::Bloqueado);
        QTest::newRow("chave única (2627, 3621)")
            << executa(duplicada.arg(u"1"_s) + encerrada, 3621) << outro;
        QTest::newRow("chave única lida na busca (2627, 3621)")
            << busca(duplicada.arg(u"1"_s) + encerrada, 3621) << outro;
        // The key value quotes connection-loss words inside a failure the server reported.
        // Expecting Outro shows that a quoted value must not turn the error into SemConexao.
        QTest::newRow("chave única que cita palavras de conexão")
            << busca(duplicada.arg(u"COMMUNICATION LINK FAILURE LTDA"_s) + encerrada, 3621)
            << outro;
        QTest::newRow("chave estrangeira (547, 3621)")
            << executa(kFreeTds +
                           u"The INSERT statement conflicted with the FOREIGN KEY "
                           u"constraint \"FK_Itens\"."_s +
                           encerrada,
                       3621)
            << outro;
        QTest::newRow("banco somente leitura (3906, 3621)")
            << executa(kFreeTds +
                           u"Failed to update database \"Norq\" because the database is "
                           u"read-only."_s +
                           encerrada,
                       3621)
            << int(TipoErro::SomenteLeitura);
        QTest::newRow("log cheio (9002)")
            << executa(kFreeTds + u"The transaction log for database 'Norq' is full due to "
                                  u"'LOG_BACKUP'."_s,
                       9002)
            << int(TipoErro::Cheio);

        // FreeTDS connection losses. Each must be SemConexao, whether it arrives on connect, fetch
        // or execute, and whether its code is a FreeTDS number or 0.
        QTest::newRow("FreeTDS: servidor indisponível (20009)")
            << conecta(kFreeTds + u"Unable to connect to data source "_s + kFreeTds +
                           u"Unable to connect: Adaptive Server is unavailable or does not "
                           u"exist"_s,
                       20009)
            << semConexao;
        QTest::newRow("FreeTDS: conexão fechada no login (20002)")
            << conecta(kFreeTds + u"Unable to connect to data source "_s + kFreeTds +
                           u"Unexpected EOF from the server "_s + kFreeTds +
                           u"Adaptive Server connection failed"_s,
                       20002)
            << semConexao;
        QTest::newRow("FreeTDS: tempo esgotado (20003)")
            << executa(kFreeTds + u"Adaptive Server connection timed out"_s, 20003) << semConexao;
        QTest::newRow("FreeTDS: leitura falhou (20004)")
            << busca(kFreeTds + u"Read from the server failed"_s, 20004) << semConexao;
        QTest::newRow("FreeTDS: escrita falhou (20006)")
            << executa(kFreeTds + u"Write to the server failed"_s, 20006) << semConexao;
        QTest::newRow("FreeTDS: fim inesperado (20017)")
            << executa(kFreeTds + u"Unexpected EOF from the server"_s, 20017) << semConexao;
        QTest::newRow("FreeTDS: conexão morta (20047)")
            << executa(kFreeTds + u"DBPROCESS is dead or not enabled"_s, 20047) << semConexao;
        // With code 0, only the message text can mark the connection as lost.
        QTest::newRow("FreeTDS: comando seguinte na conexão perdida")
            << executa(kFreeTds + u"Communication link failure"_s, 0) << semConexao;
        QTest::newRow("FreeTDS: tempo de login esgotado")
            << conecta(kFreeTds + u"Timeout expired "_s + kFreeTds +
                           u"Unable to connect to data source"_s,
                       0)
            << semConexao;

        // Microsoft driver texts on Windows separate their parts with CRLF and a space. The Linux
        // row that follows has none, and both must give SemConexao.
        QTest::newRow("Microsoft: conexão derrubada (10054)")
            << executa(kMicrosoft +
                           u"TCP Provider: An existing connection was forcibly closed by "
                           u"the remote host.\r\n "_s +
                           kMicrosoft + u"Communication link failure"_s,
                       10054)
            << semConexao;
        QTest::newRow("Microsoft no Linux: conexão derrubada (10054)")
            << executa(kMicrosoft + u"TCP Provider: Error code 0x2746 "_s + kMicrosoft +
                           u"Communication link failure"_s,
                       10054)
            << semConexao;
        QTest::newRow("Microsoft: servidor recusa (10061)")
            << conecta(kMicrosoft +
                           u"TCP Provider: No connection could be made because the "
                           u"target machine actively refused it.\r\n "_s +
                           kMicrosoft + u"Login timeout expired "_s + kMicrosoft +
                           u"A network-related or instance-specific error has occurred while "
                           u"establishing a connection to SQL Server."_s,
                       10061)
            << semConexao;
        QTest::newRow("Microsoft: sem processo no pipe (233)")
            << executa(kMicrosoft +
                           u"Shared Memory Provider: No process is on the other end of "
                           u"the pipe.\r\n "_s +
                           kMicrosoft + u"Communication link failure"_s,
                       233)
            << semConexao;
        QTest::newRow("Microsoft: conexão quebrada")
            << executa(kMicrosoft + u"The connection is broken and recovery is not possible. The "
                                    u"connection is marked by the client driver as "
                                    u"unrecoverable."_s,
                       0)
            << semConexao;

        // A refused login is a type of its own, distinct from a lost connection, even though it
        // arrives through conecta like the rows above.
        QTest::newRow("login recusado (18456)")
            << conecta(kFreeTds + u"Unable to connect to data source "_s + kFreeTds +
                           u"Login failed for user 'sa'."_s,
                       18456)
            << int(TipoErro::LoginRecusado);
        QTest::newRow("coluna inválida (207)")
            << executa(kFreeTds + u"Invalid column name 'Versao_Dados_Zentara'."_s, 207)
            << int(TipoErro::ColunaInexistente);
        // The same code 207 with the server's message in Portuguese must still give
        // ColunaInexistente.
        QTest::newRow("coluna inválida, servidor em português (207)")
            << executa(kMicrosoft + u"[SQL Server]Nome de coluna 'Versao_Dados_Zentara' "
                                    u"inválido."_s,
                       207)
            << int(TipoErro::ColunaInexistente);
    }
    void falhasDoSqlServer() {
        QFETCH(QSqlError, erro);
        QFETCH(int, tipo);
        // Classifies under the "sqlserver" driver setting, which is the setting these codes and
        // texts belong to.
        const VariavelAmbiente driver("ZENTARA_DB_DRIVER", "sqlserver");
        QCOMPARE(int(ClassificaErro(erro)), tipo);
    }

    // A deadlock's victim runs once more, and only then is the failure told; a transaction
    // inside another one is not run again (the server undid the outer one too), nor is any
    // other failure.
    void vitimaDeImpasseTentaDeNovoUmaVez_data() {
        // codigos holds the failure code of each successive attempt, where an empty entry means
        // success. tentativas is how many attempts must have run, and gravou is the expected
        // result of RepeteSeVitimaDeImpasse.
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<bool>("dentroDeOutra");
        QTest::addColumn<int>("tentativas");
        QTest::addColumn<bool>("gravou");
        QTest::newRow("SQL Server, 1205 e depois certo")
            << u"sqlserver"_s << QStringList{u"1205"_s, QString()} << false << 2 << true;
        QTest::newRow("PostgreSQL, 40P01 e depois certo")
            << u"postgresql"_s << QStringList{u"40P01"_s, QString()} << false << 2 << true;
        // The second failure ends it: two attempts, result false. The third entry is never
        // reached.
        QTest::newRow("vítima duas vezes")
            << u"sqlserver"_s << QStringList{u"1205"_s, u"1205"_s, QString()} << false << 2
            << false;
        // An outer Transacao is opened first. The deadlock is then not retried, so one attempt
        // runs and the result is false.
        QTest::newRow("dentro de outra transação")
            << u"postgresql"_s << QStringList{u"40P01"_s, QString()} << true << 1 << false;
        // A lock time-out is not a deadlock, so it is not retried and only one attempt runs.
        QTest::newRow("tempo de trava esgotado")
            << u"postgresql"_s << QStringList{u"55P03"_s, QString()} << false << 1 << false;
    }
    void vitimaDeImpasseTentaDeNovoUmaVez() {
        QFETCH(QString, driver);
        QFETCH(QStringList, codigos);
        QFETCH(bool, dentroDeOutra);
        QFETCH(int, tentativas);
        QFETCH(bool, gravou);
        BancoTeste banco;
        // std::optional lets the outer transaction exist only for the row that asks for it. It
        // lives until the end of the function.
        std::optional<Transacao> outra;
        if (dentroDeOutra)
            outra.emplace(banco.db());
        const VariavelAmbiente comDriver("ZENTARA_DB_DRIVER", driver.toLatin1());
        int feitas = 0;
        QSqlError erro;
        // Each call takes the next code and counts itself in feitas. QList::value returns an empty
        // string past the end, which counts as success. The lambda stores the error that the
        // second lambda hands to RepeteSeVitimaDeImpasse, and returns true only on success.
        const auto tentativa = [&] {
            const QString codigo = codigos.value(feitas++);
            erro = codigo.isEmpty() ? QSqlError() : falhaDoDriver(driver, codigo);
            return codigo.isEmpty();
        };
        QCOMPARE(RepeteSeVitimaDeImpasse(tentativa, [&] { return erro; }), gravou);
        QCOMPARE(feitas, tentativas);
    }

    // A server older than SQL Server 2008 is refused with one sentence; 2008 and later pass.
    void versaoDoSqlServer_data() {
        // An invalid QSqlError means the version is accepted. From the rows, major number 10 (2008
        // and 2008 R2) and above pass, 9.00 and 8.00 are refused, and an empty, unreadable version
        // is refused too.
        QTest::addColumn<QString>("versao");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("2005") << u"9.00.5000.00"_s << false;
        QTest::newRow("2000") << u"8.00.2039"_s << false;
        QTest::newRow("ilegível") << QString() << false;
        QTest::newRow("2008") << u"10.0.6000.29"_s << true;
        QTest::newRow("2008 R2") << u"10.50.6000.34"_s << true;
        QTest::newRow("2022") << u"16.0.1000.6"_s << true;
    }
    void versaoDoSqlServer() {
        QFETCH(QString, versao);
        QFETCH(bool, aceita);
        const QSqlError erro = ConfereVersaoSqlServer(versao);
        QCOMPARE(!erro.isValid(), aceita);
        if (aceita)
            return;
        // A refusal must be classified as ServidorAntigo and begin with the one upgrade sentence.
        QCOMPARE(ClassificaErro(erro), TipoErro::ServidorAntigo);
        QVERIFY(TextoErroBanco(erro).startsWith(
            u"O Zentara precisa do SQL Server 2008 ou posterior; atualize o servidor de banco de "
            u"dados."_s));
    }

    // The installation's secrets never reach the screen, even when the driver quotes them.
    void detalheNuncaMostraLoginNemSenha() {
        // The login and password are set in the environment, and the driver's message quotes both.
        // The shown text must contain neither, yet still open with the access-refused sentence.
        const VariavelAmbiente driver("ZENTARA_DB_DRIVER", "sqlserver");
        const VariavelAmbiente login("ZENTARA_DB_LOGIN", "caixa01");
        const VariavelAmbiente senha("ZENTARA_DB_PASSWORD", "S3gr3d0!");
        const QSqlError erro = ErroOdbc::conecta(
            ErroOdbc::kFreeTds + u"Unable to connect to data source "_s + ErroOdbc::kFreeTds +
                u"Login failed for user 'caixa01'. (PWD=S3gr3d0!)"_s,
            18456);
        const QString texto = TextoErroBanco(erro);
        QVERIFY(!texto.contains(u"caixa01"_s));
        QVERIFY(!texto.contains(u"S3gr3d0!"_s));
        QVERIFY(texto.startsWith(u"O servidor recusou o acesso"_s));
    }
};

ZENTARA_REGISTRA_TESTE(TesteErrosBanco)
#include "tst_ErrosBanco.moc"
