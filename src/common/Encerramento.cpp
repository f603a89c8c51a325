#include "common/Encerramento.h"

#include <QCoreApplication>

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
    // Every modal loop returns and the main loop ends, so the program leaves as when its
    // window is closed: screens unload, connections close, nothing lingers behind a closed
    // window.
    QCoreApplication::exit(0);
}

void DefineTratadorEncerramento(std::function<void()> tratador) {
    tratadorAtual() = std::move(tratador);
}
