#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

// The key and the folded text of one column of every row of a large result, in the result's
// order, held in one buffer: a "begins with" or "contains" search looks at every row in a few
// milliseconds without asking the database, ignores case and accents on any driver, and takes
// the typed text literally (no character of it is a wildcard).
class ListaDobrada {
public:
    void reserva(qsizetype linhas);
    void adiciona(const QVariant& chave, QStringView texto);
    qsizetype tamanho() const { return chaves_.size(); }
    const QVariant& chave(qsizetype i) const { return chaves_[i]; }
    const QVector<QVariant>& chaves() const { return chaves_; }

    // Indices of the rows whose text begins with (or contains) the text, in list order.
    QVector<int> procura(const QString& texto, bool noInicio) const;

private:
    QVector<int> procuraNoInicio(const QByteArray& procurado) const;
    QVector<int> procuraEmQualquerParte(const QByteArray& procurado) const;

    // Folded UTF-8 texts, each followed by a line break that no folded text contains.
    QByteArray textos_;
    QVector<int> inicios_;
    QVector<QVariant> chaves_;
};
