#pragma once

#include "data/JanelaLinhas.h"

// The customer register as the search lists it: every customer, by name.
ConsultaJanela ConsultaListaClientes();
