// The order screen's commands on the whole order: payment terms and receivables, saving,
// reopening, deleting and printing.

#include "orders/Frm_Pedido.h"

#include "common/CamposEntrada.h"
#include "common/Formatos.h"
#include "common/Mensagem.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/Dialeto.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"
#include "orders/CalculoPedido.h"
#include "orders/Frm_Faturas.h"
#include "orders/GravacaoPedido.h"
#include "orders/Parcelamento.h"
#include "orders/ParcelasGravadas.h"
#include "printing/Frm_Impressao.h"
#include "printing/ImpressaoPedido.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;

namespace {

QString numeroPedido() {
    return QString::number(std::llround(dIdPreVenda));
}

void mensagemDeErro(const QString& texto) {
    MsgBox(texto, QMessageBox::Critical, QMessageBox::Ok, true);
}

const QString kAVista = u"A VISTA"_s;

QString quantasParcelas(int n) {
    return QString::number(n) + (n == 1 ? u" parcela"_s : u" parcelas"_s);
}

QString textoAparado(const RecordSet& rs, const QString& coluna) {
    return rs.value(coluna).toString().trimmed();
}

QString dataComoTexto(const QVariant& valor) {
    const QDate data = Dialeto::dataLida(valor);
    return data.isValid() ? FormataData(data) : valor.toString();
}

} // namespace

QString Frm_Pedido::textoData() const {
    return Msk_Data->Texto();
}

QString Frm_Pedido::textoCondicao() const {
    return Cmb_TipoPagamento->currentText();
}

// Only "ROTATIVO" exactly is the revolving condition, which has a single installment. The rule
// follows the text the box shows whichever way it got there (chosen, typed, pasted, reopened).
void Frm_Pedido::aplicaRegraDaCondicao() {
    if (Parcelamento::Rotativo(Cmb_TipoPagamento->currentText())) {
        Cmb_Parcelas->defineTexto(u"01"_s);
        Cmb_Parcelas->setEnabled(false);
    } else {
        Cmb_Parcelas->setEnabled(true);
    }
}

void Frm_Pedido::Cmb_TipoPagamento_LostFocus() {
    aplicaRegraDaCondicao();
    if (!condicaoPermitida()) {
        recusaCondicaoDoBloqueado();
        Cmb_TipoPagamento->setCurrentText(kAVista);
    }
}

// A blocked customer buys only for cash.
bool Frm_Pedido::condicaoPermitida() const {
    return !clienteBloqueado_ || Cmb_TipoPagamento->currentText().trimmed() == kAVista;
}

void Frm_Pedido::recusaCondicaoDoBloqueado() {
    mensagemDeErro(u"Cliente BLOQUEADO: a venda só pode ser A VISTA."_s);
}

void Frm_Pedido::avisaClienteBloqueado() {
    if (clienteBloqueado_)
        MsgBox(u"Cliente BLOQUEADO: a venda só pode ser A VISTA."_s, QMessageBox::Warning,
               QMessageBox::Ok, true);
}

void Frm_Pedido::Cmd_Gerar_Click() {
    if (Txt_R_Social->text().trimmed().isEmpty()) {
        mensagemDeErro(u"Favor selecionar cliente!"_s);
        return;
    }
    const QString forma = Cmb_Pagamento->texto();
    if (!Parcelamento::FormaGeraParcelas(forma) || Label2->text() == u"0,00"_s) {
        mensagemDeErro(u"Favor verificar forma de pagamento!"_s);
        return;
    }
    if (!condicaoPermitida()) {
        recusaCondicaoDoBloqueado();
        return;
    }
    dValorFaturar = LeNumero(Label2->text());
    iParcelas = static_cast<qint16>(Cmb_Parcelas->texto().toInt());
    Frm_Faturas faturas(this);
    faturas.exec();
}

