#pragma once

#include "data/CargaListas.h"
#include "data/Dialeto.h"
#include "data/LinhaRegistro.h"
#include "data/ListaDobrada.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <memory>
#include <optional>

// One column of the order of a large result: the expression the query sorts by and the name of
// the result column that holds it.
struct ColunaOrdem {
    QString expressao;
    QString coluna;
};

// A query on a large table, in parts, so that its rows can be read a page at a time:
// SELECT colunas FROM origem WHERE filtro ORDER BY ordem. The last column of the order must
// identify the row (the table's key), so that a page can start right after any row.
struct ConsultaJanela {
    QString colunas = QStringLiteral("*");
    QString origem;
    QString filtro;
    QVariantList valores;
    QList<ColunaOrdem> ordem;
    // The count may be written differently, when the database counts the same rows faster
    // another way; empty: the query's own filter.
    QString filtroContagem;
    // The result columns a user searches by typing: their folded texts are read with the count,
    // in the background, from the opening on (CargaListas).
    QStringList colunasBusca;
    // The lists may be read from one table alone, in the order, keeping the rows whose key the
    // second query gives (whole numbers): a join that keeps only the rows with a partner, without
    // searching the partner once per row. Empty: read from the query itself. The first page of
    // a search the database answers finds its keys the same way.
    QString origemListas;
    QString chavesListas;
};

// The rows of a large result, read from the database in pages as they are needed: a count for
// the total, pages read after or before a row already read (keyset paging on the order and
// the key), a skip from the nearest known row for a jump, and a bounded cache of pages. A
// filter on a column's text scans the key and folded text of every row (ListaDobrada), read
// once, and from then on the rows are found by their keys. The columns the user searches are
// read in the background from the opening on; a search typed before they are in is answered by
// the database, its first rows at once and its count with the lists. Nothing reads the whole
// table into rows.
class JanelaLinhas {
public:
    static constexpr int kLinhasPorPagina = 40;

    JanelaLinhas(const QSqlDatabase& db, ConsultaJanela consulta);

    // Reads the first page; false (and erro()) on failure. The count of a result longer than a
    // page is left for later (conta), so that the first rows show at once.
    bool abre();
    bool contagemConhecida() const;
    bool conta();

    // Starts reading the count and the lists of the columns searched in the background, for a
    // result longer than its first page; the avisos say when each has come.
    void iniciaCarga(CargaListas::Avisos avisos);
    // Takes what the background reading told: the count of the rows; the lists, with which a
    // search the database answered meanwhile is answered again, its count with it.
    void recebeContagem();
    void recebeListas();
    // The count is still to come from the background reading.
    bool contagemACaminho() const;
    // The lists of the columns searched are still being read.
    bool listasACaminho() const { return carga_ && !listasLidas_; }

    const QStringList& colunas() const { return colunas_; }
    // Every row: the count is taken when not yet known.
    int total();
    // The rows known without asking the database: every row once counted, otherwise those read.
    int totalConhecido() const;
    // The row at a position, read when needed; null when it could not be read (see erro()).
    LinhaRegistro* linha(int posicao);
    QSqlError erro() const { return erro_; }

    // Only the rows whose column begins with (or contains) the text, ignoring case and
    // accents; false when the database failed.
    bool filtra(const QString& coluna, const QString& texto, bool noInicio);
    void limpaFiltro();

    // Position of the first row from aPartirDe on whose column equals the value; nullopt when
    // there is none, -1 when the database failed.
    std::optional<int> procura(const QString& coluna, const QVariant& valor, int aPartirDe);

