/*
 * Prepares and prints an order. The readers copy the order, customer and item records into
 * DadosImpressaoPedido. MontaRelatorioPedido turns that into either the roll receipt or an A4
 * layout whose captions Preenchimento fills. ImprimePedido sends the result to the configured
 * printer. A PIX payload is built from the global company settings only for an order paid at once,
 * and both kinds of layout receive it.
 */
#include "printing/ImpressaoPedido.h"

#include "common/Formatos.h"
#include "common/Mensagem.h"
#include "common/Variaveis_Globais.h"
#include "data/RecordSet.h"
#include "printing/BobinaPedido.h"
#include "printing/FormatosRelatorio.h"
#include "printing/ImpressorasConfiguradas.h"
#include "printing/Imprime_Relatorio.h"
#include "printing/LayoutsPedido.h"
#include "printing/Pix.h"
#include "printing/TextosPedido.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;
using namespace TextosPedido;

namespace {

// The item columns copied into each report line, under these names.
const QStringList kColunasDetalhe{u"Codigo"_s,    u"Descricao"_s,   u"Valor_Unitario"_s,
                                  u"Qd"_s,        u"Valor_Total"_s, u"Desconto_Item"_s,
                                  u"Total_Item"_s};

// The first text that a PIX charge can carry: one left empty once its accents are taken off
// would print an empty field that no bank app reads.
QString primeiroComLetras(const QStringList& textos) {
    for (const QString& texto : textos)
        if (!TextoPlanoPix(texto).isEmpty())
            return texto.trimmed();
    return {};
}

class Preenchimento {
public:
    Preenchimento(LayoutRelatorio& layout, const DadosImpressaoPedido& dados)
        : layout_(layout), d_(dados), rodape_(dados.resumida ? kRodapeRelatorio : kRodapePagina) {}

    void preenche() {
        cabecalho(u"Lbl_Data"_s, linhaDaData(d_.Data));
        cabecalho(u"Lbl_Nome_Fantasia"_s, sFantasiaEmpresa);
        cabecalho(u"Lbl_PedidoNumero"_s, numeroDoPedido(d_.ID_Prevenda));
        // The barcode image control takes the order number as its caption.
        cabecalho(u"Img_CodigoPedido"_s, numeroDoPedido(d_.ID_Prevenda));
        cabecalho(u"Lbl_Vendedor"_s, d_.Cmb_Vendedor);
        if (!d_.resumida)
            empresaNoCabecalho();
        cliente();
        rodape(u"Lbl_TotalProdutos"_s, totalEmMoeda(d_.Label5));
        rodape(u"Lbl_Desconto"_s, totalEmMoeda(d_.Lbl_Desconto));
        rodape(u"Lbl_TotalPedido"_s, totalEmMoeda(d_.Label2));
        pagamento();
        const QString obs = texto(d_.Obs);
        if (!obs.isEmpty())
            rodape(u"Lbl_Obs"_s, obs);
        if (!d_.resumida)
            enderecoDaEmpresa();
    }

private:
    void cabecalho(const QString& controle, const QString& legenda) {
        layout_.defineLegenda(kCabecalhoRelatorio, controle, legenda);
    }
    void rodape(const QString& controle, const QString& legenda) {
        layout_.defineLegenda(rodape_, controle, legenda);
    }

    void empresaNoCabecalho() {
        cabecalho(u"Lbl_RSocial"_s, sRazaoSocialEmpresa.trimmed());
        cabecalho(u"Lbl_CNPJ_Usuario"_s,
                  u"CNPJ: "_s + AplicaMascaraNumerica(sCNPJEmpresa, u"00\\.000\\.000/0000-00"_s));
        layout_.defineVisivel(kCabecalhoRelatorio, u"Label27"_s, true);
    }

