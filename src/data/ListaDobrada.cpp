#include "data/ListaDobrada.h"

#include "common/Texto.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>
#include <utility>

namespace {

QByteArray dobraParaLista(QStringView texto) {
    QString dobrado = DobraTexto(texto);
    dobrado.replace(u'\n', u' ');
    return dobrado.toUtf8();
}

} // namespace

namespace {

bool ehInteira(const QVariant& chave) {
    switch (chave.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

void ListaDobrada::reserva(qsizetype linhas) {
    chavesInteiras_.reserve(linhas);
    inicios_.reserve(linhas + 1);
    textos_.reserve(linhas * 24);
}

void ListaDobrada::adiciona(const QVariant& chave, QStringView texto) {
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
    // The first character is looked for with memchr, which reads the whole buffer several
    // times faster than a general matcher does on texts this short.
    const std::string_view textos(textos_.constData(), static_cast<size_t>(textos_.size()));
    const std::string_view agulha(procurado.constData(), static_cast<size_t>(procurado.size()));
    const qsizetype linhas = inicios_.size();
    qsizetype linha = 0;
    size_t posicao = textos.find(agulha);
    while (posicao != std::string_view::npos) {
        // Matches come in order: the row that holds this one is at or after the last row.
        while (linha + 1 < linhas && static_cast<size_t>(inicios_[linha + 1]) <= posicao)
            ++linha;
        achadas.append(static_cast<int>(linha));
        // One match is enough for a row: go on from the next one.
        if (linha + 1 >= linhas)
            break;
        posicao = textos.find(agulha, static_cast<size_t>(inicios_[linha + 1]));
    }
    return achadas;
}
