// Opening and closing the order screen a thousand times, as a counter does over a few days:
// the resident memory must stay flat (within 2 MB), or a terminal left running slows down and
// is eventually killed.

#include "common/PastaAplicacao.h"
#include "common/Variaveis_Globais.h"
#include "data/AtualizacaoBase.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "data/ParametrosEmpresa.h"
#include "orders/Frm_Pedido.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kAquecimento = 100;
constexpr int kCiclos = 1000;
constexpr double kMetaMb = 2.0;

double memoriaResidenteMb() {
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = statm.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) /
                                   (1024.0 * 1024.0)
                             : 0;
}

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

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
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
    if (Atualiza_BaseDados() != ResultadoBanco::Ok || Carrega_Parametros() != ResultadoBanco::Ok) {
        std::fprintf(stderr, "database not ready\n");
        return 1;
    }

    for (int i = 0; i < kAquecimento; ++i)
        abreEFechaPedido();
    const double antes = memoriaResidenteMb();
    for (int i = 0; i < kCiclos; ++i)
        abreEFechaPedido();
    const double depois = memoriaResidenteMb();
    const double crescimento = depois - antes;
    std::printf("order screen opened and closed %d times: resident memory %.1f MB -> %.1f MB, "
                "grew %.2f MB; target < %.0f MB: %s\n",
                kCiclos, antes, depois, crescimento, kMetaMb,
                crescimento < kMetaMb ? "met" : "NOT met");
    return crescimento < kMetaMb ? 0 : 1;
}
