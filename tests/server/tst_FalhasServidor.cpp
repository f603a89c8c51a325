/*
 * Checks how the order screen behaves when its PostgreSQL server fails: stopped and restarted,
 * connections ended from the server side, or the connection cut in the middle of a write. Servidor
 * runs pg_ctl and pg_terminate_backend over a separate admin connection. cortaConexaoEm installs a
 * trigger whose backend ends itself during the statement, and religa drops that trigger.
 * PedidoNoServidor adds a quantity edit through the grid plus row counts. Each test expects the
 * Portuguese no-connection message, the screen and database left as they were, and the same
 * command working afterwards.
 */
#include "orders/FixturePedido.h"
#include "support/Registro.h"

#include "data/BaseDados.h"
#include "orders/Frm_Faturas.h"

#include <QProcess>
#include <QTimer>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixturePedido;

namespace {

// Matched by containment in the joined messages, so it may be part of a longer message.
const QString kSemConexao = u"Sem conexão com o banco de dados"_s;

// The test server, driven as its administrator would: stopped and started again, or the
// counter's connections ended from its side.
struct Servidor {
    // The cluster's binaries and data folder come from the environment. -w makes pg_ctl wait for
    // the operation, with 30 s as its limit. The result is true only if the process ends within 60
    // s with exit code 0.
    static bool pgCtl(const QStringList& argumentos) {
        const QString pgCtl = qEnvironmentVariable("ZENTARA_TESTE_PG_BIN") + u"/pg_ctl"_s;
        QStringList comando{pgCtl,   u"-D"_s, qEnvironmentVariable("ZENTARA_TESTE_PG_DADOS"),
                            u"-w"_s, u"-t"_s, u"30"_s};
        comando += argumentos;
        // The server runs as the unprivileged account that created it.
        if (geteuid() == 0)
            comando = QStringList{u"runuser"_s, u"-u"_s, u"postgres"_s, u"--"_s} + comando;
        QProcess processo;
        // takeFirst removes the program, leaving the rest as its arguments.
        processo.start(comando.takeFirst(), comando);
        return processo.waitForFinished(60000) && processo.exitCode() == 0;
    }
    // Fast mode ends the open sessions without waiting for clients, so the screen's connection is
    // dropped.
    static bool para() { return pgCtl({u"-m"_s, u"fast"_s, u"stop"_s}); }
    // -o passes the server options from the environment, and -l writes the log one level above the
    // data folder.
    static bool inicia() {
        return pgCtl({u"-o"_s, qEnvironmentVariable("ZENTARA_TESTE_PG_OPCOES"), u"-l"_s,
                      qEnvironmentVariable("ZENTARA_TESTE_PG_DADOS") + u"/../servidor.log"_s,
                      u"start"_s});
    }
    // Ends every connection to the counter's database, as pg_terminate_backend does.
    static bool encerraConexoes() {
        bool ok = false;
        {
            // Connects to the postgres database under its own connection name, leaving the default
            // connection alone. Its own backend is excluded by pg_backend_pid.
            QSqlDatabase admin = QSqlDatabase::addDatabase(u"QPSQL"_s, u"admin-falhas"_s);
            admin.setHostName(u"127.0.0.1"_s);
            admin.setPort(PortaServidor());
            admin.setDatabaseName(u"postgres"_s);
            admin.setUserName(qEnvironmentVariable("ZENTARA_DB_LOGIN"));
            admin.setPassword(qEnvironmentVariable("ZENTARA_DB_PASSWORD"));
            QSqlQuery q(admin);
            ok = admin.open() && q.exec(u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                        "WHERE datname = '"_s +
                                        NomeBancoServidor() + u"' AND pid <> pg_backend_pid()"_s);
        }
        // Removed after the block, once the database and query objects using the connection are
        // destroyed.
        QSqlDatabase::removeDatabase(u"admin-falhas"_s);
        return ok;
    }
};

// A statement on the table that ends its own connection half way through the transaction.
void cortaConexaoEm(const BancoTeste& banco, const QString& tabela, const QString& operacao) {
    // Ends its own backend from inside the row trigger. pg_sleep keeps the statement running while
    // the termination lands, so the transaction never completes.
    banco.executa(u"CREATE OR REPLACE FUNCTION corta_conexao() RETURNS trigger LANGUAGE plpgsql "
                  "AS $$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); "
                  "PERFORM pg_sleep(1); RETURN NEW; END $$"_s);
    // The trigger is named corta_<table> and fires before the given statement kind on each row, so
    // the first row touched cuts the connection.
    banco.executa(u"CREATE TRIGGER corta_"_s + tabela + u" BEFORE "_s + operacao + u" ON "_s +
                  tabela + u" FOR EACH ROW EXECUTE FUNCTION corta_conexao()"_s);
}

void religa(const BancoTeste& banco, const QString& tabela) {
    // Drops the trigger by the same name that cortaConexaoEm gave it.
    banco.executa(u"DROP TRIGGER corta_"_s + tabela + u" ON "_s + tabela);
}

// The tests expect item A with quantity 2 and product stock 98 at the start, so stock plus
// quantity stays at 100: an edit to 5 leaves 95.
struct PedidoNoServidor : PedidoComUmItem {
    void editaQuantidade(const QString& texto) {
        auto* grade = c<QTableView>("Dtg_itens");
        grade->setFocus(Qt::MouseFocusReason);
        grade->setCurrentIndex(grade->model()->index(0, Frm_Pedido::ColQD));
        // F2 opens the editor on the quantity cell. The keys go to whatever widget then has focus,
        // which is the editor.
        QTest::keyClick(grade, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Gives the commit and the write it starts a few passes of the event loop before the
        // checks.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Counts the rows of the given table for this order's id. The table name is pasted into the
    // statement.
    int linhas(const QString& tabela) const {
        return banco.valor(u"SELECT count(*) FROM "_s + tabela + u" WHERE ID_Prevenda = ?"_s, {id})
            .toInt();
    }
    bool avisouSemConexao() const { return mensagens.textos().join(u' ').contains(kSemConexao); }
};

} // namespace

class TesteFalhasServidor : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and skips it unless the tests run against a server.
    void init() {
        if (!BancoTeste::noServidor())
            QSKIP("faults of a database server");
    }

