/*
 * Tests the embedded database's daily copy, its retention and its restore. CopiaBancoEmbutido
 * copies in steps and calls ControleCopia::entrePassos between them; a test stops it by setting
 * cancelada. CopiasQueSobram picks which older copies to delete, and ConfereCopia checks that a
 * copy is whole. RestauraCopia swaps a copy in for the database after the program's connections
 * are closed with FechaTodasConexoes. Copies are read only through valorNaCopia's own read-only
 * connection, and kHoje fixes the day so file names and retention are predictable.
 */
#include "support/BancoTeste.h"
#include "support/Registro.h"

#include "data/BaseDados.h"
#include "data/CopiaSeguranca.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// Every copy is dated from this fixed Thursday, and every retention case is worked out from it.
const QDate kHoje(2026, 12, 17);

// A value read from a copy through a connection of its own, closed at once.
QVariant valorNaCopia(const QString& arquivo, const QString& sql) {
    // A fresh UUID gives each call a connection name that cannot collide with another. The block
    // closes db before removeDatabase.
    const QString nome = u"copia-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QVariant valor;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, nome);
        db.setDatabaseName(arquivo);
        // Read-only, so inspecting a copy cannot write to it.
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        if (db.open()) {
            QSqlQuery q(db);
            // On any failure the result is an invalid QVariant, which reads as 0 or as an empty
            // string.
            if (q.exec(sql) && q.next())
                valor = q.value(0);
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return valor;
}

qint64 novoPedido(const BancoTeste& banco, const QString& identificacao) {
    // The identification is bound as a parameter; the ID is then looked up by it, so each
    // identification must be unique within a test.
    banco.executa(u"INSERT INTO Tb_PreVenda (Data, Identificacao, Total_NF) VALUES "
                  u"('2026-12-17', ?, 10)"_s,
                  {identificacao});
    return banco
        .valor(u"SELECT ID_PreVenda FROM Tb_PreVenda WHERE Identificacao = ?"_s, {identificacao})
        .toLongLong();
}

int pedidosCom(const QString& arquivo, const QString& identificacao) {
    // The identification is pasted between quotes, so it must not contain a quote itself.
    return valorNaCopia(arquivo, u"SELECT count(*) FROM Tb_PreVenda WHERE Identificacao = '"_s +
                                     identificacao + u'\'')
        .toInt();
}

// Makes the database span many steps of the copy: the steps, and what happens between them,
// are what these tests look at.
void engorda(const BancoTeste& banco) {
    // 600 rows of 16,000 random bytes add about 9.6 MB, enough for the copy to need several steps.
    banco.executa(u"CREATE TABLE Lastro (Dados BLOB)"_s);
    banco.executa(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                  u"INSERT INTO Lastro SELECT randomblob(16000) FROM n"_s);
}

ResultadoCopia copia(const QString& banco, const QString& pasta, const QDate& dia,
                     std::function<void(int)> entrePassos = {}) {
    // A default control with only the optional callback set, so most tests never cancel.
    ControleCopia controle;
    controle.entrePassos = std::move(entrePassos);
    return CopiaBancoEmbutido(banco, pasta, dia, controle);
}

} // namespace

