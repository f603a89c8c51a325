/*
 * Builds the two order layouts, the detailed Dtr_PedidoVenda and the summary Dtr_PedidoVenda_15,
 * as bands of controls made by small helpers that fill a ControleRelatorio and return it by value.
 * Each footer takes the PIX payload and the installments: when present, a QR column and an
 * installment table are added, and the band's height or its lower controls move to make room. The
 * detailed layout puts its footer in the page footer band and leaves the report footer empty; the
 * summary does the reverse. Both load the logo through bLogo, which also records its path in
 * sArquivoServidor.
 */
#include "printing/LayoutsPedido.h"

#include "common/Fontes.h"
#include "common/Formatos.h"
#include "common/Variaveis_Globais.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A4 portrait is 11906 twips wide: the summary's 10725 leave a centimetre on each side, and
// the detailed 10605 sit in the middle, as far from both edges as the sheet allows.
const QMargins kMargensDetalhado(650, 567, 650, 567);
const QMargins kMargensResumido(567, 567, 567, 567);

// The default font of every helper: Arial 8.25 pt, regular.
QFont arial(double pontos = 8.25, bool negrito = false) {
    return FonteArial(pontos, negrito);
}

// The base of the text helpers: a label (the struct's default type) with caption, font and
// alignment; caixaTexto and titulo build on it, so a text box also starts in Arial 8.25,
// left-aligned.
ControleRelatorio rotulo(const QString& nome, QRect posicao, const QString& legenda = {},
                         const QFont& fonte = arial(), Qt::Alignment alinhamento = Qt::AlignLeft) {
    ControleRelatorio c;
    c.nome = nome;
    c.posicao = posicao;
    c.legenda = legenda;
    c.fonte = fonte;
    c.alinhamento = alinhamento;
    return c;
}

// Only the horizontal alignment is set, to centre.
ControleRelatorio titulo(const QString& nome, QRect posicao, const QString& legenda,
                         const QFont& fonte) {
    return rotulo(nome, posicao, legenda, fonte, Qt::AlignHCenter);
}

// Takes the control by value and returns the changed copy, so it can wrap a helper call inside a
// band's initializer list.
ControleRelatorio oculto(ControleRelatorio c) {
    c.visivel = false;
    return c;
}

// Marks a label to grow downwards with its text, as Lbl_Obs in both footers.
ControleRelatorio podeCrescer(ControleRelatorio c) {
    c.podeCrescer = true;
    return c;
}

// A text box shows column campo of each detail row, formatted by formato; its caption stays empty.
ControleRelatorio caixaTexto(const QString& nome, QRect posicao, const QString& campo,
                             const QString& formato = {}) {
    ControleRelatorio c = rotulo(nome, posicao);
    c.tipo = TipoControle::CaixaTexto;
    c.campo = campo;
    c.formato = formato;
    return c;
}

// A line is a rectangle of height 0 from (esquerda, topo) across largura twips; it gets no caption
// and the default font.
ControleRelatorio linha(const QString& nome, int esquerda, int topo, int largura,
                        EstiloLinha estilo = EstiloLinha::Solida) {
    ControleRelatorio c;
    c.nome = nome;
    c.tipo = TipoControle::Linha;
    c.posicao = QRect(esquerda, topo, largura, 0);
    c.estiloLinha = estilo;
    return c;
}

// A shape over the rectangle; the detailed footer puts Shape1 around the observations.
ControleRelatorio forma(const QString& nome, QRect posicao) {
    ControleRelatorio c;
    c.nome = nome;
    c.tipo = TipoControle::Forma;
    c.posicao = posicao;
    return c;
}

// An image control with no picture: the layouts set it afterwards with defineImagem.
ControleRelatorio imagem(const QString& nome, QRect posicao) {
    ControleRelatorio c;
    c.nome = nome;
    c.tipo = TipoControle::Imagem;
    c.posicao = posicao;
    return c;
}

