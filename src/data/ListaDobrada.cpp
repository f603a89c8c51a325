#include "data/ListaDobrada.h"

#include "common/Texto.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>
#include <utility>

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
    const qsizetype tamanhoProcurado = procurado.size();
    const qsizetype fim = coluna.textos.size();
    const qsizetype linhas = coluna.inicios.size();
    for (qsizetype i = 0; i < linhas; ++i) {
        const qsizetype inicio = coluna.inicios[i];
        // The line break ends every text, so comparing past a short text stops there.
        if (fim - inicio > tamanhoProcurado &&
            std::memcmp(base + inicio, procurado.constData(), tamanhoProcurado) == 0)
            achadas.append(static_cast<int>(i));
    }
    return achadas;
}

QVector<int> ListaDobrada::procuraEmQualquerParte(const Coluna& coluna,
                                                  const QByteArray& procurado) const {
    QVector<int> achadas;
    // The first character is looked for with memchr, which reads the whole buffer several
    // times faster than a general matcher does on texts this short.
    const std::string_view textos(coluna.textos.constData(),
                                  static_cast<size_t>(coluna.textos.size()));
    const std::string_view agulha(procurado.constData(), static_cast<size_t>(procurado.size()));
    const QVector<int>& inicios = coluna.inicios;
    const qsizetype linhas = inicios.size();
    qsizetype linha = 0;
    size_t posicao = textos.find(agulha);
    while (posicao != std::string_view::npos) {
        // Matches come in order: the row that holds this one is at or after the last row.
        while (linha + 1 < linhas && static_cast<size_t>(inicios[linha + 1]) <= posicao)
            ++linha;
        achadas.append(static_cast<int>(linha));
        // One match is enough for a row: go on from the next one.
        if (linha + 1 >= linhas)
            break;
        posicao = textos.find(agulha, static_cast<size_t>(inicios[linha + 1]));
    }
    return achadas;
}
