#pragma once

#include <QList>
#include <functional>

namespace Caminhada {

// The shortest sequence found that still fails: steps dropped one at a time, each drop kept when
// the sequence without it still fails, until no single drop does or the replays run out.
template <typename T>
QList<T> Reduz(QList<T> passos, const std::function<bool(const QList<T>&)>& aindaFalha,
               int maximoReproducoes = 300) {
    bool reduziu = true;
    while (reduziu && maximoReproducoes > 0) {
        reduziu = false;
        // From the end: the steps after the cause are the likeliest to go.
        for (qsizetype i = passos.size() - 1; i >= 0 && maximoReproducoes > 0; --i) {
            QList<T> sem = passos;
            sem.removeAt(i);
            --maximoReproducoes;
            if (aindaFalha(sem)) {
                passos = std::move(sem);
                reduziu = true;
            }
        }
    }
    return passos;
}

} // namespace Caminhada
