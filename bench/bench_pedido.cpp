// A cell edit in the items grid of an order with 1,000 items: the row is stored, the totals
// recomputed into the header and the grid shown again. The user waits for it after every
// edit, so the median must stay under 50 ms.

#include "suporte/LojaGerada.h"
#include "suporte/Medicao.h"

#include "common/CamposEntrada.h"
#include "common/Idioma.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"
#include "orders/Frm_Pedido.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

namespace {

constexpr int kItens = 1000;
const QString kVendedor = u"ANA PAULA FERREIRA"_s;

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
        if (!insere.exec())
            return NaoMediu(u"adding the items"_s, insere.lastError().text());
    }
    return db.commit() || NaoMediu(u"adding the items"_s, db.lastError().text());
}

// The header as the user completes it; the seller box takes only an entry of its list.
bool validaCabecalho(Frm_Pedido& tela) {
    tela.findChild<QLineEdit*>(u"Txt_Identificacao"_s)->setText(u"BENCH"_s);
    auto* vendedor = tela.findChild<CaixaLista*>(u"Cmb_Vendedor"_s);
    vendedor->defineTexto(kVendedor);
    if (vendedor->currentIndex() < 0)
        return NaoMediu(u"choosing the seller"_s, kVendedor + u" is not on the seller list"_s);
    return tela.Valida_Pedido() || NaoMediu(u"validating the order"_s, u"Valida_Pedido refused"_s);
}

// The order on the screen with its items, as after the user added them.
bool mostraPedido(Frm_Pedido& tela) {
    if (!validaCabecalho(tela))
        return false;
    tela.Cria_Pedido();
    if (dIdPreVenda <= 0)
        return NaoMediu(u"creating the order"_s, u"Cria_Pedido gave no order number"_s);
    if (!insereItens(static_cast<qint64>(dIdPreVenda)))
        return false;
    Ado().Ado_Pedido_Item.refresh();
    tela.show();
    QCoreApplication::processEvents();
    const int linhas = tela.modeloItens()->rowCount();
    return linhas == kItens ||
           NaoMediu(u"showing the items"_s, u"the grid shows %1 rows"_s.arg(linhas));
}

// Every edit adds a discount to another item, so the header's discount total changes each time.
bool medeEdicao(Frm_Pedido& tela) {
    ModeloRecordSet* modelo = tela.modeloItens();
    const QLabel* desconto = tela.findChild<QLabel*>(u"Lbl_Desconto"_s);
    int rodada = 0;
    return MedeMediana(
        u"cell edit + Totaliza_Pedido + grid refresh, %1 items"_s.arg(kItens), 21, 50, [&] {
            const QString antes = desconto->text();
            const QModelIndex celula = modelo->index(rodada * 40, Frm_Pedido::ColDesconto);
            const bool editada =
                modelo->setData(celula, QString::number(rodada % 3) + u",50"_s, Qt::EditRole);
            ++rodada;
            // The edit is handled once the editor closes; then the grid catches up.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            return editada && desconto->text() != antes;
        });
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DefineIdiomaPortugues();
    RecusaMensagens({u"Dados validados com sucesso!"_s});
    const LojaExemplo loja;
    if (!loja.ok()) {
        NaoMediu(u"the sample database"_s, loja.motivo());
    } else {
        Frm_Pedido tela;
        if (mostraPedido(tela))
            medeEdicao(tela);
    }
    return ResultadoBench();
}
