/*
 * Paints a report on a paged device, a printer or a PDF writer, converting twips to device pixels.
 * DesenhaRelatorio first sets paper size and margins through PreparaPagina. A Renderizador then
 * measures how much each fixed band must grow for its growing labels, passes the band heights to
 * DivideEmPaginas and paints each page band by band, opening a device page between pages. Each
 * control is drawn by its type: text wrapped, condensed or cut, rules, frames, images, and codes
 * drawn as filled rectangles. QuebraDeTexto gives LinhasDoTexto and the painter the same wrap
 * setting, so measured lines match painted ones.
 */
#include "printing/RenderizadorRelatorio.h"

#include "printing/FormatosRelatorio.h"
#include "printing/PaginacaoRelatorio.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double kTwipsPorPolegada = 1440.0;
constexpr double kTwipsPorPonto = 20.0;
// The thinnest rule the report designer draws: one screen pixel, 15 twips.
constexpr double kEspessuraLinha = 15.0;

// Solida falls through to the shared fallback, so any value the switch does not name is also drawn
// as a solid line.
Qt::PenStyle estiloCaneta(EstiloLinha estilo) {
    switch (estilo) {
    case EstiloLinha::Pontilhada:
        return Qt::DotLine;
    case EstiloLinha::Tracejada:
        return Qt::DashLine;
    case EstiloLinha::Solida:
        break;
    }
    return Qt::SolidLine;
}

// 20 twips make a point: 1440 twips give 72 points.
QMarginsF emPontos(const QMargins& twips) {
    return QMarginsF(twips) / kTwipsPorPonto;
}

// Takes the larger value side by side, so each edge keeps the widest of the two margins.
QMargins maiores(const QMargins& a, const QMargins& b) {
    return {qMax(a.left(), b.left()), qMax(a.top(), b.top()), qMax(a.right(), b.right()),
            qMax(a.bottom(), b.bottom())};
}

// How much a band grows so that its growing label shows all its text, and where that label is.
struct Crescimento {
    int altura = 0; // twips
    // The growing label's rectangle before growth; it decides which controls move and which
    // stretch.
    QRect origem;

    // Where a control of the band lands once the band grew.
    QRect posicao(const ControleRelatorio& c) const {
        // Controls starting at or below the label's bottom move down by the growth. Controls
        // spanning the label from top to bottom, such as a frame around it, stretch by it. Others
        // stay where they are. Example: a label at 100–400 grows 300, so a rule at 500 lands at
        // 800.
        if (altura == 0)
            return c.posicao;
        if (c.posicao.top() >= origem.bottom())
            return c.posicao.translated(0, altura);
        if (c.posicao.top() <= origem.top() && c.posicao.bottom() >= origem.bottom())
            return c.posicao.adjusted(0, 0, 0, altura);
        return c.posicao;
    }
};

class Renderizador {
public:
    // Pixels per twip on each axis: at 600 dpi this is 600 / 1440 ≈ 0.417.
    Renderizador(const Relatorio& relatorio, QPagedPaintDevice& dispositivo, QPainter& pintor)
        : relatorio_(relatorio), layout_(relatorio.layout), dispositivo_(dispositivo),
          pintor_(pintor), escalaX_(dispositivo.logicalDpiX() / kTwipsPorPolegada),
          escalaY_(dispositivo.logicalDpiY() / kTwipsPorPolegada) {}

