/*
 * Tests how order items move stock. Each case builds an order with items in Tb_PrevendaXItem and
 * presets the product's row in Tb_Estoque. It then runs MovimentoEstoque's synchronisation or one
 * of its reversals, and reads back with SQL the stock quantity, Dt_Venda, and the item's
 * Estoque_baixado and bEstoque. MovimentoEstoque is given the items source, which must already
 * point at the order (Pedido does this in its constructor), and a second source it reads stock
 * through. One test runs two terminals on separate connections and makes one move in the middle of
 * the other's synchronisation, to check that no movement is lost. Another makes a write or the
 * commit fail, and checks that neither row changes and a retry still works.
 */
#include "support/BancoTeste.h"
#include "support/Registro.h"

#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "orders/MovimentoEstoque.h"

#include <QDate>
#include <QSqlDatabase>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

// Steps a movimentoDoItem row runs in order: synchronise the order, reverse the current item,
// reverse the whole order, or insert the missing stock row between synchronisations.
enum class Passo { Sincroniza, EstornaItem, EstornaPedido, CriaEstoque };
// Needed so a list of steps can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(QList<Passo>)

namespace {

const qint64 kProduto = 7898345100010;
const qint64 kOutroProduto = 7898345100027;
// The tests treat this product as having no Tb_Estoque row, so a missing stock row reads as an
// invalid QVariant.
const qint64 kSemEstoque = 7898345100157;
// Each stock preset writes this sale date, so a test can tell whether a movement stamped today's
// date over it.
const QString kDataAntiga = u"2024-01-01"_s;

// Today as yyyy-MM-dd, the form both stored in the header's Data and expected back in Dt_Venda.
QString hoje() {
    return QDate::currentDate().toString(Qt::ISODate);
}

// An order header with its items, stored as the item entry leaves them, and the record source
// of the order screen pointed at them.
class Pedido {
public:
    // Inserts an open header (Status 0) and takes its id as the largest ID_PreVenda, so nothing
    // else may insert in between. It then limits the items source to this order, so the source
    // sees exactly the items added through item().
    Pedido(const BancoTeste& banco, RecordSource& itens) : banco_(banco) {
        banco.executa(u"INSERT INTO Tb_PreVenda (Identificacao, Data, Status) VALUES (?, ?, 0)"_s,
                      {u"TESTE"_s, hoje()});
        id_ = banco.valor(u"SELECT max(ID_PreVenda) FROM Tb_PreVenda"_s).toLongLong();
        itens.setConnectionString(Variaveis_Globais::sConexao);
        itens.setRecordSource(u"SELECT * FROM Tb_PrevendaXItem WHERE ID_PreVenda = "_s +
                              QString::number(id_));
    }

    // baixado and marca preset Estoque_baixado and bEstoque, to model an item already taken out of
    // stock. Returns the new ID_Item, again taken as the largest one.
    qint64 item(qint64 codigo, double qd, double baixado = 0, int marca = 0) const {
        banco_.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, "
                       "Estoque_baixado, bEstoque) VALUES (?, ?, 'ITEM', ?, ?, ?)"_s,
                       {id_, codigo, qd, baixado, marca});
        return banco_.valor(u"SELECT max(ID_Item) FROM Tb_PrevendaXItem"_s).toLongLong();
    }

private:
    // Held by reference: the database must outlive this object, which the tests keep as a
    // temporary or a local in the same scope.
    const BancoTeste& banco_;
    qint64 id_ = 0;
};

// Also resets Dt_Venda to the old date. If the product has no stock row, the UPDATE changes
// nothing.
void defineEstoque(const BancoTeste& banco, qint64 codigo, double qd) {
    banco.executa(u"UPDATE Tb_Estoque SET QD = ?, Dt_Venda = ? WHERE Codigo = ?"_s,
                  {qd, kDataAntiga, codigo});
}
// Kept as a QVariant so that a missing stock row compares as invalid against the estoqueDepois
// column.
QVariant estoque(const BancoTeste& banco, qint64 codigo) {
    return banco.valor(u"SELECT QD FROM Tb_Estoque WHERE Codigo = ?"_s, {codigo});
}
QString dataVenda(const BancoTeste& banco, qint64 codigo) {
    return banco.valor(u"SELECT Dt_Venda FROM Tb_Estoque WHERE Codigo = ?"_s, {codigo}).toString();
}
double baixado(const BancoTeste& banco, qint64 item) {
    return banco.valor(u"SELECT Estoque_baixado FROM Tb_PrevendaXItem WHERE ID_Item = ?"_s, {item})
        .toDouble();
}
int marca(const BancoTeste& banco, qint64 item) {
    return banco.valor(u"SELECT bEstoque FROM Tb_PrevendaXItem WHERE ID_Item = ?"_s, {item})
        .toInt();
}

