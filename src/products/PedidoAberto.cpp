#include "products/PedidoAberto.h"

namespace {
PedidoAberto* g_pedido = nullptr;
} // namespace

void RegistraPedidoAberto(PedidoAberto* pedido) {
    g_pedido = pedido;
}

// A screen that closes after another one registered must not take that one's place away.
void RetiraPedidoAberto(PedidoAberto* pedido) {
    if (g_pedido == pedido)
        g_pedido = nullptr;
}

PedidoAberto* PedidoAbertoAtual() {
    return g_pedido;
}
