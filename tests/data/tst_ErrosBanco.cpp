#include "support/BancoTeste.h"
#include "support/Registro.h"
#include "support/VariavelAmbiente.h"

#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <functional>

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