// One terminal: its own connection, its own sources and its own order with one item.
struct Terminal {
    RecordSource itens;
    RecordSource fonteEstoque;
    // Declared after both sources, so they are already constructed when it takes them: members
    // initialise in declaration order.
    MovimentoEstoque movimento{itens, fonteEstoque};
    qint64 item = 0;

    // Both sources use the given connection, so each terminal reads and commits on its own. The
    // item starts with quantity 0 and nothing taken out.
    Terminal(const BancoTeste& banco, const QString& conexao)
        : itens(u"itens"_s, nullptr, conexao), fonteEstoque(u"estoque"_s, nullptr, conexao) {
        fonteEstoque.setConnectionString(Variaveis_Globais::sConexao);
        item = Pedido(banco, itens).item(kProduto, 0);
    }

    // The quantity cell edited and stored, then the synchronisation the edit triggers.
    bool muda(double qd) {
        // The && stops at a failed UPDATE, so the synchronisation only runs on a quantity that was
        // stored.
        return Executa(itens.conexao(), u"UPDATE Tb_PrevendaXItem SET Qd = ? WHERE ID_Item = ?"_s,
                       {qd, item}) &&
               movimento.movimentaEstoque();
    }
};

// The destructor also runs when a failed QVERIFY returns early, so the second connection is closed
// on every exit path.
struct FechaConexaoAoSair {
    QString nome;
    ~FechaConexaoAoSair() { FechaConexao(nome); }
};

} // namespace