    // The server restarted while the order screen is open: the edit is refused in Portuguese,
    // the screen keeps the order, and the same edit works once the server is back.
    void servidorReiniciadoComATelaAberta() {
        PedidoNoServidor p;
        QVERIFY(Servidor::para());
        p.editaQuantidade(u"5"_s);
        // The server is started again before the checks, so that the repeated edit below can work.
        QVERIFY(Servidor::inicia());
        QVERIFY2(p.avisouSemConexao(), qPrintable(p.mensagens.textos().join(u" | "_s)));
        QCOMPARE(p.identificacao()->text(), u"MARIA DA SILVA"_s);
        // The failed edit left the quantity at 2.
        QCOMPARE(p.doItem(u"Qd"_s, p.itemA).toDouble(), 2.0);
        p.mensagens.limpa();

        p.editaQuantidade(u"5"_s);
        QCOMPARE(p.mensagens.textos(), QStringList{});
        QCOMPARE(p.doItem(u"Qd"_s, p.itemA).toDouble(), 5.0);
        // 100 less the new quantity 5.
        QCOMPARE(p.estoque(kProduto), 95.0);
    }

    // Connections ended on the server's side: the next command reports it, the one after works.
    void conexaoEncerradaPeloServidor() {
        PedidoNoServidor p;
        QVERIFY(Servidor::encerraConexoes());
        // Queued before each save click, since a queued close is used up once it runs.
        fechaImpressaoAoAbrir();
        QTest::mouseClick(p.botao("Cmd_Finalizar"), Qt::LeftButton);
        QVERIFY2(p.avisouSemConexao(), qPrintable(p.mensagens.textos().join(u" | "_s)));
        p.mensagens.limpa();
        fechaImpressaoAoAbrir();
        QTest::mouseClick(p.botao("Cmd_Finalizar"), Qt::LeftButton);
        QCOMPARE(p.mensagens.textos(), QStringList{u"Dados gravados com sucesso!"_s});
    }

