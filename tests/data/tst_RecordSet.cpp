/*
 * Checks the RecordSet that a RecordSource yields, against the database that BancoTeste prepares.
 * The tests cover navigation and find, literal text filters, writing edited and new rows back by
 * key, refusing rows that another connection deleted or changed, the dialect's comparison of a
 * read text, and a grid that follows the current row. Each test opens a BancoTeste, runs a SELECT
 * through one of the Ado() sources, works on fonte.recordset(), and then reads the stored outcome
 * back with banco.valor.
 */
#include "support/BancoTeste.h"
#include "support/Registro.h"

#include "data/BaseDados.h"
#include "data/Dialeto.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"

#include <QDate>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Three customers whose names hold the characters a filter expression would trip on.
void insereClientesEspeciais(const BancoTeste& banco) {
    // The apostrophe is SQL's quote, and % and _ are LIKE wildcards. The names go in as bound
    // parameters, so the insert itself never meets them as syntax.
    for (const char* nome : {"D'ÁVILA 100% MATERIAIS", "ZÉ DO 100", "ANA_MARIA"})
        banco.executa(u"INSERT INTO CLIENTES (NOME, CPF) VALUES (?, '000')"_s,
                      {QString::fromUtf8(nome)});
}

// A value as the tests compare it, whatever type the driver reads it as.
QString comoTexto(const QVariant& valor) {
    // A null reads as the word NULL, so a null and an empty text never compare equal in the
    // assertions.
    return valor.isNull() ? u"NULL"_s : valor.toString();
}

} // namespace

class TesteRecordSet : public QObject {
    Q_OBJECT
private slots:
    void refreshVaiParaAPrimeiraLinhaEAchaAPartirDaAtual() {
        BancoTeste banco;
        RecordSource& fonte = Ado().Ado_Usuario;
        QVERIFY(fonte.executa(u"SELECT * FROM TB_COLABORADOR ORDER BY ID_Colaborador"_s));
        RecordSet* rs = fonte.recordset();
        QCOMPARE(rs->recordCount(), 5);
        // The lower-case name finds the query's ID_Colaborador column, so value() matches column
        // names regardless of case.
        QCOMPARE(rs->value(u"id_colaborador"_s).toInt(), 1);
        QVERIFY(!rs->bof() && !rs->eof());
        rs->moveLast();
        // Stepping past the last row is what sets eof. The refresh below must then bring the
        // position back to row 0.
        rs->moveNext();
        QVERIFY(rs->eof());
        QVERIFY(fonte.refresh());
        QCOMPARE(rs->posicao(), 0);

        QVERIFY(rs->find(u"Funcao"_s, u"VENDEDOR"_s));
        QCOMPARE(rs->value(u"ID_Colaborador"_s).toInt(), 2);
        // A second find without moving stays on id 2, because the search starts at the current row
        // and that row already matches.
        QVERIFY(rs->find(u"Funcao"_s, u"VENDEDOR"_s));
        QCOMPARE(rs->value(u"ID_Colaborador"_s).toInt(), 2);
        rs->moveNext();
        QVERIFY(rs->find(u"Funcao"_s, u"VENDEDOR"_s));
        QCOMPARE(rs->value(u"ID_Colaborador"_s).toInt(), 3);
        // A find that matches nothing leaves the set at eof, where value() returns an invalid
        // QVariant rather than a stale one.
        QVERIFY(!rs->find(u"Funcao"_s, u"GERENTE"_s));
        QVERIFY(rs->eof());
        QVERIFY(!rs->value(u"NOME"_s).isValid());
    }

