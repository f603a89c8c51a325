#pragma once

#include <QByteArray>
#include <QString>

// The INI and log files are single-byte Windows-1252 text, which Qt's own converters lack.
// The five bytes that the code page leaves undefined map to the C1 controls of the same value,
// so any byte string survives a round trip unchanged.
QString DeWindows1252(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray ParaWindows1252(const QString& texto);
