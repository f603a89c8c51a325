#pragma once

#include "printing/LayoutRelatorio.h"
#include "printing/LayoutsPedido.h"

#include <QString>
#include <QVariant>
#include <QVector>

class RecordSet;

// Everything the print run reads about the order on the order screen. Database values keep
// NULL as a null QVariant; the screen's texts are as shown.
struct DadosImpressaoPedido {
    // Order header (Tb_PreVenda).
    QVariant ID_Prevenda, Data, Codigo_Cliente, Identificacao, Endereco, Obs;
    // The order's customer (Clientes); all null for an order without a registered customer.
    QVariant IE, Cidade, UF, Telefone, Contato;
    // Texts of the order screen's controls.
    QString Txt_Identificacao, Label2, Label5, Lbl_Desconto, Txt_R_Social, Txt_CNPJ, Txt_IE;
    QString Cmb_Vendedor, Cmb_Pagamento, Cmb_TipoPagamento, Cmb_Parcelas;
    // The order's items, one detail row each.
    QVector<LinhaRelatorio> itens;
    // The order's receivables as stored (Tb_Duplicatas_NFe), in the order of the split, when
    // they add up to the order: every layout prints each with its number, due date and amount.
    // The header's readable list (sN_Doc) is not printed: it has no amounts, and it stays
    // behind when the installments are deleted.
    QVector<ParcelaImpressa> parcelas;
    // Receivables are stored for the order that no longer add up to it: none is printed, and
    // the order is not paid at once either.
    bool parcelasNaoConferem = false;
    // bImpressaoResumida when the run starts: Dtr_PedidoVenda_15, else Dtr_PedidoVenda.
    bool resumida = true;
    // bImpressaoBobina when the run starts: the 80 mm roll, whatever resumida says.
    bool bobina = false;
};

// Before anything is read: an order without total ("0,00") or without identification cannot
// be printed. Tells the user so, and why, and returns false.
bool PedidoPodeSerImpresso(const QString& totalPedido, const QString& identificacao);

// The query of the order's customer, run on Ado_Clientes.
QString SqlClientePedido(double codigoCliente);

// The values of the current order header row, of the customer row (when the record set has
// a current row) and the items, every row of the record set without moving its cursor.
void LeCabecalhoPedido(const RecordSet& pedido, DadosImpressaoPedido& dados);
void LeClientePedido(const RecordSet& cliente, DadosImpressaoPedido& dados);
QVector<LinhaRelatorio> LinhasDosItens(const RecordSet& itens);

// The chosen layout, freshly created, filled with the order and the company data
// (Variaveis_Globais), with the items as its detail rows and its installments; for an order
// paid at once and the shop's PIX key, a PIX charge of the order total whose transaction id is
// the order number. The 80 mm roll when the run chose it.
Relatorio MontaRelatorioPedido(const DadosImpressaoPedido& dados);

// An order without stored receivables is paid at once, and only such an order is charged by
// PIX: a PIX of the whole total on an order of installments would have the customer pay twice.
bool PagoDeUmaVez(const DadosImpressaoPedido& dados);

// The PIX charge of the order's total, the order number as its id, for the shop's key; the
// receiver's name and city as set, else the company's, the first that still has letters once
// accents are taken off. Empty when the shop has no key, the order is not paid at once, or no
// name or no city is left to put in the charge.
QString CopiaEColaPix(const DadosImpressaoPedido& dados);

// Builds the document and shows it in the preview on the report printer. Call it once
// PedidoPodeSerImpresso agreed and the customer was read. False when nothing was shown.
bool ImprimePedido(const DadosImpressaoPedido& dados);