// A code control is created with an empty caption; whatever caption it is given later is what gets
// encoded.
ControleRelatorio codigo(const QString& nome, QRect posicao, Simbologia simbologia) {
    ControleRelatorio c;
    c.nome = nome;
    c.tipo = TipoControle::Codigo;
    c.posicao = posicao;
    c.simbologia = simbologia;
    return c;
}

// The order number for the cashier's scanner, under the logo: filled by the print run.
ControleRelatorio codigoDoPedido() {
    // Same name and rectangle in both headers, so one lookup by band and name reaches it in either
    // layout; at 1400 it starts just below the logo, which ends at 1305.
    return codigo(u"Img_CodigoPedido"_s, {8650, 1400, 1955, 700}, Simbologia::Code128);
}

// The PIX block is a column at the right edge of both layouts: title, QR code, and under it
// the same payload to type or paste. The payload has no blanks to break at, so it is cut in
// lines of a fixed length, in a monospaced face sized so that a line fits the column.
constexpr int kEsquerdaPix = 8650;
constexpr int kLarguraPix = 1955;
// The payload label's bottom: its top at 2100 plus its height 1220.
constexpr int kAlturaBlocoPix = 3320;
// A payload of 60 characters gives lines of 28, 28 and 4.
constexpr qsizetype kCaracteresPorLinhaPix = 28;

// Monospaced at 5.5 pt, so every full line has the same width.
QFont monoespacada() {
    return FonteMonoespacada(5.5);
}

// Cuts the text every porLinha characters, the last piece shorter; an empty text gives an empty
// text, and porLinha must be positive or the loop never ends on a non-empty text.
QString emLinhas(const QString& texto, qsizetype porLinha) {
    QStringList linhas;
    for (qsizetype i = 0; i < texto.size(); i += porLinha)
        linhas.append(texto.mid(i, porLinha));
    return linhas.join(u'\n');
}

// The three controls of the PIX column, placed from topo: the title, then the QR square 230 below
// it and inset 50, ending at topo + 2080, then the payload in lines from 2100 down to 3320.
QVector<ControleRelatorio> blocoPix(int topo, const QString& copiaECola) {
    ControleRelatorio qr =
        codigo(u"Img_QrPix"_s, {kEsquerdaPix + 50, topo + 230, 1850, 1850}, Simbologia::QrCode);
    // The QR code encodes the payload whole; only the label below gets the line breaks.
    qr.legenda = copiaECola;
    return {titulo(u"Lbl_Pix"_s, {kEsquerdaPix, topo, kLarguraPix, 210}, u"PAGUE COM PIX"_s,
                   arial(8.25, true)),
            qr,
            rotulo(u"Lbl_PixCopiaECola"_s, {kEsquerdaPix, topo + 2100, kLarguraPix, 1220},
                   emLinhas(copiaECola, kCaracteresPorLinhaPix), monoespacada())};
}

// The installments under the observations: up to three columns side by side, each with its
// titles, filled down first so that the list reads in order column after column. Within a
// column the amount is aligned right, so that the cents line up.
constexpr int kColunasParcelas = 3;
constexpr int kAlturaLinhaParcela = 210;

// Rows needed when the installments fill three columns, rounded up: 7 installments give (7 + 2) /
// 3 = 3 rows.
int linhasDeParcelas(qsizetype parcelas) {
    return static_cast<int>((parcelas + kColunasParcelas - 1) / kColunasParcelas);
}

// One title row plus the installment rows, 210 twips each: 7 installments give 210 * (1 + 3) =
// 840, none gives 0.
int alturaDasParcelas(qsizetype parcelas) {
    return parcelas == 0 ? 0 : kAlturaLinhaParcela * (1 + linhasDeParcelas(parcelas));
}

