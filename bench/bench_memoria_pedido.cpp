// Opening and closing the order screen a thousand times, as a counter does over a few days:
// the resident memory must stay flat (within 2 MB), or a terminal left running slows down and
// is eventually killed.

#include "suporte/LojaGerada.h"
#include "suporte/Medicao.h"

#include "common/Idioma.h"
#include "common/Variaveis_Globais.h"
#include "data/AtualizacaoBase.h"
#include "data/ParametrosEmpresa.h"
#include "orders/Frm_Pedido.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

constexpr int kAquecimento = 100;
constexpr int kCiclos = 1000;
constexpr double kMetaMb = 2.0;

// What the main menu's "PEDIDO" does, and the user closing the screen again.
void abreEFechaPedido() {
    Variaveis_Globais::bModoConsultaPedido = 0;
    Variaveis_Globais::bClienteParaPedido = 1;
    Frm_Pedido tela;
    tela.show();
    QCoreApplication::processEvents();
    tela.reject();
    QCoreApplication::processEvents();
}

void mede() {
    for (int i = 0; i < kAquecimento; ++i)
        abreEFechaPedido();
    const double antes = MemoriaResidenteMb();
    for (int i = 0; i < kCiclos; ++i)
        abreEFechaPedido();
    const double depois = MemoriaResidenteMb();
    const double crescimento = depois - antes;
    ConfereMeta(QString::asprintf("order screen opened and closed %d times: resident memory "
                                  "%.1f MB -> %.1f MB, grew %.2f MB (target < %.0f MB)",
                                  kCiclos, antes, depois, crescimento, kMetaMb),
                crescimento < kMetaMb);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DefineIdiomaPortugues();
    RecusaMensagens();
    const LojaExemplo loja;
    if (!loja.ok())
        NaoMediu(u"the sample database"_s, loja.motivo());
    else if (Carrega_Parametros() != ResultadoBanco::Ok)
        NaoMediu(u"the company parameters"_s, u"Carrega_Parametros failed"_s);
    else
        mede();
    return ResultadoBench();
}
