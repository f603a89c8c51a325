#pragma once

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Client-side cursor over the rows of one query: rows in memory, a current position with
// before-first and after-last, moves, a forward find, a literal in-memory filter, and the
// current row written back to its table by its key.
class RecordSet : public QObject {
    Q_OBJECT
public:
    enum class ModoFiltro { Inicio, Contem };

    explicit RecordSet(QObject* pai = nullptr);

    // Replaces the rows with the result of a query on a table (table and key may be empty for
    // a read-only result). Goes to the first row.
    void carrega(const QSqlDatabase& db, const QStringList& colunas,
                 QVector<QVector<QVariant>> linhas, const QString& tabela, const QString& chave);
    void fecha();
    bool aberto() const { return aberto_; }

    // Visible rows (after the filter).
    int recordCount() const { return static_cast<int>(visiveis_.size()); }
    bool bof() const { return posicao_ < 0 || recordCount() == 0; }
    bool eof() const { return posicao_ >= recordCount(); }
    bool temLinhaAtual() const { return !bof() && !eof(); }
    // Position among the visible rows; -1 before the first, recordCount() after the last.
    int posicao() const { return posicao_; }
    void moveFirst() { move(0); }
    void moveLast() { move(recordCount() - 1); }
    void moveNext() { move(posicao_ + 1); }
    void movePrevious() { move(posicao_ - 1); }
    // Any position; values out of range become before-first or after-last.
    void move(int posicao);

    // From the current row on (itself included), the first row whose column equals the value;
    // otherwise after the last row. False when not found.
    bool find(const QString& coluna, const QVariant& valor);

    // Shows only the rows whose column starts with (or contains) the text, compared literally
    // and without regard to case. Goes to the first visible row.
    void filtra(const QString& coluna, const QString& texto, ModoFiltro modo);
    void limpaFiltro();

    const QStringList& colunas() const { return colunas_; }
    int indiceColuna(const QString& coluna) const;
    // Value of the current row; an invalid QVariant when there is no current row.
    QVariant value(const QString& coluna) const;
    bool isNull(const QString& coluna) const;
    QVariant valorNaLinha(int posicao, int indiceColuna) const;
    double numero(const QString& coluna) const; // NULL and non-numbers read 0

    // Changes the current row in memory; update() stores it.
    void setValue(const QString& coluna, const QVariant& valor);
    void setValorNaLinha(int posicao, int indiceColuna, const QVariant& valor);
    // A new row, current, stored by update() with the columns that were set.
    void addNew();
    bool update();
    // Forgets unstored changes of the current row (and a new row not yet stored).
    void cancelUpdate();
    bool deleteAtual();

    QSqlError lastError() const { return erro_; }
    const QString& tabela() const { return tabela_; }
    const QString& chave() const { return chave_; }

signals:
    void linhasTrocadas();
    void posicaoMudou(int posicao);
    void linhaMudou(int posicao);

private:
    struct Linha {
        QVector<QVariant> valores;
        QVector<QVariant> originais;
        QVector<bool> alteradas;
        bool nova = false;
    };

    Linha* linhaAtual();
    const Linha* linhaAtual() const;
    bool insere(Linha& linha);
    bool atualiza(Linha& linha);
    void releLinha(Linha& linha, const QVariant& valorChave);
    bool executaNaLinha(const QString& sql, const QVariantList& valores);
    void reconstroiVisiveis();
    void removeLinhaAtual();
    void reposiciona(int posicao);
    const QVector<QString>& colunaDobrada(int indice);
    void falha(const QSqlError& erro);

    QSqlDatabase db_;
    QStringList colunas_;
    QVector<Linha> linhas_;
    QVector<int> visiveis_;
    // Case-folded texts of a filtered column, kept so that each keystroke only compares.
    QHash<int, QVector<QString>> dobradas_;
    QString filtroColuna_;
    QString filtroTexto_;
    ModoFiltro filtroModo_ = ModoFiltro::Contem;
    QString tabela_;
    QString chave_;
    int posicao_ = -1;
    bool aberto_ = false;
    QSqlError erro_;
};