    // Rows added by the program, shown after the last one until the next opening.
    void acrescenta(LinhaRegistro linha);
    // A row deleted from the database.
    void remove(int posicao);

private:
    struct Pagina {
        QVector<LinhaRegistro> linhas;
        quint64 uso = 0;
    };
    struct Ancora {
        int posicao;
        QVariantList ordem;
    };
    // A column's folded texts: a list of their own, or one column of the background reading's.
    struct ListaColuna {
        std::shared_ptr<const ListaDobrada> lista;
        qsizetype coluna = 0;
    };
    // A search answered by the database, before the lists were read: its condition, and its
    // count once known.
    struct BuscaNoBanco {
        QString condicao;
        QVariantList valores;
        QString coluna;
        QString texto;
        bool noInicio = false;
        int contagem = -1;
    };

    // The count of what is shown by order: the search the database answers, or else the whole
    // result; -1 while unknown.
    int& contagemDoResultado() { return buscaNoBanco_ ? buscaNoBanco_->contagem : contagem_; }
    int contagemDoResultado() const { return buscaNoBanco_ ? buscaNoBanco_->contagem : contagem_; }
    int totalBase();
    int totalBaseConhecido() const;
    bool comLista() const { return porChaves_; }
    bool lePrimeiraPagina();
    Dialeto::Comando comandoPrimeiraPagina() const;
    bool carregaPagina(int pagina);
    bool carregaPorChaves(int pagina);
    bool carregaPorOrdem(int pagina);
    std::optional<Ancora> ancoraMaisProxima(int inicio, int fim) const;
    QVariantList ordemDaLinha(const LinhaRegistro& linha) const;
    QString condicaoApos(const QVariantList& ordem, QVariantList& valores) const;
    QString condicaoAntes(const QVariantList& ordem, QVariantList& valores) const;
    // The columns of the ORDER BY.
    QString ordenacao(bool decrescente) const;
    QString condicaoCompleta(const QString& condicao) const;
    QString selecao(const QString& condicao) const;
    Dialeto::Comando comandoPagina(const QString& condicao, const QVariantList& valores,
                                   bool decrescente, qint64 linhas, qint64 salto = 0) const;
    QString contagemSql(const QString& condicao) const;
    QString contagemBaseSql() const;
    struct LeituraLista;
    LeituraLista leituraLista(const QStringList& colunas) const;
    QVariantList valoresBase() const;
    QString expressaoDaColuna(const QString& coluna) const;
    bool ordenaPeloTexto(const QString& coluna) const;
    bool executa(QSqlQuery& consulta, const QString& sql, const QVariantList& valores);
    void guardaPagina(int pagina, QVector<LinhaRegistro> linhas);
    void descartaPaginasAntigas();
    const ListaColuna* lista(const QString& coluna);
    bool buscaNaCarga(const QString& coluna) const;
    bool filtraNoBanco(const QString& coluna, const QString& texto, bool noInicio);
    void adotaListasLidas();
    void mostraAchadas(const ListaColuna& todas, const QString& texto, bool noInicio);
    QVariant chaveVisivel(int posicao) const {
        return listaVisivel_->chave(linhasVisiveis_[posicao]);
    }
    int posicaoDaChave(const QVariant& chave);
    std::optional<int> procuraPorConsulta(const QString& coluna, const QVariant& valor,
                                          int aPartirDe);

    QSqlDatabase db_;
    ConsultaJanela consulta_;
    QStringList colunas_;
    QVector<int> indicesOrdem_;
    int contagem_ = -1;
    QHash<int, Pagina> paginas_;
    quint64 relogio_ = 0;
    int paginaFixa_ = -1;
    QVector<LinhaRegistro> extras_;
    QSqlError erro_;

    // Once a column's text was filtered: the list of every row for that column, and from then
    // on the rows shown, in order, as their places in the list that found them.
    std::map<QString, ListaColuna> listas_;
    bool porChaves_ = false;
    const ListaDobrada* listaVisivel_ = nullptr;
    QVector<int> linhasVisiveis_;
    QHash<QString, int> posicoesDasChaves_;
    QHash<QString, bool> removidas_;

    std::unique_ptr<CargaListas> carga_;
    bool contagemLida_ = false;
    bool listasLidas_ = false;
    std::optional<BuscaNoBanco> buscaNoBanco_;
};
