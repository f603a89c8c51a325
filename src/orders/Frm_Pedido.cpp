/*
 * The sale order screen: date, salesperson and identification, the customer, an item grid bound to
 * the shared item record source, the totals, the payment choices and the commands. Validar inserts
 * the header row and puts the new id in the shared dIdPreVenda. Items are then added through the
 * product screen and edited in the grid. Each item edit or deletion runs in one transaction that
 * first locks the order's header and writes the item, the header totals, the stored installments
 * and, when asked, stock. State shared with other screens lives in Variaveis_Globais and the Ado()
 * record sources, and Form_Unload resets it once the dialog finishes.
 */
#include "orders/Frm_Pedido.h"

#include "common/BotaoImagem.h"
#include "common/CamposEntrada.h"
#include "common/Fontes.h"
#include "common/Formatos.h"
#include "common/Mensagem.h"
#include "common/Texto.h"
#include "common/Variaveis_Globais.h"
#include "customers/Frm_Consulta_Clientes.h"
#include "data/BaseDados.h"
#include "data/Dialeto.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"
#include "data/Transacao.h"
#include "orders/CalculoPedido.h"
#include "orders/MovimentoEstoque.h"
#include "orders/ParcelasGravadas.h"
#include "products/Frm_Pedido_Produto.h"
#include "products/LinhaItem.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

namespace {

// The screen built most recently. The destructor clears it only while it still points to that
// screen, so a screen built later keeps its own registration.
Frm_Pedido* g_instancia = nullptr;

// The order id is kept as a double and rounded to a whole number for SQL text. For example,
// 1234567.0 becomes "1234567" and not an exponent form such as "1.23457e+06".
QString inteiro(double valor) {
    return QString::number(std::llround(valor));
}

QString consultaItens() {
    return u"SELECT * FROM Tb_PrevendaXItem WHERE ID_PreVenda = "_s + inteiro(dIdPreVenda);
}

QGroupBox* criaMoldura(QWidget* pai, const char* nome, const QString& legenda) {
    auto* moldura = new QGroupBox(legenda, pai);
    moldura->setObjectName(QString::fromLatin1(nome));
    return moldura;
}

QLabel* criaRotulo(QWidget* pai, const char* nome, const QString& texto,
                   const QString& estilo = {}) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    if (!estilo.isEmpty())
        rotulo->setStyleSheet(estilo);
    return rotulo;
}

CaixaLista* criaLista(QWidget* pai, const char* nome, const QStringList& itens) {
    auto* lista = new CaixaLista(pai);
    lista->setObjectName(QString::fromLatin1(nome));
    lista->addItems(itens);
    return lista;
}

// Each entry gives the header, the field, the decimals (-1 for text), the alignment, a flag, the
// width and, for three entries, an upper limit. The flag is set only on unit price, quantity and
// discount, which are the cells that numeroDaCelula may read as typed.
QVector<ColunaGrade> colunasItens() {
    const Qt::Alignment esq = Qt::AlignLeft;
    const Qt::Alignment dir = Qt::AlignRight;
    return {{u"Código"_s, u"Codigo"_s, -1, esq, false, 115},
            {u"Descrição"_s, u"Descricao"_s, -1, esq, false, 220},
            {u"Dt. venda"_s, u"Data"_s, -1, esq, false, 85},
            {u"Valor Unitário"_s, u"Valor_Unitario"_s, 2, dir, true, 100, kMaiorValor},
            {u"QD"_s, u"QD"_s, 3, dir, true, 75, kMaiorQuantidade},
            {u"Total"_s, u"Valor_Total"_s, 2, dir, false, 80},
            {u"Desconto"_s, u"Desconto_Item"_s, 2, dir, true, 75, kMaiorValor},
            {u"Valor Total"_s, u"Total_Item"_s, 2, dir, false, 90}};
}

} // namespace

// The instance is registered before anything else. The item model must exist before montaProdutos
// connects its signals, and estoque_ before gravacao_, which is handed *estoque_.
Frm_Pedido::Frm_Pedido(QWidget* pai) : Tela(pai) {
    g_instancia = this;
    RegistraPedidoAberto(this);
    modeloItens_ = new ModeloRecordSet(Ado().Ado_Pedido_Item.recordset(), colunasItens(), this);
    estoque_ = std::make_unique<MovimentoEstoque>(Ado().Ado_Pedido_Item, Ado().Ado_Geral1);
    gravacao_ =
        std::make_unique<GravacaoPedido>(Ado().Ado_Pedido, Ado().Ado_Pedido_Item, *estoque_);
    montaTela();
    // Closing through a button only hides a dialog; the unload belongs to the closing, not to
    // whenever the caller gets round to destroying the screen.
    connect(this, &QDialog::finished, this, &Frm_Pedido::Form_Unload);
    // Form_Load runs last because it fills widgets that montaTela has just built.
    RegistraReceptorCliente(this);
    Form_Load();
}

// The registrations are withdrawn first. Form_Unload is guarded by descarregado_, so it does
// nothing here if the finished signal already ran it.
Frm_Pedido::~Frm_Pedido() {
    RetiraReceptorCliente(this);
    RetiraPedidoAberto(this);
    Form_Unload();
    if (g_instancia == this)
        g_instancia = nullptr;
}

Frm_Pedido* Frm_Pedido::instancia() {
    return g_instancia;
}

void Frm_Pedido::montaTela() {
    setObjectName(u"Frm_Pedido"_s);
    setWindowTitle(u" Pedido de Venda"_s);
    setFont(FonteCalibri(12));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(montaCabecalho());
    layout->addWidget(montaCliente());
    layout->addWidget(montaProdutos());
    layout->addWidget(montaObsEPagamento());
    layout->addWidget(montaControles());
    defineOrdemTabulacao();
    // Runs after every frame exists, because it walks all child group boxes and sets the layout
    // that each builder gave them.
    compactaMolduras();
}

// The screen must fit a 1024x768 display with its title bar and the system's taskbar: frames
// keep tight margins.
void Frm_Pedido::compactaMolduras() {
    layout()->setContentsMargins(8, 4, 8, 6);
    layout()->setSpacing(2);
    for (QGroupBox* moldura : findChildren<QGroupBox*>()) {
        moldura->layout()->setContentsMargins(6, 2, 6, 4);
        moldura->layout()->setSpacing(4);
    }
}

