#pragma once

#include "data/JanelaLinhas.h"

// The product list of the lookup: every product with its stock row, by description. The
// screens and the benchmarks read it through this one definition.
ConsultaJanela ConsultaListaProdutos();
