/*
 * Keeps at most one registered customer receiver in a file-level pointer; registering replaces any
 * earlier one, and removal clears it only for that same receiver.
 */
#include "customers/ReceptorCliente.h"

namespace {
ReceptorCliente* g_receptor = nullptr;
}

void RegistraReceptorCliente(ReceptorCliente* receptor) {
    g_receptor = receptor;
}

void RetiraReceptorCliente(ReceptorCliente* receptor) {
    if (g_receptor == receptor)
        g_receptor = nullptr;
}

ReceptorCliente* ReceptorClienteAberto() {
    return g_receptor;
}

bool ClienteBloqueado(const QString& status) {
    return status.trimmed().compare(QStringLiteral("BLOQUEADO"), Qt::CaseInsensitive) == 0;
}
