#pragma once

#include <QtGlobal>
#include <cmath>

// A seeded generator (xoshiro256**, seeded through splitmix64) whose sequence is the same on
// every compiler and library: the standard distributions are not, and a generated shop must
// be the same wherever it is generated from the same seed.
class Sorteio {
public:
    explicit Sorteio(quint64 semente) {
        for (quint64& s : estado_) {
            semente += 0x9E3779B97F4A7C15ULL;
            quint64 z = semente;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            s = z ^ (z >> 31);
        }
    }

    quint64 proximo() {
        const quint64 resultado = gira(estado_[1] * 5, 7) * 9;
        const quint64 t = estado_[1] << 17;
        estado_[2] ^= estado_[0];
        estado_[3] ^= estado_[1];
        estado_[1] ^= estado_[2];
        estado_[0] ^= estado_[3];
        estado_[2] ^= t;
        estado_[3] = gira(estado_[3], 45);
        return resultado;
    }

    // 0 <= result < n; the bias of the multiply-shift is far below anything a shop shows.
    int abaixo(qsizetype n) {
        return static_cast<int>(((proximo() >> 32) * static_cast<quint64>(n)) >> 32);
    }
    int entre(int de, int ate) { return de + abaixo(ate - de + 1); }
    // 0 <= result < 1.
    double real() { return static_cast<double>(proximo() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return real() < p; }
    // Spread evenly over the logarithm: as many prices under 10 as between 10 and 100.
    double logUniforme(double de, double ate) { return de * std::exp(real() * std::log(ate / de)); }

    template <typename Lista> const auto& um(const Lista& lista) {
        return lista[abaixo(lista.size())];
    }

    // Index i with probability pesos[i] / sum of pesos.
    template <typename Pesos> int ponderado(const Pesos& pesos) {
        int total = 0;
        for (int p : pesos)
            total += p;
        int sorteado = abaixo(total);
        int i = 0;
        for (int p : pesos) {
            if (sorteado < p)
                return i;
            sorteado -= p;
            ++i;
        }
        return i - 1;
    }

private:
    static quint64 gira(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    quint64 estado_[4];
};
