// The daily copy of the generated shop while a counter saves orders on it: the copy, made in
// steps on its own thread and connection, must end under 60 s, and no save of the counter may
// take over 200 ms while it runs.

#include "suporte/LojaGerada.h"
#include "suporte/Medicao.h"
#include "suporte/PedidoBench.h"

#include "common/Idioma.h"
#include "common/Variaveis_Globais.h"
#include "data/CopiaSeguranca.h"
#include "orders/Frm_Pedido.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <thread>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr int kItens = 20;
constexpr double kMetaCopiaS = 60;
constexpr double kMetaGravacaoMs = 200;

struct Copia {
    ResultadoCopia resultado;
    double segundos = 0;
};

// Saves the order again and again for as long as the copy runs beside it.
void medeDuranteACopia(Frm_Pedido& tela, const QString& banco) {
    // The benchmark's private copy of the shop was just written: its hundreds of megabytes
    // still in the system's cache would reach the disk during the measurement, which no
    // counter's day has.
#ifdef Q_OS_UNIX
    ::sync();
#endif
    QTemporaryDir destino;
    ControleCopia controle;
    std::atomic_bool terminou = false;
    Copia copia;
    std::vector<double> gravacoes;
    std::thread linha([&] {
        QElapsedTimer relogio;
        relogio.start();
        copia.resultado = CopiaBancoEmbutido(banco, destino.path(), QDate::currentDate(), controle);
        copia.segundos = double(relogio.nsecsElapsed()) / 1e9;
        terminou = true;
    });
    bool gravou = true;
    while (!terminou && gravou)
        gravou = GravaPedido(tela, 1, &gravacoes);
    controle.cancelada = !gravou;
    linha.join();
    if (!gravou)
        return;
    if (copia.resultado.situacao != ResultadoCopia::Situacao::Feita) {
        NaoMediu(u"the copy"_s, copia.resultado.motivo);
        return;
    }
    if (gravacoes.empty()) {
        NaoMediu(u"saves during the copy"_s, u"no save ended while the copy ran"_s);
        return;
    }
    const double mb = double(QFileInfo(banco).size()) / (1024 * 1024);
    ConfereMeta(u"copy of the shop (%1 MB) while a counter saves: %2 s (target < %3 s)"_s.arg(
                    QString::number(mb, 'f', 0), QString::number(copia.segundos, 'f', 1),
                    QString::number(kMetaCopiaS)),
                copia.segundos < kMetaCopiaS);
    const double pior = *std::max_element(gravacoes.begin(), gravacoes.end());
    ConfereMeta(u"saves of an order of %1 items during the copy: %2, median %3 ms, slowest %4 ms "
                u"(target: none over %5 ms)"_s.arg(kItens)
                    .arg(gravacoes.size())
                    .arg(QString::number(Mediana(gravacoes), 'f', 1), QString::number(pior, 'f', 1),
                         QString::number(kMetaGravacaoMs)),
                pior < kMetaGravacaoMs);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DefineIdiomaPortugues();
    RecusaMensagens();
    if (DriverConfigurado() != Driver::SQLite) {
        NaoMediu(u"the shop"_s, u"the daily copy is of the embedded database"_s);
        return ResultadoBench();
    }
    const LojaEmUso loja(LojaEmUso::Modo::Copia);
    qint64 idPedido = 0;
    if (!loja.ok()) {
        NaoMediu(u"the generated shop"_s, loja.motivo());
    } else if (CriaPedidoBench(kItens, &idPedido)) {
        Variaveis_Globais::bEstoquePedido = true;
        PosicionaComoAPesquisa(idPedido);
        Frm_Pedido tela;
        if (ReabrePedido(tela, idPedido, kItens))
            medeDuranteACopia(tela, loja.arquivo());
    }
    return ResultadoBench();
}
