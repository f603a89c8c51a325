// An order of 1,000 items with the stock switch on: saving it (totals, header, stock brought in
// line) must stay under 200 ms, and reopening it from the order search (header, customer,
// items, totals, grid) under 100 ms.

#include "suporte/LojaGerada.h"
#include "suporte/Medicao.h"
#include "suporte/PedidoBench.h"

#include "common/Idioma.h"
#include "common/Variaveis_Globais.h"
#include "orders/Frm_Pedido.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

constexpr int kItens = 1000;

void medeReabertura(qint64 idPedido) {
    MedeMediana(u"reopening an order of 1,000 items (header, customer, items, grid)"_s, 9, 100,
                [&] {
                    PosicionaComoAPesquisa(idPedido);
                    Frm_Pedido tela;
                    return ReabrePedido(tela, idPedido, kItens);
                });
}

void medeGravacao(qint64 idPedido) {
    PosicionaComoAPesquisa(idPedido);
    Frm_Pedido tela;
    std::vector<double> tempos;
    if (ReabrePedido(tela, idPedido, kItens) && GravaPedido(tela, 9, &tempos))
        ConfereMediana(u"saving an order of 1,000 items with the stock switch on"_s, tempos, 200);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DefineIdiomaPortugues();
    RecusaMensagens();
    const LojaExemplo loja;
    qint64 idPedido = 0;
    if (!loja.ok()) {
        NaoMediu(u"the sample database"_s, loja.motivo());
    } else if (CriaPedidoBench(kItens, &idPedido)) {
        Variaveis_Globais::bEstoquePedido = true;
        Variaveis_Globais::bPermiteDesconto = 1;
        Variaveis_Globais::bPermiteAtacado = true;
        medeReabertura(idPedido);
        medeGravacao(idPedido);
    }
    return ResultadoBench();
}