    void cliente() {
        if (d_.Codigo_Cliente.isNull()) {
            cabecalho(u"Label7"_s, u"IDENTIFICAÇÃO: "_s);
            cabecalho(u"Lbl_Razao_Social"_s, texto(d_.Identificacao));
            return;
        }
        cabecalho(u"Lbl_Razao_Social"_s, d_.Txt_R_Social.trimmed());
        cabecalho(u"Lbl_CNPJ"_s, d_.Txt_CNPJ);
        // The IE caption is set only when the customer record has the field, whatever Txt_IE
        // holds.
        if (!d_.IE.isNull())
            cabecalho(u"Lbl_IE"_s, d_.Txt_IE);
        cabecalho(u"Lbl_Endereco"_s, texto(d_.Endereco));
        cabecalho(u"Lbl_Cidade"_s, d_.Cidade.toString());
        cabecalho(u"Lbl_UF"_s, d_.UF.toString());
        cabecalho(u"Lbl_Telefone"_s, d_.Telefone.toString());
        if (!d_.Contato.isNull())
            cabecalho(u"Lbl_Responsavel"_s, d_.Contato.toString());
    }

    // "BOLETO PARCELADO 03 X": only an instalment sale shows the count.
    void pagamento() {
        rodape(u"Lbl_Forma_Pgto"_s, d_.Cmb_Pagamento.trimmed());
        const QString condicao = d_.Cmb_TipoPagamento.trimmed();
        rodape(u"Lbl_Condicoes_Pgto"_s, condicao);
        if (condicao != u"PARCELADO"_s)
            return;
        // The count and its label are made visible only for PARCELADO. Other conditions leave
        // their visibility untouched.
        layout_.defineVisivel(rodape_, u"Lbl_N_Parcelas"_s, true);
        layout_.defineVisivel(rodape_, u"Label18"_s, true);
        rodape(u"Lbl_N_Parcelas"_s, d_.Cmb_Parcelas.trimmed());
    }

    void enderecoDaEmpresa() {
        rodape(u"Lbl_Endereco_Usuario"_s,
               sEnderecoEmpresa + u' ' + sNumeroEmpresa + u' ' + sComplementoEmpresa + u' ' +
                   sBairroEmpresa + u" TELEFONE: "_s +
                   AplicaMascaraNumerica(sFoneEmpresa, u"(##) ####-####"_s));
        // The masks ignore any punctuation already stored, so 11000-000 and 11000000 both print as
        // 11000-000.
        rodape(u"Lbl_Endereco1_Usuario"_s, sCidadeEmpresa + u" - "_s + sUFEmpresa + u" CEP: "_s +
                                               AplicaMascaraNumerica(sCEPEmpresa, u"#####-###"_s));
    }

    LayoutRelatorio& layout_;
    const DadosImpressaoPedido& d_;
    const QString rodape_;
};

} // namespace

bool PedidoPodeSerImpresso(const QString& totalPedido, const QString& identificacao) {
    // The total is compared as formatted text, so only exactly 0,00 counts as zero. When both
    // checks fail, the zero total is the one reported.
    if (totalPedido != u"0,00"_s && !identificacao.isEmpty())
        return true;
    const QString motivo = totalPedido == u"0,00"_s
                               ? u"O pedido está gravado com total R$ 0,00: inclua itens ou "
                                 u"reduza os descontos e grave o pedido."_s
                               : u"O pedido não tem identificação."_s;
    MsgBox(u"Erro ao Imprimir Pedido de Venda!"_s + kQuebraLinha + motivo, QMessageBox::Critical,
           QMessageBox::Ok, true);
    return false;
}

QString SqlClientePedido(double codigoCliente) {
    // The code is rounded to a whole number before going into the query: 12.0 gives ID_Codigo =
    // 12.
    return u"SELECT * FROM Clientes WHERE ID_Codigo = "_s +
           QString::number(std::llround(codigoCliente));
}

