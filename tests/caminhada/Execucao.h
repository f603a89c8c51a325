#pragma once

#include "Atendimento.h"
#include "Condutor.h"
#include "Invariantes.h"
#include "Passos.h"

#include "printing/LayoutRelatorio.h"

#include <memory>
#include <optional>

class BancoTeste;

namespace Caminhada {

struct Resultado {
    int passos = 0; // steps run and checked
    std::optional<Violacao> violacao;
    int passo = -1; // the step after which it was found
};

// One sequence on the shared test database: the database put back as it was at the start, the
// collaborator of the seed logged in, each step played and the invariants checked after it.
class Execucao {
public:
    explicit Execucao(BancoTeste& banco);
    ~Execucao();

    Resultado roda(quint64 semente, const Sequencia& passos);

    qint64 conferidas() const { return invariantes_->conferidas(); }
    const QStringList& telasInesperadas() const { return inesperadas_; }
    // Each step and the messages it met, as it runs.
    void escreveDiario(bool sim) { diario_ = sim; }

private:
    void reinicia(quint64 semente);
    int rodaDesde(int inicio);
    bool confereApos(int indice);
    std::optional<Violacao> violacaoApos(const Passo& passo);

    BancoTeste& banco_;
    QList<qint64> produtos_;
    QHash<qint64, double> estoqueInicial_;
    std::unique_ptr<Invariantes> invariantes_;
    Atendente atendente_;
    QStringList inesperadas_;
    // The documents the print runs built during the step, with the order each printed.
    QList<std::pair<qint64, Relatorio>> impressos_;

    Sequencia passos_;
    std::unique_ptr<Condutor> condutor_;
    Resultado resultado_;
    bool diario_ = false;
};

} // namespace Caminhada
