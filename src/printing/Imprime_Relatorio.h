#pragma once

#include "printing/LayoutRelatorio.h"

#include <functional>

class QPrinter;

inline constexpr qint16 kModoPrevia = 0;   // modal preview, printed from there
inline constexpr qint16 kModoImprimir = 1; // straight to the printer

// Shows or prints a report on the printer named, chosen on the QPrinter itself: the system's
// default printer is never read nor changed, so nothing is left changed after a failure.
// Without a name, or with a name this system has no printer for, it tells the user why; the
// preview still opens, with printing off and "Salvar PDF" on, while mode 1 prints nothing.
// Returns true when the report was shown or printed.
bool Imprime_Relatorio(const QString& nomeImpressora, const Relatorio& relatorio, qint16 modo);

// What Imprime_Relatorio does with the report: by default the preview dialog (mode 0) or
// painting on the printer (mode 1); comImpressora is false when no printer could be chosen.
// Tests put their own here; an empty one restores it.
using SaidaRelatorio =
    std::function<void(QPrinter& impressora, const Relatorio&, qint16 modo, bool comImpressora)>;
void DefineSaidaRelatorio(SaidaRelatorio saida);