// Lays the installments out from topo across largura, which is split in three equal columns even
// when fewer are filled; an empty list returns no controls, titles included.
QVector<ControleRelatorio> tabelaDeParcelas(int topo, int largura,
                                            const QVector<ParcelaImpressa>& parcelas) {
    QVector<ControleRelatorio> controles;
    if (parcelas.isEmpty())
        return controles;
    // Rows are fixed first, then only as many columns as those rows need: 4 installments take 2
    // rows and (4 + 1) / 2 = 2 columns, not three columns of 2, 1 and 1.
    const int linhas = linhasDeParcelas(parcelas.size());
    const int colunas = static_cast<int>((parcelas.size() + linhas - 1) / linhas);
    const int larguraColuna = largura / kColunasParcelas;
    // Number, due date and amount; what is left of the column keeps it apart from the next.
    const auto celulas = [&](const QString& sufixo, int x, int y, const QStringList& textos,
                             const QFont& fonte) {
        // The suffix makes every cell's name distinct, such as Lbl_Parcela1 for an installment or
        // Lbl_Parcela_Titulo1 for a title; textos must hold three entries.
        controles +=
            {rotulo(u"Lbl_Parcela"_s + sufixo, {x, y, 1150, kAlturaLinhaParcela}, textos[0], fonte),
             rotulo(u"Lbl_Vencimento"_s + sufixo, {x + 1200, y, 1100, kAlturaLinhaParcela},
                    textos[1], fonte),
             rotulo(u"Lbl_ValorParcela"_s + sufixo, {x + 2330, y, 1000, kAlturaLinhaParcela},
                    textos[2], fonte, Qt::AlignRight)};
    };
    // Titles only over the columns that receive installments.
    for (int coluna = 0; coluna < colunas; ++coluna)
        celulas(u"_Titulo"_s + QString::number(coluna + 1), coluna * larguraColuna, topo,
                {u"PARCELA"_s, u"VENCIMENTO"_s, u"VALOR"_s}, arial(8.25, true));
    for (qsizetype i = 0; i < parcelas.size(); ++i) {
        const ParcelaImpressa& p = parcelas[i];
        // Installment i goes down column i / linhas, row i % linhas, below the title row: with 7
        // installments and 3 rows, i = 4 sits in column 1, second installment row.
        celulas(QString::number(i + 1), static_cast<int>(i / linhas) * larguraColuna,
                topo + kAlturaLinhaParcela * (1 + static_cast<int>(i % linhas)),
                {p.numero, FormataData(p.vencimento), FormataMoeda(p.valor)}, arial());
    }
    return controles;
}

// Display formats stored with the text boxes; kMoedaSemEspaco is used only by the summary's
// discount column.
const QString kMoeda = uR"("R$ "#.##0,00)"_s;
const QString kMoedaSemEspaco = uR"("R$" #.##0,00)"_s;
const QString kDuasCasas = u"#0.00"_s;
const QString kCodigo = u"#000000"_s;

