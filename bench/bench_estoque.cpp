// Synchronising the stock of an order whose 1,000 items are already in line: what the order
// screen pays after every quantity edit and on every save, so it must stay under 100 ms.

#include "common/PastaAplicacao.h"
#include "common/Variaveis_Globais.h"
#include "data/AtualizacaoBase.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "orders/MovimentoEstoque.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kItens = 1000;
constexpr int kRodadas = 15;
constexpr double kMetaMs = 100.0;

bool falha(const char* etapa, const QSqlError& erro) {
    std::fprintf(stderr, "%s: %s\n", etapa, qPrintable(erro.text()));
    return false;
}

// An order whose items already hold exactly their quantity, so the synchronisation only reads.
bool criaPedido(qint64* idPedido) {
    QSqlDatabase db = AbreConexao(Variaveis_Globais::sConexao, kConexaoPadrao, nullptr);
    QSqlError erro;
    if (!Executa(db,
                 u"INSERT INTO Tb_PreVenda (Identificacao, Data, Status) VALUES ('BENCH', ?, 0)"_s,
                 {QDate::currentDate()}, &erro))
        return falha("order", erro);
    QSqlQuery consulta(db);
    if (!consulta.exec(u"SELECT max(ID_PreVenda) FROM Tb_PreVenda"_s) || !consulta.next())
        return falha("order id", consulta.lastError());
    *idPedido = consulta.value(0).toLongLong();
    consulta.finish();

    std::vector<qint64> produtos;
    if (!consulta.exec(u"SELECT Codigo FROM Tb_Estoque"_s))
        return falha("products", consulta.lastError());
    while (consulta.next())
        produtos.push_back(consulta.value(0).toLongLong());
    consulta.finish();
    if (produtos.empty())
        return falha("products", QSqlError(u"no stock rows"_s, {}, QSqlError::UnknownError));

    db.transaction();
    QSqlQuery insere(db);
    insere.prepare(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, "
                   "Valor_Unitario, Valor_Total, Estoque_baixado, bEstoque) "
                   "VALUES (?, ?, 'ITEM', ?, 1, ?, ?, 1)"_s);
    for (int i = 0; i < kItens; ++i) {
        const double qd = 1 + (i % 7) * 0.25;
        insere.addBindValue(*idPedido);
        insere.addBindValue(produtos[static_cast<size_t>(i) % produtos.size()]);
        insere.addBindValue(qd);
        insere.addBindValue(qd);
        insere.addBindValue(qd);
        if (!insere.exec()) {
            db.rollback();
            return falha("items", insere.lastError());
        }
    }
    if (!db.commit())
        return falha("commit", db.lastError());
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Never the installation's own database.
    qunsetenv("ZENTARA_DB_DRIVER");
    qunsetenv("ZENTARA_DB_FILE");
    QTemporaryDir pasta;
    if (!pasta.isValid())
        return 1;
    DefinePastaAplicacao(pasta.path());
    Variaveis_Globais::sConexao = MontaConexao(u"127.0.0.1"_s);
    for (RecordSource* fonte : Ado().todas())
        fonte->setConnectionString(Variaveis_Globais::sConexao);
    if (Atualiza_BaseDados() != ResultadoBanco::Ok) {
        std::fprintf(stderr, "database upgrade failed\n");
        return 1;
    }
    qint64 idPedido = 0;
    if (!criaPedido(&idPedido))
        return 1;

    RecordSource& itens = Ado().Ado_Pedido_Item;
    itens.setRecordSource(u"SELECT * FROM Tb_PrevendaXItem WHERE ID_PreVenda = "_s +
                          QString::number(idPedido));
    MovimentoEstoque movimento(itens, Ado().Ado_Geral1);

    std::vector<double> tempos;
    for (int i = 0; i < kRodadas; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        const bool ok = movimento.movimentaEstoque();
        tempos.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        if (!ok) {
            falha("movimentaEstoque", movimento.lastError());
            return 1;
        }
    }
    std::sort(tempos.begin(), tempos.end());
    const double mediana = tempos[tempos.size() / 2];
    const bool dentroDaMeta = mediana < kMetaMs;
    std::printf("movimentaEstoque, %d items in line: median %.2f ms over %d runs "
                "(min %.2f, max %.2f); target < %.0f ms: %s\n",
                kItens, mediana, kRodadas, tempos.front(), tempos.back(), kMetaMs,
                dentroDaMeta ? "met" : "NOT met");

    for (RecordSource* fonte : Ado().todas())
        fonte->recordset()->fecha();
    return dentroDaMeta ? 0 : 2;
}
