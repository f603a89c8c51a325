/*
 * Builds the 80 mm roll receipt as a report layout. MontagemBobina walks the order's sections in a
 * fixed order and hands each text to Bobina. Bobina measures the text on a surface in twips and
 * places labels, rules and symbols at a running height. At the end it wraps them all into one
 * section on a page cut to that height. Every placement advances y_, so the order of calls is the
 * order on paper, and the layout is taken only after all sections are added, since the page length
 * comes from the final height.
 */
#include "printing/BobinaPedido.h"

#include "common/Fontes.h"
#include "common/Formatos.h"
#include "common/Variaveis_Globais.h"
#include "printing/FormatosRelatorio.h"
#include "printing/RenderizadorRelatorio.h"
#include "printing/TextosPedido.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace TextosPedido;

namespace {

// Integer division: 14400 / 254 gives 56, so the 4 mm margin is 224 twips.
constexpr int kTwipsPorMilimetro = 1440 * 10 / 254;
// The roll is 80 mm wide; thermal printers leave 4 mm on each side.
constexpr int kMargem = 4 * kTwipsPorMilimetro;
constexpr double kLarguraRoloMm = 80.0;
// Between a text and the value aligned right on its line.
constexpr int kEspacoColunas = 120;

QFont fonteBobina(double pontos = 8, bool negrito = false) {
    return FonteArial(pontos, negrito);
}

// Texts are measured where one pixel is one twip, the unit of the layout.
QImage& superficieEmTwips() {
    // A 1×1 monochrome image serves only as a device for font metrics. 1440 / 0.0254 rounds to
    // 56693 dots per metre, which is 1440 per inch, so widths and spacings come out in twips. It
    // is built once and shared by every measurement.
    static QImage superficie = [] {
        QImage imagem(1, 1, QImage::Format_Mono);
        const int pontosPorMetro = static_cast<int>(std::lround(1440 / 0.0254));
        imagem.setDotsPerMeterX(pontosPorMetro);
        imagem.setDotsPerMeterY(pontosPorMetro);
        return imagem;
    }();
    return superficie;
}

class Bobina {
public:
    // Lines as tall as the renderer lays them, with room so a wrapped line is never lost. The
    // renderer breaks them as measured here: a word wider than the roll where the paper ends.
    void texto(const QString& conteudo, const QFont& fonte = fonteBobina(),
               Qt::Alignment alinhamento = Qt::AlignLeft) {
        // Blank text adds no control and leaves y_ where it is, so an absent field leaves no gap.
        if (conteudo.trimmed().isEmpty())
            return;
        const QFontMetricsF medidas(fonte, &superficieEmTwips());
        const int linhas = LinhasDoTexto(conteudo, fonte, kLarguraBobina, &superficieEmTwips());
        // A box of two lines or more wraps; one line more than measured keeps every word.
        const int altura =
            static_cast<int>(std::ceil(medidas.lineSpacing() * (linhas > 1 ? linhas + 1 : 1)));
        adiciona(TipoControle::Rotulo, QRect(0, y_, kLarguraBobina, altura), conteudo, fonte,
                 alinhamento);
        y_ += static_cast<int>(std::ceil(medidas.lineSpacing() * linhas));
    }

    // A text on the left and a value aligned right on the same line; a text too long for the
    // room the value leaves takes a line of its own.
    void linhaComValor(const QString& esquerda, const QString& direita,
                       const QFont& fonte = fonteBobina()) {
        const QFontMetricsF medidas(fonte, &superficieEmTwips());
        const int larguraValor = static_cast<int>(std::ceil(medidas.horizontalAdvance(direita)));
        // Room left for the text: the roll width less the value and one gap. With a value 600 wide
        // this is 4082 − 600 − 120 = 3362.
        const int sobra = kLarguraBobina - larguraValor - kEspacoColunas;
        // Too long for that room: the text wraps on its own lines and the value follows on a line
        // of its own, aligned right.
        if (medidas.horizontalAdvance(esquerda) > sobra) {
            texto(esquerda, fonte);
            texto(direita, fonte, Qt::AlignRight);
            return;
        }
        const int altura = static_cast<int>(std::ceil(medidas.lineSpacing()));
        adiciona(TipoControle::Rotulo, QRect(0, y_, sobra, altura), esquerda, fonte, Qt::AlignLeft);
        // The value's box starts half a gap before the value and ends at the roll's edge. For the
        // 600 wide value it runs from 3422 to 4082, leaving 60 twips after the left box.
        adiciona(TipoControle::Rotulo,
                 QRect(kLarguraBobina - larguraValor - kEspacoColunas / 2, y_,
                       larguraValor + kEspacoColunas / 2, altura),
                 direita, fonte, Qt::AlignRight);
        y_ += altura;
    }

