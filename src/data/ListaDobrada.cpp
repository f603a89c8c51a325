#include "data/ListaDobrada.h"

#include "common/Texto.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

namespace {

QByteArray dobraParaLista(QStringView texto) {
    QString dobrado = DobraTexto(texto);
    dobrado.replace(u'\n', u' ');
    return dobrado.toUtf8();
}

} // namespace

void ListaDobrada::reserva(qsizetype linhas) {
    chaves_.reserve(linhas);
    inicios_.reserve(linhas + 1);
    textos_.reserve(linhas * 24);
}

void ListaDobrada::adiciona(const QVariant& chave, QStringView texto) {
    chaves_.append(chave);
    inicios_.append(static_cast<int>(textos_.size()));
    textos_.append(dobraParaLista(texto));
    textos_.append('\n');
}

QVector<int> ListaDobrada::procura(const QString& texto, bool noInicio) const {
    const QByteArray procurado = dobraParaLista(texto);
    if (procurado.isEmpty()) {
        QVector<int> todas(tamanho());
        std::iota(todas.begin(), todas.end(), 0);
        return todas;
    }
    return noInicio ? procuraNoInicio(procurado) : procuraEmQualquerParte(procurado);
}

QVector<int> ListaDobrada::procuraNoInicio(const QByteArray& procurado) const {
    QVector<int> achadas;
    const char* base = textos_.constData();
    const qsizetype tamanhoProcurado = procurado.size();
    const qsizetype fim = textos_.size();
    for (qsizetype i = 0; i < inicios_.size(); ++i) {
        const qsizetype inicio = inicios_[i];
        // The line break ends every text, so comparing past a short text stops there.
        if (fim - inicio > tamanhoProcurado &&
            std::memcmp(base + inicio, procurado.constData(), tamanhoProcurado) == 0)
            achadas.append(static_cast<int>(i));
    }
    return achadas;
}

QVector<int> ListaDobrada::procuraEmQualquerParte(const QByteArray& procurado) const {
    QVector<int> achadas;
    // The standard find looks for the first byte with memchr, several times faster on the
    // one- and two-letter texts of the first keys than a skip table.
    const std::string_view textos(textos_.constData(), static_cast<size_t>(textos_.size()));
    const std::string_view agulha(procurado.constData(), static_cast<size_t>(procurado.size()));
    const auto busca = [&](qsizetype inicio) -> qsizetype {
        const size_t achada = textos.find(agulha, static_cast<size_t>(inicio));
        return achada == std::string_view::npos ? -1 : static_cast<qsizetype>(achada);
    };
    qsizetype posicao = busca(0);
    while (posicao >= 0) {
        const auto linha = std::upper_bound(inicios_.cbegin(), inicios_.cend(), posicao) - 1;
        const qsizetype indice = linha - inicios_.cbegin();
        achadas.append(static_cast<int>(indice));
        // One match is enough for a row: go on from the next one.
        const qsizetype proxima =
            indice + 1 < inicios_.size() ? inicios_[indice + 1] : textos_.size();
        posicao = busca(proxima);
    }
    return achadas;
}