GravacaoPedido::Cabecalho Frm_Pedido::cabecalhoDaTela() const {
    GravacaoPedido::Cabecalho c;
    c.codigoCliente = dCodigoCliente;
    c.nomeCliente = Txt_R_Social->text();
    c.identificacao = Txt_Identificacao->text();
    c.doc = Txt_CNPJ->text();
    c.ie = Txt_IE->text();
    c.telefone = Txt_Telefone->text();
    c.endereco = sEnderecoCliente;
    c.cidade = sCidadeCliente;
    c.uf = sUFCliente;
    c.pagamento = Cmb_Pagamento->texto();
    c.condicao = Cmb_TipoPagamento->currentText();
    c.parcelas = Cmb_Parcelas->texto();
    c.vendedor = Cmb_Vendedor->texto();
    c.obs = Txt_Obs->toPlainText();
    c.data = QDate::fromString(Msk_Data->Texto(), u"dd/MM/yyyy"_s);
    return c;
}

void Frm_Pedido::Cmd_Finalizar_Click() {
    // No sale is of a negative value.
    if (Label2->text().isEmpty() || Label2->text() == u"0,00"_s || LeNumero(Label2->text()) < 0) {
        mensagemDeErro(u"Erro ao gravar pedido! Verifique o valor total"_s);
        return;
    }
    if (!condicaoPermitida()) {
        recusaCondicaoDoBloqueado();
        return;
    }
    if (!Totaliza_Pedido())
        return;
    // The totals as shown, so the header keeps what the document prints.
    CalculoPedido::Totais totais;
    totais.total = LeNumero(Label2->text());
    totais.produtos = LeNumero(Label5->text());
    totais.desconto = LeNumero(Lbl_Desconto->text());
    if (totais.total == 0) {
        mensagemDeErro(u"Erro ao grava pedido, o valor não pode ser R$ 0,00"_s);
        return;
    }
    if (totais.total < 0) {
        mensagemDeErro(u"Erro ao gravar pedido! Verifique o valor total"_s);
        return;
    }
    if (Txt_Identificacao->text().trimmed().isEmpty()) {
        mensagemDeErro(u"Erro ao grava pedido, é ncessário alimentar o campo \"Identificação\""_s);
        return;
    }
    if (!gravaCabecalho(totais))
        return;
    // What was stored, which counts what another terminal changed in the order meanwhile.
    Label5->setText(FormataNumero(totais.produtos, 2));
    Lbl_Desconto->setText(FormataNumero(totais.desconto, 2));
    Label2->setText(FormataNumero(totais.total, 2));
    guardaEscolhasGravadas();
    if (bEstoquePedido && !movimentaEstoque())
        return;
    MsgBox(u"Dados gravados com sucesso!"_s, QMessageBox::Information, QMessageBox::Ok, true);
    Cmd_Imprimir->setEnabled(true);
    Cmd_Imprimir_Click();
}

// Installments that no longer fit the order are put right only when the user agrees, and the
// question waits outside any transaction.
bool Frm_Pedido::gravaCabecalho(CalculoPedido::Totais& totais) {
    const GravacaoPedido::Cabecalho cabecalho = cabecalhoDaTela();
    auto resultado = gravacao_->gravaCabecalho(dIdPreVenda, cabecalho, totais);
    if (resultado == GravacaoPedido::Resultado::ParcelasDivergentes) {
        if (MsgBox(textoParcelasDivergentes(totais.total), QMessageBox::Question,
                   QMessageBox::Yes | QMessageBox::No, true, std::nullopt,
                   QMessageBox::Yes) != QMessageBox::Yes)
            return false;
        resultado = gravacao_->gravaCabecalho(dIdPreVenda, cabecalho, totais, true);
    }
    switch (resultado) {
    case GravacaoPedido::Resultado::SemPedido:
        mensagemDeErro(u"Erro ao gravar pedido"_s);
        return false;
    case GravacaoPedido::Resultado::ParcelasDivergentes:
    case GravacaoPedido::Resultado::Falha:
        informaFalhaBanco(u"gravar o pedido"_s, gravacao_->lastError());
        return false;
    case GravacaoPedido::Resultado::Gravado:
        break;
    }
    return true;
}