    // The installments' columns: the first text at the left edge, the second from a fixed
    // point so that the due dates line up, the amount aligned right.
    void tresColunas(const QString& primeira, const QString& segunda, const QString& terceira,
                     const QFont& fonte = fonteBobina()) {
        constexpr int kInicioSegunda = 1500;
        const QFontMetricsF medidas(fonte, &superficieEmTwips());
        const int altura = static_cast<int>(std::ceil(medidas.lineSpacing()));
        // The amount's box is its text's width plus a gap. The second column's box ends exactly
        // where it starts. Example: an amount 500 wide gives 620, the third box runs from 3522 to
        // 4082, and the second from 1500 to 3522.
        const int larguraTerceira =
            static_cast<int>(std::ceil(medidas.horizontalAdvance(terceira))) + kEspacoColunas;
        // The first column stops half a gap short of the second, at 1440.
        adiciona(TipoControle::Rotulo, QRect(0, y_, kInicioSegunda - kEspacoColunas / 2, altura),
                 primeira, fonte, Qt::AlignLeft);
        adiciona(TipoControle::Rotulo,
                 QRect(kInicioSegunda, y_,
                       kLarguraBobina - larguraTerceira - kInicioSegunda + kEspacoColunas / 2,
                       altura),
                 segunda, fonte, Qt::AlignLeft);
        adiciona(TipoControle::Rotulo,
                 QRect(kLarguraBobina - larguraTerceira + kEspacoColunas / 2, y_,
                       larguraTerceira - kEspacoColunas / 2, altura),
                 terceira, fonte, Qt::AlignRight);
        y_ += altura;
    }

    bool cabeNumaLinha(const QString& conteudo, const QFont& fonte = fonteBobina()) const {
        return QFontMetricsF(fonte, &superficieEmTwips()).horizontalAdvance(conteudo) <=
               kLarguraBobina;
    }

    // A scanner's symbol, centred, with the quiet zone the drawing brings.
    void codigo(Simbologia simbologia, const QString& dados, int largura, int altura) {
        // The reference points into controles_, so it is used at once, before another append can
        // move the vector. A 3000 wide code starts at (4082 − 3000) / 2 = 541.
        ControleRelatorio& c = adiciona(TipoControle::Codigo,
                                        QRect((kLarguraBobina - largura) / 2, y_, largura, altura),
                                        dados, fonteBobina(), Qt::AlignHCenter);
        c.simbologia = simbologia;
        y_ += altura;
    }

    // A text without blanks to break at (a PIX payload), cut into lines the width of the roll.
    void textoCorrido(const QString& conteudo, const QFont& fonte) {
        const QFontMetricsF medidas(fonte, &superficieEmTwips());
        // The number of characters per line comes from the width of '0', which holds for every
        // character of the monospace font pix() passes. It is at least one, so the loop always
        // moves forward. Example: a '0' 100 twips wide gives 40 characters a line.
        const auto porLinha = std::max<qsizetype>(
            1, static_cast<qsizetype>(kLarguraBobina / medidas.horizontalAdvance(u'0')));
        QStringList linhas;
        for (qsizetype i = 0; i < conteudo.size(); i += porLinha)
            linhas.append(conteudo.mid(i, porLinha));
        texto(linhas.join(u'\n'), fonte);
    }

    void separador() {
        // The dashed rule has no height of its own: 60 twips go above it and 80 below.
        y_ += 60;
        ControleRelatorio& linha = adiciona(TipoControle::Linha, QRect(0, y_, kLarguraBobina, 0),
                                            {}, fonteBobina(), Qt::AlignLeft);
        linha.estiloLinha = EstiloLinha::Tracejada;
        y_ += 80;
    }

    void espaco(int twips) { y_ += twips; }

    // One band of the whole height on a page cut to it.
    LayoutRelatorio layout() const {
        LayoutRelatorio layout(u"Bobina80"_s, kLarguraBobina,
                               QMargins(kMargem, kMargem, kMargem, kMargem));
        layout.adicionaSecao({kCabecalhoRelatorio, y_, controles_});
        // Page length in millimetres is the final height plus the top and bottom margins, rounded
        // up. For y_ = 10000 this is 10448 twips, or 184.29 mm, so the page is 185 mm.
        const double alturaMm = (y_ + 2.0 * kMargem) * 25.4 / 1440.0;
        layout.definePagina(QPageSize(QSizeF(kLarguraRoloMm, std::ceil(alturaMm)),
                                      QPageSize::Millimeter, u"Bobina 80 mm"_s,
                                      QPageSize::ExactMatch),
                            kMargem);
        return layout;
    }

private:
    ControleRelatorio& adiciona(TipoControle tipo, const QRect& posicao, const QString& legenda,
                                const QFont& fonte, Qt::Alignment alinhamento) {
        ControleRelatorio c;
        // Names come from the count before the append (Ctl_0, Ctl_1 and so on), so each control's
        // name is unique on the roll.
        c.nome = u"Ctl_"_s + QString::number(controles_.size());
        c.tipo = tipo;
        c.posicao = posicao;
        c.legenda = legenda;
        c.fonte = fonte;
        c.alinhamento = alinhamento;
        controles_.append(c);
        return controles_.last();
    }