    void filtroCasaOTextoLiteralmente_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("inicio");
        QTest::addColumn<int>("linhas");
        // Expected counts over the three names: "%" contains-matches only D'ÁVILA 100%, while a
        // wildcard would match all 3. "100" as a prefix matches none, and "d'á" matches although
        // its case differs.
        QTest::newRow("aspas no início") << u"d'á"_s << true << 1;
        QTest::newRow("por cento em qualquer parte") << u"100%"_s << false << 1;
        QTest::newRow("100 em qualquer parte") << u"100"_s << false << 2;
        QTest::newRow("sublinhado não é curinga") << u"ana_"_s << true << 1;
        QTest::newRow("por cento sozinho") << u"%"_s << false << 1;
        QTest::newRow("sem prefixo") << u"100"_s << true << 0;
    }
    void filtroCasaOTextoLiteralmente() {
        QFETCH(QString, texto);
        QFETCH(bool, inicio);
        QFETCH(int, linhas);
        BancoTeste banco;
        // The table is emptied first, so the three inserted names are the only rows and every
        // expected count is exact.
        banco.executa(u"DELETE FROM CLIENTES"_s);
        insereClientesEspeciais(banco);
        RecordSource& fonte = Ado().Ado_Clientes;
        QVERIFY(fonte.executa(u"SELECT * FROM CLIENTES ORDER BY NOME"_s));
        fonte.recordset()->filtra(u"nome"_s, texto,
                                  inicio ? RecordSet::ModoFiltro::Inicio
                                         : RecordSet::ModoFiltro::Contem);
        QCOMPARE(fonte.recordset()->recordCount(), linhas);
        // Clearing the filter restores all 3 rows, so filtra narrows the rows the set shows
        // without dropping them.
        fonte.recordset()->limpaFiltro();
        QCOMPARE(fonte.recordset()->recordCount(), 3);
    }

    void linhaAlteradaVoltaParaATabelaPelaChave() {
        BancoTeste banco;
        RecordSource& fonte = Ado().Ado_Clientes;
        QVERIFY(fonte.executa(u"SELECT * FROM CLIENTES WHERE ID_CODIGO = 2"_s));
        RecordSet* rs = fonte.recordset();
        const QString documento = rs->value(u"CPF"_s).toString();
        rs->setValue(u"NOME"_s, u"JOÃO ÇÁÉ"_s);
        // The update writes back by the ID_CODIGO key: only row 2 changes, its CPF stays as read,
        // and exactly one row carries the accented name.
        QVERIFY(rs->update());
        QCOMPARE(banco.valor(u"SELECT NOME FROM CLIENTES WHERE ID_CODIGO = 2"_s).toString(),
                 u"JOÃO ÇÁÉ"_s);
        QCOMPARE(banco.valor(u"SELECT CPF FROM CLIENTES WHERE ID_CODIGO = 2"_s).toString(),
                 documento);
        QCOMPARE(
            banco.valor(u"SELECT count(*) FROM CLIENTES WHERE NOME = ?"_s, {u"JOÃO ÇÁÉ"_s}).toInt(),
            1);

        rs->setValue(u"NOME"_s, u"DESCARTADO"_s);
        // cancelUpdate drops the pending edit and returns to the value the last update stored.
        rs->cancelUpdate();
        QCOMPARE(rs->value(u"NOME"_s).toString(), u"JOÃO ÇÁÉ"_s);
    }

    void novaLinhaLeAIdentidadeEOsPadroesDoBanco() {
        BancoTeste banco;
        RecordSource& fonte = Ado().Ado_Pedido;
        // A key of 0 selects no row, which gives an empty set that still has the table's columns
        // for addNew.
        QVERIFY(fonte.executa(u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = 0"_s));
        RecordSet* rs = fonte.recordset();
        QCOMPARE(rs->recordCount(), 0);
        for (int esperado : {1, 2}) {
            rs->addNew();
            rs->setValue(u"Identificacao"_s, u"PEDIDO"_s);
            QVERIFY2(rs->update(), qPrintable(rs->lastError().text()));
            // The expected keys 1 and 2 assume Tb_PreVenda starts empty in a fresh BancoTeste.
            // Each update reads the identity the database assigned into the new row.
            QCOMPARE(rs->value(u"ID_PreVenda"_s).toInt(), esperado);
            // Columns the insert left out read as the database defaulted them.
            QCOMPARE(rs->value(u"Status"_s).toInt(), 0);
        }
        // Deleting the current row (id 2) leaves only the first insert stored.
        QVERIFY(rs->deleteAtual());
        QCOMPARE(banco.valor(u"SELECT count(*) FROM Tb_PreVenda"_s).toInt(), 1);
    }

    // A new row whose key would not fit the program's 32-bit keys is a failure, and leaves no
    // row behind that nothing points to.
    void identidadeLargaDemaisNaoGrava() {
        BancoTeste banco;
        // With the largest 32-bit value stored, the next identity would be 2147483648.
        banco.executa(
            u"INSERT INTO Tb_PreVenda (ID_PreVenda, Vendedor) VALUES (2147483647, 'ANA')"_s);
        // An explicit key does not move a PostgreSQL serial sequence, so the sequence is set by
        // hand to make the next value 2147483648 there too.
        if (BancoTeste::noServidor())
            banco.executa(u"SELECT setval(pg_get_serial_sequence('tb_prevenda', 'id_prevenda'), "
                          u"2147483647)"_s);
        RecordSource& fonte = Ado().Ado_Pedido;
        QVERIFY(fonte.executa(u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = 0"_s));
        RecordSet* rs = fonte.recordset();
        rs->addNew();
        rs->setValue(u"Identificacao"_s, u"PEDIDO"_s);
        QVERIFY(!rs->update());
        QVERIFY(!rs->lastError().text().isEmpty());
        // The count stays 1, so the refused insert left no row behind.
        QCOMPARE(banco.valor(u"SELECT count(*) FROM Tb_PreVenda"_s).toInt(), 1);
    }

    // A row removed by another terminal since it was read: storing or deleting it changes
    // nothing, and that must never read as success.
    void linhaExcluidaEmOutroTerminalNaoGrava_data() {
        QTest::addColumn<bool>("exclui");
        QTest::newRow("alterar") << false;
        QTest::newRow("excluir") << true;
    }
    void linhaExcluidaEmOutroTerminalNaoGrava() {
        QFETCH(bool, exclui);
        BancoTeste banco;
        RecordSource& fonte = Ado().Ado_Clientes;
        QVERIFY(fonte.executa(u"SELECT * FROM CLIENTES ORDER BY ID_CODIGO"_s));
        RecordSet* rs = fonte.recordset();
        const QVariant codigo = rs->value(u"ID_CODIGO"_s);
        // Deleting through banco stands in for the other terminal, while rs still holds the row it
        // read.
        banco.executa(u"DELETE FROM CLIENTES WHERE ID_CODIGO = ?"_s, {codigo});

        bool ok = false;
        if (exclui) {
            ok = rs->deleteAtual();
        } else {
            rs->setValue(u"NOME"_s, u"OUTRO NOME"_s);
            ok = rs->update();
        }
        QVERIFY(!ok);
        // The error text must name the other terminal, so the user is told why nothing was stored.
        QVERIFY(rs->lastError().text().contains(u"outro terminal"_s));
        QCOMPARE(
            banco.valor(u"SELECT count(*) FROM CLIENTES WHERE ID_CODIGO = ?"_s, {codigo}).toInt(),
            0);
    }

    // A write-back that confers what was read: another terminal's change of a column it writes
    // is never overwritten, whatever the kind of value, and a value written back as it was read
    // never passes for a change, on the first write nor on the next one.
    void gravacaoConfereOQueFoiLido_data() {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QVariant>("lido");
        QTest::addColumn<bool>("outroGrava");
        QTest::addColumn<QVariant>("doOutro");
        const QVariant nulo;
        QTest::newRow("texto") << u"Identificacao"_s << QVariant(u"Pedido a"_s) << false << nulo;
        // A change of case alone must count as a change, so the conferring comparison must not
        // ignore case.
        QTest::newRow("texto que só muda de maiúsculas")
            << u"Identificacao"_s << QVariant(u"Pedido a"_s) << true << QVariant(u"PEDIDO A"_s);
        // Beyond 127 characters the ODBC driver binds a text as NTEXT.
        const QString longo = QString(u"ENTREGAR PELA PORTA DOS FUNDOS; "_s).repeated(7);
        QTest::newRow("observação longa") << u"Obs"_s << QVariant(longo) << false << nulo;
        QTest::newRow("observação longa que muda no fim")
            << u"Obs"_s << QVariant(longo) << true << QVariant(longo.chopped(1) + u'.');
        QTest::newRow("nulo") << u"Obs"_s << nulo << false << nulo;
        QTest::newRow("nulo que ganha valor") << u"Obs"_s << nulo << true << QVariant(u"X"_s);
        QTest::newRow("valor que fica nulo") << u"Obs"_s << QVariant(u"X"_s) << true << nulo;
        // 0.1 + 0.2 is 0.30000000000000004, so the value must round-trip at full precision or it
        // would pass for a change.
        QTest::newRow("número de 17 algarismos")
            << u"Total_NF"_s << QVariant(0.1 + 0.2) << false << nulo;
        QTest::newRow("número que muda um centavo")
            << u"Total_NF"_s << QVariant(1234567.89) << true << QVariant(1234567.9);
        QTest::newRow("data") << u"Data"_s << QVariant(QDate(2024, 2, 29)) << false << nulo;
        QTest::newRow("data que muda um dia")
            << u"Data"_s << QVariant(QDate(2024, 2, 29)) << true << QVariant(QDate(2024, 3, 1));
        // In the tests' time zone (São Paulo) this day began at 01:00: its midnight never was.
        QTest::newRow("dia em que começa o horário de verão")
            << u"Data"_s << QVariant(QDate(2018, 11, 4)) << false << nulo;
        QTest::newRow("dia em que começa o horário de verão, mudado")
            << u"Data"_s << QVariant(QDate(2018, 11, 3)) << true << QVariant(QDate(2018, 11, 4));
    }
    void gravacaoConfereOQueFoiLido() {
        QFETCH(QString, coluna);
        QFETCH(QVariant, lido);
        QFETCH(bool, outroGrava);
        QFETCH(QVariant, doOutro);
        BancoTeste banco;
        banco.executa(u"INSERT INTO Tb_PreVenda (Vendedor, "_s + coluna + u") VALUES ('ANA', ?)"_s,
                      {lido});
        RecordSource& fonte = Ado().Ado_Pedido;
        QVERIFY(fonte.executa(u"SELECT * FROM Tb_PreVenda"_s));
        RecordSet* rs = fonte.recordset();
        // There is no WHERE clause, so this relies on the inserted row being the only one in
        // Tb_PreVenda.
        const auto gravado = [&banco](const QString& nome) {
            return comoTexto(banco.valor(u"SELECT "_s + nome + u" FROM Tb_PreVenda"_s));
        };
        const auto gravaVendedor = [rs, &coluna](const QString& vendedor) {
            // The column is written with the very value it holds, so the write includes it
            // unchanged and its read value is what gets conferred.
            rs->setValue(coluna, rs->value(coluna));
            rs->setValue(u"Vendedor"_s, vendedor);
            return rs->updateSeInalterada();
        };
        // The other writer changes the row after rs read it and before rs writes, which is the
        // window updateSeInalterada must catch.
        if (outroGrava)
            banco.executa(u"UPDATE Tb_PreVenda SET "_s + coluna + u" = ?"_s, {doOutro});

        const bool gravou = gravaVendedor(u"BRUNO"_s);

        if (outroGrava) {
            QVERIFY(!gravou);
            // On a conflict the failure is classified as RegistroAlterado. The stored row keeps
            // ANA and the other writer's value, and rs shows that stored row instead of its own
            // edit.
            QCOMPARE(int(ClassificaErro(rs->lastError())), int(TipoErro::RegistroAlterado));
            QCOMPARE(gravado(u"Vendedor"_s), u"ANA"_s);
            QCOMPARE(gravado(coluna), comoTexto(doOutro));
            QCOMPARE(comoTexto(rs->value(coluna)), comoTexto(doOutro));
            QCOMPARE(rs->value(u"Vendedor"_s).toString(), u"ANA"_s);
            return;
        }
        QVERIFY2(gravou, qPrintable(rs->lastError().text()));
        // The second write proves that the first one left rs holding what was stored, so an
        // unchanged value still does not read as a conflict.
        QVERIFY2(gravaVendedor(u"CARLA"_s), qPrintable(rs->lastError().text()));
        QCOMPARE(gravado(u"Vendedor"_s), u"CARLA"_s);
        QCOMPARE(gravado(coluna), comoTexto(lido));
    }

    // A text is compared as a text of any length on every database: never as the NTEXT the
    // ODBC driver binds a long one as, which SQL Server refuses to compare.
    void textoLidoComparadoSemTipoTexto_data() {
        QTest::addColumn<int>("driver");
        QTest::addColumn<QString>("condicao");
        QTest::newRow("SQL Server") << int(Driver::SqlServer)
                                    << u"CAST(OBS AS NVARCHAR(MAX)) COLLATE Latin1_General_BIN2 = "
                                       u"CAST(? AS NVARCHAR(MAX))"_s;
        QTest::newRow("PostgreSQL") << int(Driver::PostgreSQL) << u"OBS = ?"_s;
        QTest::newRow("embutido") << int(Driver::SQLite) << u"OBS = ? COLLATE BINARY"_s;
    }
    void textoLidoComparadoSemTipoTexto() {
        QFETCH(int, driver);
        QFETCH(QString, condicao);
        // A length of 300 is well past 127, so on the ODBC driver this text would be bound as
        // NTEXT.
        const QString longo(300, u'x');
        QVariantList valores;
        // igualAoLido returns the driver's condition text and appends the read value to valores as
        // its single bound parameter.
        QCOMPARE(Dialeto::igualAoLido(u"OBS"_s, longo, valores, Driver(driver)), condicao);
        QCOMPARE(valores, QVariantList{longo});
    }

    void gradeSegueALinhaAtual() {
        BancoTeste banco;
        RecordSource& fonte = Ado().Ado_Usuario;
        QVERIFY(fonte.executa(u"SELECT * FROM TB_COLABORADOR ORDER BY ID_Colaborador"_s));
        RecordSet* rs = fonte.recordset();
        QTableView grade;
        auto* modelo = new ModeloRecordSet(
            rs, {{u"Nome"_s, u"NOME"_s}, {u"Código"_s, u"ID_Colaborador"_s, 2, Qt::AlignRight}},
            &grade);
        VinculaGrade(&grade, modelo);
        QCOMPARE(modelo->rowCount(), 5);
        QCOMPARE(modelo->textoCelula(0, 1), u"1,00"_s);
        // Making row 3 current in the grid moves the recordset to position 3.
        grade.selectionModel()->setCurrentIndex(modelo->index(3, 0),
                                                QItemSelectionModel::ClearAndSelect);
        QCOMPARE(rs->posicao(), 3);
        rs->moveFirst();
        // Pending events run before the check, because the grid takes up the recordset's new
        // position only then.
        QCoreApplication::processEvents();
        QCOMPARE(grade.currentIndex().row(), 0);
        // Moving to recordCount() puts the set past its last row, and the grid then keeps no
        // selection at all.
        rs->move(rs->recordCount());
        QCoreApplication::processEvents();
        QVERIFY(!grade.selectionModel()->hasSelection());
    }
};

ZENTARA_REGISTRA_TESTE(TesteRecordSet)
#include "tst_RecordSet.moc"
