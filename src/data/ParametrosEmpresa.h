#pragma once

#include "data/AtualizacaoBase.h"

// Copies the company row and the sales settings into the global state; stops at the first
// failure, keeping what was read before it.
ResultadoBanco Carrega_Parametros();
