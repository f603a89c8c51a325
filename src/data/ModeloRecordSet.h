#pragma once

#include "data/RecordSet.h"

#include <QAbstractTableModel>
#include <QVector>

class QTableView;

// One column of a grid bound to a record set.
struct ColunaGrade {
    QString legenda;
    QString campo;
    int casasDecimais = -1; // -1: shown as stored ("general"); otherwise "#0.00"-style
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool editavel = false;
    int largura = 100;
    // Largest magnitude a typed value may have (0: no limit of the grid's own).
    double maximo = 0;
    // Shown as money: "R$ 1.234,56".
    bool moeda = false;
};

// Shows a record set in a QTableView. Edits of editable cells are parsed (numbers in Brazilian
// form), refused when they do not read or are out of range (announced with edicaoRecusada),
// rounded to the column's decimals, kept in the current row in memory, and announced after the
// edit is over with celulaEditada; storing them is the screen's business.
class ModeloRecordSet : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloRecordSet(RecordSet* rs, QVector<ColunaGrade> colunas, QObject* pai = nullptr);

    // Locks or unlocks a column against editing.
    void defineTravada(int coluna, bool travada);
    bool travada(int coluna) const;
    // Text of a cell as the grid shows it, and the value behind it.
    QString textoCelula(int linha, int coluna) const;
    QVariant valorCelula(int linha, int coluna) const;
    RecordSet* recordset() const { return rs_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;

    // Announces now the edits still waiting for the end of the current event: a command
    // about to read the rows must see them handled.
    void concluiEdicoes();

signals:
    // The row travels with the signal: the user may have moved on before it arrives.
    void celulaEditada(int linha, int coluna);
    void edicaoRecusada(int linha, int coluna, const QString& texto);

private:
    QString formata(const QVariant& valor, const ColunaGrade& coluna) const;

    RecordSet* rs_;
    QVector<ColunaGrade> colunas_;
    QVector<int> indices_;
    QVector<bool> travadas_;
    QList<std::pair<int, int>> edicoesPendentes_;
    int linhasMostradas_ = 0;
};

// Binds the view to the model so that the view's current row and the record set's current
// row are one and the same; after-last shows no selected row.
void VinculaGrade(QTableView* grade, ModeloRecordSet* modelo);
// The columns' widths, none narrower than its title; the elastic column (-1: none) takes what
// the grid has left, so the last column ends at the grid's edge and a long text gets the room.
void AplicaLarguras(QTableView* grade, const QVector<ColunaGrade>& colunas, int elastica = -1);
