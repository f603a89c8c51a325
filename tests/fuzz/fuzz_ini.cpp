// libFuzzer target: any byte string is an INI file found on disk. A broken property aborts, so
// that libFuzzer keeps the input that broke it.

#include "PropriedadesIni.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const QString falha = VerificaPropriedadesIni(
        QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    if (!falha.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(falha));
        std::abort();
    }
    return 0;
}
