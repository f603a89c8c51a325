#pragma once

#include <QString>
#include <optional>

// What the customer search hands to the order being edited when a customer is confirmed. An
// empty optional is a column the customer has no value in: its place on the order stays as it
// was.
struct ClienteEscolhido {
    std::optional<QString> razaoSocial;
    std::optional<QString> identificacao;
    // Only for a person's or a company's document (Tipo_Cli 0 or 1).
    std::optional<QString> documento;
    std::optional<QString> inscricaoEstadual;
    std::optional<QString> telefone;
    std::optional<QString> contato;
    bool bloqueado = false;
};

// A customer whose Status is BLOQUEADO buys only for cash.
bool ClienteBloqueado(const QString& status);

// The open order screen takes the chosen customer through this, so that the customer search
// needs nothing of the orders. The order screen registers itself while it is open.
class ReceptorCliente {
public:
    virtual ~ReceptorCliente() = default;
    virtual void recebeCliente(const ClienteEscolhido& cliente) = 0;
};

void RegistraReceptorCliente(ReceptorCliente* receptor);
// Only the receiver that is registered is taken away.
void RetiraReceptorCliente(ReceptorCliente* receptor);
// Null when no order screen is open.
ReceptorCliente* ReceptorClienteAberto();
