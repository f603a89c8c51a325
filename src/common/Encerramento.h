#pragma once

#include <functional>

// Ends the program at once, from wherever the user asked for it (login "Sair", the parameters
// dialog after saving). Tests replace the ending with a recorder; callers return right after.
void EncerraPrograma();
void DefineTratadorEncerramento(std::function<void()> tratador);
