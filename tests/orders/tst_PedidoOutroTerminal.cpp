#include "FixturePedido.h"
#include "support/Registro.h"

#include "data/BaseDados.h"
#include "data/Transacao.h"
#include "orders/Frm_Faturas.h"
#include "orders/MovimentoEstoque.h"
#include "products/Frm_Pedido_Produto.h"
#include "products/PedidoAberto.h"

#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixturePedido;

namespace {

// Another counter of the shop: its own connection to the same database.
class OutroTerminal {
public:
    OutroTerminal() : db_(AbreConexao(sConexao, kNome, nullptr)) {}
    ~OutroTerminal() {
        db_ = QSqlDatabase();
        FechaConexao(kNome);
    }
    OutroTerminal(const OutroTerminal&) = delete;
    OutroTerminal& operator=(const OutroTerminal&) = delete;

    bool executa(const QString& sql, const QVariantList& valores = {}) const {
        return Executa(db_, sql, valores);
    }
    // An item as its item entry stores it, holding no stock yet.
    bool incluiItem(qint64 pedido, qint64 codigo, double qd, double unitario) const {
        return executa(
            u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, "
            "Valor_Unitario, Valor_Total, Total_Item, Desconto_Item, bEstoque, "
            "Estoque_baixado, Data) VALUES (?, ?, 'DO OUTRO', ?, ?, ?, ?, 0, 0, 0, ?)"_s,
            {pedido, codigo, qd, unitario, qd * unitario, qd * unitario, QDate::currentDate()});
    }
    // What its order delete leaves: the stock its items held given back, items and header gone.
    bool excluiPedido(qint64 pedido) const {
        return executa(u"UPDATE Tb_Estoque SET QD = QD + (SELECT COALESCE(SUM(i.Estoque_baixado), "
                       "0) FROM Tb_PrevendaXItem i WHERE i.Codigo = Tb_Estoque.Codigo AND "
                       "i.ID_Prevenda = ?)"_s,
                       {pedido}) &&
               executa(u"DELETE FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s, {pedido}) &&
               executa(u"DELETE FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s, {pedido});
    }

private:
    static inline const QString kNome = u"outro terminal"_s;
    QSqlDatabase db_;
};

void fechaImpressaoAoAbrir() {
    AoAbrirTelaModal([](QDialog* tela) { tela->reject(); });
}

// The item entry over the order screen, as the user confirms a product and its quantity.
void incluiItem(Frm_Pedido* tela, qint64 codigo, const QString& quantidade) {
    Frm_Pedido_Produto entrada(tela);
    Controle<QLineEdit>(&entrada, "Txt_Codigo")->setText(QString::number(codigo));
    entrada.Cmd_Confirma_Prod_Click();
    Controle<QLineEdit>(&entrada, "Txt_Qd")->setText(quantidade);
    entrada.Cmd_Confirma_Venda_Click();
}

QString emReais(double valor) {
    return FormataNumero(valor, 2);
}

// The stock of the product and what the stored items hold of it: no movement of any counter
// changes their sum.
double estoqueMaisBaixado(const BancoTeste& banco, qint64 codigo) {
    return banco
        .valor(
            u"SELECT e.QD + (SELECT COALESCE(SUM(i.Estoque_baixado), 0) FROM Tb_PrevendaXItem i "
            "WHERE i.Codigo = e.Codigo AND i.bEstoque <> 0) FROM Tb_Estoque e WHERE e.Codigo = ?"_s,
            {codigo})
        .toDouble();
}

int semPedido(const BancoTeste& banco, const QString& tabela) {
    return banco
        .valor(u"SELECT count(*) FROM "_s + tabela +
               u" x WHERE NOT EXISTS (SELECT 1 FROM Tb_PreVenda p "
               "WHERE p.ID_PreVenda = x.ID_PreVenda)"_s)
        .toInt();
}

// One counter's stock movement alone: its own connection, its own sources on one order.
struct Movimento {
    RecordSource itens;
    RecordSource estoque;
    MovimentoEstoque movimento{itens, estoque};

    Movimento(const QString& conexao, qint64 pedido)
        : itens(u"itens"_s, nullptr, conexao), estoque(u"estoque"_s, nullptr, conexao) {
        itens.setConnectionString(sConexao);
        estoque.setConnectionString(sConexao);
        itens.setRecordSource(u"SELECT * FROM Tb_PrevendaXItem WHERE ID_PreVenda = "_s +
                              QString::number(pedido));
    }
};

} // namespace

// Several counters work on the same order: what one stores never rests on what another changed
// since it was read.
class TestePedidoOutroTerminal : public QObject {
    Q_OBJECT
private slots:
    // Another counter added an item to the order open here; whatever this screen then does, the
    // stored totals and the labels count that item too.
    void totaisContamItensDeOutroTerminal_data() {
        QTest::addColumn<QString>("acao");
        QTest::newRow("inclusão") << u"inclusão"_s;
        QTest::newRow("edição na grade") << u"edição"_s;
        QTest::newRow("exclusão de item") << u"exclusão"_s;
        QTest::newRow("gravação") << u"gravação"_s;
    }
    void totaisContamItensDeOutroTerminal() {
        QFETCH(QString, acao);
        Pedido p;
        p.abre();
        p.mostra();
        p.valida();
        const auto pedido = static_cast<qint64>(dIdPreVenda);
        p.item(kProduto, 2, 10);
        p.item(kProduto, 1, 4);
        QVERIFY(p.tela->Totaliza_Pedido());
        OutroTerminal outro;
        QVERIFY(outro.incluiItem(pedido, kOutroProduto, 3, 5));

        if (acao == u"inclusão"_s) {
            incluiItem(p.tela.get(), kProduto, u"1,000"_s);
        } else if (acao == u"edição"_s) {
            QVERIFY(p.edita(0, Frm_Pedido::ColQD, u"3,000"_s));
        } else if (acao == u"exclusão"_s) {
            p.mensagens.responde(QMessageBox::Yes);
            Ado().Ado_Pedido_Item.recordset()->move(0);
            p.tela->Cmd_excluir_item_Click();
        } else {
            p.botao("Cmd_Finalizar")->setEnabled(true);
            fechaImpressaoAoAbrir();
            QTest::mouseClick(p.botao("Cmd_Finalizar"), Qt::LeftButton);
        }

        for (const Mensagem& m : p.mensagens.mensagens())
            QVERIFY2(m.icone != QMessageBox::Critical, qPrintable(m.texto));
        const auto soma = [&](const char* coluna) {
            return p.banco
                .valor(u"SELECT SUM("_s + QString::fromLatin1(coluna) +
                           u") FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s,
                       {pedido})
                .toDouble();
        };
        QVERIFY(p.banco
                    .valor(u"SELECT count(*) FROM Tb_PrevendaXItem WHERE Codigo = ? AND "
                           "ID_Prevenda = ?"_s,
                           {kOutroProduto, pedido})
                    .toInt() == 1);
        const QSqlRecord cabecalho = p.cabecalho();
        QCOMPARE(emReais(cabecalho.value(u"Total_Produtos"_s).toDouble()),
                 emReais(soma("Valor_Total")));
        QCOMPARE(emReais(cabecalho.value(u"Total_NF"_s).toDouble()), emReais(soma("Total_Item")));
        QCOMPARE(emReais(cabecalho.value(u"Total_Venda"_s).toDouble()),
                 emReais(soma("Total_Item")));
        QCOMPARE(p.texto("Label2"), emReais(soma("Total_Item")));
        QCOMPARE(p.texto("Label5"), emReais(soma("Valor_Total")));
    }