    // The connection dropped in the middle of a write: nothing of it stays, and the same
    // command works once the connection is back.
    void quedaNoMeioNadaFicaPelaMetade_data() {
        QTest::addColumn<QString>("operacao");
        QTest::newRow("quantidade com estoque") << u"quantidade"_s;
        QTest::newRow("gravação do pedido") << u"gravacao"_s;
        QTest::newRow("exclusão do pedido") << u"exclusao"_s;
        QTest::newRow("gravação das parcelas") << u"parcelas"_s;
    }
    void quedaNoMeioNadaFicaPelaMetade() {
        QFETCH(QString, operacao);
        // Setup: the order is saved on BOLETO with one installment, the baseline that each failed
        // command must leave unchanged.
        PedidoNoServidor p;
        // The order saved on BOLETO with its one installment.
        p.c<CaixaLista>("Cmb_Pagamento")->defineTexto(u"BOLETO"_s);
        {
            // Kept in a block so the installments form is destroyed before Finalizar.
            Frm_Faturas faturas(p.tela->pedidoEmEdicao(), p.tela.get());
            QVERIFY(faturas.Calcula() && faturas.Grava_Duplicatas());
        }
        fechaImpressaoAoAbrir();
        QTest::mouseClick(p.botao("Cmd_Finalizar"), Qt::LeftButton);
        QCOMPARE(p.mensagens.textos(), QStringList{u"Dados gravados com sucesso!"_s});
        p.mensagens.limpa();
        // The print type screen closed: the window manager gives the activation back.
        QApplication::setActiveWindow(p.tela.get());
        QCoreApplication::processEvents();
        QCOMPARE(p.linhas(u"Tb_Duplicatas_NFe"_s), 1);
        // Header kept to show that the failed command did not change the payment form.
        const QSqlRecord cabecalho = p.cabecalho();
        // Run twice: once with the connection cut, then again after the trigger is dropped.
        const auto executa = [&] {
            if (operacao == u"quantidade") {
                p.editaQuantidade(u"7"_s);
            } else if (operacao == u"gravacao") {
                p.c<CaixaLista>("Cmb_Pagamento")->defineTexto(u"BOLETO"_s);
                fechaImpressaoAoAbrir();
                QTest::mouseClick(p.botao("Cmd_Finalizar"), Qt::LeftButton);
            } else if (operacao == u"exclusao") {
                // Yes is queued for the confirmation that the deletion asks.
                p.mensagens.responde(QMessageBox::Yes);
                QTest::mouseClick(p.botao("Cmd_Excluir"), Qt::LeftButton);
            } else {
                // The split is stored by the save that follows "Salvar" on the installments.
                p.c<CaixaLista>("Cmb_Pagamento")->defineTexto(u"BOLETO"_s);
                // Three installments, so a write that got through would raise the count from 1 to
                // 3.
                p.c<CaixaLista>("Cmb_Parcelas")->defineTexto(u"03"_s);
                {
                    Frm_Faturas faturas(p.tela->pedidoEmEdicao(), p.tela.get());
                    QVERIFY(faturas.Calcula() && faturas.Grava_Duplicatas());
                }
                fechaImpressaoAoAbrir();
                QTest::mouseClick(p.botao("Cmd_Finalizar"), Qt::LeftButton);
            }
        };
        // Where each command has its connection cut: the stock update for a quantity, the header
        // update for a save, the header delete for an exclusion, and the installment insert.
        const QHash<QString, std::pair<QString, QString>> cortes{
            {u"quantidade"_s, {u"Tb_Estoque"_s, u"UPDATE"_s}},
            {u"gravacao"_s, {u"Tb_PreVenda"_s, u"UPDATE"_s}},
            {u"exclusao"_s, {u"Tb_PreVenda"_s, u"DELETE"_s}},
            {u"parcelas"_s, {u"Tb_Duplicatas_NFe"_s, u"INSERT"_s}}};
        const auto [tabela, comando] = cortes.value(operacao);
        cortaConexaoEm(p.banco, tabela, comando);

        executa();

        // After the cut: the warning shown, and stock 98, quantity 2, stock taken 2, the header
        // present, one installment and the same payment form.
        QVERIFY2(p.avisouSemConexao(), qPrintable(p.mensagens.textos().join(u" | "_s)));
        QCOMPARE(p.estoque(kProduto), 98.0);
        QCOMPARE(p.doItem(u"Qd"_s, p.itemA).toDouble(), 2.0);
        QCOMPARE(p.doItem(u"Estoque_baixado"_s, p.itemA).toDouble(), 2.0);
        QCOMPARE(p.linhas(u"Tb_PreVenda"_s), 1);
        QCOMPARE(p.linhas(u"Tb_Duplicatas_NFe"_s), 1);
        QCOMPARE(p.cabecalho().value(u"Forma_Pgto"_s), cabecalho.value(u"Forma_Pgto"_s));

        religa(p.banco, tabela);
        p.mensagens.limpa();
        executa();
        // The second run must end without the warning.
        QVERIFY2(!p.avisouSemConexao(), qPrintable(p.mensagens.textos().join(u" | "_s)));
    }

private:
    // The print dialog opens only after a save that worked.
    static void fechaImpressaoAoAbrir() {
        // A zero timeout runs on the next pass of the event loop, which happens inside the print
        // dialog's exec when that dialog opens. It rejects whatever modal dialog is active then.
        QTimer::singleShot(0, [] {
            if (auto* tela = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                tela->reject();
        });
    }
};

ZENTARA_REGISTRA_TESTE(TesteFalhasServidor)
#include "tst_FalhasServidor.moc"
