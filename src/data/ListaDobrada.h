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
    // order, put in achadas in place of what it held. Its room is kept and used: a result of a
    // million rows then takes no fresh memory, whose first touch costs more than the search.
    void procura(qsizetype coluna, const QString& texto, bool noInicio,
                 QVector<int>& achadas) const;

private:
    // Folded UTF-8 texts, each followed by a line break that no folded text contains.
    struct Coluna {
        QByteArray textos;
        QVector<int> inicios;
    };

    void acrescentaChave(const QVariant& chave);
    static void procuraNoInicio(const Coluna& coluna, const QByteArray& procurado,
                                QVector<int>& achadas);
    static void procuraEmQualquerParte(const Coluna& coluna, const QByteArray& procurado,
                                       QVector<int>& achadas);

    QVector<Coluna> colunas_;
    // Whole-number keys, until a key of another kind comes; then every key as it came.
    bool inteiras_ = true;
    QVector<qint64> chavesInteiras_;
    QVector<QVariant> chaves_;
};
