#include "suporte/Medicao.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

double Mediana(std::vector<double> tempos) {
    if (tempos.empty())
        return 0;
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

bool MedeMediana(const char* nome, int rodadas, double metaMs, const std::function<bool()>& passo) {
    std::vector<double> tempos;
    for (int i = 0; i < rodadas; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        const bool ok = passo();
        tempos.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        if (!ok) {
            std::printf("%s: run %d failed\n", nome, i + 1);
            return false;
        }
    }
    const double mediana = Mediana(tempos);
    const bool dentro = mediana < metaMs;
    std::printf("%s: median %.2f ms (runs %d, target < %.0f ms) %s\n", nome, mediana, rodadas,
                metaMs, dentro ? "OK" : "FAIL");
    std::fflush(stdout);
    return dentro;
}