class TesteEstoque : public QObject {
    Q_OBJECT
private slots:
    void movimentoDoItem_data() {
        QTest::addColumn<QVariant>("estoqueAntes"); // invalid: the product has no stock row
        QTest::addColumn<double>("qd");
        QTest::addColumn<double>("baixadoAntes");
        QTest::addColumn<int>("marcaAntes");
        QTest::addColumn<QList<Passo>>("passos");
        QTest::addColumn<QVariant>("estoqueDepois");
        QTest::addColumn<double>("baixadoDepois");
        QTest::addColumn<int>("marcaDepois");
        QTest::addColumn<bool>("carimbaData");

        const QList<Passo> sincroniza{Passo::Sincroniza};
        const QVariant semLinha;
        // 100 in stock and an item of 2 not yet taken out: 2 leaves stock (98), Estoque_baixado
        // becomes 2, bEstoque 1, and Dt_Venda becomes today.
        QTest::newRow("inclui 2,000") << QVariant(100.0) << 2.0 << 0.0 << 0 << sincroniza
                                      << QVariant(98.0) << 2.0 << 1 << true;
        // The quantity already matches what was taken out, so nothing moves and the old date
        // stays.
        QTest::newRow("sincronizar de novo não move")
            << QVariant(98.0) << 2.0 << 2.0 << 1 << sincroniza << QVariant(98.0) << 2.0 << 1
            << false;
        // A gap of 1e-10 counts as no change: Estoque_baixado stays 2 and stock stays 98.
        QTest::newRow("quase igual não move") << QVariant(98.0) << 2.0000000001 << 2.0 << 1
                                              << sincroniza << QVariant(98.0) << 2.0 << 1 << false;
        // Only the difference moves: 3.5 - 2 = 1.5 leaves, and 98 - 1.5 = 96.5.
        QTest::newRow("aumenta para 3,500") << QVariant(98.0) << 3.5 << 2.0 << 1 << sincroniza
                                            << QVariant(96.5) << 3.5 << 1 << true;
        // A reduction returns the difference: 3.5 - 0.5 = 3 comes back, and 96.5 + 3 = 99.5.
        QTest::newRow("reduz para 0,500") << QVariant(96.5) << 0.5 << 3.5 << 1 << sincroniza
                                          << QVariant(99.5) << 0.5 << 1 << true;
        // Going to zero returns the last 0.5 and also clears bEstoque.
        QTest::newRow("zera: devolve tudo") << QVariant(99.5) << 0.0 << 0.5 << 1 << sincroniza
                                            << QVariant(100.0) << 0.0 << 0 << true;
        // The reversal returns the 2 recorded as taken out, not the 7 now in Qd: 98 + 2 = 100.
        QTest::newRow("exclusão devolve o baixado, não a quantidade")
            << QVariant(98.0) << 7.0 << 2.0 << 1 << QList<Passo>{Passo::EstornaItem}
            << QVariant(100.0) << 0.0 << 0 << true;
        // With no stock row nothing is recorded as taken out and the item stays unmarked, so the
        // date check is skipped.
        QTest::newRow("sem linha de estoque não move")
            << semLinha << 2.0 << 0.0 << 0 << sincroniza << semLinha << 0.0 << 0 << false;
        // The first attempt left Estoque_baixado at 0, so once the row exists with 50, the next
        // synchronisation takes the whole 2: 50 - 2 = 48.
        QTest::newRow("sem linha de estoque: a sincronização seguinte tenta de novo")
            << semLinha << 2.0 << 0.0 << 0
            << QList<Passo>{Passo::Sincroniza, Passo::CriaEstoque, Passo::Sincroniza}
            << QVariant(48.0) << 2.0 << 1 << true;
        // 10.0004 - 1 is expected to be stored as exactly 9, not 9.0004.
        QTest::newRow("10,0004 menos 1 grava 9,000")
            << QVariant(10.0004) << 1.0 << 0.0 << 0 << sincroniza << QVariant(9.0) << 1.0 << 1
            << true;
        // Reversing the order returns the 2 recorded as taken out, not the Qd of 5.
        QTest::newRow("exclusão do pedido devolve tudo")
            << QVariant(98.0) << 5.0 << 2.0 << 1 << QList<Passo>{Passo::EstornaPedido}
            << QVariant(100.0) << 0.0 << 0 << true;
        // Nothing was taken out, yet the stock is expected to go from 10.0004 to 10 and the date
        // to become today.
        QTest::newRow("exclusão do pedido sem baixa carimba a data")
            << QVariant(10.0004) << 3.0 << 0.0 << 0 << QList<Passo>{Passo::EstornaPedido}
            << QVariant(10.0) << 0.0 << 0 << true;
    }
    void movimentoDoItem() {
        QFETCH(QVariant, estoqueAntes);
        QFETCH(double, qd);
        QFETCH(double, baixadoAntes);
        QFETCH(int, marcaAntes);
        QFETCH(QList<Passo>, passos);
        QFETCH(QVariant, estoqueDepois);
        QFETCH(double, baixadoDepois);
        QFETCH(int, marcaDepois);
        QFETCH(bool, carimbaData);

        BancoTeste banco;
        // A row with an invalid estoqueAntes uses the product without a stock row and skips the
        // preset.
        const qint64 codigo = estoqueAntes.isValid() ? kProduto : kSemEstoque;
        if (estoqueAntes.isValid())
            defineEstoque(banco, codigo, estoqueAntes.toDouble());
        // Pedido points Ado_Pedido_Item at this order. MovimentoEstoque then works on those items
        // and reads stock through Ado_Geral1.
        const qint64 item =
            Pedido(banco, Ado().Ado_Pedido_Item).item(codigo, qd, baixadoAntes, marcaAntes);
        MovimentoEstoque movimento(Ado().Ado_Pedido_Item, Ado().Ado_Geral1);

        for (Passo passo : passos) {
            switch (passo) {
            case Passo::Sincroniza:
                QVERIFY(movimento.movimentaEstoque());
                break;
            case Passo::EstornaItem:
                // The item was inserted after the source was pointed at the order, so the source
                // is reloaded and placed on the only item, because the reversal acts on the
                // current row.
                QVERIFY(Ado().Ado_Pedido_Item.refresh());
                Ado().Ado_Pedido_Item.recordset()->moveFirst();
                QVERIFY(movimento.estornaItemAtual());
                break;
            case Passo::EstornaPedido:
                QVERIFY(movimento.estornaEstoquePedido());
                break;
            case Passo::CriaEstoque:
                // Inserted with 50 and the old date, so the expected 48 and today's date can only
                // come from the synchronisation that follows.
                banco.executa(u"INSERT INTO Tb_Estoque (Codigo, QD, Dt_Venda) VALUES (?, 50, ?)"_s,
                              {codigo, kDataAntiga});
                break;
            }
        }

        QCOMPARE(estoque(banco, codigo), estoqueDepois);
        QCOMPARE(baixado(banco, item), baixadoDepois);
        QCOMPARE(marca(banco, item), marcaDepois);
        // Dt_Venda is only checked where a stock row exists.
        if (estoqueDepois.isValid())
            QCOMPARE(dataVenda(banco, codigo), carimbaData ? hoje() : kDataAntiga);
    }