    int y_ = 0;
    QVector<ControleRelatorio> controles_;
};

QString numero(const QVariant& valor, int casas) {
    return FormataMilhar(valor.toDouble(), casas);
}

class MontagemBobina {
public:
    explicit MontagemBobina(const DadosImpressaoPedido& dados) : d_(dados) {}

    // A dashed rule separates the first five sections. Payment, remarks, barcode and PIX follow
    // the totals without one, and 200 twips of paper are left at the end.
    LayoutRelatorio monta() {
        empresa();
        b_.separador();
        pedido();
        b_.separador();
        cliente();
        b_.separador();
        itens();
        b_.separador();
        totais();
        pagamento();
        observacoes();
        codigoDoPedido();
        pix();
        b_.espaco(200);
        return b_.layout();
    }

private:
    void empresa() {
        b_.texto(sFantasiaEmpresa.trimmed(), fonteBobina(10, true), Qt::AlignHCenter);
        b_.texto(sRazaoSocialEmpresa.trimmed(), fonteBobina(), Qt::AlignHCenter);
        if (!sCNPJEmpresa.trimmed().isEmpty())
            b_.texto(u"CNPJ: "_s + AplicaMascaraNumerica(sCNPJEmpresa, u"00\\.000\\.000/0000-00"_s),
                     fonteBobina(), Qt::AlignHCenter);
        // Empty address parts leave runs of blanks that simplified() collapses. An address with no
        // parts at all prints nothing.
        const QString endereco =
            QStringList{sEnderecoEmpresa.trimmed(), sNumeroEmpresa.trimmed(),
                        sComplementoEmpresa.trimmed(), sBairroEmpresa.trimmed()}
                .join(u' ')
                .simplified();
        b_.texto(endereco, fonteBobina(), Qt::AlignHCenter);
        // The city line always holds the separator and the phone label, so it prints even when
        // those fields are empty.
        const QString cidade = sCidadeEmpresa.trimmed() + u" - "_s + sUFEmpresa.trimmed();
        b_.texto(cidade + u"  TELEFONE: "_s +
                     AplicaMascaraNumerica(sFoneEmpresa, u"(##) ####-####"_s),
                 fonteBobina(), Qt::AlignHCenter);
    }

    void pedido() {
        b_.texto(u"PEDIDO Nº "_s + numeroDoPedido(d_.ID_Prevenda), fonteBobina(10, true),
                 Qt::AlignHCenter);
        b_.texto(linhaDaData(d_.Data), fonteBobina(), Qt::AlignHCenter);
        b_.texto(u"Vendedor: "_s + d_.Cmb_Vendedor.trimmed());
    }

    void cliente() {
        // With no customer code, only the free identification is printed and every customer detail
        // is skipped.
        if (d_.Codigo_Cliente.isNull()) {
            b_.texto(u"IDENTIFICAÇÃO: "_s + texto(d_.Identificacao), fonteBobina(8, true));
            return;
        }
        b_.texto(u"CLIENTE: "_s + d_.Txt_R_Social.trimmed(), fonteBobina(8, true));
        if (!d_.Txt_CNPJ.trimmed().isEmpty())
            b_.texto(u"CPF/CNPJ: "_s + d_.Txt_CNPJ.trimmed());
        // The registration prints only when the customer record has the field and the screen's
        // text is not blank.
        if (!d_.IE.isNull() && !d_.Txt_IE.trimmed().isEmpty())
            b_.texto(u"I.E.: "_s + d_.Txt_IE.trimmed());
        b_.texto(texto(d_.Endereco));
        b_.texto(QStringList{texto(d_.Cidade), texto(d_.UF)}.join(u" - "_s));
        if (!texto(d_.Telefone).isEmpty())
            b_.texto(u"TELEFONE: "_s + texto(d_.Telefone));
        if (!texto(d_.Contato).isEmpty())
            b_.texto(u"CONTATO: "_s + texto(d_.Contato));
    }

