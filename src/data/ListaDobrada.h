#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

// The key and the folded text of one column of every row of a large result, in the result's
// order, held in one buffer: a "begins with" or "contains" search looks at every row in a few
// milliseconds without asking the database, ignores case and accents on any driver, and takes
// the typed text literally (no character of it is a wildcard).
//
// Keys that are whole numbers (every table's identity) are kept as such, a quarter of the
// memory of a QVariant each: a list of 200,000 products keeps its keys in 1.6 MB.
class ListaDobrada {
public:
    void reserva(qsizetype linhas);
    void adiciona(const QVariant& chave, QStringView texto);
    qsizetype tamanho() const { return inicios_.size(); }
    QVariant chave(qsizetype i) const {
        return inteiras_ ? QVariant(chavesInteiras_[i]) : chaves_[i];
    }

    // Indices of the rows whose text begins with (or contains) the text, in list order.
    QVector<int> procura(const QString& texto, bool noInicio) const;

private:
    QVector<int> procuraNoInicio(const QByteArray& procurado) const;
    QVector<int> procuraEmQualquerParte(const QByteArray& procurado) const;

    // Folded UTF-8 texts, each followed by a line break that no folded text contains.
    QByteArray textos_;
    QVector<int> inicios_;
    // Whole-number keys, until a key of another kind comes; then every key as it came.
    bool inteiras_ = true;
    QVector<qint64> chavesInteiras_;
    QVector<QVariant> chaves_;
};
