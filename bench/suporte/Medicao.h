#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Every benchmark reports through these functions, so that all of them end the same way for
// tools/bench.sh: each problem is one line on stderr that begins with the benchmark's name, and
// the exit status (ResultadoBench) tells a benchmark that could not measure from one that
// measured and missed a target.

// Middle value of the times (the upper one of the two middle values for an even count).
double Mediana(std::vector<double> tempos);

// Records that the step could not be measured and writes
// "<benchmark>: could not measure: <etapa>: <motivo>" on stderr. Always false, so that a step
// can return it.
bool NaoMediu(const QString& etapa, const QString& motivo);

// Prints the measurement followed by OK or FAIL; a miss is recorded and written again as
// "<benchmark>: missed its target: <medida>" on stderr. Returns dentro.
bool ConfereMeta(const QString& medida, bool dentro);

// Checks the median of the times against the target:
// "nome: median X ms (runs N, target < Y ms) OK" (or FAIL).
bool ConfereMediana(const QString& nome, const std::vector<double>& tempos, double metaMs);

// Runs passo `rodadas` times, timing each run, and checks the median against the target as
// ConfereMediana does. A run that returns false stops the measurement and is recorded as not
// measured. True when every run succeeded and the median met the target.
bool MedeMediana(const QString& nome, int rodadas, double metaMs,
                 const std::function<bool()>& passo);

// Runs the event loop, waiting for its events, until the condition holds or two minutes have
// passed; whether it holds. For what the program does in the background (a count, the search
// lists), as a screen waits for it.
bool EsperaEventos(const std::function<bool()>& condicao);

// Resident memory of this process; not a number, recorded as not measured, when it cannot be
// read.
double MemoriaResidenteMb();

// Answers every message box the program would show, No when it offers No, else Ok. A box
// whose text is not among the expected ones means a failure (a database error, a refused
// input) that would otherwise wait for a click that never comes: it is recorded as not measured,
// with its text.
void RecusaMensagens(const QStringList& esperadas = {});

// The exit status of the benchmark: 1 when a step could not be measured, else 2 when a target
// was missed, else 0.
int ResultadoBench();
