#pragma once

#include <QString>

// The printer of each kind of document, by its device name, in config.ini (section PRINTERS).
inline const QString kImpressoraRelatorioA4 = QStringLiteral("RELATORIO_A4");
inline const QString kImpressoraBobina80 = QStringLiteral("BOBINA_80MM");

// The printer named for that kind of document, trimmed; empty when none.
QString ImpressoraConfigurada(const QString& chave);

// Names the printer for that kind of document; empty text names none. False when config.ini
// could not be written.
bool GravaImpressoraConfigurada(const QString& chave, const QString& impressora);
