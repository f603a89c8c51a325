#include "products/PedidoAberto.h"

#include "data/BaseDados.h"
#include "data/Dialeto.h"

#include <QSqlQuery>
#include <cmath>

using namespace Qt::StringLiterals;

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

bool TravaPedido(const QSqlDatabase& db, double idPedido, QSqlError* erro) {
    QSqlQuery trava(db);
    trava.setForwardOnly(true);
    // Taken without a write: the header is shared with the shop's other programs, whose
    // triggers an update would fire.
    trava.prepare(Dialeto::travaLinha(u"Tb_PreVenda"_s, u"ID_PreVenda"_s));
    trava.addBindValue(static_cast<qint64>(std::llround(idPedido)));
    QSqlError falha;
    if (!trava.exec()) {
        falha = trava.lastError();
        RegistraFalha(db, falha);
    } else if (!trava.next()) {
        falha = ErroRegistroExcluido();
    }
    trava.finish();
    if (erro && falha.isValid())
        *erro = falha;
    return !falha.isValid();
}