QString Frm_Pedido::textoParcelasDivergentes(double total) const {
    const Parcelamento::Resumo gravadas = gravacao_->parcelasGravadas();
    const QString descricao =
        quantasParcelas(gravadas.quantidade) + u" somando "_s + FormataMoeda(gravadas.soma);
    if (gravacao_->divergencia() == Parcelamento::Divergencia::FormaSemParcelas)
        return u"O pedido tem "_s + descricao + u", mas a forma de pagamento "_s +
               Cmb_Pagamento->texto() + u" não gera contas a receber."_s + kQuebraLinha +
               u"Deseja excluir as parcelas e gravar o pedido?"_s;
    const int previstas = Parcelamento::ParcelasDaCondicao(Cmb_TipoPagamento->currentText(),
                                                           Cmb_Parcelas->texto().toInt());
    return u"As parcelas gravadas não conferem com o pedido: "_s + descricao +
           u"; o pedido é de "_s + FormataMoeda(total) + u" em "_s + quantasParcelas(previstas) +
           u'.' + kQuebraLinha + u"Deseja recalcular as parcelas e gravar o pedido?"_s;
}

void Frm_Pedido::Carrega_Pedido() {
    const RecordSet& pedido = *Ado().Ado_Pedido.recordset();
    bClienteParaPedido = 1;
    // Nothing of a customer shown before reaches this order: a customer deleted since leaves
    // the order's own stored address as it is.
    esqueceCliente();
    dIdPreVenda = 0;
    dIdPreVenda = pedido.numero(u"ID_PreVenda"_s);
    if (!pedido.isNull(u"Codigo_Cliente"_s))
        dCodigoCliente = pedido.numero(u"Codigo_Cliente"_s);
    Msk_Data->DefineTexto(dataComoTexto(pedido.value(u"Data"_s)));
    Cmb_Vendedor->defineTexto(textoAparado(pedido, u"Vendedor"_s));
    Txt_Identificacao->setText(textoAparado(pedido, u"Identificacao"_s));
    Label5->setText(FormataNumero(pedido.numero(u"Total_Produtos"_s), 2));
    Lbl_Desconto->setText(FormataNumero(pedido.numero(u"Desconto"_s), 2));
    Label2->setText(FormataNumero(pedido.numero(u"Total_NF"_s), 2));
    carregaObsEPagamento(pedido);
    bool clienteEncontrado = false;
    if (dCodigoCliente > 0) {
        Txt_R_Social->setText(textoAparado(pedido, u"Nome"_s));
        Txt_CNPJ->setText(textoAparado(pedido, u"Doc"_s));
        if (!pedido.isNull(u"IE"_s))
            Txt_IE->setText(textoAparado(pedido, u"IE"_s));
        clienteEncontrado = carregaClienteDoPedido();
    }
    if (clienteBloqueado_)
        QMetaObject::invokeMethod(this, &Frm_Pedido::avisaClienteBloqueado, Qt::QueuedConnection);
    vinculaItens();
    aplicaBotoes(
        CalculoPedido::BotoesDoMomento(CalculoPedido::Momento::Carregado, clienteEncontrado));
    guardaEscolhasGravadas();
}

void Frm_Pedido::carregaObsEPagamento(const RecordSet& pedido) {
    if (!pedido.isNull(u"Obs"_s))
        Txt_Obs->setPlainText(textoAparado(pedido, u"Obs"_s));
    if (!pedido.isNull(u"Forma_Pgto"_s))
        Cmb_Pagamento->defineTexto(textoAparado(pedido, u"Forma_Pgto"_s));
    if (!pedido.isNull(u"Condicao_Pgto"_s))
        Cmb_TipoPagamento->setCurrentText(textoAparado(pedido, u"Condicao_Pgto"_s));
    if (!pedido.isNull(u"Parcelas_Pgto"_s))
        Cmb_Parcelas->defineTexto(textoAparado(pedido, u"Parcelas_Pgto"_s));
    aplicaRegraDaCondicao();
}

