// The order screen's commands on the whole order: payment terms and receivables, saving,
// reopening, deleting and printing.

#include "orders/Frm_Pedido.h"

#include "common/CamposEntrada.h"
#include "common/Formatos.h"
#include "common/Mensagem.h"
#include "common/Texto.h"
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

#include <QCloseEvent>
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
    return Contagem{u"parcela"_s, u"parcelas"_s}.de(n);
}

QString textoAparado(const RecordSet& rs, const QString& coluna) {
    return rs.value(coluna).toString().trimmed();
}

QString dataComoTexto(const QVariant& valor) {
    const QDate data = Dialeto::dataLida(valor);
    return data.isValid() ? FormataData(data) : valor.toString();
}

} // namespace

PedidoEmEdicao& Frm_Pedido::pedidoEmEdicao() {
    emEdicao_.id = std::llround(dIdPreVenda);
    emEdicao_.data = QDate::fromString(Msk_Data->Texto(), u"dd/MM/yyyy"_s);
    emEdicao_.total = LeNumero(Label2->text());
    emEdicao_.clienteBloqueado = clienteBloqueado_;
    emEdicao_.termos = {Cmb_Pagamento->texto().trimmed(),
                        Cmb_TipoPagamento->currentText().trimmed(), Cmb_Parcelas->texto().toInt()};
    return emEdicao_;
}

// The order's installments as stored now; nothing when the database failed (the user was told
// what could not be done).
std::optional<QVector<Parcelamento::Parcela>> Frm_Pedido::parcelasDoBanco(const QString& acao) {
    QSqlError erro;
    QSqlDatabase db = Ado().Ado_Pedido_Item.conexao(&erro);
    std::optional<QVector<Parcelamento::Parcela>> parcelas;
    if (!erro.isValid())
        parcelas = ParcelasGravadas::Le(db, dIdPreVenda, &erro);
    if (!parcelas)
        informaFalhaBanco(acao, erro);
    return parcelas;
}

// Another terminal's change of the items may have split them again since this screen read them.
bool Frm_Pedido::leParcelasGravadas() {
    const auto parcelas = parcelasDoBanco(u"ler as parcelas do pedido"_s);
    if (parcelas)
        emEdicao_.defineParcelasGravadas(*parcelas);
    return parcelas.has_value();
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
    mensagemDeErro(kClienteBloqueado);
}

void Frm_Pedido::avisaClienteBloqueado() {
    if (clienteBloqueado_)
        MsgBox(kClienteBloqueado, QMessageBox::Warning, QMessageBox::Ok, true);
}

void Frm_Pedido::Cmd_Gerar_Click() {
    if (Txt_R_Social->text().trimmed().isEmpty()) {
        mensagemDeErro(u"Favor selecionar cliente!"_s);
        return;
    }
    // The total to split is the one stored now, items of other terminals included.
    if (!Totaliza_Pedido() || !leParcelasGravadas())
        return;
    PedidoEmEdicao& pedido = pedidoEmEdicao();
    if (!pedido.formaGeraParcelas() || !(pedido.total > 0)) {
        mensagemDeErro(u"Favor verificar forma de pagamento!"_s);
        return;
    }
    if (!condicaoPermitida()) {
        recusaCondicaoDoBloqueado();
        return;
    }
    if (const QString recusa = pedido.recusaDaDivisao(pedido.divide(QDate::currentDate()));
        !recusa.isEmpty()) {
        mensagemDeErro(recusa);
        return;
    }
    dValorFaturar = pedido.total;
    iParcelas = static_cast<qint16>(pedido.parcelasDosTermos());
    Frm_Faturas faturas(pedido, this);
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
    c.parcelasNovas = emEdicao_.parcelasNovas();
    c.parcelasNovasDeOutrosTermos = emEdicao_.parcelasNovasDeOutrosTermos();
    c.assinaturaLida = assinaturaLida_;
    return c;
}

// Why an order of R$ 0,00 cannot be saved, so the user knows what to change.
QString Frm_Pedido::motivoDoTotalZero() const {
    if (Ado().Ado_Pedido_Item.recordset()->recordCount() == 0)
        return u"O pedido não tem itens: inclua um produto."_s;
    return u"O total do pedido é R$ 0,00: os descontos cobrem o valor dos produtos. Reduza um "
           u"desconto ou exclua o item."_s;
}

