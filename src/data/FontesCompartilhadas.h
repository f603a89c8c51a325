#pragma once

#include "data/RecordSource.h"

// The seven shared record sources, one per area of data, that every screen queries. They live
// as long as the program.
struct FontesCompartilhadas {
    RecordSource Ado_Geral{QStringLiteral("Ado_Geral")};
    RecordSource Ado_Geral1{QStringLiteral("Ado_Geral1")};
    RecordSource Ado_Produtos{QStringLiteral("Ado_Produtos")};
    RecordSource Ado_Clientes{QStringLiteral("Ado_Clientes")};
    RecordSource Ado_Pedido{QStringLiteral("Ado_Pedido")};
    RecordSource Ado_Pedido_Item{QStringLiteral("Ado_Pedido_Item")};
    RecordSource Ado_Usuario{QStringLiteral("Ado_Usuario")};

    // In the order the start-up hands them the connection string.
    QList<RecordSource*> todas() {
        return {&Ado_Geral,  &Ado_Geral1,      &Ado_Produtos, &Ado_Clientes,
                &Ado_Pedido, &Ado_Pedido_Item, &Ado_Usuario};
    }
};

FontesCompartilhadas& Ado();