// Header of the detailed layout: shop data and logo, the DAV titles, the customer block and the
// order's barcode, closed by Line1 at the band's bottom edge, 5880.
SecaoRelatorio cabecalhoDetalhado() {
    return {kCabecalhoRelatorio,
            5880,
            {rotulo(u"Lbl_Nome_Fantasia"_s, {0, 30, 6465, 495}, {}, arial(20.25, true)),
             rotulo(u"Lbl_RSocial"_s, {0, 570, 6465, 255}),
             rotulo(u"Lbl_CNPJ_Usuario"_s, {0, 825, 6465, 255}),
             imagem(u"Image"_s, {8400, 0, 2130, 1305}),
             rotulo(u"Lbl_Data"_s, {15, 1440, 8550, 270}, {}, arial(9.75, true)),
             titulo(u"Label5"_s, {0, 1995, 8535, 465}, u"PEDIDO DE VENDA"_s, arial(24, true)),
             titulo(u"Label27"_s, {0, 2475, 8535, 405}, u"DAV"_s, arial(18, true)),
             titulo(u"Label3"_s, {60, 2910, 8550, 240}, u"DOCUMENTO AUXILIAR DE VENDA"_s,
                    arial(9, true)),
             titulo(u"Label1"_s, {60, 3165, 8550, 240}, u"*** CONSUMIDOR EXIJA A NOTA FISCAL ***"_s,
                    arial(9, true)),
             rotulo(u"Label4"_s, {0, 3810, 1215, 240}, u"NÚMERO:"_s),
             rotulo(u"Lbl_PedidoNumero"_s, {2010, 3810, 690, 240}),
             rotulo(u"Label7"_s, {0, 4095, 1350, 240}, u"RAZÃO SOCIAL:"_s),
             rotulo(u"Lbl_Razao_Social"_s, {2010, 4095, 6360, 240}),
             rotulo(u"Label8"_s, {0, 4395, 1215, 240}, u"CNPJ / CPF:"_s),
             rotulo(u"Lbl_CNPJ"_s, {2010, 4395, 1575, 240}),
             rotulo(u"Label9"_s, {4125, 4395, 345, 240}, u"I.E.:"_s),
             rotulo(u"Lbl_IE"_s, {4710, 4395, 1065, 240}),
             rotulo(u"Label10"_s, {15, 4725, 930, 240}, u"ENDEREÇO:"_s),
             rotulo(u"Lbl_Endereco"_s, {2010, 4725, 6360, 240}),
             rotulo(u"Label11"_s, {15, 4995, 660, 240}, u"CIDADE:"_s),
             rotulo(u"Lbl_Cidade"_s, {2010, 4995, 1935, 240}),
             rotulo(u"Label13"_s, {4140, 4995, 315, 240}, u"UF:"_s),
             rotulo(u"Lbl_UF"_s, {4755, 4995, 315, 240}),
             rotulo(u"Label14"_s, {5265, 5130, 900, 240}, u"TELEFONE:"_s),
             rotulo(u"Lbl_Telefone"_s, {6360, 5130, 1245, 240}),
             rotulo(u"Label15"_s, {15, 5310, 1335, 240}, u"RESPONSAVEL:"_s),
             rotulo(u"Lbl_Responsavel"_s, {2010, 5310, 6360, 240}),
             rotulo(u"Label12"_s, {0, 5625, 1335, 240}, u"VENDEDOR:"_s),
             rotulo(u"Lbl_Vendedor"_s, {1995, 5625, 6360, 240}),
             codigoDoPedido(),
             linha(u"Line1"_s, 0, 5880, 10605)}};
}

// Column titles over the item rows, in the page header band; their left edges follow those of
// detalheDetalhado's text boxes.
SecaoRelatorio titulosDetalhado() {
    const QFont negrito = arial(8.25, true);
    return {kCabecalhoPagina,
            243,
            {rotulo(u"Label43"_s, {0, 0, 1305, 243}, u"Codigo"_s, negrito),
             rotulo(u"Lbl_RS"_s, {1305, 0, 3345, 240}, u"Descrição do Produto"_s, negrito),
             rotulo(u"Label42"_s, {4710, 0, 975, 240}, u"V. Unit"_s, negrito),
             rotulo(u"Lbl_Modelo"_s, {6030, 0, 800, 240}, u"Qd."_s, negrito),
             rotulo(u"Lbl_"_s, {6765, 0, 1215, 240}, u"V. Total"_s, negrito),
             rotulo(u"Label17"_s, {8070, 0, 1215, 240}, u"Desconto"_s, negrito),
             rotulo(u"Label20"_s, {9390, 0, 1215, 240}, u"Total Item"_s, negrito)}};
}