    // A single synchronisation must treat each item on its own. kProduto loses 2 for the new item
    // and gets back 3 from the item reduced from 4 to 1. kOutroProduto loses 1.5 - 0.5 = 1,
    // leaving 37. The item with no stock row stays at 0.
    void sincronizacaoPercorreTodosOsItens() {
        BancoTeste banco;
        defineEstoque(banco, kProduto, 82);
        defineEstoque(banco, kOutroProduto, 38);
        const Pedido pedido(banco, Ado().Ado_Pedido_Item);
        const qint64 semEstoque = pedido.item(kSemEstoque, 1);
        const qint64 novo = pedido.item(kProduto, 2);
        const qint64 aumentado = pedido.item(kOutroProduto, 1.5, 0.5, 1);
        const qint64 reduzido = pedido.item(kProduto, 1, 4, 1);

        MovimentoEstoque movimento(Ado().Ado_Pedido_Item, Ado().Ado_Geral1);
        QVERIFY(movimento.movimentaEstoque());

        QCOMPARE(estoque(banco, kProduto).toDouble(), 82.0 - 2 + 3);
        QCOMPARE(estoque(banco, kOutroProduto).toDouble(), 37.0);
        QCOMPARE(baixado(banco, semEstoque), 0.0);
        QCOMPARE(baixado(banco, novo), 2.0);
        QCOMPARE(baixado(banco, aumentado), 1.5);
        QCOMPARE(baixado(banco, reduzido), 1.0);
    }

    void doisTerminaisNaoPerdemMovimentos() {
        BancoTeste banco;
        const QString conexao2 = u"terminal2"_s;
        const FechaConexaoAoSair fecha{conexao2};
        QSqlError erro;
        // A second connection to the same database, so the two terminals commit independently of
        // each other.
        const QSqlDatabase db2 = AbreConexao(Variaveis_Globais::sConexao, conexao2, &erro);
        QVERIFY2(!erro.isValid(), qPrintable(erro.text()));
        // Hundreds of commits: waiting for the disk on each adds nothing to what is checked.
        if (!BancoTeste::noServidor())
            for (const QSqlDatabase& db : {banco.db(), db2})
                QVERIFY(Executa(db, u"PRAGMA synchronous = OFF"_s));
        // 500 is above anything the two items can take together (2 × 3.375), so stock never goes
        // negative.
        defineEstoque(banco, kProduto, 500);
        Terminal a(banco, kConexaoPadrao);
        Terminal b(banco, conexao2);

        // The other terminal moves right after this one has read the stock row: the moment
        // where a quantity computed on the terminal would overwrite the other's movement.
        std::function<void()> pendente;
        // Each stock record set signals when its rows change. On an open set with a movement
        // pending, that movement runs inside the first terminal's synchronisation. std::exchange
        // empties pendente before the call, so the inner terminal's own signal cannot run it a
        // second time.
        for (Terminal* t : {&a, &b}) {
            RecordSet* rs = t->fonteEstoque.recordset();
            connect(rs, &RecordSet::linhasTrocadas, this, [rs, &pendente] {
                if (rs->aberto() && pendente)
                    std::exchange(pendente, {})();
            });
        }

        // Consecutive quantities always differ, so every round moves both items; 0 comes up too.
        const auto quantidade = [](int i) { return ((i * 7) % 10) * 0.375; };
        const int rodadas = 200;
        double qdA = 0;
        double qdB = 0;
        // Odd rounds start from a and even rounds from b, so each terminal is both the interrupted
        // one and the interrupting one.
        for (int i = 1; i <= rodadas; ++i) {
            Terminal& fora = i % 2 ? a : b;
            Terminal& dentro = i % 2 ? b : a;
            const double qdFora = quantidade(i);
            // The +3 offset makes the two quantities differ within a round: for i = 1, outside
            // gets 7 × 0.375 = 2.625 and inside gets (28 % 10) × 0.375 = 3.0.
            const double qdDentro = quantidade(i + 3);
            bool okDentro = false;
            // Captures by reference: it runs during fora.muda and records whether the inner
            // movement succeeded.
            pendente = [&] { okDentro = dentro.muda(qdDentro); };
            QVERIFY(fora.muda(qdFora));
            // An empty pendente shows that the signal fired, and the inner movement ran, during
            // the outer synchronisation.
            QVERIFY2(!pendente, "the other terminal did not move in between");
            QVERIFY(okDentro);
            (&fora == &a ? qdA : qdB) = qdFora;
            (&dentro == &a ? qdA : qdB) = qdDentro;
            // Every round: lost movements of a periodic sequence may cancel out by the end.
            QCOMPARE(estoque(banco, kProduto).toDouble(), 500 - qdA - qdB);
        }

        // Each item's Estoque_baixado must end equal to the last quantity it was given.
        QCOMPARE(baixado(banco, a.item), qdA);
        QCOMPARE(baixado(banco, b.item), qdB);
    }

