// A cell edit in the items grid of an order with 1,000 items: the row is stored, the totals
// recomputed into the header and the grid shown again. The user waits for it after every
// edit, so the median must stay under 50 ms.

#include "common/Mensagem.h"
#include "common/PastaAplicacao.h"
#include "common/Variaveis_Globais.h"
#include "data/AtualizacaoBase.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"
#include "orders/Frm_Pedido.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

namespace {

constexpr int kItens = 1000;
constexpr int kRodadas = 21;
constexpr double kMetaMs = 50.0;

bool insereItens(qint64 idPedido) {
    QSqlDatabase db = AbreConexao(sConexao, kConexaoPadrao, nullptr);
    db.transaction();
    QSqlQuery insere(db);
    insere.prepare(
        u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, "
        "Valor_Unitario, Valor_Total, Desconto_Item, Total_Item, bEstoque, "
        "Estoque_baixado, Data) VALUES (?, ?, 'ITEM DE TESTE', ?, 3.99, ?, 0, ?, 0, 0, ?)"_s);
    for (int i = 0; i < kItens; ++i) {
        const double qd = 1 + (i % 7) * 0.25;
        for (const QVariant& v : QVariantList{idPedido, 7891000000000LL + i, qd, qd * 3.99,
                                              qd * 3.99, QDate::currentDate()})
            insere.addBindValue(v);
        if (!insere.exec()) {
            std::fprintf(stderr, "items: %s\n", qPrintable(insere.lastError().text()));
            return false;
        }
    }
    return db.commit();
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    qunsetenv("ZENTARA_DB_DRIVER");
    qunsetenv("ZENTARA_DB_FILE");
    QTemporaryDir pasta;
    DefinePastaAplicacao(pasta.path());
    DefineTratadorMensagem([](const Mensagem&) { return QMessageBox::Ok; });
    sConexao = MontaConexao(u"127.0.0.1"_s);
    for (RecordSource* fonte : Ado().todas())
        fonte->setConnectionString(sConexao);
    if (Atualiza_BaseDados() != ResultadoBanco::Ok)
        return 1;

    Frm_Pedido tela;
    tela.findChild<QLineEdit*>(u"Txt_Identificacao"_s)->setText(u"BENCH"_s);
    tela.findChild<QComboBox*>(u"Cmb_Vendedor"_s)->setEditText(u"ANA PAULA FERREIRA"_s);
    if (!tela.Valida_Pedido())
        return 1;
    tela.Cria_Pedido();
    if (dIdPreVenda <= 0 || !insereItens(static_cast<qint64>(dIdPreVenda)))
        return 1;
    Ado().Ado_Pedido_Item.refresh();
    tela.show();
    QCoreApplication::processEvents();

    ModeloRecordSet* modelo = tela.modeloItens();
    std::vector<double> tempos;
    for (int i = 0; i < kRodadas; ++i) {
        const QModelIndex celula = modelo->index(i * 40, Frm_Pedido::ColDesconto);
        QElapsedTimer relogio;
        relogio.start();
        modelo->setData(celula, QString::number(i % 3) + u",50"_s, Qt::EditRole);
        // The edit is handled once the editor closes; then the grid catches up.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        tempos.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    const double mediana = tempos[tempos.size() / 2];
    const bool dentroDaMeta = mediana < kMetaMs;
    std::printf("cell edit + Totaliza_Pedido + grid refresh, %d items: median %.2f ms over %d "
                "runs (min %.2f, max %.2f); target < %.0f ms: %s\n",
                kItens, mediana, kRodadas, tempos.front(), tempos.back(), kMetaMs,
                dentroDaMeta ? "met" : "NOT met");
    return dentroDaMeta ? 0 : 2;
}
