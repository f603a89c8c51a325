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

void ListaDobrada::procura(qsizetype coluna, const QString& texto, bool noInicio,
                           QVector<int>& achadas) const {
    achadas.clear();
    const QByteArray procurado = dobradoUtf8(texto);
    if (procurado.isEmpty()) {
        achadas.resize(tamanho());
        std::iota(achadas.begin(), achadas.end(), 0);
        return;
    }
    const Coluna& lida = colunas_[coluna];
    if (noInicio)
        procuraNoInicio(lida, procurado, achadas);
    else
        procuraEmQualquerParte(lida, procurado, achadas);
}

void ListaDobrada::procuraNoInicio(const Coluna& coluna, const QByteArray& procurado,
                                   QVector<int>& achadas) {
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
}

// One pass over the texts. Sixteen places are tried at once by the needle's first and last
// bytes, and only where both fit are the others compared; after a match the pass goes on from
// the next row, as one match is enough for a row. A needle found in nearly every row ("-" in
// references) then costs a few operations a row.
void ListaDobrada::procuraEmQualquerParte(const Coluna& coluna, const QByteArray& procurado,
                                          QVector<int>& achadas) {
    const std::string_view textos(coluna.textos.constData(),
                                  static_cast<size_t>(coluna.textos.size()));
    const std::string_view agulha(procurado.constData(), static_cast<size_t>(procurado.size()));
    const auto n = static_cast<qsizetype>(agulha.size());
    const auto fim = static_cast<qsizetype>(textos.size());
    const QVector<int>& inicios = coluna.inicios;
    const qsizetype linhas = inicios.size();
    // The row that holds a match: matches come in order, so it is at or after the last one.
    qsizetype linha = 0;
    const auto acha = [&](qsizetype posicao) {
        while (linha + 1 < linhas && inicios[linha + 1] <= posicao)
            ++linha;
        achadas.append(static_cast<int>(linha));
        return linha + 1 < linhas ? inicios[linha + 1] : fim;
    };
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i primeiro = _mm_set1_epi8(agulha.front());
    const __m128i ultimo = _mm_set1_epi8(agulha.back());
    const std::string_view meio = n > 2 ? agulha.substr(1, n - 2) : std::string_view();
    while (i + n - 1 + 16 <= fim) {
        const auto* bloco = reinterpret_cast<const __m128i*>(textos.data() + i);
        const auto* blocoFinal = reinterpret_cast<const __m128i*>(textos.data() + i + n - 1);
        auto candidatos = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(bloco), primeiro),
                                            _mm_cmpeq_epi8(_mm_loadu_si128(blocoFinal), ultimo))));
        qsizetype proximo = i + 16;
        while (candidatos != 0) {
            const qsizetype posicao = i + std::countr_zero(candidatos);
            if (n <= 2 ||
                textos.compare(static_cast<size_t>(posicao) + 1, meio.size(), meio) == 0) {
                proximo = acha(posicao);
                break;
            }
            candidatos &= candidatos - 1;
        }
        i = proximo;
    }
#endif
    // What the blocks left: the last bytes, or every byte without SSE2.
    for (size_t achada;
         (achada = textos.find(agulha, static_cast<size_t>(i))) != std::string_view::npos;)
        i = acha(static_cast<qsizetype>(achada));
}