    bool desenhaPaginas() {
        // Growth is measured before pagination because each band's height, and so each page break,
        // depends on it.
        for (const QString& nome :
             {kCabecalhoRelatorio, kCabecalhoPagina, kRodapePagina, kRodapeRelatorio})
            crescimentos_.insert(nome, crescimento(nome));
        const AlturasSecoes alturas{
            alturaComCrescimento(kCabecalhoRelatorio), alturaComCrescimento(kCabecalhoPagina),
            layout_.alturaImpressa(kDetalhe), alturaComCrescimento(kRodapePagina),
            alturaComCrescimento(kRodapeRelatorio)};
        // Device height in pixels converted back to twips: 6600 px at 600 dpi gives 15840.
        const int alturaPagina = static_cast<int>(dispositivo_.height() / escalaY_);
        const QVector<PaginaRelatorio> paginas =
            DivideEmPaginas(alturas, alturaPagina, static_cast<int>(relatorio_.linhas.size()));
        for (qsizetype i = 0; i < paginas.size(); ++i) {
            // The first page is already open when painting begins; a later page that cannot be
            // opened stops the run with false.
            if (i > 0 && !dispositivo_.newPage())
                return false;
            desenhaPagina(paginas[i], alturas, alturaPagina);
        }
        return true;
    }

private:
    // The report header only appears on its own page and the report footer directly after the last
    // row. The page header is painted on every page, and the page footer is anchored to the bottom
    // whatever the page holds.
    void desenhaPagina(const PaginaRelatorio& pagina, const AlturasSecoes& alturas,
                       int alturaPagina) {
        int topo = 0;
        if (pagina.cabecalhoRelatorio) {
            desenhaSecao(kCabecalhoRelatorio, topo);
            topo += alturas.cabecalhoRelatorio;
        }
        desenhaSecao(kCabecalhoPagina, topo);
        topo += alturas.cabecalhoPagina;
        for (int i = pagina.primeiraLinha; i < pagina.primeiraLinha + pagina.linhas; ++i) {
            desenhaSecao(kDetalhe, topo, &relatorio_.linhas[i]);
            topo += alturas.detalhe;
        }
        if (pagina.rodapeRelatorio)
            desenhaSecao(kRodapeRelatorio, topo);
        desenhaSecao(kRodapePagina, alturaPagina - alturas.rodapePagina);
    }

    int alturaComCrescimento(const QString& nome) const {
        const int altura = layout_.alturaImpressa(nome);
        // A band that is not printed keeps height 0 even if a label in it would grow, so it never
        // takes room.
        return altura > 0 ? altura + crescimentos_.value(nome).altura : 0;
    }

    // Bands of fixed texts only: a detail row keeps its height whatever its values.
    Crescimento crescimento(const QString& nome) const {
        Crescimento resultado;
        const SecaoRelatorio* secao = layout_.secao(nome);
        if (!secao)
            return resultado;
        for (const ControleRelatorio& c : secao->controles) {
            if (!c.visivel || !c.podeCrescer || c.legenda.isEmpty())
                continue;
            const int falta = alturaDoTexto(c) - c.posicao.height();
            if (falta > resultado.altura)
                resultado = {falta, c.posicao};
        }
        return resultado;
    }

    // Twips that the label's text takes wrapped at its width, in whole lines.
    int alturaDoTexto(const ControleRelatorio& c) const {
        const QFontMetricsF medidas(c.fonte, &dispositivo_);
        const int linhas = LinhasDoTexto(textoImpresso(c.legenda), c.fonte,
                                         c.posicao.width() * escalaX_, &dispositivo_);
        // Rounded up in twips plus one, so the box never falls a fraction short. Example: 3 lines
        // of 50 px at 600 dpi give 150 / 0.417 = 360, so 361 twips.
        return static_cast<int>(std::ceil(linhas * medidas.lineSpacing() / escalaY_)) + 1;
    }

    void desenhaSecao(const QString& nome, int topo, const LinhaRelatorio* linha = nullptr) {
        const SecaoRelatorio* secao = layout_.secao(nome);
        if (!secao)
            return;
        // The detail band has no entry here, so value() returns zero growth and posicao leaves its
        // controls unchanged.
        const Crescimento crescimento = crescimentos_.value(nome);
        for (const ControleRelatorio& controle : secao->controles)
            if (controle.visivel)
                desenhaControle(controle,
                                emPixels(crescimento.posicao(controle).translated(0, topo)), linha);
    }

    void desenhaControle(const ControleRelatorio& c, const QRectF& area,
                         const LinhaRelatorio* linha) {
        switch (c.tipo) {
        case TipoControle::Rotulo:
            desenhaTexto(c, area, c.legenda);
            break;
        case TipoControle::CaixaTexto:
            desenhaTexto(c, area,
                         linha ? FormataCampo(linha->value(c.campo), c.formato) : QString());
            break;
        case TipoControle::Linha:
            pintor_.setPen(caneta(estiloCaneta(c.estiloLinha)));
            // A rule is drawn only along the top edge of its area.
            pintor_.drawLine(area.topLeft(), area.topRight());
            break;
        case TipoControle::Forma:
            pintor_.setPen(caneta(Qt::SolidLine));
            pintor_.setBrush(Qt::NoBrush);
            pintor_.drawRect(area);
            break;
        case TipoControle::Imagem:
            desenhaImagem(c.imagem, area);
            break;
        case TipoControle::Codigo:
            desenhaCodigo(c, area);
            break;
        }
    }

