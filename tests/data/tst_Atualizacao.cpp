/*
 * Exercises the startup upgrade (Atualiza_BaseDados), the structure check (VerificaEstrutura) and
 * error classification (ClassificaErro) against a throwaway database from BancoTeste. Each slot
 * builds its own BancoTeste and reshapes the schema or data with raw SQL. It then calls the code
 * under test and reads the outcome back through the same test connection. The version kept in
 * Tb_Usuario decides whether the upgrade statements run, so several slots change or remove that
 * version and then check whether rows were marked again.
 */
#include "support/BancoTeste.h"
#include "support/ErroOdbc.h"
#include "support/Registro.h"
#include "support/VariavelAmbiente.h"

#include "common/Variaveis_Globais.h"
#include "data/AtualizacaoBase.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "orders/ParcelasGravadas.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The query returns no rows, because the condition is always false; it runs only to get the column
// list from the record. The result is false when the table is missing as well as when the column
// is. The table name is concatenated unquoted, so only test constants belong here.
bool temColuna(const BancoTeste& banco, const QString& tabela, const QString& coluna) {
    QSqlQuery consulta(banco.db());
    return consulta.exec(u"SELECT * FROM "_s + tabela + u" WHERE 1 = 0"_s) &&
           consulta.record().indexOf(coluna) >= 0;
}

// The shop's table as another program may have made it: no key declared, and without its
// numbering when semIdentidade. The embedded database's rows are numbered only by a key.
void tiraChave(const BancoTeste& banco, const QString& tabela, const QString& coluna,
               bool semIdentidade) {
    // On the server the key constraint is dropped by name, which assumes it is called after the
    // lowercased table plus "_pkey".
    if (BancoTeste::noServidor()) {
        banco.executa(u"ALTER TABLE "_s + tabela + u" DROP CONSTRAINT "_s + tabela.toLower() +
                      u"_pkey"_s);
        // Removing the identity and NOT NULL leaves the column with no automatic number, so a new
        // row is numbered only if the program supplies one.
        if (semIdentidade)
            banco.executa(u"ALTER TABLE "_s + tabela + u" ALTER COLUMN "_s + coluna +
                          u" DROP IDENTITY, ALTER COLUMN "_s + coluna + u" DROP NOT NULL"_s);
        // The embedded branch below is skipped, because the server table was changed in place.
        return;
    }
    // CREATE TABLE AS SELECT copies columns and rows but declares no key, so swapping the copy in
    // also removes the numbering. For that reason semIdentidade makes no difference here.
    banco.executa(u"CREATE TABLE copia AS SELECT * FROM "_s + tabela);
    banco.executa(u"DROP TABLE "_s + tabela);
    banco.executa(u"ALTER TABLE copia RENAME TO "_s + tabela);
}

// An item written, changed and removed through the record set, as the order screen does.
void gravaAlteraEExcluiItem() {
    // This uses the program's shared record source for order items, so the round trip goes through
    // the same path the screen uses rather than through raw SQL.
    RecordSource& fonte = Ado().Ado_Pedido_Item;
    QVERIFY(fonte.executa(u"SELECT * FROM Tb_PrevendaXItem WHERE ID_Prevenda = 1"_s));
    RecordSet* rs = fonte.recordset();
    rs->addNew();
    rs->setValue(u"ID_Prevenda"_s, 1);
    rs->setValue(u"Codigo"_s, 7);
    rs->setValue(u"Qd"_s, 2.0);
    QVERIFY2(rs->update(), qPrintable(rs->lastError().text()));
    // A positive ID_Item shows the new row received a number even without a declared key.
    QVERIFY(rs->value(u"ID_Item"_s).toLongLong() > 0);
    rs->setValue(u"Qd"_s, 3.0);
    QVERIFY2(rs->updateSeInalterada(), qPrintable(rs->lastError().text()));
    // Running the query again reads the stored value from the database instead of the record set's
    // copy of the row.
    QVERIFY(fonte.executa(u"SELECT * FROM Tb_PrevendaXItem WHERE ID_Prevenda = 1"_s));
    QCOMPARE(rs->value(u"Qd"_s).toDouble(), 3.0);
    // Deleting must find the row by its numbering column, since no key is declared.
    QVERIFY2(rs->deleteAtual(), qPrintable(rs->lastError().text()));
    QVERIFY(fonte.executa(u"SELECT * FROM Tb_PrevendaXItem WHERE ID_Prevenda = 1"_s));
    QCOMPARE(rs->recordCount(), 0);
}

