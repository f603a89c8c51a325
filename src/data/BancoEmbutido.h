#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Creates the embedded database file with the reference schema, the sample shop and every
// Brazilian municipality. The file appears only when complete; false (and why) on failure.
bool CriaBancoEmbutido(const QString& arquivo, QString* motivo);

// Statements of an SQL script: one per ';' ending a line, comment lines left out.
QStringList ComandosDoScript(const QString& script);

// Several counters share an embedded database safely only on one machine's local disk: SQLite's
// write-ahead log needs memory shared by the processes and locks that a network folder does
// not keep reliably.
// True for a network file system, by the type the system gives its mount
// (QStorageInfo::fileSystemType(): nfs4, cifs, fuse.sshfs...).
bool SistemaArquivosDeRede(const QByteArray& tipo);
// True when the database file lies in a network folder, as far as the system tells.
bool ArquivoNaRede(const QString& arquivo);
