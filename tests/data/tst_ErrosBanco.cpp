#include "support/BancoTeste.h"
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
    QSqlDatabase db;
    explicit OutraConexao(const QString& arquivo, const QString& opcoes = {}) {
        db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"outra"_s);
        db.setDatabaseName(arquivo);
        db.setConnectOptions(opcoes);
        db.open();
    }
    ~OutraConexao() {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"outra"_s);
    }
    QSqlError executa(const QString& sql) const {
        QSqlQuery consulta(db);
        consulta.exec(sql);
        return consulta.lastError();
    }
};

using Provoca = std::function<QSqlError(const BancoTeste&)>;

} // namespace

Q_DECLARE_METATYPE(Provoca)

class TesteErrosBanco : public QObject {
    Q_OBJECT
private slots:
    // Real failures of the embedded database, told in Portuguese with the driver's words as
    // detail only.
    void falhasReaisEmPortugues_data() {
        QTest::addColumn<Provoca>("provoca");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("frase");

        QTest::newRow("bloqueado por outro terminal")
            << Provoca([](const BancoTeste& banco) {
                   banco.executa(u"BEGIN EXCLUSIVE"_s);
                   OutraConexao outra(banco.arquivo(), u"QSQLITE_BUSY_TIMEOUT=1"_s);
                   // Readers never wait for a writer in a write-ahead log: only a second
                   // writer meets the lock.
                   const QSqlError erro = outra.executa(u"DELETE FROM CLIENTES"_s);
                   banco.executa(u"ROLLBACK"_s);
                   return erro;
               })
            << int(TipoErro::Bloqueado)
            << u"O banco de dados está bloqueado por outro terminal; tente novamente."_s;
        QTest::newRow("somente leitura")
            << Provoca([](const BancoTeste& banco) {
                   OutraConexao outra(banco.arquivo(), u"QSQLITE_OPEN_READONLY"_s);
                   return outra.executa(u"DELETE FROM CLIENTES"_s);
               })
            << int(TipoErro::SomenteLeitura)
            << u"O banco de dados está somente para leitura; verifique as permissões do "
               u"arquivo e da pasta."_s;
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
                   banco.grava(u"lixo.db"_s, QByteArray(4096, 'x'));
                   OutraConexao outra(banco.caminho(u"lixo.db"_s));
                   return outra.executa(u"SELECT * FROM CLIENTES"_s);
               })
            << int(TipoErro::NaoEhBanco)
            << u"O arquivo do banco de dados está danificado ou não é um banco de dados do "
               u"Zentara."_s;
    }
    void falhasReaisEmPortugues() {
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
        QVERIFY2(texto.startsWith(frase + u"\r\nDetalhe: "_s), qPrintable(texto));
    }

    // SQL Server's failures through ODBC, by SQLSTATE and native code first and by the words of
    // FreeTDS or of the Microsoft driver last: a lost connection is one (and is opened again),
    // a deadlock victim and a lock time-out are told as such.
    void falhasDoSqlServer_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        const int semConexao = int(TipoErro::SemConexao);
        QTest::newRow("08S01") << u"08S01"_s << u"[FreeTDS][SQL Server]erro"_s << semConexao;
        QTest::newRow("08001") << u"08001"_s << QString() << semConexao;
        QTest::newRow("08003") << u"08003"_s << QString() << semConexao;
        QTest::newRow("HYT00") << u"HYT00"_s << QString() << semConexao;
        QTest::newRow("HYT01") << u"hyt01"_s << QString() << semConexao;
        QTest::newRow("FreeTDS: leitura falhou") << u"20004"_s << QString() << semConexao;
        QTest::newRow("FreeTDS: servidor indisponível") << u"20009"_s << QString() << semConexao;
        QTest::newRow("vários diagnósticos") << u"0;20006"_s << QString() << semConexao;
        QTest::newRow("só o texto")
            << u"0"_s << u"[Microsoft][ODBC Driver 17 for SQL Server]Communication link failure"_s
            << semConexao;
        QTest::newRow("40001") << u"40001"_s << QString() << int(TipoErro::Impasse);
        QTest::newRow("1205")
            << u"1205"_s
            << u"Transaction (Process ID 53) was deadlocked on lock resources with another "
               u"process and has been chosen as the deadlock victim. Rerun the transaction."_s
            << int(TipoErro::Impasse);
        QTest::newRow("1222") << u"1222"_s << u"Lock request time out period exceeded."_s
                              << int(TipoErro::Bloqueado);
        QTest::newRow("coluna: código antes do texto")
            << u"207"_s << u"Communication link failure"_s << int(TipoErro::ColunaInexistente);
        QTest::newRow("outro") << u"547"_s << u"conflicted with the FOREIGN KEY constraint"_s
                               << int(TipoErro::Outro);
    }
    void falhasDoSqlServer() {
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        const VariavelAmbiente driver("ZENTARA_DB_DRIVER", "sqlserver");
        const QSqlError erro(u"QODBC: Unable to execute statement"_s, texto,
                             QSqlError::StatementError, codigo);
        QCOMPARE(int(ClassificaErro(erro)), tipo);
    }

    // A deadlock's victim runs once more, and only then is the failure told; a transaction
    // inside another one is not run again (the server undid the outer one too), nor is any
    // other failure.
    void vitimaDeImpasseTentaDeNovoUmaVez_data() {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<bool>("dentroDeOutra");
        QTest::addColumn<int>("tentativas");
        QTest::addColumn<bool>("gravou");
        QTest::newRow("SQL Server, 1205 e depois certo")
            << u"sqlserver"_s << QStringList{u"1205"_s, QString()} << false << 2 << true;
        QTest::newRow("PostgreSQL, 40P01 e depois certo")
            << u"postgresql"_s << QStringList{u"40P01"_s, QString()} << false << 2 << true;
        QTest::newRow("vítima duas vezes")
            << u"sqlserver"_s << QStringList{u"1205"_s, u"1205"_s, QString()} << false << 2
            << false;
        QTest::newRow("dentro de outra transação")
            << u"postgresql"_s << QStringList{u"40P01"_s, QString()} << true << 1 << false;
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
        std::optional<Transacao> outra;
        if (dentroDeOutra)
            outra.emplace(banco.db());
        const VariavelAmbiente comDriver("ZENTARA_DB_DRIVER", driver.toLatin1());
        int feitas = 0;
        QSqlError erro;
        const auto tentativa = [&] {
            const QString codigo = codigos.value(feitas++);
            erro = codigo.isEmpty() ? QSqlError()
                                    : QSqlError(u"falhou"_s, {}, QSqlError::StatementError, codigo);
            return codigo.isEmpty();
        };
        QCOMPARE(RepeteSeVitimaDeImpasse(tentativa, [&] { return erro; }), gravou);
        QCOMPARE(feitas, tentativas);
    }

    // A server older than SQL Server 2008 is refused with one sentence; 2008 and later pass.
    void versaoDoSqlServer_data() {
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
        QCOMPARE(ClassificaErro(erro), TipoErro::ServidorAntigo);
        QVERIFY(TextoErroBanco(erro).startsWith(
            u"O Zentara precisa do SQL Server 2008 ou posterior; atualize o servidor de banco de "
            u"dados."_s));
    }

    // The installation's secrets never reach the screen, even when the driver quotes them.
    void detalheNuncaMostraLoginNemSenha() {
        const VariavelAmbiente login("ZENTARA_DB_LOGIN", "caixa01");
        const VariavelAmbiente senha("ZENTARA_DB_PASSWORD", "S3gr3d0!");
        const QSqlError erro(u"Login failed for user 'caixa01' (PWD=S3gr3d0!)"_s, {},
                             QSqlError::ConnectionError, u"18456"_s);
        const QString texto = TextoErroBanco(erro);
        QVERIFY(!texto.contains(u"caixa01"_s));
        QVERIFY(!texto.contains(u"S3gr3d0!"_s));
        QVERIFY(texto.startsWith(u"O servidor recusou o acesso"_s));
    }
};

ZENTARA_REGISTRA_TESTE(TesteErrosBanco)
#include "tst_ErrosBanco.moc"