QWidget* Frm_Pedido::montaCabecalho() {
    auto* linha = new QWidget(this);
    auto* layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* Frame_Data = criaMoldura(linha, "Frame_Data", u"Data"_s);
    // A date mask with '_' for empty positions. The filter lets eventFilter act when the box loses
    // the focus.
    Msk_Data = new CaixaMascarada(u"##/##/####"_s, u'_', Frame_Data);
    Msk_Data->setObjectName(u"Msk_Data"_s);
    Msk_Data->setFixedWidth(120);
    Msk_Data->installEventFilter(this);
    (new QHBoxLayout(Frame_Data))->addWidget(Msk_Data);

    auto* Frame_Vendedor = criaMoldura(linha, "Frame_Vendedor", u"Vendedor"_s);
    // Filled by CarregaVendedores, or set to the user's own name in Form_Load when a salesperson
    // is logged in.
    Cmb_Vendedor = criaLista(Frame_Vendedor, "Cmb_Vendedor", {});
    Cmb_Vendedor->setMinimumWidth(260);
    (new QHBoxLayout(Frame_Vendedor))->addWidget(Cmb_Vendedor);

    auto* Frame_Identificacao = criaMoldura(linha, "Frame_Identificacao", u"Identificação"_s);
    Txt_Identificacao = new QLineEdit(Frame_Identificacao);
    Txt_Identificacao->setObjectName(u"Txt_Identificacao"_s);
    Txt_Identificacao->setMaxLength(50);
    Campos::maiusculas(Txt_Identificacao);
    // The filter selects the whole text on focus in; see SelecionaTudo.
    Txt_Identificacao->installEventFilter(this);
    (new QHBoxLayout(Frame_Identificacao))->addWidget(Txt_Identificacao);

    layout->addWidget(Frame_Data);
    layout->addWidget(Frame_Vendedor);
    layout->addWidget(Frame_Identificacao, 1);
    return linha;
}

QWidget* Frm_Pedido::montaCliente() {
    auto* Frm_Cliente = criaMoldura(this, "Frm_Cliente", u"Cliente"_s);
    auto* layout = new QGridLayout(Frm_Cliente);
    const QString negrito = u"font-weight: bold;"_s;
    const QString azul = u"color: blue;"_s;
    layout->addWidget(criaRotulo(Frm_Cliente, "Lbl_R_Social", u"Razão Social / Nome"_s, negrito), 0,
                      0);
    layout->addWidget(criaRotulo(Frm_Cliente, "Lbl_CNPJ", u"CNPJ / CPF"_s, negrito), 0, 1);
    layout->addWidget(criaRotulo(Frm_Cliente, "Txt_Responsavel", u"Responsável"_s, negrito), 0, 2);
    layout->addWidget(criaRotulo(Frm_Cliente, "Lbl_IE", u"I.E."_s, negrito), 2, 0);
    layout->addWidget(criaRotulo(Frm_Cliente, "Lbl_Telefone", u"Telefone"_s, negrito), 2, 1);
    // The value labels start empty and are filled from the chosen customer. mostraIdentificacao
    // reads Txt_R_Social's text, so the label doubles as the customer's name.
    Txt_R_Social = criaRotulo(Frm_Cliente, "Txt_R_Social", {}, azul);
    Txt_CNPJ = criaRotulo(Frm_Cliente, "Txt_CNPJ", {}, azul);
    Txt_N_Resp = criaRotulo(Frm_Cliente, "Txt_N_Resp", {}, azul);
    Txt_IE = criaRotulo(Frm_Cliente, "Txt_IE", {}, azul);
    Txt_Telefone = criaRotulo(Frm_Cliente, "Txt_Telefone", {}, azul);
    Txt_R_Social->setMinimumWidth(360);
    Txt_CNPJ->setMinimumWidth(180);
    Txt_N_Resp->setMinimumWidth(180);
    layout->addWidget(Txt_R_Social, 1, 0);
    layout->addWidget(Txt_CNPJ, 1, 1);
    layout->addWidget(Txt_N_Resp, 1, 2);
    layout->addWidget(Txt_IE, 3, 0);
    layout->addWidget(Txt_Telefone, 3, 1);

    Cmd_P_Cliente = CriaBotaoImagem(Frm_Cliente, u"Cmd_P_Cliente"_s, u"&Pesquisar"_s,
                                    u"Selecionar Cliente"_s, u"consulta"_s);
    Cmd_Grava_NF = CriaBotaoImagem(Frm_Cliente, u"Cmd_Grava_NF"_s, u"&Validar"_s,
                                   u"Validar Informações do Pedido"_s, u"confirmar"_s);
    Cmd_P_Cliente->setFont(FonteCalibri(9.75));
    Cmd_Grava_NF->setFont(FonteCalibri(12));
    for (QToolButton* b : {Cmd_P_Cliente, Cmd_Grava_NF}) {
        b->setIconSize(QSize(24, 24));
        b->setMinimumSize(86, 50);
    }
    // Both buttons span all four rows of labels.
    layout->addWidget(Cmd_P_Cliente, 0, 3, 4, 1);
    layout->addWidget(Cmd_Grava_NF, 0, 4, 4, 1);
    layout->setColumnStretch(0, 1);

    conectaComando(Cmd_P_Cliente, &Frm_Pedido::Cmd_P_Cliente_Click);
    conectaComando(Cmd_Grava_NF, &Frm_Pedido::Cmd_Grava_NF_Click);
    return Frm_Cliente;
}

