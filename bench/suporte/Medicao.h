#pragma once

#include <functional>
#include <vector>

// Middle value of the times (the upper one of the two middle values for an even count).
double Mediana(std::vector<double> tempos);

// Runs passo `rodadas` times, timing each run, and prints
// "nome: median X ms (runs N, target < Y ms) OK" (or FAIL). True when every run succeeded and
// the median met the target; a run that returns false stops the measurement.
bool MedeMediana(const char* nome, int rodadas, double metaMs, const std::function<bool()>& passo);
