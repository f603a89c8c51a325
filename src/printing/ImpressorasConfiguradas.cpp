/*
 * Reads and writes the printer name of each document kind under config.ini's PRINTERS section.
 */
#include "printing/ImpressorasConfiguradas.h"

#include "common/Ini.h"

namespace {
const QString kSecao = QStringLiteral("PRINTERS");
} // namespace

QString ImpressoraConfigurada(const QString& chave) {
    // Trimmed on reading only; written as given.
    return Le_INI(CaminhoConfigIni(), kSecao, chave).trimmed();
}

bool GravaImpressoraConfigurada(const QString& chave, const QString& impressora) {
    return Grava_INI(CaminhoConfigIni(), kSecao, chave, impressora);
}
