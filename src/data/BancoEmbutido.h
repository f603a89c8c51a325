#pragma once

#include <QString>
#include <QStringList>

// Creates the embedded database file with the reference schema, the sample shop and every
// Brazilian municipality. The file appears only when complete; false (and why) on failure.
bool CriaBancoEmbutido(const QString& arquivo, QString* motivo);

// Statements of an SQL script: one per ';' ending a line, comment lines left out.
QStringList ComandosDoScript(const QString& script);
