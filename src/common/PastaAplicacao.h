#pragma once

#include <QString>

// Folder of the executable, where the program keeps its INI files, log and embedded database.
QString PastaAplicacao();
// Points the program at another folder (tests run each case in a fresh one).
void DefinePastaAplicacao(const QString& pasta);
// The application folder followed by a file name, with the platform's separators.
QString CaminhoNaPastaAplicacao(const QString& nomeArquivo);
