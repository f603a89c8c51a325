#include "common/Encerramento.h"

#include <cstdlib>

namespace {
std::function<void()>& tratadorAtual() {
    static std::function<void()> tratador;
    return tratador;
}
} // namespace

void EncerraPrograma() {
    if (tratadorAtual()) {
        tratadorAtual()();
        return;
    }
    std::exit(0);
}

void DefineTratadorEncerramento(std::function<void()> tratador) {
    tratadorAtual() = std::move(tratador);
}