// The customer's current record: its phone, contact, address and price type. A customer
// deleted since leaves those empty and the customer can be chosen again.
bool Frm_Pedido::carregaClienteDoPedido() {
    RecordSource& fonte = Ado().Ado_Clientes;
    if (!fonte.executa(u"SELECT * FROM CLIENTES WHERE ID_CODIGO = "_s +
                       QString::number(std::llround(dCodigoCliente)))) {
        informaFalhaBanco(u"carregar o cliente do pedido"_s, fonte.lastError());
        return false;
    }
    RecordSet& cliente = *fonte.recordset();
    const bool existe = cliente.recordCount() > 0;
    if (existe) {
        bPrecoAtacado = cliente.value(u"tipo_preco"_s).toInt() != 0;
        if (!cliente.isNull(u"TELEFONE"_s))
            Txt_Telefone->setText(textoAparado(cliente, u"TELEFONE"_s));
        if (!cliente.isNull(u"Contato"_s))
            Txt_N_Resp->setText(textoAparado(cliente, u"Contato"_s));
        sEnderecoCliente =
            QStringList{textoAparado(cliente, u"ENDERECO"_s), textoAparado(cliente, u"Numero"_s),
                        textoAparado(cliente, u"Complemento"_s), textoAparado(cliente, u"Bairro"_s)}
                .join(u' ');
        sCidadeCliente = textoAparado(cliente, u"Cidade"_s);
        sUFCliente = cliente.value(u"UF"_s).toString();
        clienteBloqueado_ = ClienteBloqueado(cliente.value(u"Status"_s).toString());
    }
    cliente.fecha();
    return existe;
}

void Frm_Pedido::Cmd_Excluir_Click() {
    const auto resposta = MsgBox(u"Deseja realmente excluir o Pedido do Cliente:"_s + kQuebraLinha +
                                     Txt_Identificacao->text().trimmed(),
                                 QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, true);
    if (resposta == QMessageBox::Yes)
        excluiPedido();
    bModoConsultaPedido = 0;
}

// Nothing moves unless the whole order can go: an order that cannot be deleted keeps its
// items holding their stock.
void Frm_Pedido::excluiPedido() {
    if (!(dIdPreVenda > 0) || Txt_Identificacao->text().trimmed().isEmpty()) {
        mensagemDeErro(u"Erro ao excluir Pedido"_s);
        return;
    }
    if (!gravacao_->exclui(dIdPreVenda)) {
        informaFalhaBanco(u"excluir o pedido"_s, gravacao_->lastError());
        return;
    }
    dIdPreVenda = 0;
    RecordSource& itens = Ado().Ado_Pedido_Item;
    if (!itens.recordSource().isEmpty()) {
        itens.refresh();
        itens.recordset()->fecha();
    }
    Cmb_Vendedor->limpaLista();
    Limpa_Pedido();
    RecordSource& pedido = Ado().Ado_Pedido;
    if (!pedido.recordSource().isEmpty())
        pedido.refresh();
    emit pedidoExcluido();
}

Frm_Pedido::EscolhasCabecalho Frm_Pedido::escolhasDaTela() const {
    return {Txt_Identificacao->text().trimmed(),
            Cmb_Pagamento->texto().trimmed(),
            Cmb_TipoPagamento->currentText().trimmed(),
            Cmb_Parcelas->texto().trimmed(),
            Cmb_Vendedor->texto().trimmed(),
            Txt_Obs->toPlainText().trimmed()};
}

void Frm_Pedido::guardaEscolhasGravadas() {
    escolhasGravadas_ = escolhasDaTela();
}

// A stored order whose header choices were changed and not saved is not left without a word.
void Frm_Pedido::Cmd_Fechar_Click() {
    if (dIdPreVenda > 0 && escolhasDaTela() != escolhasGravadas_ &&
        MsgBox(u"As alterações do pedido (pagamento, vendedor, identificação ou observações) "
               u"não foram gravadas."_s +
                   kQuebraLinha + u"Deseja fechar o pedido sem gravá-las?"_s,
               QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, true, std::nullopt,
               QMessageBox::No) != QMessageBox::Yes)
        return;
    reject();
}

