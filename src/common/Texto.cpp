#include "common/Texto.h"

#include <array>

namespace {

// Latin-1 and Latin Extended-A folded once: the letters of Portuguese names are all there.
constexpr char16_t kFimTabela = 0x0180;

std::array<char16_t, kFimTabela> montaTabela() {
    std::array<char16_t, kFimTabela> tabela{};
    for (char16_t c = 0; c < kFimTabela; ++c) {
        QChar letra(c);
        if (letra.decompositionTag() == QChar::Canonical)
            letra = letra.decomposition().at(0);
        tabela[c] = letra.toUpper().unicode();
    }
    return tabela;
}

char16_t dobra(char16_t c) {
    static const std::array<char16_t, kFimTabela> tabela = montaTabela();
    if (c < kFimTabela)
        return tabela[c];
    QChar letra(c);
    if (letra.decompositionTag() == QChar::Canonical)
        letra = letra.decomposition().at(0);
    return letra.toUpper().unicode();
}

} // namespace

QString DobraTexto(QStringView texto) {
    QString dobrado(texto.size(), Qt::Uninitialized);
    char16_t* destino = reinterpret_cast<char16_t*>(dobrado.data());
    for (QChar c : texto)
        *destino++ = dobra(c.unicode());
    return dobrado;
}
