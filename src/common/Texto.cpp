/*
 * Folds, cuts and cleans text for comparison and storage. Folding reads a table built once for the
 * first 0x180 code units and computes the same fold on the fly above it.
 */
#include "common/Texto.h"

#include <algorithm>
#include <array>

namespace {

// Latin-1 and Latin Extended-A folded once: the letters of Portuguese names are all there.
constexpr char16_t kFimTabela = 0x0180;

std::array<char16_t, kFimTabela> montaTabela() {
    std::array<char16_t, kFimTabela> tabela{};
    // A canonically decomposed letter is replaced by the first unit of its decomposition and then
    // made capital, so 'ç' gives 'C' and 'é' gives 'E'.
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
    // One output unit per input unit, so the folded text has the input's length and positions line
    // up.
    QString dobrado(texto.size(), Qt::Uninitialized);
    char16_t* destino = reinterpret_cast<char16_t*>(dobrado.data());
    for (QChar c : texto)
        *destino++ = dobra(c.unicode());
    return dobrado;
}

QString CortaTexto(QStringView texto, qsizetype maximo) {
    if (texto.size() <= maximo)
        return texto.toString();
    qsizetype fim = std::max<qsizetype>(maximo, 0);
    // Example: "ab" plus an emoji is four units. With maximo 3, unit 2 is a high surrogate and
    // unit 3 its low half, so the cut falls at 2 and gives "ab".
    if (fim > 0 && texto.at(fim - 1).isHighSurrogate() && texto.at(fim).isLowSurrogate())
        --fim;
    return texto.left(fim).toString();
}

QString TextoArmazenavel(QStringView texto, bool variasLinhas) {
    QString limpo;
    limpo.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            limpo += c;
            limpo += texto.at(++i);
        } else if (c.isSurrogate()) {
            continue;
        } else if (c == u'\n' || c == u'\t') {
            limpo += variasLinhas ? c : QChar(u' ');
        } else if (c == u'\r') {
            // A Windows line end is one break, not two.
            if (i + 1 < texto.size() && texto.at(i + 1) == u'\n')
                ++i;
            // Example: "A\r\nB" gives "A B" on one line and "A\nB" on several; a lone \r also
            // counts as a break.
            limpo += variasLinhas ? QChar(u'\n') : QChar(u' ');
        } else if (c.category() != QChar::Other_Control) {
            limpo += c;
        }
    }
    return limpo;
}

QString Contagem::de(qsizetype quantidade) const {
    return QString::number(quantidade) + u' ' + (quantidade == 1 ? singular : plural);
}