    // Two counters change the same order's header: the later save is told what the other
    // stored since it was opened, and writes over it only when the user says so.
    void cabecalhoAlteradoEmOutroTerminal_data() {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("obsGravada");
        QTest::newRow("não grava por cima") << int(QMessageBox::No) << u"DO PRIMEIRO"_s;
        QTest::newRow("grava por cima") << int(QMessageBox::Yes) << u"DO SEGUNDO"_s;
    }
    void cabecalhoAlteradoEmOutroTerminal() {
        QFETCH(int, resposta);
        QFETCH(QString, obsGravada);
        Pedido p;
        p.abre();
        p.mostra();
        p.valida();
        p.item(kProduto, 1, 10);
        QVERIFY(p.tela->Totaliza_Pedido());
        p.botao("Cmd_Finalizar")->setEnabled(true);
        OutroTerminal outro;
        QVERIFY(outro.executa(u"UPDATE Tb_PreVenda SET Obs = 'DO PRIMEIRO' WHERE ID_PreVenda = ?"_s,
                              {static_cast<qint64>(dIdPreVenda)}));
        p.c<QPlainTextEdit>("Txt_Obs")->setPlainText(u"DO SEGUNDO"_s);
        p.mensagens.responde(QMessageBox::StandardButton(resposta));

        p.finaliza();

        QVERIFY2(p.mensagens.textos().value(0).startsWith(
                     u"O pedido foi alterado em outro terminal depois que foi aberto aqui:\r\n"
                     u"Obs: DO PRIMEIRO\r\n"_s),
                 qPrintable(p.mensagens.textos().join(u" | "_s)));
        QCOMPARE(p.mensagens.mensagens().first().padrao, QMessageBox::No);
        QCOMPARE(p.cabecalho().value(u"Obs"_s).toString(), obsGravada);
        QCOMPARE(p.mensagens.textos().contains(kGravado), resposta == QMessageBox::Yes);
    }

