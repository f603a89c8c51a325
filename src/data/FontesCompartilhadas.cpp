#include "data/FontesCompartilhadas.h"

FontesCompartilhadas& Ado() {
    // Never destroyed: the screens may use them until the very end of the program.
    static auto* fontes = new FontesCompartilhadas;
    return *fontes;
}