// One row per item, each text box reading a column of LinhaRelatorio by name, with a dotted Line4
// at 255, the band's bottom, between rows.
SecaoRelatorio detalheDetalhado() {
    return {kDetalhe,
            255,
            {caixaTexto(u"Text2"_s, {0, 0, 1305, 243}, u"Codigo"_s, kCodigo),
             caixaTexto(u"Txt_RS"_s, {1320, 0, 3330, 240}, u"Descricao"_s),
             caixaTexto(u"Txt_IE"_s, {4710, 0, 1215, 240}, u"Valor_Unitario"_s, kMoeda),
             caixaTexto(u"Txt_Modelo"_s, {6030, 0, 800, 240}, u"Qd"_s, kDuasCasas),
             caixaTexto(u"txt_Serie"_s, {6765, 0, 1215, 240}, u"Valor_Total"_s, kMoeda),
             caixaTexto(u"Text1"_s, {8070, 0, 1215, 240}, u"Desconto_Item"_s, kMoeda),
             caixaTexto(u"Text3"_s, {9390, 0, 1215, 240}, u"Total_Item"_s, kMoeda),
             linha(u"Line4"_s, 0, 255, 10605, EstiloLinha::Pontilhada)}};
}

// Footer of the detailed layout: totals on the right, payment and observations on the left, the
// company address at the bottom; the PIX column and the installments are added to it and may push
// the address down.
SecaoRelatorio rodapeDetalhado(const QString& copiaEColaPix,
                               const QVector<ParcelaImpressa>& parcelas) {
    const Qt::Alignment direita = Qt::AlignRight;
    SecaoRelatorio secao{
        kRodapePagina,
        4425,
        {linha(u"Line2"_s, 0, 0, 10605),
         rotulo(u"Label44"_s, {6690, 195, 2460, 210}, u"TOTAL DOS PRODUTOS:"_s),
         rotulo(u"Lbl_TotalProdutos"_s, {9300, 195, 1215, 210}, {}, arial(), direita),
         rotulo(u"Label6"_s, {15, 435, 3375, 210}, u"FORMA DE PAGAMENTO:"_s),
         rotulo(u"Label16"_s, {6675, 495, 2460, 210}, u"TOTAL DOS DESCONTOS:"_s),
         rotulo(u"Lbl_Desconto"_s, {9285, 495, 1215, 210}, {}, arial(), direita),
         rotulo(u"Lbl_Forma_Pgto"_s, {15, 750, 1320, 210}),
         rotulo(u"Lbl_Condicoes_Pgto"_s, {1455, 750, 1320, 210}),
         oculto(rotulo(u"Lbl_N_Parcelas"_s, {2865, 750, 240, 210})),
         oculto(rotulo(u"Label18"_s, {3165, 750, 195, 210}, u"X "_s)),
         rotulo(u"Label19"_s, {6675, 795, 2460, 210}, u"TOTAL DO PEDIDO:"_s),
         rotulo(u"Lbl_TotalPedido"_s, {9285, 795, 1215, 210}, {}, arial(), direita),
         rotulo(u"Label2"_s, {0, 1125, 570, 210}, u"OBS:"_s),
         forma(u"Shape1"_s, {45, 1395, 8535, 879}),
         podeCrescer(rotulo(u"Lbl_Obs"_s, {75, 1410, 8445, 780})),
         linha(u"Line3"_s, 0, 3825, 8550, EstiloLinha::Tracejada),
         titulo(u"Lbl_Endereco_Usuario"_s, {0, 3870, 8310, 270}, {}, arial()),
         titulo(u"Lbl_Endereco1_Usuario"_s, {0, 4155, 8310, 270}, {}, arial())}};
    // Beside the observations, under the totals, in the band's free right-hand column.
    if (!copiaEColaPix.isEmpty())
        secao.controles += blocoPix(1090, copiaEColaPix);
    // Under the observations' box, clear of a PIX column; a list longer than the room left there
    // moves the company's address down.
    constexpr int kTopoParcelas = 2430;
    constexpr int kTopoEndereco = 3825;
    // With a PIX the table stops 100 short of the PIX column, 8650 - 100 = 8550, the width of
    // Line3; without one it spans the whole 10605.
    secao.controles += tabelaDeParcelas(
        kTopoParcelas, copiaEColaPix.isEmpty() ? 10605 : kEsquerdaPix - 100, parcelas);
    // How far the table's bottom plus a 45 gap runs past Line3 at 3825: up to 15 installments need
    // 5 rows, 2430 + 1260 + 45 - 3825 = -90, so nothing moves; 16 need 6 rows, 1470 high, and push
    // by 120.
    const int excesso = kTopoParcelas + alturaDasParcelas(parcelas.size()) + 45 - kTopoEndereco;
    if (excesso > 0) {
        // Only controls starting at or below 3825 move, Line3 and the two address lines among
        // them, and the band grows by the same amount so they stay inside it.
        for (ControleRelatorio& c : secao.controles)
            if (c.posicao.top() >= kTopoEndereco)
                c.posicao.translate(0, excesso);
        secao.altura += excesso;
    }
    return secao;
}