void Frm_Pedido::Cmd_Finalizar_Click() {
    // No sale is of a negative value.
    if (Label2->text().isEmpty() || Label2->text() == u"0,00"_s || LeNumero(Label2->text()) < 0) {
        mensagemDeErro(u"Erro ao gravar pedido! Verifique o valor total"_s + kQuebraLinha +
                       motivoDoTotalZero());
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
        mensagemDeErro(u"Erro ao grava pedido, o valor não pode ser R$ 0,00"_s + kQuebraLinha +
                       motivoDoTotalZero());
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
    if (!leParcelasGravadas() || !perguntaSemParcelas() || !gravaCabecalho(totais))
        return;
    // What was stored, which counts what another terminal changed in the order meanwhile.
    Label5->setText(FormataNumero(totais.produtos, 2));
    Lbl_Desconto->setText(FormataNumero(totais.desconto, 2));
    Label2->setText(FormataNumero(totais.total, 2));
    mostraCabecalhoGravado();
    assinaturaLida_ = gravacao_->assinatura();
    emEdicao_.defineParcelasGravadas(gravacao_->parcelas());
    emEdicao_.descartaParcelasNovas();
    guardaEscolhasGravadas();
    if (bEstoquePedido && !movimentaEstoque())
        return;
    MsgBox(u"Dados gravados com sucesso!"_s, QMessageBox::Information, QMessageBox::Ok, true);
    Cmd_Imprimir->setEnabled(true);
    Cmd_Imprimir_Click();
}

// A sale whose form of payment makes receivables may be saved without them, but not in silence:
// the user is asked when choosing that form, once.
bool Frm_Pedido::perguntaSemParcelas() {
    const PedidoEmEdicao& pedido = pedidoEmEdicao();
    if (!pedido.formaGeraParcelas() || !pedido.parcelasAtuais().isEmpty() ||
        pedido.termos.forma == escolhasGravadas_.pagamento)
        return true;
    return MsgBox(u"A forma de pagamento "_s + pedido.termos.forma +
                      u" gera contas a receber, mas o pedido não tem parcelas (use \"Receber\" "
                      u"para calculá-las)."_s +
                      kQuebraLinha + u"Deseja gravar o pedido sem contas a receber?"_s,
                  QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, true, std::nullopt,
                  QMessageBox::No) == QMessageBox::Yes;
}

// Installments that no longer fit the order are put right, and another terminal's changes to the
// header written over, only when the user agrees; each question waits outside any transaction.
bool Frm_Pedido::gravaCabecalho(CalculoPedido::Totais& totais) {
    // The terms on the screen now decide whether the split waiting is still the order's.
    pedidoEmEdicao();
    const GravacaoPedido::Cabecalho cabecalho = cabecalhoDaTela();
    GravacaoPedido::Opcoes opcoes;
    const auto pergunta = [](const QString& texto) {
        return MsgBox(texto, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, true,
                      std::nullopt, QMessageBox::No) == QMessageBox::Yes;
    };
    for (;;) {
        const auto resultado = gravacao_->gravaCabecalho(dIdPreVenda, cabecalho, totais, opcoes);
        switch (resultado) {
        case GravacaoPedido::Resultado::Gravado:
            return true;
        case GravacaoPedido::Resultado::AlteradoEmOutroTerminal:
            if (opcoes.sobrepoeOutroTerminal || !pergunta(textoAlteradoEmOutroTerminal()))
                return false;
            opcoes.sobrepoeOutroTerminal = true;
            break;
        case GravacaoPedido::Resultado::ParcelasDivergentes:
            if (opcoes.ajustaParcelas || !pergunta(textoParcelasDivergentes(totais.total)))
                return false;
            opcoes.ajustaParcelas = true;
            break;
        case GravacaoPedido::Resultado::ClienteBloqueado:
            mensagemDeErro(kClienteBloqueado + kQuebraLinha +
                           u"Nenhuma parcela pode vencer depois da data do pedido: escolha uma "
                           u"forma de pagamento A VISTA."_s);
            return false;
        case GravacaoPedido::Resultado::SemPedido:
            mensagemDeErro(u"Erro ao gravar pedido"_s);
            return false;
        case GravacaoPedido::Resultado::Falha:
            informaFalhaBanco(u"gravar o pedido"_s, gravacao_->lastError());
            return false;
        }
    }
}

// What another terminal stored in the header since this screen read it, column by column.
QString Frm_Pedido::textoAlteradoEmOutroTerminal() const {
    const QStringList& colunas = GravacaoPedido::ColunasDaAssinatura();
    const QStringList& gravada = gravacao_->assinatura();
    QStringList mudancas;
    for (qsizetype i = 0; i < colunas.size() && i < gravada.size(); ++i)
        if (gravada[i] != assinaturaLida_.value(i))
            mudancas.append(colunas[i] + u": "_s +
                            (gravada[i].isEmpty() ? u"(vazio)"_s : gravada[i]));
    return u"O pedido foi alterado em outro terminal depois que foi aberto aqui:"_s + kQuebraLinha +
           mudancas.join(kQuebraLinha) + kQuebraLinha +
           u"Deseja gravar as alterações deste terminal por cima das do outro?"_s;
}

// After a save the screen shows the header as stored: a customer's order is identified by the
// customer's name, and the texts as the columns keep them.
void Frm_Pedido::mostraCabecalhoGravado() {
    const RecordSet& pedido = *Ado().Ado_Pedido.recordset();
    Txt_Identificacao->setText(textoAparado(pedido, u"Identificacao"_s));
    Txt_Obs->setPlainText(textoAparado(pedido, u"Obs"_s));
    carregaObsEPagamento(pedido);
}

QString Frm_Pedido::textoParcelasDivergentes(double total) const {
    const Parcelamento::Resumo gravadas = gravacao_->resumoParcelas();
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
    mostraIdentificacao();
    vinculaItens();
    aplicaBotoes(
        CalculoPedido::BotoesDoMomento(CalculoPedido::Momento::Carregado, clienteEncontrado));
    guardaEscolhasGravadas();
    assinaturaLida_ = GravacaoPedido::Assinatura(pedido);
    emEdicao_.descartaParcelasNovas();
    leParcelasGravadas();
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
    if (ConfirmaPerda(u"Deseja realmente excluir o Pedido do Cliente:"_s + kQuebraLinha +
                          Txt_Identificacao->text().trimmed(),
                      QMessageBox::Question, true))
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

bool Frm_Pedido::temAlteracoesNaoGravadas() const {
    return dIdPreVenda > 0 &&
           (escolhasDaTela() != escolhasGravadas_ || emEdicao_.parcelasNovas().has_value());
}

// A stored order whose header choices or installments were changed and not saved, or whose
// items leave it at R$ 0,00, is not left without a word.
bool Frm_Pedido::confirmaFechamento() {
    const auto pergunta = [](const QString& texto) {
        return ConfirmaPerda(texto, QMessageBox::Question, true);
    };
    if (temAlteracoesNaoGravadas() &&
        !pergunta(u"As alterações do pedido (pagamento, parcelas, vendedor, identificação ou "
                  u"observações) não foram gravadas."_s +
                  kQuebraLinha + u"Deseja fechar o pedido sem gravá-las?"_s))
        return false;
    if (dIdPreVenda > 0 && Label2->text() == u"0,00"_s &&
        Ado().Ado_Pedido_Item.recordset()->recordCount() > 0 &&
        !pergunta(u"O pedido fica gravado com total R$ 0,00 e assim não pode ser impresso."_s +
                  kQuebraLinha + motivoDoTotalZero() + kQuebraLinha +
                  u"Deseja fechar o pedido assim mesmo?"_s))
        return false;
    return true;
}

// An order validated and left without items sold nothing: it goes, with nothing to ask. One
// that another terminal gave items meanwhile stays.
bool Frm_Pedido::podeFechar() {
    if (dIdPreVenda > 0 && Ado().Ado_Pedido_Item.recordset()->recordCount() == 0) {
        switch (gravacao_->excluiSeVazio(dIdPreVenda)) {
        case GravacaoPedido::Vazio::Excluido:
            dIdPreVenda = 0;
            return true;
        case GravacaoPedido::Vazio::TemItens:
            break;
        case GravacaoPedido::Vazio::Falha:
            // Leaving is not held up by the database: the empty order only stays listed.
            informaFalhaBanco(u"excluir o pedido sem itens"_s, gravacao_->lastError());
            return true;
        }
    }
    return confirmaFechamento();
}

void Frm_Pedido::Cmd_Fechar_Click() {
    if (podeFechar())
        reject();
}

// The window's own close button leaves as "Fechar" does.
void Frm_Pedido::closeEvent(QCloseEvent* evento) {
    if (!podeFechar()) {
        evento->ignore();
        return;
    }
    Tela::closeEvent(evento);
}

// The document is the order as stored; changes still on the screen are not on it, and the user
// is told so before choosing the layout.
void Frm_Pedido::Cmd_Imprimir_Click() {
    if (temAlteracoesNaoGravadas())
        MsgBox(u"As alterações na tela ainda não foram gravadas: o documento mostra o pedido "
               u"como está gravado. Use \"Gravar\" para incluí-las."_s,
               QMessageBox::Information, QMessageBox::Ok, true);
    Frm_Impressao impressao([this] { Imprimir(); }, this);
    impressao.exec();
}

void Frm_Pedido::Imprimir() {
    if (const std::optional<DadosImpressaoPedido> dados = dadosImpressao())
        ImprimePedido(*dados);
}

std::optional<DadosImpressaoPedido> Frm_Pedido::dadosImpressao() {
    RecordSource& cliente = Ado().Ado_Clientes;
    RecordSource& pedido = Ado().Ado_Pedido;
    RecordSource& itens = Ado().Ado_Pedido_Item;
    // The header, its customer and the items are read again: the printed document shows what
    // is stored, and its terms, lines and totals come from the same rows, those another
    // terminal added included.
    bool lido =
        pedido.executa(u"SELECT * FROM Tb_PreVenda Where ID_Prevenda = "_s + numeroPedido());
    const RecordSet& cabecalho = *pedido.recordset();
    if (lido) {
        sSQL = SqlClientePedido(cabecalho.numero(u"Codigo_Cliente"_s));
        lido = cliente.executa(sSQL) && itens.refresh();
    }
    if (!lido) {
        const QSqlError erro = pedido.lastError().isValid()    ? pedido.lastError()
                               : cliente.lastError().isValid() ? cliente.lastError()
                                                               : itens.lastError();
        informaFalhaBanco(u"ler o pedido para imprimir"_s, erro);
        return std::nullopt;
    }
    mostraTotais();
    if (cabecalho.recordCount() == 0) {
        mensagemDeErro(u"Erro ao Imprimir Pedido de Venda!"_s + kQuebraLinha +
                       u"O pedido não está mais gravado: foi excluído em outro terminal."_s);
        return std::nullopt;
    }
    const QString total = FormataNumero(cabecalho.numero(u"Total_NF"_s), 2);
    if (!PedidoPodeSerImpresso(total, textoAparado(cabecalho, u"Identificacao"_s)))
        return std::nullopt;
    DadosImpressaoPedido dados;
    if (!parcelasImpressas(cabecalho, dados))
        return std::nullopt;
    LeCabecalhoPedido(cabecalho, dados);
    LeClientePedido(*cliente.recordset(), dados);
    dados.itens = LinhasDosItens(*itens.recordset());
    dados.Txt_Identificacao = textoAparado(cabecalho, u"Identificacao"_s);
    dados.Label2 = total;
    dados.Label5 = FormataNumero(cabecalho.numero(u"Total_Produtos"_s), 2);
    dados.Lbl_Desconto = FormataNumero(cabecalho.numero(u"Desconto"_s), 2);
    if (cabecalho.numero(u"Codigo_Cliente"_s) > 0) {
        dados.Txt_R_Social = textoAparado(cabecalho, u"Nome"_s);
        dados.Txt_CNPJ = textoAparado(cabecalho, u"Doc"_s);
        dados.Txt_IE = textoAparado(cabecalho, u"IE"_s);
    }
    dados.Cmb_Vendedor = textoAparado(cabecalho, u"Vendedor"_s);
    dados.Cmb_Pagamento = textoAparado(cabecalho, u"Forma_Pgto"_s);
    dados.Cmb_TipoPagamento = textoAparado(cabecalho, u"Condicao_Pgto"_s);
    dados.Cmb_Parcelas = textoAparado(cabecalho, u"Parcelas_Pgto"_s);
    dados.resumida = bImpressaoResumida;
    dados.bobina = bImpressaoBobina;
    return dados;
}

// The stored installments, when they fit the stored order; none when they do not (a split that
// does not add up is never printed), and then the order is not taken as paid at once either.
// False when the database failed (the user was told).
bool Frm_Pedido::parcelasImpressas(const RecordSet& pedido, DadosImpressaoPedido& dados) {
    const auto parcelas = parcelasDoBanco(u"ler o pedido para imprimir"_s);
    if (!parcelas)
        return false;
    const Parcelamento::Termos termos{
        textoAparado(pedido, u"Forma_Pgto"_s), textoAparado(pedido, u"Condicao_Pgto"_s),
        textoAparado(pedido, u"Parcelas_Pgto"_s).toInt(), pedido.numero(u"Total_NF"_s)};
    if (Parcelamento::Confere(Parcelamento::Resume(*parcelas), termos) !=
        Parcelamento::Divergencia::Nenhuma) {
        dados.parcelasNaoConferem = true;
        return true;
    }
    for (const Parcelamento::Parcela& p : *parcelas)
        dados.parcelas.append({p.numeroDuplicata, p.vencimento, p.valor});
    return true;
}