QWidget* Frm_Pedido::montaProdutos() {
    auto* Frm_Produtos = criaMoldura(this, "Frm_Produtos", u"Produtos"_s);
    auto* layout = new QGridLayout(Frm_Produtos);

    Dtg_itens = new QTableView(Frm_Produtos);
    Dtg_itens->setObjectName(u"Dtg_itens"_s);
    Dtg_itens->setFont(FonteCalibri(11));
    Dtg_itens->verticalHeader()->setDefaultSectionSize(24);
    Dtg_itens->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Dtg_itens->setMinimumSize(870, 180);
    // Tab leaves the grid, so the rest of the screen is reachable from the keyboard; the
    // arrows move between cells.
    Dtg_itens->setTabKeyNavigation(false);
    // Editing starts on double click, the edit key or any typed key. The model's celulaEditada
    // signal then runs Dtg_itens_AfterColEdit.
    Dtg_itens->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    layout->addWidget(Dtg_itens, 0, 0, 1, 6);

    Cmd_Produto = CriaBotaoImagem(Frm_Produtos, u"Cmd_Produto"_s, u"I&ncluir"_s,
                                  u"Incluir produto ao pedido"_s, u"incluir"_s);
    Cmd_excluir_item = CriaBotaoImagem(Frm_Produtos, u"Cmd_excluir_item"_s, u"E&xcluir"_s,
                                       u"Excluir produtos selecionado do pedido"_s, u"excluir"_s);
    auto* botoes = new QVBoxLayout;
    // Both buttons start disabled; aplicaBotoes and habilitaComandosDeItens enable them according
    // to the order's moment.
    for (QToolButton* b : {Cmd_Produto, Cmd_excluir_item}) {
        b->setFont(FonteCalibri(9.75));
        b->setIconSize(QSize(24, 24));
        b->setMinimumSize(76, 50);
        b->setEnabled(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    layout->addLayout(botoes, 0, 6);

    const QString negrito = u"font-weight: bold;"_s;
    Label5 = criaRotulo(Frm_Produtos, "Label5", u"0,00"_s, negrito + u"color: black;"_s);
    Lbl_Desconto = criaRotulo(Frm_Produtos, "Lbl_Desconto", u"0,00"_s, negrito + u"color: red;"_s);
    Label2 = criaRotulo(Frm_Produtos, "Label2", u"0,00"_s, negrito + u"color: green;"_s);
    // Each entry is the caption's object name, its text and the value label it belongs to. The
    // three pairs fill columns 0 to 5 of row 1, under the grid's six columns.
    const std::tuple<const char*, QString, QLabel*> totais[] = {
        {"Label1", u"Total dos Produtos"_s, Label5},
        {"Label7", u"Desconto"_s, Lbl_Desconto},
        {"lbl_Total", u"Total do Pedido"_s, Label2}};
    int coluna = 0;
    for (const auto& [nome, legenda, valor] : totais) {
        auto* rotulo = criaRotulo(Frm_Produtos, nome, legenda, negrito);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setMinimumWidth(110);
        valor->setFont(FonteCalibri(14, true));
        layout->addWidget(rotulo, 1, coluna++);
        layout->addWidget(valor, 1, coluna++);
    }

    conectaComando(Cmd_Produto, &Frm_Pedido::Cmd_Produto_Click);
    conectaComando(Cmd_excluir_item, &Frm_Pedido::Cmd_excluir_item_Click);
    // A cell accepted by the model goes to Dtg_itens_AfterColEdit; a cell the model refuses only
    // shows the message in recusaEdicao.
    connect(modeloItens_, &ModeloRecordSet::celulaEditada, this,
            &Frm_Pedido::Dtg_itens_AfterColEdit);
    connect(modeloItens_, &ModeloRecordSet::edicaoRecusada, this, &Frm_Pedido::recusaEdicao);
    return Frm_Produtos;
}

QWidget* Frm_Pedido::montaObsEPagamento() {
    auto* linha = new QWidget(this);
    auto* layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* Frame_Obs = criaMoldura(linha, "Frame_Obs", u"Obs"_s);
    Txt_Obs = new QPlainTextEdit(Frame_Obs);
    Txt_Obs->setObjectName(u"Txt_Obs"_s);
    QFont fonteObs(u"MS Sans Serif"_s);
    fonteObs.setPointSizeF(8.25);
    Txt_Obs->setFont(fonteObs);
    Txt_Obs->setFixedHeight(52);
    // Tab moves on, as in every other box; a remark has no use for tab characters.
    Txt_Obs->setTabChangesFocus(true);
    Campos::maiusculas(Txt_Obs);
    // The remark is capped at 255 characters.
    Campos::limitaTamanho(Txt_Obs, 255);
    (new QHBoxLayout(Frame_Obs))->addWidget(Txt_Obs);

    auto* Frame1 = criaMoldura(linha, "Frame1", u"Pagamento"_s);
    auto* pagamento = new QGridLayout(Frame1);
    Cmb_Pagamento = criaLista(Frame1, "Cmb_Pagamento",
                              {u"DINHEIRO"_s, u"CHEQUE"_s, u"CARTAO"_s, u"BOLETO"_s, u"OUTROS"_s});
    // The condition may be typed: the rules compare what was typed.
    Cmb_TipoPagamento = new QComboBox(Frame1);
    Cmb_TipoPagamento->setObjectName(u"Cmb_TipoPagamento"_s);
    Cmb_TipoPagamento->setEditable(true);
    // NoInsert keeps a typed condition out of the list of choices.
    Cmb_TipoPagamento->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is stored as the condition: no more than its column holds.
    Cmb_TipoPagamento->lineEdit()->setMaxLength(10);
    Cmb_TipoPagamento->addItems({u"A VISTA"_s, u"ROTATIVO"_s, u"PARCELADO"_s});
    // Typed or pasted, the condition reads in capitals as its list does, and the rule of the
    // condition follows whatever the box shows.
    Campos::maiusculas(Cmb_TipoPagamento->lineEdit());
    // Every change of the shown text reapplies the condition's rule, including the reset to "A
    // VISTA" in Limpa_Pedido.
    connect(Cmb_TipoPagamento, &QComboBox::currentTextChanged, this,
            &Frm_Pedido::aplicaRegraDaCondicao);
    QStringList parcelas;
    // The choices are "01" to "12", the same two-digit text that is stored in Parcelas_Pgto.
    for (int i = 1; i <= 12; ++i)
        parcelas.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    Cmb_Parcelas = criaLista(Frame1, "Cmb_Parcelas", parcelas);
    pagamento->addWidget(criaRotulo(Frame1, "Label6", u"Pagamento"_s), 0, 0);
    pagamento->addWidget(criaRotulo(Frame1, "Label3", u"Condições"_s), 0, 1);
    pagamento->addWidget(criaRotulo(Frame1, "Label4", u"Parcelas"_s), 0, 2);
    pagamento->addWidget(Cmb_Pagamento, 1, 0);
    pagamento->addWidget(Cmb_TipoPagamento, 1, 1);
    pagamento->addWidget(Cmb_Parcelas, 1, 2);
    Cmb_Pagamento->setMinimumWidth(140);
    Cmb_TipoPagamento->setMinimumWidth(140);
    Cmd_Gerar = CriaBotaoImagem(Frame1, u"Cmd_Gerar"_s, u"&Receber"_s, u"Gerar Contas à Receber"_s,
                                u"receber"_s);
    Cmd_Gerar->setFont(FonteCalibri(9.75));
    Cmd_Gerar->setIconSize(QSize(24, 24));
    Cmd_Gerar->setMinimumSize(76, 50);
    pagamento->addWidget(Cmd_Gerar, 0, 3, 2, 1);
    // The filter runs Cmb_TipoPagamento_LostFocus when the box is left.
    Cmb_TipoPagamento->installEventFilter(this);
    conectaComando(Cmd_Gerar, &Frm_Pedido::Cmd_Gerar_Click);

    layout->addWidget(Frame_Obs, 1);
    layout->addWidget(Frame1);
    return linha;
}

QWidget* Frm_Pedido::montaControles() {
    auto* Frame_Controles = criaMoldura(this, "Frame_Controles", u"Controles"_s);
    auto* layout = new QHBoxLayout(Frame_Controles);
    layout->addStretch();
    Cmd_Finalizar = CriaBotaoImagem(Frame_Controles, u"Cmd_Finalizar"_s, u"&Gravar"_s,
                                    u"Gravar Pedido de Venda"_s, u"salvar"_s);
    Cmd_Imprimir = CriaBotaoImagem(Frame_Controles, u"Cmd_Imprimir"_s, u"&Imprimir"_s,
                                   u"Imprimir Pedido de Venda"_s, u"imprimir"_s);
    Cmd_Excluir = CriaBotaoImagem(Frame_Controles, u"Cmd_Excluir"_s, u"&Excluir"_s,
                                  u"Excluir Pedido de Venda"_s, u"excluir"_s);
    Cmd_Fechar = CriaBotaoImagem(Frame_Controles, u"Cmd_Fechar"_s, u"&Fechar"_s,
                                 u"Fechar Pedido de Venda"_s, u"sair"_s);
    for (QToolButton* b : {Cmd_Finalizar, Cmd_Imprimir, Cmd_Excluir, Cmd_Fechar}) {
        b->setFont(FonteCalibri(9.75));
        b->setIconSize(QSize(24, 24));
        b->setMinimumSize(86, 50);
        layout->addWidget(b);
    }
    defineBotaoCancelar(Cmd_Fechar);
    conectaComando(Cmd_Finalizar, &Frm_Pedido::Cmd_Finalizar_Click);
    conectaComando(Cmd_Imprimir, &Frm_Pedido::Cmd_Imprimir_Click);
    conectaComando(Cmd_Excluir, &Frm_Pedido::Cmd_Excluir_Click);
    conectaComando(Cmd_Fechar, &Frm_Pedido::Cmd_Fechar_Click);
    return Frame_Controles;
}

void Frm_Pedido::Form_Load() {
    // The connection is set first, because CarregaVendedores queries through Dt_Func.
    Dt_Func.setConnectionString(sConexao);
    // In query mode the stored order and its totals are loaded and Validar stays off. Otherwise
    // the screen is cleared and dated today.
    if (bModoConsultaPedido == 1) {
        Carrega_Pedido();
        Totaliza_Pedido();
        Cmd_Grava_NF->setEnabled(false);
    } else {
        Limpa_Pedido();
        Msk_Data->DefineTexto(FormataData(QDate::currentDate()));
    }
    // Under access control a salesperson sees only their own name: the return skips the final
    // loading of the list.
    if (iControleAcesso == 1) {
        travaColunasSemPermissao();
        if (sUsuarioFuncao == u"VENDEDOR"_s) {
            Cmb_Vendedor->defineTexto(sUsuarioNome);
            return;
        }
    }
    CarregaVendedores();
}

void Frm_Pedido::travaColunasSemPermissao() {
    // Missing either permission locks both the discount and the unit price columns.
    if (bPermiteDesconto == 0 || !bPermiteAtacado) {
        modeloItens_->defineTravada(ColDesconto, true);
        modeloItens_->defineTravada(ColValorUnitario, true);
    }
}

void Frm_Pedido::Form_Unload() {
    // Runs both from the finished signal and from the destructor; the flag makes the second call
    // do nothing.
    if (descarregado_)
        return;
    descarregado_ = true;
    // The shared order state is reset, so the next screen starts with no record source, no order
    // id, outside query mode and with no customer.
    Ado().Ado_Pedido.setRecordSource({});
    dIdPreVenda = 0;
    bModoConsultaPedido = 0;
    esqueceCliente();
}

// The order's customer data kept between screens, and what this screen knows of it.
void Frm_Pedido::esqueceCliente() {
    dCodigoCliente = 0;
    sEnderecoCliente.clear();
    sCidadeCliente.clear();
    sUFCliente.clear();
    bPrecoAtacado = false;
    clienteBloqueado_ = false;
}

bool Frm_Pedido::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == Msk_Data && evento->type() == QEvent::FocusOut) {
        // Another window taking the focus, or a list opening, is no leaving.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            Msk_Data_LostFocus();
    }
    // Opening its list is not leaving the box.
    if (alvo == Cmb_TipoPagamento && evento->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason)
        Cmb_TipoPagamento_LostFocus();
    // The selection is queued so it runs after the focus event has been handled. If the focus has
    // meanwhile moved to something other than a line edit, nothing is selected.
    if (alvo == Txt_Identificacao && evento->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(this, &Frm_Pedido::SelecionaTudo, Qt::QueuedConnection);
    return Tela::eventFilter(alvo, evento);
}

// The order always carries the day it is validated on; a text that is no date at all is not
// thrown away in silence: it is refused and the box keeps the focus to be corrected.
void Frm_Pedido::Msk_Data_LostFocus() {
    // Only a real date in dd/MM/yyyy passes; for example, day 31 in month 02 fails.
    const bool valida = QDate::fromString(Msk_Data->Texto(), u"dd/MM/yyyy"_s).isValid();
    // No message is shown while the focus is leaving in order to cancel.
    if (!valida && !saindoParaCancelar()) {
        MsgBox(u"Data do pedido inválida! Digite dia, mês e ano (dd/mm/aaaa)."_s,
               QMessageBox::Information, QMessageBox::Ok, true);
        recusaSaida(Msk_Data);
        return;
    }
    aceitaSaida(Msk_Data);
    // Even a valid typed date is replaced by today's.
    Msk_Data->DefineTexto(FormataData(QDate::currentDate()));
}

void Frm_Pedido::SelecionaTudo() {
    if (auto* caixa = qobject_cast<QLineEdit*>(focusWidget()))
        caixa->selectAll();
}

void Frm_Pedido::Limpa_Pedido() {
    // The customer goes first, so the identification box is reset for an order without a customer
    // before it is cleared.
    Limpa_ClientePedido();
    dCodigoCliente = 0;
    Msk_Data->clear();
    Cmb_Vendedor->defineTexto({});
    CarregaVendedores();
    Txt_Identificacao->clear();
    for (QLabel* total : {Label2, Label5, Lbl_Desconto})
        total->setText(u"0,00"_s);
    Cmb_Pagamento->defineTexto(u"DINHEIRO"_s);
    // This set fires currentTextChanged when the text differs, so the "A VISTA" rule is applied
    // here too.
    Cmb_TipoPagamento->setCurrentText(u"A VISTA"_s);
    Cmb_Parcelas->defineTexto(u"01"_s);
    for (QLabel* rotulo : {Txt_R_Social, Txt_CNPJ, Txt_N_Resp, Txt_Telefone})
        rotulo->clear();
    bPrecoAtacado = false;
    // The read signature and any pending edit of the order are dropped, and the buttons return to
    // the new-order state.
    assinaturaLida_.clear();
    emEdicao_ = PedidoEmEdicao();
    aplicaBotoes(CalculoPedido::BotoesDoMomento(CalculoPedido::Momento::Novo));
    Msk_Data->DefineTexto(FormataData(QDate::currentDate()));
}

void Frm_Pedido::Limpa_ClientePedido() {
    esqueceCliente();
    for (QLabel* rotulo : {Txt_R_Social, Txt_Telefone, Txt_CNPJ, Txt_IE, Txt_N_Resp})
        rotulo->clear();
    mostraIdentificacao();
}

// The box shows what the save stores: while the order has a customer, the customer's name, and
// it takes no typing that the save would throw away.
void Frm_Pedido::mostraIdentificacao() {
    // A non-empty result means the order has a customer, judged from the shared customer code and
    // the shown name.
    const QString doCliente =
        GravacaoPedido::IdentificacaoDoCliente(dCodigoCliente, Txt_R_Social->text());
    if (!doCliente.isEmpty())
        Txt_Identificacao->setText(doCliente);
    Txt_Identificacao->setReadOnly(!doCliente.isEmpty());
    // A box that takes no typing looks it, as the grid's locked columns do.
    QPalette cores;
    // Without a customer the box gets the default palette back; with one, its base takes the
    // window colour.
    if (!doCliente.isEmpty())
        cores.setColor(QPalette::Base, palette().color(QPalette::Window));
    Txt_Identificacao->setPalette(cores);
    Txt_Identificacao->setToolTip(
        doCliente.isEmpty()
            ? QString()
            : u"O pedido de um cliente é identificado pelo nome do cliente. Para outra "
              u"identificação, pesquise o cliente e saia da pesquisa sem escolher."_s);
}

void Frm_Pedido::CarregaVendedores() {
    // Outside query mode the list is emptied first, so the second load that Form_Load does after
    // Limpa_Pedido adds no duplicates. In query mode the names are added to what the list already
    // holds.
    if (bModoConsultaPedido != 1)
        Cmb_Vendedor->limpaLista();
    // On a failed query the user is told and the list stays as it was.
    if (!Dt_Func.executa(
            u"Select * from Tb_Colaborador Where Funcao = 'VENDEDOR' Order By Nome"_s)) {
        informaFalhaBanco(u"carregar os vendedores"_s, Dt_Func.lastError());
        return;
    }
    RecordSet* rs = Dt_Func.recordset();
    QStringList nomes;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        nomes.append(rs->value(u"Nome"_s).toString());
    Cmb_Vendedor->adicionaItens(nomes);
    rs->fecha();
}

bool Frm_Pedido::Valida_Pedido() {
    // Shows the message, puts the focus on the field at fault and returns false, so each check can
    // return it directly.
    const auto recusa = [](const QString& texto, QWidget* campo) {
        MsgBox(texto, QMessageBox::Critical, QMessageBox::Ok, true);
        campo->setFocus();
        return false;
    };
    // The checks follow the screen's order, and the first failure stops the rest.
    if (!QDate::fromString(Msk_Data->Texto(), u"dd/MM/yyyy"_s).isValid())
        return recusa(u"Favor informar data do Pedido"_s, Msk_Data);
    if (Txt_Identificacao->text().trimmed().isEmpty())
        return recusa(u"Favor identificar o Pedido"_s, Txt_Identificacao);
    if (Cmb_Vendedor->texto().trimmed().isEmpty())
        return recusa(u"Favor informar vendedor"_s, Cmb_Vendedor);
    return true;
}

void Frm_Pedido::Cmd_Grava_NF_Click() {
    if (!Valida_Pedido())
        return;
    Cria_Pedido();
    // The focus moves to Incluir only when creating the order left that button enabled.
    if (Cmd_Produto->isEnabled())
        Cmd_Produto->setFocus();
}

void Frm_Pedido::Cmd_P_Cliente_Click() {
    // The previous customer is cleared before the search opens. Leaving the search without a
    // choice therefore leaves the order with no customer and the identification box open to
    // typing, as its tooltip says.
    Limpa_ClientePedido();
    bClienteParaPedido = 1;
    Frm_Consulta_Clientes busca(this);
    busca.exec();
}

void Frm_Pedido::recebeCliente(const ClienteEscolhido& cliente) {
    // A missing value leaves its label as it is; the labels were already cleared when the search
    // opened.
    const auto poe = [](QLabel* rotulo, const std::optional<QString>& valor) {
        if (valor)
            rotulo->setText(*valor);
    };
    // The name is set before mostraIdentificacao, which reads it.
    poe(Txt_R_Social, cliente.razaoSocial);
    // The box keeps at most its own 50 characters of a longer name.
    if (cliente.identificacao)
        Txt_Identificacao->setText(*cliente.identificacao);
    mostraIdentificacao();
    poe(Txt_CNPJ, cliente.documento);
    poe(Txt_IE, cliente.inscricaoEstadual);
    poe(Txt_Telefone, cliente.telefone);
    poe(Txt_N_Resp, cliente.contato);
    clienteBloqueado_ = cliente.bloqueado;
    // Told once the customer search has closed, over this screen.
    if (clienteBloqueado_)
        QMetaObject::invokeMethod(this, &Frm_Pedido::avisaClienteBloqueado, Qt::QueuedConnection);
}

void Frm_Pedido::Cria_Pedido() {
    // The id is zeroed first, so a failure below leaves the screen with no order id.
    dIdPreVenda = 0;
    RecordSource& pedido = Ado().Ado_Pedido;
    // Selecting key 0 gives an empty result with the header's columns, and the new row is added to
    // it.
    if (!pedido.executa(u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = 0"_s)) {
        informaFalhaBanco(u"criar o pedido"_s, pedido.lastError());
        return;
    }
    RecordSet* rs = pedido.recordset();
    // A row under key 0 would be taken for the new order; create nothing and say so.
    if (rs->recordCount() > 0) {
        informaFalhaBanco(u"criar o pedido"_s, QSqlError(u"já existe um pedido de número 0"_s, {},
                                                         QSqlError::UnknownError));
        return;
    }
    // A blank text leaves its column unset; any other text is stored trimmed.
    const auto defineSeHouver = [rs](const QString& coluna, const QString& texto) {
        if (!texto.trimmed().isEmpty())
            rs->setValue(coluna, texto.trimmed());
    };
    rs->addNew();
    defineSeHouver(u"Identificacao"_s, Txt_Identificacao->text());
    rs->setValue(u"Data"_s, QDate::fromString(Msk_Data->Texto(), u"dd/MM/yyyy"_s));
    if (dCodigoCliente > 0)
        rs->setValue(u"Codigo_Cliente"_s, dCodigoCliente);
    // The name is cut to 50 characters before it is stored.
    defineSeHouver(u"Nome"_s, CortaTexto(Txt_R_Social->text(), 50));
    defineSeHouver(u"Doc"_s, Txt_CNPJ->text());
    defineSeHouver(u"IE"_s, Txt_IE->text());
    defineSeHouver(u"Telefone"_s, Txt_Telefone->text());
    defineSeHouver(u"Endereco"_s, sEnderecoCliente);
    defineSeHouver(u"Cidade"_s, sCidadeCliente);
    defineSeHouver(u"UF"_s, sUFCliente);
    for (const char* total : {"Total_Produtos", "Desconto", "Total_Venda", "Total_NF"})
        rs->setValue(QString::fromLatin1(total), 0.0);
    // Emissao is 1 when the order has a customer and 0 otherwise.
    rs->setValue(u"Emissao"_s, dCodigoCliente > 0 ? 1 : 0);
    rs->setValue(u"Tecnologia"_s, 0);
    rs->setValue(u"Status"_s, 0);
    defineSeHouver(u"Vendedor"_s, Cmb_Vendedor->texto());
    defineSeHouver(u"Obs"_s, Txt_Obs->toPlainText());
    rs->setValue(u"Forma_Pgto"_s, u"DINHEIRO"_s);
    rs->setValue(u"Condicao_Pgto"_s, u"A VISTA"_s);
    rs->setValue(u"Parcelas_Pgto"_s, u"01"_s);
    // The error is read before the added row is cancelled. On failure the id stays 0 and the
    // buttons are left unchanged.
    if (!rs->update()) {
        const QSqlError erro = rs->lastError();
        rs->cancelUpdate();
        informaFalhaBanco(u"criar o pedido"_s, erro);
        return;
    }
    // The new id is read back from the saved row.
    dIdPreVenda = rs->value(u"ID_PreVenda"_s).toDouble();
    // The header as stored is kept as the signature the screen read, and any pending edit of the
    // order is reset.
    assinaturaLida_ = GravacaoPedido::Assinatura(*rs);
    emEdicao_ = PedidoEmEdicao();
    rs->fecha();
    // The new header carries the default payment, whatever the boxes show.
    guardaEscolhasGravadas();
    escolhasGravadas_.pagamento = u"DINHEIRO"_s;
    escolhasGravadas_.condicao = u"A VISTA"_s;
    escolhasGravadas_.parcelas = u"01"_s;
    aplicaBotoes(CalculoPedido::BotoesDoMomento(CalculoPedido::Momento::Validado));
    MsgBox(u"Dados validados com sucesso!"_s, QMessageBox::Information, QMessageBox::Ok, true);
    // Loads the new order's empty item list into the grid.
    vinculaItens();
}

void Frm_Pedido::vinculaItens() {
    RecordSource& itens = Ado().Ado_Pedido_Item;
    // A failed query is reported, but the grid is still bound to the model.
    if (!itens.executa(consultaItens()))
        informaFalhaBanco(u"carregar os itens do pedido"_s, itens.lastError());
    // The grid is bound and sized only once; later calls only run the query again.
    if (Dtg_itens->model() != modeloItens_) {
        VinculaGrade(Dtg_itens, modeloItens_);
        AplicaLarguras(Dtg_itens, colunasItens(), ColDescricao);
    }
}

// Works like the overload, but reports a failure to the user.
bool Frm_Pedido::Totaliza_Pedido() {
    QSqlError erro;
    if (Totaliza_Pedido(&erro))
        return true;
    informaFalhaBanco(u"gravar os totais do pedido"_s, erro);
    return false;
}

void Frm_Pedido::mostraTotais() {
    // These totals come from the rows in the item record source, not from the database.
    const CalculoPedido::Totais somas =
        CalculoPedido::SomaItens(*Ado().Ado_Pedido_Item.recordset());
    Lbl_Desconto->setText(FormataNumero(somas.desconto, 2));
    Label5->setText(FormataNumero(somas.produtos, 2));
    Label2->setText(FormataNumero(somas.total, 2));
}

void Frm_Pedido::mostraItensGravados() {
    // The rows already went back to what they were: a reading that fails now keeps them.
    Ado().Ado_Pedido_Item.refresh();
    mostraTotais();
}

// The totals count the items as stored, those other terminals added to the order too, not only
// the ones this screen has read. The header row is taken first, in the caller's transaction when
// there is one, so a terminal adding an item meanwhile waits and then counts this one as well.
bool Frm_Pedido::Totaliza_Pedido(QSqlError* erro) {
    QSqlError falha;
    // The caller's error pointer may be null; the failure is then returned without detail.
    const auto falhou = [&](const QSqlError& e) {
        if (erro)
            *erro = e;
        return false;
    };
    QSqlDatabase db = Ado().Ado_Pedido_Item.conexao(&falha);
    if (falha.isValid())
        return falhou(falha);
    // Joins the caller's transaction when there is one, as the comment above says; otherwise it
    // opens its own.
    Transacao transacao(db);
    if (!transacao.ativa())
        return falhou(transacao.erro());
    // An order deleted by another terminal has no header to take: the labels still follow.
    const bool temCabecalho = TravaPedido(db, dIdPreVenda, &falha);
    // Any failure other than a deleted header stops the count.
    if (!temCabecalho && ClassificaErro(falha) != TipoErro::RegistroExcluido)
        return falhou(falha);
    // The sums are read from the stored items inside the transaction, after the lock.
    const std::optional<CalculoPedido::Totais> somas =
        CalculoPedido::SomaItensGravados(db, dIdPreVenda, &falha);
    if (!somas)
        return falhou(falha);
    Lbl_Desconto->setText(FormataNumero(somas->desconto, 2));
    Label5->setText(FormataNumero(somas->produtos, 2));
    Label2->setText(FormataNumero(somas->total, 2));
    // With no header there is nothing to write: the labels are updated and the transaction is
    // committed. If the commit fails, falhou records the error and returns false.
    if (!temCabecalho)
        return transacao.confirma() || falhou(transacao.erro());

    RecordSource& pedido = Ado().Ado_Pedido;
    // The header is read again through the shared record source. If it was deleted between the
    // lock and the read, no row comes back and the transaction is simply committed.
    if (!pedido.executa(u"SELECT * FROM Tb_PreVenda Where ID_Prevenda = "_s + inteiro(dIdPreVenda)))
        return falhou(pedido.lastError());
    RecordSet* cabecalho = pedido.recordset();
    if (cabecalho->recordCount() == 0)
        return transacao.confirma() || falhou(transacao.erro());
    // Total_NF and Total_Venda both take the net total.
    cabecalho->setValue(u"Total_Produtos"_s, somas->produtos);
    cabecalho->setValue(u"Desconto"_s, somas->desconto);
    cabecalho->setValue(u"Total_NF"_s, somas->total);
    cabecalho->setValue(u"Total_Venda"_s, somas->total);
    // The installments are adjusted before the header is written, so a failure there also drops
    // the total changes.
    if (!acompanhaParcelasGravadas(db, *cabecalho, somas->total, &falha)) {
        cabecalho->cancelUpdate();
        return falhou(falha);
    }
    if (!cabecalho->update()) {
        falha = cabecalho->lastError();
        cabecalho->cancelUpdate();
        return falhou(falha);
    }
    return transacao.confirma() || falhou(transacao.erro());
}

// The stored installments follow the new total by the terms the order was saved with, in the
// transaction that changed its items, and their list in the header with them.
bool Frm_Pedido::acompanhaParcelasGravadas(const QSqlDatabase& db, RecordSet& cabecalho,
                                           double total, QSqlError* erro) {
    // The origin is the order id, the stored customer code and the order's date. The terms come
    // from the header's stored payment columns; for example, "03" gives 3 installments, and text
    // that is not a number gives 0.
    const ParcelasGravadas::Origem origem{dIdPreVenda, cabecalho.numero(u"Codigo_Cliente"_s),
                                          Dialeto::dataLida(cabecalho.value(u"Data"_s))};
    const Parcelamento::Termos termos{
        cabecalho.value(u"Forma_Pgto"_s).toString().trimmed(),
        cabecalho.value(u"Condicao_Pgto"_s).toString().trimmed(),
        cabecalho.value(u"Parcelas_Pgto"_s).toString().trimmed().toInt(),
        ArredondaDecimal(total, 2)};
    const std::optional<ParcelasGravadas::Ajuste> ajuste =
        ParcelasGravadas::AcompanhaTotal(db, origem, termos, erro);
    if (!ajuste)
        return false;
    // sN_Doc is written only when the adjustment changed something. An empty list stores a null,
    // not an empty text.
    if (ajuste->mudou)
        cabecalho.setValue(u"sN_Doc"_s,
                           ajuste->parcelas.isEmpty()
                               ? QVariant(QMetaType::fromType<QString>())
                               : QVariant(Parcelamento::TextoDuplicatas(ajuste->parcelas)));
    return true;
}

double Frm_Pedido::numeroDaCelula(int linha, int coluna, int colunaEditada) {
    // The cell just typed counts as typed; the others as the grid shows them.
    if (coluna == colunaEditada)
        return modeloItens_->valorCelula(linha, coluna).toDouble();
    return LeNumero(modeloItens_->textoCelula(linha, coluna));
}

void Frm_Pedido::Dtg_itens_AfterColEdit(int linha, int coluna) {
    RecordSource& fonteItens = Ado().Ado_Pedido_Item;
    RecordSet* itens = fonteItens.recordset();
    // A row index outside the record set does nothing.
    if (linha < 0 || linha >= itens->recordCount())
        return;
    // The record set moves to the edited row, so the values below are written to that row.
    itens->move(linha);
    const double quantidade = numeroDaCelula(linha, ColQD, coluna);
    const double unitario = numeroDaCelula(linha, ColValorUnitario, coluna);
    const double desconto = numeroDaCelula(linha, ColDesconto, coluna);
    // On refusal the row's pending change is cancelled, so the cell shows its stored value again.
    const LinhaItem::Recusa recusa = LinhaItem::RecusaDaLinha(quantidade, unitario, desconto);
    if (recusa) {
        itens->cancelUpdate();
        recusaEdicao(linha, coluna, recusa.texto);
        return;
    }
    // The line is computed only after the refusal check has passed.
    const std::optional<LinhaItem::Linha> valores =
        LinhaItem::CalculaLinha(quantidade, unitario, desconto);
    itens->setValue(u"Valor_Total"_s, valores->bruto);
    itens->setValue(u"Total_Item"_s, valores->liquido);
    // Stock moves only when the quantity was edited and the stock switch is on. After a successful
    // write the rows are read again to show what was stored; a failed reading is reported.
    if (gravaEdicaoDoItem(coluna == ColQD && bEstoquePedido) && !fonteItens.refresh())
        informaFalhaBanco(u"carregar os itens do pedido"_s, fonteItens.lastError());
    // The selection returns to the edited row, clamped if the row count changed.
    mostraLinhaAtual(linha);
}

// The item, the order's totals and the stock the item holds change together: a failure half
// way leaves all three as they were. The user is told once the transaction is over, so that no
// other counter waits on its locks while the message is read.
bool Frm_Pedido::gravaEdicaoDoItem(bool moveEstoque) {
    // mostraGravado is set when the failure came after the item row was written. The rows and
    // totals are then read again, because the transaction undid that write.
    const std::optional<FalhaBanco> falha = gravaItemEditado(moveEstoque);
    if (!falha)
        return true;
    if (falha->mostraGravado)
        mostraItensGravados();
    informaFalhaBanco(falha->acao, falha->erro);
    return false;
}

// Returns no value on success; otherwise the action, the error and whether the stored rows must be
// shown again.
std::optional<Frm_Pedido::FalhaBanco> Frm_Pedido::gravaItemEditado(bool moveEstoque) {
    RecordSource& fonteItens = Ado().Ado_Pedido_Item;
    RecordSet* itens = fonteItens.recordset();
    QSqlError erro;
    QSqlDatabase db = fonteItens.conexao(&erro);
    Transacao transacao(db);
    // The header is locked before the item is touched. A failure here cancels the row's pending
    // change; the lock's error is preferred, else the transaction's.
    if (!transacao.ativa() || !TravaPedido(db, dIdPreVenda, &erro)) {
        itens->cancelUpdate();
        return FalhaBanco{u"gravar o item"_s, erro.isValid() ? erro : transacao.erro(), false};
    }
    // The line is computed from the quantity, price and discount this grid shows: when another
    // terminal changed any of them meanwhile, storing it would mix the two.
    for (const QString& coluna : {u"QD"_s, u"Valor_Unitario"_s, u"Desconto_Item"_s})
        itens->setValue(coluna, itens->value(coluna));
    // The row is written only if it is unchanged since it was read. On failure the edit is
    // cancelled and nothing in the transaction has been written yet.
    if (!itens->updateSeInalterada()) {
        erro = itens->lastError();
        itens->cancelUpdate();
        return FalhaBanco{u"gravar o item"_s, erro, false};
    }
    // Anything that fails from here on is undone with the transaction, and the screen then
    // shows the item as it was and its order's totals.
    if (!Totaliza_Pedido(&erro))
        return FalhaBanco{u"gravar os totais do pedido"_s, erro, true};
    // Stock moves after the totals, in the same transaction.
    if (moveEstoque && !movimentaEstoque(&erro))
        return FalhaBanco{u"movimentar o estoque"_s, erro, true};
    // A failed commit also undoes the item, so the stored rows are shown again.
    if (!transacao.confirma())
        return FalhaBanco{u"gravar o item"_s, transacao.erro(), true};
    return std::nullopt;
}

void Frm_Pedido::Cmd_excluir_item_Click() {
    RecordSet* itens = Ado().Ado_Pedido_Item.recordset();
    // An empty list and the lack of a current row are told apart before anything is asked.
    if (itens->recordCount() == 0) {
        MsgBox(u"Não há produtos a serem excluidos!"_s, QMessageBox::Critical, QMessageBox::Ok,
               true);
        return;
    }
    if (!itens->temLinhaAtual()) {
        MsgBox(u"Selecione um item para excluir."_s, QMessageBox::Information, QMessageBox::Ok,
               true);
        return;
    }
    // The item that goes is named, as the order is when it is deleted.
    const QString item = itens->value(u"Codigo"_s).toString() + u" - "_s +
                         itens->value(u"Descricao"_s).toString().trimmed();
    if (!ConfirmaPerda(u"Deseja excluir o item:"_s + kQuebraLinha + item, QMessageBox::Question,
                       true))
        return;
    // The shared product code holds the item's code while it is deleted and is set back to 0
    // whatever the outcome.
    dCodigoProduto = itens->numero(u"Codigo"_s);
    // The position is kept so the selection falls on the row that takes the deleted one's place,
    // or on the new last row.
    const int linha = itens->posicao();
    const bool excluido = excluiItemAtual();
    // The item that took the deleted one's place, before the message covers the grid.
    mostraLinhaAtual(linha);
    if (excluido)
        MsgBox(u"Item Excluido com Sucesso!"_s);
    dCodigoProduto = 0;
}

// The stock the item holds comes back, the item goes and the totals follow, all or nothing.
bool Frm_Pedido::excluiItemAtual() {
    RecordSource& fonteItens = Ado().Ado_Pedido_Item;
    RecordSet* itens = fonteItens.recordset();
    QSqlError erro;
    QSqlDatabase db = fonteItens.conexao(&erro);
    Transacao transacao(db);
    // Undoes the transaction, reads the stored rows again and recounts the totals without a second
    // message, then tells the user once.
    const auto falhou = [&](const QString& acao, const QSqlError& e) {
        transacao.desfaz();
        // The grid shows again what is stored, and the totals with it.
        fonteItens.refresh();
        Totaliza_Pedido(nullptr);
        informaFalhaBanco(acao, e);
        return false;
    };
    if (!transacao.ativa() || !TravaPedido(db, dIdPreVenda, &erro))
        return falhou(u"excluir o item"_s, erro.isValid() ? erro : transacao.erro());
    // The item's own flag decides, whatever the company switch says now; an old row without
    // the flag holds nothing.
    const bool comEstoque = itens->value(u"bEstoque"_s).toInt() != 0;
    if (comEstoque) {
        // Returning the stock is what estornaItemAtual is asked for; its failure undoes the whole
        // deletion.
        if (!estoque_->estornaItemAtual())
            return falhou(u"devolver o estoque do item"_s, estoque_->lastError());
    } else {
        // Another terminal may have taken stock for it since this grid read it: that stock
        // would be lost with the row.
        for (const QString& coluna : {u"bEstoque"_s, u"Estoque_baixado"_s})
            itens->setValue(coluna, itens->value(coluna));
        if (!itens->updateSeInalterada())
            return falhou(u"excluir o item"_s, itens->lastError());
    }
    // The row is deleted before the totals are counted, so the sums leave it out.
    if (!itens->deleteAtual())
        return falhou(u"excluir o item"_s, itens->lastError());
    if (!Totaliza_Pedido(&erro))
        return falhou(u"gravar os totais do pedido"_s, erro);
    if (!transacao.confirma())
        return falhou(u"excluir o item"_s, transacao.erro());
    return true;
}

// This form tells the user itself. The overload below only passes the error up, for use inside a
// transaction that reports it later.
bool Frm_Pedido::movimentaEstoque() {
    if (estoque_->movimentaEstoque())
        return true;
    informaFalhaBanco(u"movimentar o estoque"_s, estoque_->lastError());
    return false;
}

bool Frm_Pedido::movimentaEstoque(QSqlError* erro) {
    if (estoque_->movimentaEstoque())
        return true;
    if (erro)
        *erro = estoque_->lastError();
    return false;
}

// Enables the item commands and selects the included item by ID_Item. When the id is null or not
// found, the last row is selected instead.
void Frm_Pedido::itemIncluido(const QVariant& idItem) {
    habilitaComandosDeItens();
    RecordSet* itens = Ado().Ado_Pedido_Item.recordset();
    itens->moveFirst();
    if (idItem.isNull() || !itens->find(u"ID_Item"_s, idItem))
        itens->moveLast();
}

void Frm_Pedido::mostraLinhaAtual(int linha) {
    RecordSet* itens = Ado().Ado_Pedido_Item.recordset();
    // The row is clamped to the list: row 5 of a 3-row list becomes row 2. An empty list is not
    // moved.
    if (!itens->vazio())
        itens->move(qBound(0, linha, itens->recordCount() - 1));
}

void Frm_Pedido::habilitaComandosDeItens() {
    // Only the delete-item flag and the shared flag for Gravar, Excluir and Receber are applied;
    // the other buttons keep their state.
    const CalculoPedido::Botoes botoes =
        CalculoPedido::BotoesDoMomento(CalculoPedido::Momento::ComItens);
    Cmd_excluir_item->setEnabled(botoes.excluirItem);
    for (QToolButton* b : {Cmd_Finalizar, Cmd_Excluir, Cmd_Gerar})
        b->setEnabled(botoes.gravarExcluirReceber);
}

void Frm_Pedido::Cmd_Produto_Click() {
    Frm_Pedido_Produto tela(this);
    tela.exec();
}

bool Frm_Pedido::estornaEstoquePedido() {
    if (estoque_->estornaEstoquePedido())
        return true;
    informaFalhaBanco(u"devolver o estoque do pedido"_s, estoque_->lastError());
    return false;
}

void Frm_Pedido::informaFalhaBanco(const QString& acao, const QSqlError& erro) {
    // The message is "Não foi possível " plus the action, a full stop, a line break and the
    // database's error text.
    MsgBox(u"Não foi possível "_s + acao + u'.' + kQuebraLinha + TextoErroBanco(erro),
           QMessageBox::Critical, QMessageBox::Ok, true);
}

void Frm_Pedido::aplicaBotoes(const CalculoPedido::Botoes& botoes) {
    // Gravar, Excluir and Receber share one flag; each other command has its own.
    Cmd_P_Cliente->setEnabled(botoes.pesquisarCliente);
    Cmd_Grava_NF->setEnabled(botoes.validar);
    Cmd_Produto->setEnabled(botoes.incluir);
    Cmd_excluir_item->setEnabled(botoes.excluirItem);
    for (QToolButton* b : {Cmd_Finalizar, Cmd_Excluir, Cmd_Gerar})
        b->setEnabled(botoes.gravarExcluirReceber);
    Cmd_Imprimir->setEnabled(botoes.imprimir);
}

void Frm_Pedido::concluiPendencias() {
    // Finishes any cell edit still open in the grid, through the model.
    modeloItens_->concluiEdicoes();
}

// The cell keeps its stored value: nothing was written and no stock moved.
void Frm_Pedido::recusaEdicao(int, int, const QString& texto) {
    MsgBox(u"Valor não aceito. "_s + texto, QMessageBox::Critical, QMessageBox::Ok, true);
}

void Frm_Pedido::defineOrdemTabulacao() {
    const QList<QWidget*> ordem = {Msk_Data,     Cmb_Vendedor,  Txt_Identificacao, Cmd_P_Cliente,
                                   Cmd_Grava_NF, Dtg_itens,     Cmd_Produto,       Cmd_excluir_item,
                                   Txt_Obs,      Cmb_Pagamento, Cmb_TipoPagamento, Cmb_Parcelas,
                                   Cmd_Gerar,    Cmd_Finalizar, Cmd_Imprimir,      Cmd_Excluir,
                                   Cmd_Fechar};
    // Links each widget to the next: 17 widgets in 16 calls, from the date to Fechar.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}