// These four item columns must exist after every successful upgrade; several slots loop over them.
const QStringList kColunasItem = {u"bEstoque"_s, u"Desconto_Item"_s, u"Total_Item"_s,
                                  u"Estoque_baixado"_s};

} // namespace

class TesteAtualizacao : public QObject {
    Q_OBJECT
private slots:
    // A database with no version column gets the column, version "1" (compared as text) and all
    // four item columns in a single upgrade.
    void baseSemVersaoRecebeTudoEFicaNaVersaoUm() {
        BancoTeste banco(false);
        QVERIFY(!temColuna(banco, u"Tb_Usuario"_s, u"Versao_Dados_Zentara"_s));
        QCOMPARE(Atualiza_BaseDados(), ResultadoBanco::Ok);
        QCOMPARE(banco.valor(u"SELECT Versao_Dados_Zentara FROM Tb_Usuario"_s).toString(), u"1"_s);
        for (const QString& coluna : kColunasItem)
            QVERIFY2(temColuna(banco, u"TB_PrevendaXItem"_s, coluna), qPrintable(coluna));
    }

    // The data step copies Qd into Estoque_baixado only where bEstoque is 1. The row with Qd 3.5
    // and flag 1 gets 3.5, and the row with flag 0 gets 0.
    void itensQueJaMoveramOEstoqueFicamMarcados() {
        BancoTeste banco(false);
        // A database that had the flag before the remembered quantity existed.
        banco.executa(u"ALTER TABLE TB_PrevendaXItem ADD bEstoque smallint"_s);
        banco.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Qd, bEstoque) "
                      u"VALUES (1, 7, 3.5, 1), (1, 8, 2, 0)"_s);
        QCOMPARE(Atualiza_BaseDados(), ResultadoBanco::Ok);
        QCOMPARE(banco.valor(u"SELECT Estoque_baixado FROM Tb_PrevendaXItem WHERE Codigo = 7"_s)
                     .toDouble(),
                 3.5);
        QCOMPARE(banco.valor(u"SELECT Estoque_baixado FROM Tb_PrevendaXItem WHERE Codigo = 8"_s)
                     .toDouble(),
                 0.0);
        for (const QString& coluna : kColunasItem)
            QVERIFY(temColuna(banco, u"TB_PrevendaXItem"_s, coluna));
    }

    // A shop's table without a declared key is not the program's to change: its rows are
    // found by the column that numbers them, and installments by the order's number; only a
    // table whose rows nothing identifies stops the start, saying which one.
    void tabelasSemChaveDeclarada_data() {
        // Each row gives a table and numbering column to strip, whether to strip the numbering
        // too, and whether the check should pass.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<bool>("semIdentidade");
        QTest::addColumn<bool>("funciona");
        QTest::newRow("parcelas") << u"Tb_Duplicatas_NFe"_s << u"ID_Duplicata"_s << true << true;
        // Only the server can drop the key yet keep the numbering; the embedded copy always loses
        // both (see tiraChave).
        if (BancoTeste::noServidor())
            QTest::newRow("itens numerados")
                << u"Tb_PrevendaXItem"_s << u"ID_Item"_s << false << true;
        QTest::newRow("itens sem numeração")
            << u"Tb_PrevendaXItem"_s << u"ID_Item"_s << true << false;
    }
    void tabelasSemChaveDeclarada() {
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(bool, semIdentidade);
        QFETCH(bool, funciona);
        BancoTeste banco;
        tiraChave(banco, tabela, coluna, semIdentidade);
        QString motivo;

        // The check writes its reason into motivo. The reason must stay empty on success and must
        // name the table on failure.
        const ResultadoBanco resultado = VerificaEstrutura(&motivo);

        if (!funciona) {
            QCOMPARE(resultado, ResultadoBanco::Invalido);
            QVERIFY2(motivo.contains(tabela), qPrintable(motivo));
            return;
        }
        QCOMPARE(resultado, ResultadoBanco::Ok);
        QVERIFY2(motivo.isEmpty(), qPrintable(motivo));
        // After the structure is accepted, writing, changing and removing items and replacing
        // installments must still work on the keyless table.
        gravaAlteraEExcluiItem();
        const QVector<Parcelamento::Parcela> parcelas = {{u"1/2"_s, QDate(2025, 1, 10), 50},
                                                         {u"2/2"_s, QDate(2025, 2, 10), 50}};
        QSqlError erro;
        // The first pass writes "1/2" and "2/2", and the second replaces them with only "2/2". The
        // table has no key, so reading back exactly one installment shows the old ones were found
        // by the order's number and removed.
        for (const auto& divisao : {parcelas, parcelas.mid(1)})
            QVERIFY2(ParcelasGravadas::Substitui(banco.db(), {1, 1, QDate(2024, 12, 10)}, divisao,
                                                 &erro),
                     qPrintable(erro.text()));
        const auto lidas = ParcelasGravadas::Le(banco.db(), 1, &erro);
        QVERIFY2(lidas, qPrintable(erro.text()));
        QCOMPARE(lidas->size(), 1);
        QCOMPARE(lidas->first().numeroDuplicata, u"2/2"_s);
    }

    // The version written by the first upgrade must stop the statements from running again.
    void segundoInicioNaoRodaNada() {
        BancoTeste banco(false);
        QCOMPARE(Atualiza_BaseDados(), ResultadoBanco::Ok);
        // Would be marked again if the statements ran a second time.
        banco.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Qd, bEstoque, "
                      u"Estoque_baixado) VALUES (1, 7, 3, 1, 0)"_s);
        // Had the marking run again, the inserted row (Qd 3, bEstoque 1) would read 3 instead of
        // 0.
        QCOMPARE(Atualiza_BaseDados(), ResultadoBanco::Ok);
        QCOMPARE(banco.valor(u"SELECT Estoque_baixado FROM Tb_PrevendaXItem"_s).toDouble(), 0.0);
    }

    // Each case leaves the version missing, non-numeric or zero; "sem empresa" deletes every
    // Tb_Usuario row, so no version can be read at all.
    void versaoZeroOuIlegivelRodaDeNovo_data() {
        QTest::addColumn<QString>("preparo");
        QTest::newRow("sem empresa") << u"DELETE FROM Tb_Usuario"_s;
        QTest::newRow("versão não numérica")
            << u"UPDATE Tb_Usuario SET Versao_Dados_Zentara = 'um'"_s;
        QTest::newRow("versão zero") << u"UPDATE Tb_Usuario SET Versao_Dados_Zentara = '0'"_s;
    }
    void versaoZeroOuIlegivelRodaDeNovo() {
        QFETCH(QString, preparo);
        BancoTeste banco;
        banco.executa(preparo);
        banco.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Qd, bEstoque, "
                      u"Estoque_baixado) VALUES (1, 7, 3, 1, 0)"_s);
        QCOMPARE(Atualiza_BaseDados(), ResultadoBanco::Ok);
        // The row reads 3, not 0, which shows the marking statement ran again in every case.
        QCOMPARE(banco.valor(u"SELECT Estoque_baixado FROM Tb_PrevendaXItem"_s).toDouble(), 3.0);
    }

    // Columns that already exist are skipped rather than failing the upgrade, and the version
    // still ends at "1".
    void algumasColunasJaExistentes() {
        BancoTeste banco(false);
        banco.executa(u"ALTER TABLE TB_PrevendaXItem ADD Total_Item Float"_s);
        banco.executa(u"ALTER TABLE TB_PrevendaXItem ADD Desconto_Item Float"_s);
        QCOMPARE(Atualiza_BaseDados(), ResultadoBanco::Ok);
        for (const QString& coluna : kColunasItem)
            QVERIFY(temColuna(banco, u"TB_PrevendaXItem"_s, coluna));
        QCOMPARE(banco.valor(u"SELECT Versao_Dados_Zentara FROM Tb_Usuario"_s).toString(), u"1"_s);
    }

    // A mistyped setting must never put a shop on a fresh sample database.
    void arquivoIndicadoQueNaoExisteNaoECriado() {
        // The file setting is checked only for the embedded database, so the slot is skipped on
        // the server.
        if (BancoTeste::noServidor())
            QSKIP("the embedded database's file");
        BancoTeste banco(false);
        const QString arquivo = banco.caminho(u"Loja.db"_s);
        // The environment variable points the program at a file that does not exist; the upgrade
        // must refuse and must not create that file.
        const VariavelAmbiente arquivoUsado("ZENTARA_DB_FILE", arquivo.toUtf8());
        const ResultadoBanco resultado = Atualiza_BaseDados();
        QCOMPARE(resultado, ResultadoBanco::Invalido);
        QVERIFY(!QFile::exists(arquivo));
    }

    // The same meaning is written differently by each driver, so the driver is set alongside each
    // error. The "outro" case names a column yet must not be taken for a missing column.
    void errosReconhecidosPeloSignificado_data() {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<QSqlError>("erro");
        QTest::addColumn<int>("tipo");
        QTest::newRow("coluna SQLite")
            << QByteArray("sqlite")
            << QSqlError(u""_s, u"no such column: Versao_Dados_Zentara"_s,
                         QSqlError::StatementError)
            << int(TipoErro::ColunaInexistente);
        QTest::newRow("coluna SQL Server")
            << QByteArray("sqlserver")
            << ErroOdbc::executa(
                   ErroOdbc::kFreeTds + u"Invalid column name 'Versao_Dados_Zentara'."_s, 207)
            << int(TipoErro::ColunaInexistente);
        QTest::newRow("servidor ausente")
            << QByteArray("sqlserver")
            << ErroOdbc::conecta(ErroOdbc::kFreeTds + u"Unable to connect to data source "_s +
                                     ErroOdbc::kFreeTds +
                                     u"Unable to connect: Adaptive Server is unavailable or "
                                     u"does not exist"_s,
                                 20009)
            << int(TipoErro::SemConexao);
        QTest::newRow("login recusado")
            << QByteArray("sqlserver")
            << ErroOdbc::conecta(ErroOdbc::kFreeTds + u"Unable to connect to data source "_s +
                                     ErroOdbc::kFreeTds + u"Login failed for user 'sa'."_s,
                                 18456)
            << int(TipoErro::LoginRecusado);
        QTest::newRow("outro") << QByteArray("sqlite")
                               << QSqlError(u"duplicate column name: X"_s, u""_s,
                                            QSqlError::StatementError)
                               << int(TipoErro::Outro);
    }
    void errosReconhecidosPeloSignificado() {
        QFETCH(QByteArray, driver);
        QFETCH(QSqlError, erro);
        QFETCH(int, tipo);
        const VariavelAmbiente driverUsado("ZENTARA_DB_DRIVER", driver);
        // The enum is compared as int because the data column was declared as int.
        QCOMPARE(int(ClassificaErro(erro)), tipo);
    }
};

ZENTARA_REGISTRA_TESTE(TesteAtualizacao)
#include "tst_Atualizacao.moc"