    // A box tall enough for several lines wraps its text; a one-line box keeps its text on one
    // line, condensed when wider than the box, so that no caption is cut nor runs into the next.
    // A column of free text, a product's description, is cut at its edge instead: condensed
    // to the width of a long description it would be unreadable.
    void desenhaTexto(const ControleRelatorio& c, const QRectF& area, QString texto) {
        if (texto.isEmpty())
            return;
        texto = textoImpresso(texto);
        pintor_.setFont(c.fonte);
        pintor_.setPen(Qt::black);
        const int alinhamento = static_cast<int>(c.alinhamento | Qt::AlignTop);
        const QFontMetricsF medidas(c.fonte, &dispositivo_);
        // Whole lines the box holds: a 100 px box with 40 px spacing holds 2, so its text is
        // wrapped.
        const int linhasQueCabem = static_cast<int>(area.height() / medidas.lineSpacing());
        if (texto.contains(u'\n') || linhasQueCabem >= 2) {
            // Only whole lines: a line cut through the middle would read as something else.
            QRectF linhasInteiras = area;
            // qMax keeps one line's height for a text containing a line break in a one-line box,
            // which would otherwise get zero height.
            linhasInteiras.setHeight(qMax(1, linhasQueCabem) * medidas.lineSpacing());
            pintor_.drawText(linhasInteiras, texto,
                             QuebraDeTexto(static_cast<Qt::Alignment>(alinhamento)));
            return;
        }
        // Only unformatted field text is cut to width; labels and formatted values are condensed
        // instead.
        if (c.tipo == TipoControle::CaixaTexto && c.formato.isEmpty())
            cortaNaLargura(texto, medidas, area.width());
        const double largura = medidas.horizontalAdvance(texto);
        if (largura <= area.width()) {
            pintor_.drawText(area, alinhamento | Qt::TextSingleLine, texto);
            return;
        }
        pintor_.save();
        pintor_.translate(area.topLeft());
        // Horizontal squeeze to fit the box: 300 px of text in a 240 px box is scaled to 0.8. It
        // is drawn in a rectangle of its natural width, so alignment applies before scaling.
        pintor_.scale(area.width() / largura, 1.0);
        pintor_.drawText(QRectF(0, 0, largura, area.height()), alinhamento | Qt::TextSingleLine,
                         texto);
        pintor_.restore();
    }

    // Windows line breaks become single newlines, so wrapping and line counting see one break per
    // line.
    static QString textoImpresso(QString texto) { return texto.replace(u"\r\n"_s, u"\n"_s); }

    // Whole characters only, and the blank before the cut goes too: the column ends clear.
    static void cortaNaLargura(QString& texto, const QFontMetricsF& medidas, double largura) {
        // Removes one character at a time and measures again until the text fits or is empty.
        while (!texto.isEmpty() && medidas.horizontalAdvance(texto) > largura)
            texto.chop(1);
        texto = texto.trimmed();
    }

    // The logo keeps its proportions, centred in its frame.
    void desenhaImagem(const QImage& imagem, const QRectF& area) {
        if (imagem.isNull())
            return;
        QSizeF tamanho = imagem.size();
        tamanho.scale(area.size(), Qt::KeepAspectRatio);
        QRectF destino(QPointF(), tamanho);
        destino.moveCenter(area.center());
        pintor_.drawImage(destino, imagem);
    }

