#pragma once

#include <QString>

// Value of a key, or empty text when the file, section or key is missing. Sections and keys
// match without regard to case; a value longer than 254 characters comes back cut to 254.
// A UTF-16 file is known by its byte-order mark; in any other file each line reads as UTF-8
// when its bytes are UTF-8 with accents, and as Windows-1252 otherwise.
QString Le_INI(const QString& arquivo, const QString& secao, const QString& chave);

// Writes a key, creating the file, section and key as needed. An existing key's line is
// replaced where it stands and every other line of the file is kept byte for byte.
// Returns false when the file could not be written.
bool Grava_INI(const QString& arquivo, const QString& secao, const QString& chave,
               const QString& valor);

// Text of the default SERVER.INI for the given application folder.
QByteArray TextoServerIniPadrao(const QString& pastaAplicacao);

// Writes the default SERVER.INI into the application folder; false when it could not.
bool Cria_ServerIni();

// Full path of SERVER.INI and config.ini in the application folder.
QString CaminhoServerIni();
QString CaminhoConfigIni();
