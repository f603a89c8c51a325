#pragma once

#include <QString>

// Hand-off to the external updater program and the daily log of the start-up.

// Tag with which this program signs the hand-off file.
inline const QString kTagPrograma = QStringLiteral("ZENTARA");

// File names of the updater and of this program's executable on this platform.
QString NomeExecutavelAtualizador();
QString NomeExecutavelPrograma();

// Fixed folder where an installation may keep the updater (C:\Quedrano on Windows).
QString PastaFixaAtualizador();
void DefinePastaFixaAtualizador(const QString& pasta);

// Folder holding the updater: the application folder first, then the fixed one; empty if none.
QString PastaAtualizador();

void Verifica_Atualizador();
void Grava_AtualizadorIni(const QString& pastaAtualizador);
// Signs the hand-off file for a run of the updater and tells whether the updater must run: not
// when the file reports the last run done, which is then acknowledged by resetting the file.
bool PreparaArquivoAtualizador(const QString& arquivo);
// Starts the program and waits for it to end, however long it runs. Returns at once when the
// program cannot be started.
void ExecutaEAguarda(const QString& linhaComando);
void Grava_Log(const QString& mensagem);

// Full path of today's log file.
QString CaminhoLogDoDia();