void LeCabecalhoPedido(const RecordSet& pedido, DadosImpressaoPedido& dados) {
    dados.ID_Prevenda = pedido.value(u"ID_Prevenda"_s);
    dados.Data = pedido.value(u"Data"_s);
    dados.Codigo_Cliente = pedido.value(u"Codigo_Cliente"_s);
    dados.Identificacao = pedido.value(u"Identificacao"_s);
    dados.Endereco = pedido.value(u"Endereco"_s);
    dados.Obs = pedido.value(u"Obs"_s);
}

void LeClientePedido(const RecordSet& cliente, DadosImpressaoPedido& dados) {
    dados.IE = cliente.value(u"IE"_s);
    dados.Cidade = cliente.value(u"Cidade"_s);
    dados.UF = cliente.value(u"UF"_s);
    dados.Telefone = cliente.value(u"Telefone"_s);
    dados.Contato = cliente.value(u"Contato"_s);
}

QVector<LinhaRelatorio> LinhasDosItens(const RecordSet& itens) {
    QVector<int> indices;
    for (const QString& coluna : kColunasDetalhe)
        indices.append(itens.indiceColuna(coluna));
    QVector<LinhaRelatorio> linhas;
    linhas.reserve(itens.recordCount());
    for (int posicao = 0; posicao < itens.recordCount(); ++posicao) {
        LinhaRelatorio linha;
        for (qsizetype i = 0; i < kColunasDetalhe.size(); ++i)
            if (indices[i] >= 0)
                linha.insert(kColunasDetalhe[i], itens.valorNaLinha(posicao, indices[i]));
        linhas.append(linha);
    }
    return linhas;
}

Relatorio MontaRelatorioPedido(const DadosImpressaoPedido& dados) {
    if (dados.bobina)
        return MontaBobinaPedido(dados);
    const QString pix = CopiaEColaPix(dados);
    // Both A4 layouts receive the PIX payload and the installments. Their captions are filled
    // afterwards, on the layout being returned.
    Relatorio relatorio{dados.resumida ? Dtr_PedidoVenda_15(pix, dados.parcelas)
                                       : Dtr_PedidoVenda(pix, dados.parcelas),
                        dados.itens,
                        {}};
    Preenchimento(relatorio.layout, dados).preenche();
    const QString numero = numeroDoPedido(dados.ID_Prevenda);
    relatorio.nomeArquivoPdf =
        numero.isEmpty() ? u"Pedido.pdf"_s : u"Pedido_"_s + numero + u".pdf"_s;
    return relatorio;
}

bool PagoDeUmaVez(const DadosImpressaoPedido& dados) {
    // An order counts as paid at once when it has no installments and is not flagged for
    // installments that fail their check. A flagged order gets no PIX charge.
    return dados.parcelas.isEmpty() && !dados.parcelasNaoConferem;
}

// The order total charged by PIX, the order number as the charge's id, so that the shop
// matches the payment in its bank statement to the order.
QString CopiaEColaPix(const DadosImpressaoPedido& d) {
    if (sChavePix.trimmed().isEmpty() || !PagoDeUmaVez(d))
        return {};
    // The merchant name falls back from the PIX name to the company's legal name, then its trade
    // name. The city falls back from the PIX city to the company's. The amount is read from the
    // total's text.
    return PayloadPix({sChavePix.trimmed(),
                       primeiroComLetras({sNomePix, sRazaoSocialEmpresa, sFantasiaEmpresa}),
                       primeiroComLetras({sCidadePix, sCidadeEmpresa}), LeNumero(d.Label2),
                       numeroDoPedido(d.ID_Prevenda)});
}

bool ImprimePedido(const DadosImpressaoPedido& dados) {
    const QString impressora =
        ImpressoraConfigurada(dados.bobina ? kImpressoraBobina80 : kImpressoraRelatorioA4);
    // The roll goes to the roll printer and everything else to the A4 one, in the mode kModoPrevia
    // sets.
    return Imprime_Relatorio(impressora, MontaRelatorioPedido(dados), kModoPrevia);
}