// Header of the summary layout: the customer fields of the detailed one set closer together in a
// 3855-high band, without the PEDIDO DE VENDA title, Calibri for the shop's name and date.
SecaoRelatorio cabecalhoResumido() {
    return {kCabecalhoRelatorio,
            3855,
            {rotulo(u"Lbl_Nome_Fantasia"_s, {0, 0, 8280, 360}, {}, FonteCalibri(15.75, true)),
             imagem(u"Image"_s, {8505, 0, 2130, 1305}),
             rotulo(u"Lbl_Data"_s, {0, 405, 8280, 210}, {}, FonteCalibri(8.25, true)),
             titulo(u"Label27"_s, {0, 645, 8280, 345}, u"DAV"_s, arial(14.25, true)),
             titulo(u"Label1"_s, {0, 1035, 8280, 240}, u"DOCUMENTO AUXILIAR DE VENDA"_s,
                    FonteCalibri(8.25)),
             titulo(u"Label3"_s, {0, 1250, 8280, 240}, u"*** CONSUMIDOR EXIJA A NOTA FISCAL ***"_s,
                    FonteCalibri(8.25)),
             rotulo(u"Label4"_s, {0, 1650, 1215, 240}, u"NÚMERO:"_s),
             rotulo(u"Lbl_PedidoNumero"_s, {1470, 1665, 690, 240}),
             rotulo(u"Label14"_s, {2340, 1650, 900, 240}, u"TELEFONE:"_s),
             rotulo(u"Lbl_Telefone"_s, {3270, 1650, 1245, 240}),
             rotulo(u"Label7"_s, {0, 1935, 1350, 240}, u"RAZÃO SOCIAL:"_s),
             rotulo(u"Lbl_Razao_Social"_s, {1470, 1950, 6825, 240}),
             rotulo(u"Label8"_s, {0, 2235, 1215, 240}, u"CNPJ / CPF:"_s),
             rotulo(u"Lbl_CNPJ"_s, {1470, 2250, 1575, 240}),
             rotulo(u"Label9"_s, {3285, 2250, 345, 240}, u"I.E.:"_s),
             rotulo(u"Lbl_IE"_s, {3870, 2250, 1065, 240}),
             rotulo(u"Label10"_s, {15, 2565, 930, 240}, u"ENDEREÇO:"_s),
             rotulo(u"Lbl_Endereco"_s, {1470, 2580, 6825, 240}),
             rotulo(u"Label11"_s, {15, 2835, 660, 240}, u"CIDADE:"_s),
             rotulo(u"Lbl_Cidade"_s, {1470, 2850, 1935, 240}),
             rotulo(u"Label13"_s, {3600, 2850, 315, 240}, u"UF:"_s),
             rotulo(u"Lbl_UF"_s, {4005, 2850, 315, 240}),
             rotulo(u"Label15"_s, {15, 3150, 1335, 240}, u"RESPONSAVEL:"_s),
             rotulo(u"Lbl_Responsavel"_s, {1470, 3165, 6825, 240}),
             rotulo(u"Label12"_s, {0, 3465, 1335, 240}, u"VENDEDOR:"_s),
             rotulo(u"Lbl_Vendedor"_s, {1455, 3480, 6855, 240}),
             codigoDoPedido(),
             linha(u"Line1"_s, 0, 3855, 10680)}};
}

