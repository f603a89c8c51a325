// Synchronising the stock of an order whose 1,000 items are already in line: what the order
// screen pays after every quantity edit and on every save, so it must stay under 100 ms.

#include "suporte/LojaGerada.h"
#include "suporte/Medicao.h"

#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "orders/MovimentoEstoque.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kItens = 1000;

// An order whose items already hold exactly their quantity, so the synchronisation only reads.
bool criaPedido(qint64* idPedido) {
    QSqlDatabase db = AbreConexao(Variaveis_Globais::sConexao, kConexaoPadrao, nullptr);
    // Any failure in the steps below is reported through NaoMediu, whose result is what this
    // function returns, so the caller simply skips the measurement.
    QSqlError erro;
    if (!Executa(db,
                 u"INSERT INTO Tb_PreVenda (Identificacao, Data, Status) VALUES ('BENCH', ?, 0)"_s,
                 {QDate::currentDate()}, &erro))
        return NaoMediu(u"creating the order"_s, erro.text());
    QSqlQuery consulta(db);
    // The new order's number is taken as the largest ID_PreVenda right after the insert above.
    if (!consulta.exec(u"SELECT max(ID_PreVenda) FROM Tb_PreVenda"_s) || !consulta.next())
        return NaoMediu(u"reading the order number"_s, consulta.lastError().text());
    *idPedido = consulta.value(0).toLongLong();
    consulta.finish();

    std::vector<qint64> produtos;
    // Every product code is read so the items can cycle through them; with fewer than 1,000
    // products the codes repeat within the order.
    if (!consulta.exec(u"SELECT Codigo FROM Tb_Estoque"_s))
        return NaoMediu(u"reading the products"_s, consulta.lastError().text());
    while (consulta.next())
        produtos.push_back(consulta.value(0).toLongLong());
    consulta.finish();
    if (produtos.empty())
        return NaoMediu(u"reading the products"_s, u"no stock rows"_s);

    // All the item inserts run in one transaction; if an insert fails it is rolled back, so no
    // partial order is left behind.
    db.transaction();
    QSqlQuery insere(db);
    insere.prepare(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, "
                   "Valor_Unitario, Valor_Total, Estoque_baixado, bEstoque) "
                   "VALUES (?, ?, 'ITEM', ?, 1, ?, ?, 1)"_s);
    for (int i = 0; i < kItens; ++i) {
        // The quantity cycles through seven values, 1 to 2.5 in steps of 0.25; for example i = 9
        // gives 9 % 7 = 2, so 1.5. It is bound three times, as Qd, Valor_Total (the unit price is
        // 1) and Estoque_baixado, so the stock already moved equals the quantity.
        const double qd = 1 + (i % 7) * 0.25;
        insere.addBindValue(*idPedido);
        insere.addBindValue(produtos[static_cast<size_t>(i) % produtos.size()]);
        insere.addBindValue(qd);
        insere.addBindValue(qd);
        insere.addBindValue(qd);
        if (!insere.exec()) {
            db.rollback();
            return NaoMediu(u"adding the items"_s, insere.lastError().text());
        }
    }
    return db.commit() || NaoMediu(u"adding the items"_s, db.lastError().text());
}

void mede(qint64 idPedido) {
    RecordSource& itens = Ado().Ado_Pedido_Item;
    // The shared item source is pointed at this order's rows only, and MovimentoEstoque works on
    // it with a second shared source.
    itens.setRecordSource(u"SELECT * FROM Tb_PrevendaXItem WHERE ID_PreVenda = "_s +
                          QString::number(idPedido));
    MovimentoEstoque movimento(itens, Ado().Ado_Geral1);
    // The synchronisation is timed over 15 runs against the 100 ms target.
    MedeMediana(u"movimentaEstoque, %1 items in line"_s.arg(kItens), 15, 100, [&] {
        if (!movimento.movimentaEstoque())
            return NaoMediu(u"movimentaEstoque"_s, movimento.lastError().text());
        // A run counts only if all 1,000 items of the order were read into the recordset.
        return itens.recordset()->recordCount() == kItens ||
               NaoMediu(u"movimentaEstoque"_s, u"the order's items were not all read"_s);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const LojaExemplo loja;
    qint64 idPedido = 0;
    if (!loja.ok())
        NaoMediu(u"the sample database"_s, loja.motivo());
    else if (criaPedido(&idPedido))
        mede(idPedido);
    return ResultadoBench();
}