    // The item, the stock it gives back and the order's totals go together: a header that cannot
    // be written leaves the item and the stock as they were.
    void exclusaoDeItemSemTotaisNaoExcluiNada() {
        Pedido p;
        p.abre();
        p.valida();
        const qint64 item = p.item(kProduto, 2, 10, 1, 2);
        p.defineEstoque(kProduto, 48);
        p.banco.injetaFalha(u"Tb_PreVenda"_s, u"UPDATE"_s);

        p.mensagens.responde(QMessageBox::Yes);

        Ado().Ado_Pedido_Item.recordset()->move(0);
        p.tela->Cmd_excluir_item_Click();

        p.banco.retiraFalha(u"Tb_PreVenda"_s);
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Critical);
        QCOMPARE(p.doItem(u"Estoque_baixado"_s, item).toDouble(), 2.0);
        QCOMPARE(p.estoque(kProduto), 48.0);
    }

    // Another counter deleted the order open here: what this screen then stores is refused, and
    // leaves neither rows without their order nor stock taken by them.
    void pedidoExcluidoEmOutroTerminal_data() {
        QTest::addColumn<QString>("acao");
        QTest::newRow("inclusão de item") << u"inclusão"_s;
        QTest::newRow("parcelas") << u"parcelas"_s;
    }
    void pedidoExcluidoEmOutroTerminal() {
        QFETCH(QString, acao);
        Pedido p;
        p.abre();
        p.valida();
        p.item(kProduto, 2, 10, 1, 2);
        p.defineEstoque(kProduto, 48);
        const double outroAntes = estoqueMaisBaixado(p.banco, kOutroProduto);
        if (acao == u"parcelas"_s) {
            p.c<CaixaLista>("Cmb_Pagamento")->defineTexto(u"BOLETO"_s);
            p.c<CaixaLista>("Cmb_Parcelas")->defineTexto(u"02"_s);
            QVERIFY(p.tela->Totaliza_Pedido());
            Frm_Faturas faturas(p.tela->pedidoEmEdicao(), p.tela.get());
            QVERIFY(faturas.Calcula() && faturas.Grava_Duplicatas());
        }
        OutroTerminal outro;
        QVERIFY(outro.excluiPedido(static_cast<qint64>(dIdPreVenda)));

        if (acao == u"inclusão"_s) {
            incluiItem(p.tela.get(), kOutroProduto, u"1,000"_s);
        } else {
            p.botao("Cmd_Finalizar")->setEnabled(true);
            QTest::mouseClick(p.botao("Cmd_Finalizar"), Qt::LeftButton);
        }

        QVERIFY(!p.mensagens.mensagens().isEmpty());
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Critical);
        QCOMPARE(semPedido(p.banco, u"Tb_PrevendaXItem"_s), 0);
        QCOMPARE(semPedido(p.banco, u"Tb_Duplicatas_NFe"_s), 0);
        QCOMPARE(estoqueMaisBaixado(p.banco, kProduto), 50.0);
        QCOMPARE(estoqueMaisBaixado(p.banco, kOutroProduto), outroAntes);
    }

