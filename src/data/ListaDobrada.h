#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The key and the folded texts of a few columns of every row of a large result, in the
// result's order, each column in one buffer: a "begins with" or "contains" search looks at
// every row in a few milliseconds without asking the database, ignores case and accents on any
// driver, and takes the typed text literally (no character of it is a wildcard).
//
// The columns share the keys, and keys that are whole numbers (every table's identity) are kept
// as such, a quarter of the memory of a QVariant each: 200,000 products keep theirs in 1.6 MB.
class ListaDobrada {
public:
    explicit ListaDobrada(qsizetype colunas = 1);

    void reserva(qsizetype linhas);
    // One row: its key and the texts of the columns, in the order the columns were given.
    void adiciona(const QVariant& chave, const QStringList& textos);
    // Every row is in: the room reserved for more goes back.
    void conclui();

    qsizetype colunas() const { return colunas_.size(); }
    qsizetype tamanho() const { return inteiras_ ? chavesInteiras_.size() : chaves_.size(); }
    QVariant chave(qsizetype i) const {
        return inteiras_ ? QVariant(chavesInteiras_[i]) : chaves_[i];
    }

    // Indices of the rows whose text in the column begins with (or contains) the text, in list
    // order.
    QVector<int> procura(qsizetype coluna, const QString& texto, bool noInicio) const;

private:
    // Folded UTF-8 texts, each followed by a line break that no folded text contains.
    struct Coluna {
        QByteArray textos;
        QVector<int> inicios;
    };

    void acrescentaChave(const QVariant& chave);
    QVector<int> procuraNoInicio(const Coluna& coluna, const QByteArray& procurado) const;
    QVector<int> procuraEmQualquerParte(const Coluna& coluna, const QByteArray& procurado) const;

    QVector<Coluna> colunas_;
    // Whole-number keys, until a key of another kind comes; then every key as it came.
    bool inteiras_ = true;
    QVector<qint64> chavesInteiras_;
    QVector<QVariant> chaves_;
};
