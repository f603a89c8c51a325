#pragma once

#include <functional>

// Ends the program from wherever the user asked for it (login "Sair", the parameters dialog
// after saving): every open modal screen returns from its exec() and the main loop ends, so
// callers return right after. Tests replace the ending with a recorder.
void EncerraPrograma();
void DefineTratadorEncerramento(std::function<void()> tratador);