void Frm_Pedido::Cmd_Imprimir_Click() {
    Frm_Impressao impressao([this] { Imprimir(); }, this);
    impressao.exec();
}

void Frm_Pedido::Imprimir() {
    if (const std::optional<DadosImpressaoPedido> dados = dadosImpressao())
        ImprimePedido(*dados);
}

std::optional<DadosImpressaoPedido> Frm_Pedido::dadosImpressao() {
    if (!PedidoPodeSerImpresso(Label2->text(), Txt_Identificacao->text()))
        return std::nullopt;
    RecordSource& cliente = Ado().Ado_Clientes;
    RecordSource& pedido = Ado().Ado_Pedido;
    RecordSource& itens = Ado().Ado_Pedido_Item;
    sSQL = SqlClientePedido(dCodigoCliente);
    // The header and the items are read again: the printed document shows what is stored, and
    // its lines and totals come from the same rows, those another terminal added included.
    if (!cliente.executa(sSQL) ||
        !pedido.executa(u"SELECT * FROM Tb_PreVenda Where ID_Prevenda = "_s + numeroPedido()) ||
        !itens.refresh()) {
        const QSqlError erro = cliente.lastError().isValid()  ? cliente.lastError()
                               : pedido.lastError().isValid() ? pedido.lastError()
                                                              : itens.lastError();
        informaFalhaBanco(u"ler o pedido para imprimir"_s, erro);
        return std::nullopt;
    }
    mostraTotais();
    const auto parcelas = parcelasQueConferem();
    if (!parcelas)
        return std::nullopt;
    DadosImpressaoPedido dados;
    LeCabecalhoPedido(*pedido.recordset(), dados);
    LeClientePedido(*cliente.recordset(), dados);
    dados.sN_Doc = parcelas->isEmpty() ? QVariant() : Parcelamento::TextoDuplicatas(*parcelas);
    dados.itens = LinhasDosItens(*itens.recordset());
    dados.Txt_Identificacao = Txt_Identificacao->text();
    dados.Label2 = Label2->text();
    dados.Label5 = Label5->text();
    dados.Lbl_Desconto = Lbl_Desconto->text();
    dados.Txt_R_Social = Txt_R_Social->text();
    dados.Txt_CNPJ = Txt_CNPJ->text();
    dados.Txt_IE = Txt_IE->text();
    dados.Cmb_Vendedor = Cmb_Vendedor->texto();
    dados.Cmb_Pagamento = Cmb_Pagamento->texto();
    dados.Cmb_TipoPagamento = Cmb_TipoPagamento->currentText();
    dados.Cmb_Parcelas = Cmb_Parcelas->texto();
    dados.resumida = bImpressaoResumida;
    dados.bobina = bImpressaoBobina;
    return dados;
}

// The stored installments, when they add up to the order's total as the screen now shows it;
// none when they do not (a split that does not add up is never printed); nothing when the
// database failed (the user was told).
std::optional<QVector<Parcelamento::Parcela>> Frm_Pedido::parcelasQueConferem() {
    QSqlError erro;
    QSqlDatabase db = Ado().Ado_Pedido_Item.conexao(&erro);
    std::optional<QVector<Parcelamento::Parcela>> parcelas;
    if (!erro.isValid())
        parcelas = ParcelasGravadas::Le(db, dIdPreVenda, &erro);
    if (!parcelas) {
        informaFalhaBanco(u"ler o pedido para imprimir"_s, erro);
        return std::nullopt;
    }
    const Parcelamento::Termos termos{Cmb_Pagamento->texto(), Cmb_TipoPagamento->currentText(),
                                      Cmb_Parcelas->texto().toInt(), LeNumero(Label2->text())};
    if (Parcelamento::Confere(Parcelamento::Resume(*parcelas), termos) !=
        Parcelamento::Divergencia::Nenhuma)
        parcelas->clear();
    return parcelas;
}