// Column titles of the summary, a dotted Line4 under them at 285, inside the 300-high band.
SecaoRelatorio titulosResumido() {
    const QFont negrito = arial(8.25, true);
    return {kCabecalhoPagina,
            300,
            {rotulo(u"Label43"_s, {0, 0, 1305, 220}, u"Codigo"_s, negrito),
             rotulo(u"Lbl_RS"_s, {1305, 0, 3330, 220}, u"Descrição do Produto"_s, negrito),
             rotulo(u"Label42"_s, {4710, 0, 965, 225}, u"V. Unit"_s, negrito),
             rotulo(u"Lbl_Modelo"_s, {6000, 0, 495, 225}, u"Qd."_s, negrito),
             rotulo(u"Lbl_"_s, {6660, 0, 750, 225}, u"V. Total"_s, negrito),
             rotulo(u"Label5"_s, {8055, 0, 885, 225}, u"Desconto"_s, negrito),
             rotulo(u"Label16"_s, {9330, 0, 960, 225}, u"Total Item"_s, negrito),
             linha(u"Line4"_s, 0, 285, 10680, EstiloLinha::Pontilhada)}};
}

// Summary item row, with Line3 at 270 between rows.
SecaoRelatorio detalheResumido() {
    return {kDetalhe,
            300,
            {caixaTexto(u"Text2"_s, {0, 0, 1305, 225}, u"Codigo"_s, kCodigo),
             caixaTexto(u"Txt_RS"_s, {1320, 0, 3330, 225}, u"Descricao"_s),
             caixaTexto(u"Txt_IE"_s, {4710, 0, 1215, 225}, u"Valor_Unitario"_s, kMoeda),
             caixaTexto(u"Txt_Modelo"_s, {6000, 0, 600, 225}, u"Qd"_s, kDuasCasas),
             caixaTexto(u"txt_Serie"_s, {6660, 0, 1215, 225}, u"Valor_Total"_s, kMoeda),
             caixaTexto(u"Text1"_s, {8055, 0, 1215, 225}, u"Desconto_Item"_s, kMoedaSemEspaco),
             caixaTexto(u"Text3"_s, {9330, 0, 1365, 225}, u"Total_Item"_s, kMoeda),
             linha(u"Line3"_s, 0, 270, 10680, EstiloLinha::Pontilhada)}};
}

// Footer of the summary, in the report footer band: it starts 855 high and grows downwards, first
// by the installments, then by the PIX block, each stacked under what is above it.
SecaoRelatorio rodapeResumido(const QString& copiaEColaPix,
                              const QVector<ParcelaImpressa>& parcelas) {
    SecaoRelatorio secao{kRodapeRelatorio,
                         855,
                         {linha(u"Line2"_s, 45, 0, 10680),
                          rotulo(u"Label6"_s, {15, 165, 1995, 210}, u"FORMA DE PAGAMENTO:"_s),
                          rotulo(u"Lbl_Forma_Pgto"_s, {2085, 180, 1320, 210}),
                          rotulo(u"Lbl_Condicoes_Pgto"_s, {3525, 180, 1320, 210}),
                          oculto(rotulo(u"Lbl_N_Parcelas"_s, {4935, 180, 240, 210})),
                          oculto(rotulo(u"Label18"_s, {5235, 180, 195, 210}, u"X "_s)),
                          rotulo(u"Label44"_s, {7035, 180, 2145, 210}, u"TOTAL DOS PRODUTOS:"_s),
                          rotulo(u"Lbl_TotalProdutos"_s, {9240, 180, 1365, 210}),
                          rotulo(u"Label20"_s, {7035, 390, 2145, 210}, u"TOTAL DOS DESCONTOS:"_s),
                          rotulo(u"Lbl_Desconto"_s, {9240, 390, 1365, 210}),
                          rotulo(u"Label2"_s, {0, 435, 450, 210}, u"OBS:"_s),
                          podeCrescer(rotulo(u"Lbl_Obs"_s, {525, 435, 6315, 405})),
                          rotulo(u"Label21"_s, {7035, 615, 2175, 210}, u"TOTAL DO PEDIDO:"_s),
                          rotulo(u"Lbl_TotalPedido"_s, {9240, 615, 1365, 210})}};
    // Under the payment, the observations and the totals, across the page.
    if (!parcelas.isEmpty()) {
        // The table starts 90 below the band's bottom and the band ends 45 below the table: 3
        // installments give 945 + 420 + 45 = 1410.
        const int topo = secao.altura + 90;
        secao.controles += tabelaDeParcelas(topo, 10680, parcelas);
        secao.altura = topo + alturaDasParcelas(parcelas.size()) + 45;
    }
    // Under the totals; the band grows only when there is a PIX to print.
    if (!copiaEColaPix.isEmpty()) {
        // Without installments the block starts at 900 and the band ends at 900 + 3320 = 4220.
        const int topo = secao.altura + 45;
        secao.controles += blocoPix(topo, copiaEColaPix);
        secao.altura = topo + kAlturaBlocoPix;
    }
    return secao;
}

