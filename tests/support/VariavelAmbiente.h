#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Sets or removes one environment variable for a test and puts back what was there, so a test
// run against a server keeps its connection settings for the tests that follow.
class VariavelAmbiente {
public:
    VariavelAmbiente(const char* nome, const std::optional<QByteArray>& valor)
        : nome_(nome), tinha_(qEnvironmentVariableIsSet(nome)), antes_(qgetenv(nome)) {
        if (valor)
            qputenv(nome_, *valor);
        else
            qunsetenv(nome_);
    }
    ~VariavelAmbiente() {
        if (tinha_)
            qputenv(nome_, antes_);
        else
            qunsetenv(nome_);
    }
    VariavelAmbiente(const VariavelAmbiente&) = delete;
    VariavelAmbiente& operator=(const VariavelAmbiente&) = delete;

private:
    const char* nome_;
    bool tinha_;
    QByteArray antes_;
};
