#pragma once

#include "printing/CodigoBarras.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QMargins>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>

// A banded report described as data: bands in print order, each with its height and its
// controls at fixed positions. Every length is in twips (1/1440 inch), relative to the top left
// corner of the band; the renderer turns them into device pixels for whatever it paints on.

// A code (barcode or QR code) encodes its caption.
enum class TipoControle { Rotulo, CaixaTexto, Linha, Forma, Imagem, Codigo };
enum class EstiloLinha { Solida, Pontilhada, Tracejada };

struct ControleRelatorio {
    QString nome;
    TipoControle tipo = TipoControle::Rotulo;
    QRect posicao; // a line's height is 0
    QString legenda;
    QString campo;   // column of the detail row shown by a text box
    QString formato; // display format of a text box, as stored with the layout
    QFont fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool visivel = true;
    // A label whose text needs more lines than its box grows downwards, and its band with it:
    // what lies below it in the band moves down, a frame around it stretches.
    bool podeCrescer = false;
    EstiloLinha estiloLinha = EstiloLinha::Solida;
    QImage imagem;
    Simbologia simbologia = Simbologia::Code128;
};

struct SecaoRelatorio {
    QString nome;
    int altura = 0;
    QVector<ControleRelatorio> controles;
};

// Band names shared by the layouts, in the roles the renderer gives them.
inline const QString kCabecalhoRelatorio = QStringLiteral("Section4");
inline const QString kCabecalhoPagina = QStringLiteral("Section2");
inline const QString kDetalhe = QStringLiteral("Section1");
inline const QString kRodapePagina = QStringLiteral("Section3");
inline const QString kRodapeRelatorio = QStringLiteral("Section5");

class LayoutRelatorio {
public:
    LayoutRelatorio(const QString& nome, int largura, const QMargins& margens);

    const QString& nome() const { return nome_; }
    int largura() const { return largura_; }
    const QMargins& margens() const { return margens_; }
    // A4 unless the layout asks for its own paper (a roll cut to the document's length).
    const QPageSize& pagina() const { return pagina_; }
    // No page comes nearer the paper's edge than this, in twips: an ordinary printer cannot
    // print the outer 4 to 5 mm of a sheet, so a PDF gets the margins a printer would give.
    int margemMinima() const { return margemMinima_; }
    void definePagina(const QPageSize& pagina, int margemMinima) {
        pagina_ = pagina;
        margemMinima_ = margemMinima;
    }

    void adicionaSecao(const SecaoRelatorio& secao) { secoes_.append(secao); }
    const SecaoRelatorio* secao(const QString& nome) const;
    // Height the band takes on paper: a band without controls is not printed at all.
    int alturaImpressa(const QString& nomeSecao) const;

    const ControleRelatorio* controle(const QString& secao, const QString& nome) const;
    // Each returns false, changing nothing, when the band has no such control.
    bool defineLegenda(const QString& secao, const QString& nome, const QString& legenda);
    bool defineVisivel(const QString& secao, const QString& nome, bool visivel);
    bool defineImagem(const QString& secao, const QString& nome, const QImage& imagem);
    // Caption of a control; empty text when there is none.
    QString legenda(const QString& secao, const QString& nome) const;
    bool visivel(const QString& secao, const QString& nome) const;

private:
    template <typename Secoes>
    static auto* procura(Secoes& secoes, const QString& secao, const QString& nome);

    QString nome_;
    int largura_ = 0;
    QMargins margens_;
    QPageSize pagina_{QPageSize::A4};
    int margemMinima_ = 340; // 6 mm
    QVector<SecaoRelatorio> secoes_;
};

// One detail row: values by column name (Codigo, Descricao, ...).
using LinhaRelatorio = QHash<QString, QVariant>;

// A layout ready to print with its detail rows.
struct Relatorio {
    LayoutRelatorio layout;
    QVector<LinhaRelatorio> linhas;
    // File name offered when the document is saved as PDF.
    QString nomeArquivoPdf;
};