    void falhaNaoGravaNemItemNemEstoque_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QStringList>("falha"); // the embedded database only; empty: injetaFalha
        // Rows with an empty command list call injetaFalha on the named table for UPDATE instead
        // of running SQL.
        QTest::newRow("estoque recusa") << u"Tb_Estoque"_s << QStringList{};
        QTest::newRow("item recusa") << u"Tb_PrevendaXItem"_s << QStringList{};
        // A deferred foreign key is only checked at the commit, after both rows were stored.
        QTest::newRow("confirmação recusa")
            << QString()
            << QStringList{u"PRAGMA foreign_keys = ON"_s,
                           u"CREATE TABLE pai (id INTEGER PRIMARY KEY)"_s,
                           u"CREATE TABLE filho (pai INTEGER REFERENCES pai (id) "
                           "DEFERRABLE INITIALLY DEFERRED)"_s,
                           u"CREATE TRIGGER falha AFTER UPDATE ON Tb_Estoque "
                           "BEGIN INSERT INTO filho VALUES (1); END"_s};
    }
    void falhaNaoGravaNemItemNemEstoque() {
        QFETCH(QString, tabela);
        QFETCH(QStringList, falha);
        // These commands are only run against the embedded database, so the row is skipped on a
        // server.
        if (!falha.isEmpty() && BancoTeste::noServidor())
            QSKIP("written for the embedded database");
        BancoTeste banco;
        defineEstoque(banco, kProduto, 50);
        // The item has Qd 3 with 1 already taken out and marked, so a successful run would move 2.
        const qint64 item = Pedido(banco, Ado().Ado_Pedido_Item).item(kProduto, 3, 1, 1);
        for (const QString& comando : falha)
            banco.executa(comando);
        if (falha.isEmpty())
            banco.injetaFalha(tabela, u"UPDATE"_s);
        MovimentoEstoque movimento(Ado().Ado_Pedido_Item, Ado().Ado_Geral1);

        // The call must report failure and keep an error that lastError can return.
        QVERIFY(!movimento.movimentaEstoque());
        QVERIFY(movimento.lastError().isValid());
        QCOMPARE(estoque(banco, kProduto).toDouble(), 50.0);
        QCOMPARE(dataVenda(banco, kProduto), kDataAntiga);
        QCOMPARE(baixado(banco, item), 1.0);
        QCOMPARE(marca(banco, item), 1);
        // The in-memory record must keep the old values too, not just the table.
        const RecordSet* rs = Ado().Ado_Pedido_Item.recordset();
        QCOMPARE(rs->numero(u"Estoque_baixado"_s), 1.0);
        QCOMPARE(rs->value(u"bEstoque"_s).toInt(), 1);

        // Nothing was left half done (nor a transaction left open): the retry moves it once.
        if (falha.isEmpty())
            banco.retiraFalha(tabela);
        else
            banco.executa(u"DROP TRIGGER falha"_s);
        QVERIFY(movimento.movimentaEstoque());
        // 50 - (3 - 1) = 48 shows that the retry moved the difference exactly once.
        QCOMPARE(estoque(banco, kProduto).toDouble(), 48.0);
        QCOMPARE(baixado(banco, item), 3.0);
    }
};

ZENTARA_REGISTRA_TESTE(TesteEstoque)
#include "tst_Estoque.moc"