    // Another counter changed an item after this grid read it: the delete must not drop stock
    // the item took meanwhile, and a quantity edit must not be stored against a price the grid
    // never showed.
    void itemAlteradoEmOutroTerminal_data() {
        QTest::addColumn<QString>("acao");
        QTest::newRow("exclusão de item que passou a guardar estoque") << u"exclusão"_s;
        QTest::newRow("quantidade sobre preço mudado") << u"edição"_s;
    }
    void itemAlteradoEmOutroTerminal() {
        QFETCH(QString, acao);
        Pedido p;
        p.abre();
        p.valida();
        const qint64 item = p.item(kProduto, 2, 10);
        p.defineEstoque(kProduto, 50);
        OutroTerminal outro;
        QVERIFY(outro.executa(u"UPDATE Tb_Estoque SET QD = QD - 2 WHERE Codigo = ?"_s, {kProduto}));
        QVERIFY(outro.executa(u"UPDATE Tb_PrevendaXItem SET bEstoque = 1, Estoque_baixado = 2, "
                              "Valor_Unitario = 7, Valor_Total = 14, Total_Item = 14 "
                              "WHERE ID_Item = ?"_s,
                              {item}));

        if (acao == u"exclusão"_s) {
            p.mensagens.responde(QMessageBox::Yes);
            Ado().Ado_Pedido_Item.recordset()->move(0);
            p.tela->Cmd_excluir_item_Click();
        } else {
            p.edita(0, Frm_Pedido::ColQD, u"3,000"_s);
        }

        QCOMPARE(estoqueMaisBaixado(p.banco, kProduto), 50.0);
        const QVariant qd = p.doItem(u"QD"_s, item);
        if (qd.isValid())
            QCOMPARE(emReais(p.doItem(u"Valor_Total"_s, item).toDouble()),
                     emReais(qd.toDouble() * p.doItem(u"Valor_Unitario"_s, item).toDouble()));
    }

    // A write that reads before it writes (the totals, the stock) while another counter writes:
    // it waits for its turn instead of being refused because the other one wrote meanwhile.
    void gravacaoEsperaAVezDeOutroTerminal() {
        BancoTeste banco;
        if (BancoTeste::noServidor())
            QSKIP("the server locks rows, not the whole database");
        banco.executa(u"UPDATE Tb_Estoque SET QD = 50 WHERE Codigo = ?"_s, {kProduto});
        const QString soma = u"UPDATE Tb_Estoque SET QD = QD + 1 WHERE Codigo = ?"_s;
        QSqlDatabase db = banco.db();
        bool gravou = false;
        std::atomic<bool> outroGravou = false;
        {
            Transacao transacao(db);
            QVERIFY(transacao.ativa());
            QVERIFY(
                banco.valor(u"SELECT QD FROM Tb_Estoque WHERE Codigo = ?"_s, {kProduto}).isValid());
            QSemaphore tentando;
            QThread* outro = QThread::create([&] {
                const QString nome = u"terminal ao mesmo tempo"_s;
                {
                    QSqlDatabase dbOutro = AbreConexao(sConexao, nome, nullptr);
                    tentando.release();
                    outroGravou = Executa(dbOutro, soma, {kProduto});
                }
                FechaConexao(nome);
            });
            outro->start();
            tentando.acquire();
            QThread::msleep(300);
            gravou = Executa(db, soma, {kProduto}) && transacao.confirma();
            outro->wait();
            delete outro;
        }
        QVERIFY(gravou);
        QVERIFY(outroGravou);
        QCOMPARE(
            banco.valor(u"SELECT QD FROM Tb_Estoque WHERE Codigo = ?"_s, {kProduto}).toDouble(),
            52.0);
    }

