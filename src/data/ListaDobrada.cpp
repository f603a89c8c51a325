#include "data/ListaDobrada.h"

#include "common/Texto.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <numeric>
#include <string_view>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The folded text as UTF-8 at the end of the buffer. Shop texts are nearly all ASCII once
// folded: those characters go in as they are, without a converted copy of each text.
void acrescentaDobrado(QByteArray& destino, QStringView texto) {
    const QString dobrado = DobraTexto(texto);
    const QStringView vista(dobrado);
    for (qsizetype i = 0; i < vista.size(); ++i) {
        const char16_t c = vista[i].unicode();
        if (c == u'\n')
            destino.append(' ');
        else if (c < 0x80)
            destino.append(static_cast<char>(c));
        else if (QChar::isHighSurrogate(c) && i + 1 < vista.size())
            destino.append(vista.mid(i++, 2).toUtf8());
        else
            destino.append(vista.mid(i, 1).toUtf8());
    }
}

QByteArray dobradoUtf8(QStringView texto) {
    QByteArray dobrado;
    acrescentaDobrado(dobrado, texto);
    return dobrado;
}

// PostgreSQL's driver reads a non-negative bigint as unsigned: kept as the integer it is, it
// takes 8 bytes instead of a QVariant's 32 (24 MB on a million products).
bool ehInteira(const QVariant& chave) {
    switch (chave.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return true;
    case QMetaType::ULongLong:
        return chave.toULongLong() <= quint64(std::numeric_limits<qint64>::max());
    default:
        return false;
    }
}

} // namespace

ListaDobrada::ListaDobrada(qsizetype colunas) : colunas_(std::max<qsizetype>(colunas, 1)) {}

void ListaDobrada::reserva(qsizetype linhas) {
    chavesInteiras_.reserve(linhas);
    for (Coluna& coluna : colunas_) {
        coluna.inicios.reserve(linhas);
        coluna.textos.reserve(linhas * 16);
    }
}

void ListaDobrada::acrescentaChave(const QVariant& chave) {
    if (inteiras_ && !ehInteira(chave)) {
        inteiras_ = false;
        chaves_.reserve(chavesInteiras_.capacity());
        for (qint64 c : std::as_const(chavesInteiras_))
            chaves_.append(QVariant(c));
        chavesInteiras_ = {};
    }
    if (inteiras_)
        chavesInteiras_.append(chave.toLongLong());
    else
        chaves_.append(chave);
}

void ListaDobrada::adiciona(const QVariant& chave, const QStringList& textos) {
    acrescentaChave(chave);
    for (qsizetype c = 0; c < colunas_.size(); ++c) {
        Coluna& coluna = colunas_[c];
        coluna.inicios.append(static_cast<int>(coluna.textos.size()));
        if (c < textos.size())
            acrescentaDobrado(coluna.textos, textos[c]);
        coluna.textos.append('\n');
    }
}

void ListaDobrada::conclui() {
    chavesInteiras_.squeeze();
    chaves_.squeeze();
    for (Coluna& coluna : colunas_) {
        coluna.inicios.squeeze();
        coluna.textos.squeeze();
    }
}

QVector<int> ListaDobrada::procura(qsizetype coluna, const QString& texto, bool noInicio) const {
    const QByteArray procurado = dobradoUtf8(texto);
    if (procurado.isEmpty()) {
        QVector<int> todas(tamanho());
        std::iota(todas.begin(), todas.end(), 0);
        return todas;
    }
    const Coluna& lida = colunas_[coluna];
    return noInicio ? procuraNoInicio(lida, procurado) : procuraEmQualquerParte(lida, procurado);
}

QVector<int> ListaDobrada::procuraNoInicio(const Coluna& coluna,
                                           const QByteArray& procurado) const {
    QVector<int> achadas;
    const char* base = coluna.textos.constData();
    const char* agulha = procurado.constData();
    const qsizetype tamanhoProcurado = procurado.size();
    const qsizetype fim = coluna.textos.size();
    const qsizetype linhas = coluna.inicios.size();
    for (qsizetype i = 0; i < linhas; ++i) {
        const qsizetype inicio = coluna.inicios[i];
        // The line break ends every text, so comparing past a short text stops there; the first
        // byte, compared here, turns most rows away without a call.
        if (base[inicio] == agulha[0] && fim - inicio > tamanhoProcurado &&
            std::memcmp(base + inicio, agulha, tamanhoProcurado) == 0)
            achadas.append(static_cast<int>(i));
    }
    return achadas;
}

namespace {

// Where the needle next occurs at or after desde; -1 when nowhere. Sixteen places are tried at
// once by their first and last bytes, and only where both fit are the others compared: a common
// first letter no longer stops the scan at every one of its occurrences.
qsizetype proximaOcorrencia(std::string_view textos, qsizetype desde, std::string_view agulha) {
    const qsizetype n = static_cast<qsizetype>(agulha.size());
    const qsizetype fim = static_cast<qsizetype>(textos.size());
    qsizetype i = desde;
#ifdef __SSE2__
    const __m128i primeiro = _mm_set1_epi8(agulha.front());
    const __m128i ultimo = _mm_set1_epi8(agulha.back());
    for (; i + n - 1 + 16 <= fim; i += 16) {
        const auto* bloco = reinterpret_cast<const __m128i*>(textos.data() + i);
        const auto* blocoFinal = reinterpret_cast<const __m128i*>(textos.data() + i + n - 1);
        auto candidatos = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(bloco), primeiro),
                                            _mm_cmpeq_epi8(_mm_loadu_si128(blocoFinal), ultimo))));
        while (candidatos != 0) {
            const qsizetype posicao = i + std::countr_zero(candidatos);
            if (n <= 2 || textos.compare(static_cast<size_t>(posicao) + 1,
                                         static_cast<size_t>(n) - 2, agulha.substr(1, n - 2)) == 0)
                return posicao;
            candidatos &= candidatos - 1;
        }
    }
#endif
    const size_t achada = textos.find(agulha, static_cast<size_t>(i));
    return achada == std::string_view::npos ? -1 : static_cast<qsizetype>(achada);
}

} // namespace

QVector<int> ListaDobrada::procuraEmQualquerParte(const Coluna& coluna,
                                                  const QByteArray& procurado) const {
    QVector<int> achadas;
    const std::string_view textos(coluna.textos.constData(),
                                  static_cast<size_t>(coluna.textos.size()));
    const std::string_view agulha(procurado.constData(), static_cast<size_t>(procurado.size()));
    const QVector<int>& inicios = coluna.inicios;
    const qsizetype linhas = inicios.size();
    qsizetype linha = 0;
    qsizetype posicao = proximaOcorrencia(textos, 0, agulha);
    while (posicao >= 0) {
        // Matches come in order: the row that holds this one is at or after the last row.
        while (linha + 1 < linhas && inicios[linha + 1] <= posicao)
            ++linha;
        achadas.append(static_cast<int>(linha));
        // One match is enough for a row: go on from the next one.
        if (linha + 1 >= linhas)
            break;
        posicao = proximaOcorrencia(textos, inicios[linha + 1], agulha);
    }
    return achadas;
}
