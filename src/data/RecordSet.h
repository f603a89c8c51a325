#pragma once

#include "data/JanelaLinhas.h"
#include "data/LinhaRegistro.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

// A cursor over the rows of one query: a current position with before-first and after-last,
// moves, a forward find, a literal filter that ignores case and accents, and the current row
// written back to its table by its key. The rows are held in memory (small results: sellers,
// one order's items, installments) or read in pages from the database (large tables: products,
// customers, orders); the screens use both the same way.
class RecordSet : public QObject {
    Q_OBJECT
public:
    enum class ModoFiltro { Inicio, Contem };

    explicit RecordSet(QObject* pai = nullptr);
    ~RecordSet() override;

    // Replaces the rows with the result of a query on a table (table and key may be empty for
    // a read-only result). Goes to the first row.
    void carrega(const QSqlDatabase& db, const QStringList& colunas,
                 QVector<QVector<QVariant>> linhas, const QString& tabela, const QString& chave);
    // The rows of a large query, read a page at a time. Goes to the first row; false (and
    // lastError) when the database failed.
    bool abreJanela(const QSqlDatabase& db, const ConsultaJanela& consulta, const QString& tabela,
                    const QString& chave);
    void fecha();
    bool aberto() const { return aberto_; }
    // The count of a large query waits until the widget that shows the rows (a grid's
    // viewport) has painted: on a screen just opened the count would otherwise run first and
    // hold the first screen back by as long as it takes.
    void contaDepoisDePintar(QObject* pintado);

    // Visible rows (after the filter). A large query counts its rows when first asked.
    int recordCount() const;
    // The rows known without asking the database: what a grid shows before the count of a large
    // query arrives (contagemConcluida).
    int linhasConhecidas() const;
    // A large query whose count is still to come: contagemConcluida will announce it.
    bool contagemPendente() const { return !contagemAnunciada_; }
    // A large query's search lists are still being read: until they are in, a search is answered
    // by the database.
    bool listasACaminho() const { return janela_ && janela_->listasACaminho(); }
    // Neither asks a large query for its count while the position lies among the rows read.
    bool bof() const { return posicao_ < 0 || vazio(); }
    bool eof() const { return posicao_ >= linhasConhecidas() && posicao_ >= recordCount(); }
    bool vazio() const { return linhasConhecidas() == 0 && recordCount() == 0; }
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
    // otherwise after the last row. False when not found (or the database failed).
    bool find(const QString& coluna, const QVariant& valor);

    // Shows only the rows whose column starts with (or contains) the text, compared literally
    // and without regard to case or accents. Goes to the first visible row. False when the
    // database failed; the rows shown are then unchanged.
    bool filtra(const QString& coluna, const QString& texto, ModoFiltro modo);
    void limpaFiltro();
    bool filtrado() const { return !filtroColuna_.isEmpty(); }
    const QString& textoFiltro() const { return filtroTexto_; }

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
    // Stores the current row's changes; the last one to store a row wins.
    bool update();
    // As update(), but a row read before is stored only when the database still holds, in every
    // column written, the value that was read: a change made by another terminal since is never
    // overwritten. The comparison is part of the UPDATE, so of two terminals storing at the same
    // moment only one wins. A row changed since fails (TipoErro::RegistroAlterado) and takes the
    // stored values; one deleted since fails as update() does. A stored row holds the values as
    // stored, so the next comparison starts from them.
    bool updateSeInalterada();
    // Forgets unstored changes of the current row (and a new row not yet stored).
    void cancelUpdate();
    bool deleteAtual();

    QSqlError lastError() const { return erro_; }
    const QString& tabela() const { return tabela_; }
    const QString& chave() const { return chave_; }

signals:
    void linhasTrocadas();
    // The count of a large query is known: linhasConhecidas() now gives every row.
    void contagemConcluida();
    void posicaoMudou(int posicao);
    void linhaMudou(int posicao);

private:
    LinhaRegistro* linhaNa(int posicao) const;
    LinhaRegistro* linhaAtual() const { return linhaNa(posicao_); }
    bool grava(bool conferindo);
    bool insere(LinhaRegistro& linha);
    bool atualiza(LinhaRegistro& linha, bool conferindo);
    bool releLinha(LinhaRegistro& linha, const QVariant& valorChave);
    bool executaNaLinha(const QString& sql, const QVariantList& valores);
    void reconstroiVisiveis();
    void removeLinhaAtual();
    void reposiciona(int posicao);
    const QVector<QString>& colunaDobrada(int indice);
    void falha(const QSqlError& erro) const { erro_ = erro; }
    void limpa();
    int limitaPosicao(int posicao) const;
    void agendaContagem();
    void concluiContagem(quint64 abertura);
    void contagemLida(quint64 abertura);
    void listasLidas(quint64 abertura);
    void anunciaContagemLida();

    QSqlDatabase db_;
    QStringList colunas_;
    // Rows in memory, and the ones the filter lets through.
    mutable QVector<LinhaRegistro> linhas_;
    QVector<int> visiveis_;
    // Folded texts of a filtered column, kept so that each keystroke only compares.
    QHash<int, QVector<QString>> dobradas_;
    // Or the rows of a large query, read as they are needed.
    std::unique_ptr<JanelaLinhas> janela_;
    QString filtroColuna_;
    QString filtroTexto_;
    ModoFiltro filtroModo_ = ModoFiltro::Contem;
    QString tabela_;
    QString chave_;
    int posicao_ = -1;
    bool aberto_ = false;
    mutable QSqlError erro_;
    // Announced once, whoever asked for the count first.
    mutable bool contagemAnunciada_ = true;
    bool contagemAdiada_ = false;
    // Each opening of a large query, so that a count asked for an earlier one is dropped.
    quint64 abertura_ = 0;
};
