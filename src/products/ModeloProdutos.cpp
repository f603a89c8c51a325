/*
 * Presents the product recordset to the lookup grid. The column list maps captions to recordset
 * fields, texto formats each cell (zero-padded codes and codes of two digits, prices with two
 * decimals), and data serves that text for display. The price column is bound to one of two fields
 * through atacado_. definePrecoAtacado switches that field and signals the header and the column,
 * so views repaint without a new query.
 */
#include "products/ModeloProdutos.h"

#include "common/Formatos.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kPrecoVarejo = u"PRECO"_s;
const QString kPrecoAtacado = u"Preco_Atacado"_s;

// The price column is declared with the retail field, but texto and preco read campoPreco()
// instead of this entry's field.
QVector<ColunaGrade> colunas() {
    const Qt::Alignment esq = Qt::AlignLeft;
    const Qt::Alignment dir = Qt::AlignRight;
    QVector<ColunaGrade> lista = {
        {u"CODIGO"_s, u"CODIGO"_s, -1, esq},
        {u"DESCRICAO"_s, u"DESCRICAO"_s, -1, esq},
        {u"ABREVIACAO"_s, u"ABREVIACAO"_s, -1, esq},
        {u"REFERÊNCIA"_s, u"REFERENCIA"_s, -1, esq},
        {u"ST"_s, u"Situacao_Tributaria"_s, -1, dir},
        {u"DEP"_s, u"DEP"_s, -1, dir},
        {u"UNIDADE"_s, u"UN"_s, -1, esq},
        {u"ESTOQUE"_s, u"QD"_s, 3, dir},
        {u"PREÇO VAREJO"_s, kPrecoVarejo, 2, dir},
        {u"IAT"_s, u"IAT"_s, 3, dir},
        {u"IPPT"_s, u"IPPT"_s, 2, dir},
    };
    // Widths come from largura, so this list and the lookup's column setup use one table.
    for (int i = 0; i < lista.size(); ++i)
        lista[i].largura = ModeloProdutos::largura(i);
    return lista;
}

// "00000000000000" and "00": the whole number with leading zeros up to the given digits.
QString comZeros(const QVariant& valor, int digitos) {
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    // A null or non-numeric value is shown as its own text, unpadded. For example, 123 with 14
    // digits gives "00000000000123", and llround turns 12.6 into 13 before padding.
    if (valor.isNull() || !ok)
        return valor.toString();
    return u"%1"_s.arg(std::llround(numero), digitos, 10, QLatin1Char('0'));
}

} // namespace

ModeloProdutos::ModeloProdutos(RecordSet* rs, QObject* pai) : ModeloRecordSet(rs, colunas(), pai) {}

int ModeloProdutos::largura(int coluna) {
    // Every column but the hidden DEP fits the grid of a 1024x768 screen without scrolling.
    static constexpr std::array<int, kColunas> larguras = {104, 245, 142, 104, 28, 0,
                                                           58,  72,  104, 48,  44};
    // A column outside the enum gets width 0 instead of an index past the array.
    return coluna >= 0 && coluna < kColunas ? larguras[coluna] : 0;
}

QString ModeloProdutos::campoPreco() const {
    return atacado_ ? kPrecoAtacado : kPrecoVarejo;
}

void ModeloProdutos::definePrecoAtacado(bool atacado) {
    // An unchanged choice emits nothing, so repeated calls do not repaint the grid.
    if (atacado == atacado_)
        return;
    atacado_ = atacado;
    emit headerDataChanged(Qt::Horizontal, ColPreco, ColPreco);
    // With no rows, index(0, ColPreco) would be invalid, so the data signal is sent only when
    // there are rows.
    if (rowCount() > 0)
        emit dataChanged(index(0, ColPreco), index(rowCount() - 1, ColPreco));
}

QVariant ModeloProdutos::valor(int linha, const QString& campo) const {
    return recordset()->valorNaLinha(linha, recordset()->indiceColuna(campo));
}

double ModeloProdutos::preco(int linha) const {
    bool ok = false;
    const double numero = valor(linha, campoPreco()).toDouble(&ok);
    // A null or non-numeric price reads as 0, which the lookup's confirmation then refuses as a
    // zero price.
    return ok ? numero : 0.0;
}

QString ModeloProdutos::texto(int linha, int coluna) const {
    switch (coluna) {
    case ColCodigo:
        return comZeros(valorCelula(linha, coluna), 14);
    case ColST:
    case ColDEP:
        return comZeros(valorCelula(linha, coluna), 2);
    case ColPreco: {
        const QVariant v = valor(linha, campoPreco());
        return v.isNull() ? QString() : FormataNumero(v.toDouble(), 2);
    }
    default:
        return textoCelula(linha, coluna);
    }
}

QVariant ModeloProdutos::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid())
        return {};
    switch (papel) {
    case Qt::DisplayRole:
        return texto(indice.row(), indice.column());
    // The whole list is read-only: no column needs to look locked.
    case Qt::BackgroundRole:
        return {};
    default:
        return ModeloRecordSet::data(indice, papel);
    }
}

QVariant ModeloProdutos::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Horizontal && secao == ColPreco && papel == Qt::DisplayRole)
        return atacado_ ? u"PREÇO ATACADO"_s : u"PREÇO VAREJO"_s;
    return ModeloRecordSet::headerData(secao, orientacao, papel);
}
