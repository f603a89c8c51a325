#pragma once

#include "data/ModeloRecordSet.h"

// The product list as the lookup shows it. Codes show with 14 digits and the tax situation and
// department with 2, leading zeros included, as the shop's labels print them; one price column
// shows the retail or the wholesale price, switched without reading the list again. Nothing is
// editable: the lookup never writes products.
class ModeloProdutos : public ModeloRecordSet {
    Q_OBJECT
public:
    enum Coluna {
        ColCodigo,
        ColDescricao,
        ColAbreviacao,
        ColReferencia,
        ColST,
        ColDEP,
        ColUnidade,
        ColEstoque,
        ColPreco,
        ColIAT,
        ColIPPT,
        kColunas
    };

    explicit ModeloProdutos(RecordSet* rs, QObject* pai = nullptr);

    // The price column shows Preco_Atacado ("PREÇO ATACADO") or PRECO ("PREÇO VAREJO").
    void definePrecoAtacado(bool atacado);
    bool precoAtacado() const { return atacado_; }
    QString campoPreco() const;

    // A cell as the grid shows it.
    QString texto(int linha, int coluna) const;
    // The price the column shows on the row; 0 when empty.
    double preco(int linha) const;
    // The width each column starts with; DEP is hidden.
    static int largura(int coluna);

    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    QVariant valor(int linha, const QString& campo) const;

    bool atacado_ = false;
};
