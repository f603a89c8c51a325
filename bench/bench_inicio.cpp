// Start-up to the main menu on the embedded database, measured as the user waits for it: a
// whole new process each time. After the first start the median must stay under 300 ms; the
// first start, which creates the database with every municipality, under 2 s.

#include "app/Frm_PreVenda.h"
#include "common/Mensagem.h"
#include "common/PastaAplicacao.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRodadas = 11;
constexpr int kPrimeiros = 5;

// One start in this very process: the program's own start-up, shown, then gone.
int umInicio(int argc, char* argv[], const QString& pasta) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    DefinePastaAplicacao(pasta);
    DefineTratadorMensagem([](const Mensagem& m) {
        std::fprintf(stderr, "message: %s\n", qPrintable(m.texto));
        return QMessageBox::Ok;
    });
    Frm_PreVenda principal;
    if (!principal.Form_Load())
        return 1;
    principal.show();
    QCoreApplication::processEvents();
    return principal.isVisible() ? 0 : 1;
}

double cronometra(const QString& programa, const QString& pasta) {
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer relogio;
    relogio.start();
    processo.start(programa, {u"--um-inicio"_s, pasta});
    processo.waitForFinished(-1);
    const double ms = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
    return processo.exitCode() == 0 ? ms : -1;
}

double mediana(std::vector<double> tempos) {
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("ZENTARA_DB_DRIVER");
    qunsetenv("ZENTARA_DB_FILE");
    if (argc == 3 && QByteArray(argv[1]) == "--um-inicio")
        return umInicio(1, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    const QString programa = QCoreApplication::applicationFilePath();
    std::vector<double> primeiros;
    std::vector<double> seguintes;
    for (int i = 0; i < kPrimeiros; ++i) {
        QTemporaryDir pasta;
        primeiros.push_back(cronometra(programa, pasta.path()));
        if (i == 0)
            for (int j = 0; j < kRodadas; ++j)
                seguintes.push_back(cronometra(programa, pasta.path()));
    }
    if (std::count(primeiros.begin(), primeiros.end(), -1.0) ||
        std::count(seguintes.begin(), seguintes.end(), -1.0)) {
        std::fprintf(stderr, "a start failed\n");
        return 1;
    }
    const double primeiro = mediana(primeiros);
    const double seguinte = mediana(seguintes);
    std::printf("first start (creates the database): median %.0f ms over %d; target < 2000 ms: "
                "%s\n",
                primeiro, kPrimeiros, primeiro < 2000 ? "met" : "NOT met");
    std::printf("later starts: median %.0f ms over %d (min %.0f, max %.0f); target < 300 ms: "
                "%s\n",
                seguinte, kRodadas, *std::min_element(seguintes.begin(), seguintes.end()),
                *std::max_element(seguintes.begin(), seguintes.end()),
                seguinte < 300 ? "met" : "NOT met");
    return primeiro < 2000 && seguinte < 300 ? 0 : 2;
}
