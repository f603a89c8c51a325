#include "data/ListaDobrada.h"

#include "common/Texto.h"

#include <QByteArrayMatcher>
#include <algorithm>
#include <cstring>
#include <numeric>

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
    const QByteArrayMatcher busca(procurado);
    qsizetype posicao = busca.indexIn(textos_, 0);
    while (posicao >= 0) {
        const auto linha = std::upper_bound(inicios_.cbegin(), inicios_.cend(), posicao) - 1;
        const qsizetype indice = linha - inicios_.cbegin();
        achadas.append(static_cast<int>(indice));
        // One match is enough for a row: go on from the next one.
        const qsizetype proxima =
            indice + 1 < inicios_.size() ? inicios_[indice + 1] : textos_.size();
        posicao = busca.indexIn(textos_, proxima);
    }
    return achadas;
}