    // Vectors, so the modules stay sharp at any printer resolution. A QR code keeps its square,
    // centred in its frame; a barcode fills its frame, as its bars only grow wider and taller.
    void desenhaCodigo(const ControleRelatorio& c, const QRectF& area) {
        // The caption's UTF-8 bytes are what the code encodes; an empty drawing leaves the frame
        // blank.
        const DesenhoCodigo desenho = DesenhaCodigo(c.simbologia, c.legenda.toUtf8());
        if (desenho.barras.isEmpty() || desenho.tamanho.isEmpty())
            return;
        double escalaX = area.width() / desenho.tamanho.width();
        double escalaY = area.height() / desenho.tamanho.height();
        QPointF origem = area.topLeft();
        if (c.simbologia == Simbologia::QrCode) {
            // The smaller scale keeps the modules square. Example: a 300×200 area and a 25×25
            // symbol give scale 8, and the symbol is offset (50, 0) to centre it.
            escalaX = escalaY = qMin(escalaX, escalaY);
            origem += QPointF(area.width() - desenho.tamanho.width() * escalaX,
                              area.height() - desenho.tamanho.height() * escalaY) /
                      2;
        }
        for (const QRectF& barra : desenho.barras)
            pintor_.fillRect(QRectF(origem.x() + barra.x() * escalaX,
                                    origem.y() + barra.y() * escalaY, barra.width() * escalaX,
                                    barra.height() * escalaY),
                             Qt::black);
    }

    QPen caneta(Qt::PenStyle estilo) const {
        // The rule's thickness scales with the device, about 6.25 px at 600 dpi; flat caps end it
        // exactly at the area's edges.
        QPen pen(Qt::black, kEspessuraLinha * escalaY_, estilo);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    QRectF emPixels(const QRect& twips) const {
        return QRectF(twips.x() * escalaX_, twips.y() * escalaY_, twips.width() * escalaX_,
                      twips.height() * escalaY_);
    }

    const Relatorio& relatorio_;
    const LayoutRelatorio& layout_;
    QPagedPaintDevice& dispositivo_;
    QPainter& pintor_;
    const double escalaX_;
    const double escalaY_;
    // Filled once in desenhaPaginas before any band is painted, then read by desenhaSecao and
    // alturaComCrescimento.
    QHash<QString, Crescimento> crescimentos_;
};

} // namespace

QTextOption QuebraDeTexto(Qt::Alignment alinhamento) {
    QTextOption opcao(alinhamento);
    // Words break at blanks, and a word longer than the line breaks anywhere, so no text runs past
    // its box.
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return opcao;
}

// As the painter lays a text out in a box: its line breaks become line separators.
int LinhasDoTexto(const QString& texto, const QFont& fonte, double largura,
                  QPaintDevice* dispositivo) {
    QTextLayout layout(QString(texto).replace(u'\n', QChar::LineSeparator), fonte, dispositivo);
    layout.setTextOption(QuebraDeTexto(Qt::AlignLeft));
    int linhas = 0;
    layout.beginLayout();
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        linha.setLineWidth(largura);
        ++linhas;
    }
    layout.endLayout();
    // An empty text still counts as one line.
    return std::max(1, linhas);
}

void PreparaPagina(QPagedPaintDevice& dispositivo, const LayoutRelatorio& layout) {
    dispositivo.setPageSize(layout.pagina());
    dispositivo.setPageOrientation(QPageLayout::Portrait);
    QPageLayout pagina = dispositivo.pageLayout();
    pagina.setUnits(QPageLayout::Point);
    // The printer's minimum margins, converted from points to twips.
    const QMargins daImpressora = (pagina.minimumMargins() * kTwipsPorPonto).toMargins();
    const int minima = layout.margemMinima();
    const QMargins minimas(minima, minima, minima, minima);
    // Each edge takes the largest of the layout's margin, the printer's minimum and the layout's
    // own minimum. Example: 720 against 360 and 567 gives 720.
    const QMargins margens = maiores(layout.margens(), maiores(daImpressora, minimas));
    dispositivo.setPageMargins(emPontos(margens), QPageLayout::Point);
}

bool DesenhaRelatorio(const Relatorio& relatorio, QPagedPaintDevice& dispositivo) {
    // Paper size and margins are set before the painter begins, since the first page takes its
    // layout when painting starts.
    PreparaPagina(dispositivo, relatorio.layout);
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        return false;
    const bool ok = Renderizador(relatorio, dispositivo, pintor).desenhaPaginas();
    // end() is reached whether or not every page could be opened, and the result only reports the
    // page breaks.
    pintor.end();
    return ok;
}