class TesteCopiaSeguranca : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (BancoTeste::noServidor())
            QSKIP("the copies are of the embedded database; a server keeps its own");
    }

    // The day's copy holds what was saved, under the day's name once checked, and nothing is
    // left under a temporary name; a second copy of the same day is not made again.
    void copiaDoDia() {
        BancoTeste banco;
        novoPedido(banco, u"ANTES DA COPIA"_s);
        const QString pasta = banco.caminho(u"backup"_s);
        const ResultadoCopia r = copia(banco.arquivo(), pasta, kHoje);
        QCOMPARE(int(r.situacao), int(ResultadoCopia::Situacao::Feita));
        QCOMPARE(r.copia.arquivo, QDir(pasta).filePath(u"Norq-2026-12-17.db"_s));
        QCOMPARE(QDir(pasta).entryList(QDir::Files), QStringList{u"Norq-2026-12-17.db"_s});
        QCOMPARE(pedidosCom(r.copia.arquivo, u"ANTES DA COPIA"_s), 1);
        QString motivo;
        QVERIFY2(ConfereCopia(r.copia.arquivo, &motivo), qPrintable(motivo));
        // A second copy on the same day is not made, and JaExistia is reported.
        QCOMPARE(int(copia(banco.arquivo(), pasta, kHoje).situacao),
                 int(ResultadoCopia::Situacao::JaExistia));
    }

    // The counter goes on saving while the copy runs, between any two of its steps, and the
    // copy is the database of one moment: the moment it began.
    void contadorGravaDuranteACopia() {
        BancoTeste banco;
        engorda(banco);
        int passos = 0;
        // One order is inserted at each step, and passos keeps the last step number. The count
        // check below holds only if steps are numbered 1, 2, … with one call each.
        const ResultadoCopia r =
            copia(banco.arquivo(), banco.caminho(u"backup"_s), kHoje, [&](int passo) {
                passos = passo;
                novoPedido(banco, u"DURANTE %1"_s.arg(passo));
            });
        QCOMPARE(int(r.situacao), int(ResultadoCopia::Situacao::Feita));
        QVERIFY2(passos >= 2, "the database fits in one step: nothing was tested between steps");
        QCOMPARE(banco
                     .valor(u"SELECT count(*) FROM Tb_PreVenda WHERE Identificacao LIKE "
                            u"'DURANTE %'"_s)
                     .toInt(),
                 passos);
        // None of the orders written during the copy may appear in it, because the copy reflects
        // the moment it began.
        QCOMPARE(valorNaCopia(r.copia.arquivo,
                              u"SELECT count(*) FROM Tb_PreVenda WHERE Identificacao LIKE "
                              u"'DURANTE %'"_s)
                     .toInt(),
                 0);
        QCOMPARE(valorNaCopia(r.copia.arquivo, u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    }

    void copiaInterrompidaNaoDeixaNada() {
        BancoTeste banco;
        engorda(banco);
        const QString pasta = banco.caminho(u"backup"_s);
        ControleCopia controle;
        // Cancelling at the first pause must leave the folder with no files, not even a partial
        // one.
        controle.entrePassos = [&controle](int) { controle.cancelada = true; };
        const ResultadoCopia r = CopiaBancoEmbutido(banco.arquivo(), pasta, kHoje, controle);
        QCOMPARE(int(r.situacao), int(ResultadoCopia::Situacao::Cancelada));
        QCOMPARE(QDir(pasta).entryList(QDir::Files), QStringList{});
    }

    // Seven daily copies, then the newest of each of the last eight weeks.
    void copiasQueSobram_data() {
        QTest::addColumn<QList<QDate>>("dias");
        QTest::addColumn<QList<QDate>>("sobram");
        QList<QDate> trintaDias;
        // Thirty days, from kHoje back to kHoje minus 29.
        for (int i = 0; i < 30; ++i)
            trintaDias.append(kHoje.addDays(-i));
        // 17/12/2026 is a Thursday: weeks begin on 14/12, 07/12, 30/11, 23/11 and 16/11.
        QList<QDate> sobramDosTrinta;
        // Deleted are the days older than kHoje minus 6, except the newest day of each week. The
        // Sunday 13/12 is already among the seven daily copies, so nothing else of that week
        // survives.
        for (const QDate& d : trintaDias)
            if (d < kHoje.addDays(-6) &&
                !QList<QDate>{{2026, 12, 13}, {2026, 12, 6}, {2026, 11, 29}, {2026, 11, 22}}
                     .contains(d))
                sobramDosTrinta.append(d);
        QTest::newRow("trinta dias seguidos") << trintaDias << sobramDosTrinta;
        // kHoje minus 40 still falls inside the eight weeks, so nothing is deleted.
        QTest::newRow("poucas copias") << QList<QDate>{kHoje, kHoje.addDays(-40)} << QList<QDate>{};
        QList<QDate> semanais;
        for (int i = 0; i < 12; ++i)
            semanais.append(kHoje.addDays(-7 * i));
        // The eighth week back began on 26/10: 22/10 and older are past the eight weeks.
        QTest::newRow("uma por semana ha doze semanas")
            << semanais
            << QList<QDate>{kHoje.addDays(-56), kHoje.addDays(-63), kHoje.addDays(-70),
                            kHoje.addDays(-77)};
        // After seven daily copies, kHoje minus 27 and minus 29 share a week; only the newer one
        // is kept.
        QTest::newRow("duas na mesma semana antiga") << QList<QDate>{kHoje,
                                                                     kHoje.addDays(-1),
                                                                     kHoje.addDays(-2),
                                                                     kHoje.addDays(-3),
                                                                     kHoje.addDays(-4),
                                                                     kHoje.addDays(-5),
                                                                     kHoje.addDays(-6),
                                                                     {2026, 11, 20},
                                                                     {2026, 11, 18}}
                                                     << QList<QDate>{{2026, 11, 18}};
    }
    void copiasQueSobram() {
        QFETCH(QList<QDate>, dias);
        QFETCH(QList<QDate>, sobram);
        QList<QDate> obtidas = CopiasQueSobram(dias, kHoje);
        // Both lists are sorted, so the order CopiasQueSobram returns is not part of the check.
        std::sort(obtidas.begin(), obtidas.end());
        std::sort(sobram.begin(), sobram.end());
        QCOMPARE(obtidas, sobram);
    }

    // The copies no longer kept go only after the new one was checked, and only those.
    void copiasAntigasApagadasDepoisDaNova() {
        BancoTeste banco;
        const QString pasta = banco.caminho(u"backup"_s);
        QVERIFY(QDir().mkpath(pasta));
        // Ten older copies are placed at kHoje minus 3, 6, …, 30, named as the copy routine names
        // them.
        for (int i = 1; i <= 10; ++i)
            QVERIFY(QFile::copy(banco.arquivo(),
                                QDir(pasta).filePath(NomeCopiaDoDia(kHoje.addDays(-i * 3)))));
        const ResultadoCopia r = copia(banco.arquivo(), pasta, kHoje);
        QCOMPARE(int(r.situacao), int(ResultadoCopia::Situacao::Feita));
        QStringList restantes;
        for (const CopiaGuardada& c : CopiasNaPasta(pasta))
            restantes.append(c.dia.toString(Qt::ISODate));
        // The seven newest (29/11 stands for its week), then the newest of the week of 16/11.
        QCOMPARE(restantes,
                 (QStringList{u"2026-12-17"_s, u"2026-12-14"_s, u"2026-12-11"_s, u"2026-12-08"_s,
                              u"2026-12-05"_s, u"2026-12-02"_s, u"2026-11-29"_s, u"2026-11-20"_s}));
        // Three copies are deleted. Minus 21 and minus 24 share a week with minus 18, which is
        // among the seven, and minus 30 shares a week with minus 27.
        QCOMPARE(r.apagadas.size(), 3);
    }

    // A folder that cannot hold the copy: the reason is told, and the good copy there stays.
    void pastaImpossivel() {
        BancoTeste banco;
        // A plain file stands where the folder should be, so the folder cannot be created.
        banco.grava(u"arquivo-no-lugar-da-pasta"_s, "x");
        const ResultadoCopia r =
            copia(banco.arquivo(), banco.caminho(u"arquivo-no-lugar-da-pasta"_s), kHoje);
        QCOMPARE(int(r.situacao), int(ResultadoCopia::Situacao::Falhou));
        QVERIFY2(r.motivo.contains(u"não existe e não pode ser criada"_s), qPrintable(r.motivo));
    }

    // The folder goes away in the middle of the copy (a share that disappears): the copy fails
    // with the reason, and the day before's copy is whole when the folder is back.
    void pastaSomeDuranteACopia() {
        BancoTeste banco;
        engorda(banco);
        const QString pasta = banco.caminho(u"backup"_s);
        // Yesterday's copy is made first, so there is a good copy to keep.
        QCOMPARE(int(copia(banco.arquivo(), pasta, kHoje.addDays(-1)).situacao),
                 int(ResultadoCopia::Situacao::Feita));
        const QString longe = banco.caminho(u"longe"_s);
        // At step 2 the folder is moved away; this needs engorda's size for a second step to
        // exist.
        const ResultadoCopia r = copia(banco.arquivo(), pasta, kHoje, [&](int passo) {
            if (passo == 2)
                QDir().rename(pasta, longe);
        });
        QCOMPARE(int(r.situacao), int(ResultadoCopia::Situacao::Falhou));
        QVERIFY(!r.motivo.isEmpty());
        QVERIFY(QDir().rename(longe, pasta));
        const QList<CopiaGuardada> copias = CopiasNaPasta(pasta);
        // Only yesterday's copy is found, so nothing of today's failed copy was left in the
        // folder.
        QCOMPARE(copias.size(), 1);
        QCOMPARE(copias.first().dia, kHoje.addDays(-1));
        QString motivo;
        QVERIFY2(ConfereCopia(copias.first().arquivo, &motivo), qPrintable(motivo));
    }

    // A copy is put in place of the database, the database as it was is kept beside it, and a
    // copy that cannot be the program's database is refused with the database left untouched.
    void restauraACopia() {
        BancoTeste banco;
        novoPedido(banco, u"DA COPIA"_s);
        const ResultadoCopia r = copia(banco.arquivo(), banco.caminho(u"backup"_s), kHoje);
        novoPedido(banco, u"DEPOIS DA COPIA"_s);
        // The program's connections are closed first; otherwise the restore reports the database
        // as in use.
        FechaTodasConexoes();
        const ResultadoRestauracao restauracao = RestauraCopia(r.copia.arquivo, banco.arquivo());
        QCOMPARE(int(restauracao.situacao), int(ResultadoRestauracao::Situacao::Feita));
        // No leftover log file may remain beside the restored database.
        QVERIFY(!QFile::exists(banco.arquivo() + u"-wal"_s));
        QCOMPARE(pedidosCom(banco.arquivo(), u"DA COPIA"_s), 1);
        QCOMPARE(pedidosCom(banco.arquivo(), u"DEPOIS DA COPIA"_s), 0);
        QVERIFY(
            QFileInfo(restauracao.guardado).fileName().startsWith(u"Norq-antes-da-restauracao-"_s));
        // The database as it was before the restore, including the later order, is kept in the
        // saved file.
        QCOMPARE(pedidosCom(restauracao.guardado, u"DEPOIS DA COPIA"_s), 1);
        // Reading through the test's connection confirms the restored content is what the program
        // now sees.
        QCOMPARE(banco.valor(u"SELECT count(*) FROM Tb_PreVenda WHERE Identificacao = 'DA COPIA'"_s)
                     .toInt(),
                 1);
    }

    void restauracaoRecusada_data() {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("motivo");
        // Each row prepares a different source: no file, 8192 bytes of text, a database missing a
        // table, a database at version "2", or the live database held open.
        const int invalida = int(ResultadoRestauracao::Situacao::CopiaInvalida);
        QTest::newRow("arquivo que nao existe") << u"ausente"_s << invalida << u"não existe"_s;
        QTest::newRow("texto") << u"texto"_s << invalida << u"não é um banco de dados íntegro"_s;
        QTest::newRow("banco de outro programa")
            << u"outro"_s << invalida << u"não é um banco de dados do Zentara"_s;
        QTest::newRow("versao mais nova") << u"nova"_s << invalida << u"versão mais nova"_s;
        QTest::newRow("banco aberto neste processo")
            << u"aberto"_s << int(ResultadoRestauracao::Situacao::EmUso)
            << u"aberto em algum terminal"_s;
        QTest::newRow("banco aberto em outro programa")
            << u"outro programa"_s << int(ResultadoRestauracao::Situacao::EmUso)
            << u"aberto em algum terminal"_s;
    }
    void restauracaoRecusada() {
        QFETCH(QString, qual);
        QFETCH(int, situacao);
        QFETCH(QString, motivo);
        BancoTeste banco;
        novoPedido(banco, u"ATUAL"_s);
        const QString arquivo = banco.caminho(u"copia.db"_s);
        if (qual == u"texto"_s) {
            banco.grava(u"copia.db"_s, QByteArray(8192, 'x'));
        } else if (qual != u"ausente"_s) {
            QVERIFY(QFile::copy(banco.arquivo(), arquivo));
            const QString nome = u"prepara"_s;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, nome);
                db.setDatabaseName(arquivo);
                QVERIFY(db.open());
                QSqlQuery q(db);
                if (qual == u"outro"_s)
                    QVERIFY(q.exec(u"DROP TABLE Tb_Duplicatas_NFe"_s));
                if (qual == u"nova"_s)
                    QVERIFY(q.exec(u"UPDATE Tb_Usuario SET Versao_Dados_Zentara = '2'"_s));
            }
            QSqlDatabase::removeDatabase(nome);
        }
        // For "aberto" the program's own connections stay open, so the restore must report EmUso.
        if (qual != u"aberto"_s)
            FechaTodasConexoes();
        // Another counter: SQLite's own program, holding the database open while it waits
        // for its next command.
        QProcess outroPrograma;
        if (qual == u"outro programa"_s) {
            // The sqlite3 command-line program opens the database. Waiting for its answer ensures
            // it has really read the file before the restore is attempted.
            outroPrograma.start(u"sqlite3"_s, {banco.arquivo()});
            if (!outroPrograma.waitForStarted())
                QSKIP("SQLite's command-line program is not installed");
            outroPrograma.write("SELECT count(*) FROM Tb_PreVenda;\n");
            QVERIFY(outroPrograma.waitForReadyRead(10000));
        }
        const ResultadoRestauracao r = RestauraCopia(arquivo, banco.arquivo());
        // Closing its input ends sqlite3 once the restore attempt is over.
        outroPrograma.closeWriteChannel();
        outroPrograma.waitForFinished();
        QCOMPARE(int(r.situacao), situacao);
        QVERIFY2(r.motivo.contains(motivo), qPrintable(r.motivo));
        // After every refusal the current database is unchanged, and no "Norq-antes…" file was
        // made.
        QCOMPARE(pedidosCom(banco.arquivo(), u"ATUAL"_s), 1);
        QCOMPARE(QDir(banco.caminho()).entryList({u"Norq-antes*"_s}), QStringList{});
    }
};

ZENTARA_REGISTRA_TESTE(TesteCopiaSeguranca)
#include "tst_CopiaSeguranca.moc"