// A null image when bLogo finds no file; a file that is not a readable image also gives a null
// image.
QImage logo() {
    return bLogo() ? QImage(Variaveis_Globais::sPathLogo.trimmed()) : QImage();
}

} // namespace

// True when sPathLogo, trimmed, names an existing file; on every call it also stores that path in
// sArquivoServidor or clears it, so each layout built refreshes it.
bool bLogo() {
    const QString caminho = Variaveis_Globais::sPathLogo.trimmed();
    const bool existe = !caminho.isEmpty() && QFileInfo(caminho).isFile();
    Variaveis_Globais::sArquivoServidor = existe ? caminho : QString();
    return existe;
}

// The detailed layout, 10605 wide: its footer sits in the page footer band, and the report footer
// is added empty, height 0, so alturaImpressa gives it no room.
LayoutRelatorio Dtr_PedidoVenda(const QString& copiaEColaPix,
                                const QVector<ParcelaImpressa>& parcelas) {
    LayoutRelatorio layout(u"Dtr_PedidoVenda"_s, 10605, kMargensDetalhado);
    layout.adicionaSecao(cabecalhoDetalhado());
    layout.adicionaSecao(titulosDetalhado());
    layout.adicionaSecao(detalheDetalhado());
    layout.adicionaSecao(rodapeDetalhado(copiaEColaPix, parcelas));
    layout.adicionaSecao({kRodapeRelatorio, 0, {}});
    const QImage figura = logo();
    layout.defineImagem(kCabecalhoRelatorio, u"Image"_s, figura);
    // The logo control shows only when a picture was loaded, so a missing or unreadable file
    // leaves its place blank.
    layout.defineVisivel(kCabecalhoRelatorio, u"Image"_s, !figura.isNull());
    return layout;
}

// The summary layout, 10725 wide: here the page footer band is the empty one and the footer
// content is in the report footer.
LayoutRelatorio Dtr_PedidoVenda_15(const QString& copiaEColaPix,
                                   const QVector<ParcelaImpressa>& parcelas) {
    LayoutRelatorio layout(u"Dtr_PedidoVenda_15"_s, 10725, kMargensResumido);
    layout.adicionaSecao(cabecalhoResumido());
    layout.adicionaSecao(titulosResumido());
    layout.adicionaSecao(detalheResumido());
    layout.adicionaSecao({kRodapePagina, 0, {}});
    layout.adicionaSecao(rodapeResumido(copiaEColaPix, parcelas));
    // Only the picture is set; the control keeps the visibility it was created with.
    layout.defineImagem(kCabecalhoRelatorio, u"Image"_s, logo());
    return layout;
}