    void itens() {
        b_.texto(u"CÓDIGO  DESCRIÇÃO"_s, fonteBobina(8, true));
        b_.linhaComValor(u"QTD x VALOR UNIT."_s, u"TOTAL"_s, fonteBobina(8, true));
        for (const LinhaRelatorio& item : d_.itens) {
            const QString codigo = texto(item.value(u"Codigo"_s));
            const QString descricao = texto(item.value(u"Descricao"_s));
            // Code and description share a line only if both fit the full width. Otherwise each
            // takes its own line, and a long description wraps by itself.
            if (b_.cabeNumaLinha(codigo + u"  "_s + descricao)) {
                b_.texto(codigo + u"  "_s + descricao);
            } else {
                b_.texto(codigo);
                b_.texto(descricao);
            }
            // Quantity with three decimals and unit price with two on the left, the item total on
            // the right.
            b_.linhaComValor(numero(item.value(u"Qd"_s), 3) + u" x "_s +
                                 numero(item.value(u"Valor_Unitario"_s), 2),
                             numero(item.value(u"Valor_Total"_s), 2));
            const double desconto = item.value(u"Desconto_Item"_s).toDouble();
            if (desconto > 0)
                b_.linhaComValor(u"  desconto"_s, u"-"_s + FormataMilhar(desconto, 2));
        }
    }

    void totais() {
        b_.linhaComValor(u"Total dos produtos"_s, totalEmMoeda(d_.Label5));
        b_.linhaComValor(u"Desconto"_s, totalEmMoeda(d_.Lbl_Desconto));
        b_.linhaComValor(u"TOTAL"_s, totalEmMoeda(d_.Label2), fonteBobina(10, true));
    }

    void pagamento() {
        QString pagamento = d_.Cmb_Pagamento.trimmed() + u' ' + d_.Cmb_TipoPagamento.trimmed();
        // Only a PARCELADO condition adds the count and an X. simplified() collapses the blanks
        // that an empty box leaves.
        if (d_.Cmb_TipoPagamento.trimmed() == u"PARCELADO"_s)
            pagamento += u' ' + d_.Cmb_Parcelas.trimmed() + u" X"_s;
        b_.espaco(80);
        b_.texto(u"PAGAMENTO: "_s + pagamento.simplified());
        // One installment a line: a due date and an amount never break from their number.
        if (d_.parcelas.isEmpty())
            return;
        // With no installments nothing is printed, not even the header row.
        b_.tresColunas(u"PARCELA"_s, u"VENCIMENTO"_s, u"VALOR"_s, fonteBobina(8, true));
        for (const ParcelaImpressa& p : d_.parcelas)
            b_.tresColunas(p.numero, FormataData(p.vencimento), FormataMoeda(p.valor));
    }

    void observacoes() {
        if (!texto(d_.Obs).isEmpty())
            b_.texto(u"OBS: "_s + texto(d_.Obs));
    }

    // The cashier's scanner reads the pre-sale into the checkout.
    void codigoDoPedido() {
        const QString numeroPedido = numeroDoPedido(d_.ID_Prevenda);
        // An order without a number gets no barcode.
        if (numeroPedido.isEmpty())
            return;
        b_.espaco(160);
        b_.codigo(Simbologia::Code128, numeroPedido, 3000, 700);
    }

    void pix() {
        const QString copiaECola = CopiaEColaPix(d_);
        // Empty when the order gets no PIX charge (no key, or not paid at once), and then the
        // whole PIX block is left out.
        if (copiaECola.isEmpty())
            return;
        b_.separador();
        b_.texto(u"PAGUE COM PIX"_s, fonteBobina(10, true), Qt::AlignHCenter);
        b_.espaco(60);
        // A square QR code of 2400 twips, followed by its payload as text, cut to the roll's
        // width.
        b_.codigo(Simbologia::QrCode, copiaECola, 2400, 2400);
        b_.espaco(60);
        b_.texto(u"PIX copia e cola:"_s);
        b_.textoCorrido(copiaECola, FonteMonoespacada(7));
    }

    const DadosImpressaoPedido& d_;
    Bobina b_;
};

} // namespace

Relatorio MontaBobinaPedido(const DadosImpressaoPedido& dados) {
    const QString numeroPedido = numeroDoPedido(dados.ID_Prevenda);
    // The file name carries the order number when there is one, else Bobina.pdf is used. The
    // middle member is left empty.
    return {MontagemBobina(dados).monta(),
            {},
            numeroPedido.isEmpty() ? u"Bobina.pdf"_s : u"Bobina_"_s + numeroPedido + u".pdf"_s};
}
