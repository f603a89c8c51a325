#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Test classes of an area register themselves; the area's single executable runs them all.
namespace Registro {
using Fabrica = std::function<std::unique_ptr<QObject>()>;
std::vector<Fabrica>& classes();
struct Registra {
    explicit Registra(Fabrica f) { classes().push_back(std::move(f)); }
};
} // namespace Registro

#define ZENTARA_REGISTRA_TESTE(Classe)                                                             \
    static const Registro::Registra registro_##Classe(                                             \
        [] { return std::unique_ptr<QObject>(new Classe); });