    // Two counters give stock back in opposite orders (an order's delete here, another
    // counter's movement there): the server ends the deadlock by undoing one of them, here the
    // delete, which goes through when run once more; the user hears of nothing.
    void exclusaoVitimaDeImpasseRepeteUmaVez() {
        PedidoComUmItem p;
        if (!BancoTeste::noServidor())
            QSKIP("the embedded database lets one writer in at a time: no deadlock");
        p.defineEstoque(kOutroProduto, 50);
        p.item(kOutroProduto, 5, 3, 1, 5);
        const QString soma = u"UPDATE Tb_Estoque SET QD = QD + 1 WHERE Codigo = ?"_s;
        QSemaphore segurando;
        std::atomic<bool> outroGravou = false;
        QThread* outro = QThread::create([&] {
            const QString nome = u"terminal em ordem inversa"_s;
            {
                QSqlDatabase db = AbreConexao(sConexao, nome, nullptr);
                Executa(db, u"BEGIN"_s);
                Executa(db, soma, {kOutroProduto});
                segurando.release();
                // The delete meanwhile holds the first product and waits for this one.
                QThread::msleep(400);
                outroGravou = Executa(db, soma, {kProduto}) && Executa(db, u"COMMIT"_s);
            }
            FechaConexao(nome);
        });
        outro->start();
        segurando.acquire();
        p.mensagens.responde(QMessageBox::Yes);
        QTest::mouseClick(p.botao("Cmd_Excluir"), Qt::LeftButton);
        outro->wait();
        delete outro;

        QVERIFY(outroGravou);
        QCOMPARE(p.mensagens.textos().size(), 1); // the question, no failure
        QCOMPARE(p.banco.valor(u"SELECT count(*) FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s, {p.id})
                     .toInt(),
                 0);
        QCOMPARE(p.estoque(kProduto), 98.0 + 2 + 1);
        QCOMPARE(p.estoque(kOutroProduto), 50.0 + 5 + 1);
    }

    // A counter that takes an order another counter holds is told it is locked within the
    // lock time-out, never kept waiting with no end; the order's header is not written.
    void pedidoTravadoEmOutroTerminal() {
        BancoTeste banco;
        if (!BancoTeste::noServidor())
            QSKIP("the embedded database waits at the transaction's start, for the whole file");
        banco.executa(u"INSERT INTO Tb_PreVenda (ID_PreVenda, Vendedor, Status) VALUES (900, "
                      u"'ANA', 0)"_s);
        QSqlDatabase db = banco.db();
        QSqlError erro;
        {
            OutroTerminal outro;
            QVERIFY(outro.executa(u"BEGIN"_s));
            QVERIFY(outro.executa(u"SELECT ID_PreVenda FROM Tb_PreVenda WHERE ID_PreVenda = 900 "
                                  u"FOR UPDATE"_s));
            Transacao transacao(db);
            QVERIFY(transacao.ativa());
            QVERIFY(!TravaPedido(db, 900, &erro));
            transacao.desfaz();
            outro.executa(u"ROLLBACK"_s);
        }
        QCOMPARE(int(ClassificaErro(erro)), int(TipoErro::Bloqueado));
        Transacao transacao(db);
        QVERIFY(TravaPedido(db, 900, &erro));
        QVERIFY(!TravaPedido(db, 901, &erro));
        QCOMPARE(int(ClassificaErro(erro)), int(TipoErro::RegistroExcluido));
    }

    // Two counters synchronise the stock of the same item at the same moment (one while the
    // other has read the item): the quantity comes out of the stock once.
    void mesmoItemSincronizadoEmDoisTerminais() {
        BancoTeste banco;
        banco.executa(u"INSERT INTO Tb_PreVenda (Identificacao, Data, Status) VALUES ('T', ?, 0)"_s,
                      {QDate::currentDate()});
        const qint64 pedido =
            banco.valor(u"SELECT max(ID_PreVenda) FROM Tb_PreVenda"_s).toLongLong();
        banco.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, "
                      "Estoque_baixado, bEstoque) VALUES (?, ?, 'ITEM', 2, 0, 0)"_s,
                      {pedido, kProduto});
        banco.executa(u"UPDATE Tb_Estoque SET QD = 50 WHERE Codigo = ?"_s, {kProduto});
        const QString conexao2 = u"segundo terminal"_s;
        QSqlError erro;
        AbreConexao(sConexao, conexao2, &erro);
        QVERIFY2(!erro.isValid(), qPrintable(erro.text()));
        {
            Movimento a(kConexaoPadrao, pedido);
            Movimento b(conexao2, pedido);
            // The second counter moves right after the first read the item and the stock row.
            std::function<void()> pendente = [&b] { b.movimento.movimentaEstoque(); };
            RecordSet* rs = a.estoque.recordset();
            connect(rs, &RecordSet::linhasTrocadas, this, [rs, &pendente] {
                if (rs->aberto() && pendente)
                    std::exchange(pendente, {})();
            });
            a.movimento.movimentaEstoque();
            QVERIFY2(!pendente, "the second counter did not move in between");
        }
        FechaConexao(conexao2);
        QCOMPARE(
            banco.valor(u"SELECT QD FROM Tb_Estoque WHERE Codigo = ?"_s, {kProduto}).toDouble(),
            48.0);
        QCOMPARE(banco
                     .valor(u"SELECT Estoque_baixado FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s,
                            {pedido})
                     .toDouble(),
                 2.0);
    }
};

ZENTARA_REGISTRA_TESTE(TestePedidoOutroTerminal)
#include "tst_PedidoOutroTerminal.moc"
