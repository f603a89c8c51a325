#pragma once

#include <QByteArray>
#include <QString>

// What the INI routines promise for any file found on disk, whatever wrote it:
//  - reading never crashes or hangs, and a value never comes back longer than 254 characters;
//  - writing one key changes no other key a reader finds, keeps every other line byte for byte,
//    and the key reads back the value written;
//  - the updater hand-off leaves its keys as the updater expects and keeps the rest.
// Returns a description of the first broken promise, or an empty string. The libFuzzer target
// and the seeded mutation loop both call it, so both check the same things.
QString VerificaPropriedadesIni(const QByteArray& arquivo);
