/*
 * A dialog that adds one product at a time to the open order. The user enters a code, or picks a
 * product through the search screen, and the product's description, stock and price are filled in.
 * The quantity and price give a total that updates as the user types, and Confirmar stores the
 * item. Storing runs in one transaction that locks the order, checks the product still exists,
 * appends the item row, retotals the order and, when configured, moves stock. The product code and
 * department live in shared globals. A look-up enables Confirmar, and editing the code, clearing
 * the screen or a refusal disables it.
 */
#include "products/Frm_Pedido_Produto.h"

#include "common/BotaoImagem.h"
#include "common/CamposEntrada.h"
#include "common/Fontes.h"
#include "common/Formatos.h"
#include "common/Mensagem.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "data/Transacao.h"
#include "products/LinhaItem.h"
#include "products/PedidoAberto.h"
#include "products/frmMostraProdutos.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

namespace {

// Set by the constructor and cleared by the destructor only while it still points at the dialog
// being destroyed, so a newer dialog built before an older one dies stays registered.
Frm_Pedido_Produto* g_instancia = nullptr;

// Longest code a barcode of the shop can carry (EAN-13 codes show with 14 digits). A longer
// reading is another kind of barcode, and cutting it would look up a wrong product.
constexpr int kMaiorCodigo = 14;

QGroupBox* criaMoldura(QWidget* pai, const char* nome, const QString& legenda) {
    auto* moldura = new QGroupBox(legenda, pai);
    moldura->setObjectName(QString::fromLatin1(nome));
    return moldura;
}

// An empty style leaves the label with the style it inherits.
QLabel* criaRotulo(QWidget* pai, const char* nome, const QString& texto,
                   const QString& estilo = {}) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    if (!estilo.isEmpty())
        rotulo->setStyleSheet(estilo);
    return rotulo;
}

// Right-aligned and fixed at 150 px, so the quantity and price boxes line up whatever is typed.
QLineEdit* criaValor(QWidget* pai, const char* nome, const QString& texto) {
    auto* caixa = new QLineEdit(texto, pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caixa->setFixedWidth(150);
    Campos::selecionaAoFocar(caixa);
    return caixa;
}

// Both the main Return key and the keypad Enter count.
bool ehEnter(const QKeyEvent* tecla) {
    return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
}

} // namespace

// Registered before building, so instancia() already answers while the screen is built; Form_Load
// needs the widgets montaTela creates.
Frm_Pedido_Produto::Frm_Pedido_Produto(QWidget* pai) : Tela(pai) {
    g_instancia = this;
    montaTela();
    Form_Load();
}

Frm_Pedido_Produto::~Frm_Pedido_Produto() {
    if (g_instancia == this)
        g_instancia = nullptr;
}

// Null when no dialog is alive.
Frm_Pedido_Produto* Frm_Pedido_Produto::instancia() {
    return g_instancia;
}

void Frm_Pedido_Produto::montaTela() {
    setObjectName(u"Frm_Pedido_Produto"_s);
    setWindowTitle(u"  Inclusão de produtos no pedido de vendas"_s);
    setFont(FonteCalibri(12));
    // With CustomizeWindowHint and only WindowTitleHint, the title bar shows no close, minimize or
    // maximize buttons, so leaving goes through Sair.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    // The dialog is locked to its layout's size hint, so the fixed widths below decide its width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(montaProduto());
    layout->addWidget(montaMovimento());
    layout->addWidget(montaControles());

    // The order of the work: code, quantity, price, then store it.
    const QList<QWidget*> ordem = {Txt_Codigo,   Cmd_Confirma_Prod,  Txt_Qd,
                                   Txt_Val_Unit, Cmd_Confirma_Venda, Cmd_Consultar_Prod,
                                   Cmd_Concluir};
    // Chains each widget to the next: the seven widgets give six setTabOrder calls.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

QWidget* Frm_Pedido_Produto::montaProduto() {
    auto* Frm_Produto = criaMoldura(this, "Frm_Produto", u"Produto"_s);
    auto* grade = new QGridLayout(Frm_Produto);
    const QString azul = u"color: darkblue;"_s;

    Txt_Codigo = new QLineEdit(Frm_Produto);
    Txt_Codigo->setObjectName(u"Txt_Codigo"_s);
    Txt_Codigo->setStyleSheet(u"QLineEdit { background-color: white; color: darkblue; }"_s);
    Txt_Codigo->setFixedWidth(200);
    // The filter catches Enter here to run the look-up, and focus-out on the value boxes.
    Txt_Codigo->installEventFilter(this);
    Campos::selecionaAoFocar(Txt_Codigo);
    Cmd_Confirma_Prod = new QPushButton(u"&OK"_s, Frm_Produto);
    Cmd_Confirma_Prod->setObjectName(u"Cmd_Confirma_Prod"_s);
    Cmd_Confirma_Prod->setToolTip(u"Mostrar o produto do código digitado (Alt+O)"_s);
    // Without autoDefault the button does not become the default when focused; keyPressEvent
    // clicks it instead when Enter is pressed on it.
    Cmd_Confirma_Prod->setAutoDefault(false);

    Lbl_Descricao = criaRotulo(Frm_Produto, "Lbl_Descricao", {}, azul);
    // Room for the 50 characters an item keeps; a longer text must not widen the screen.
    Lbl_Descricao->setMinimumWidth(460);
    // With Ignored, the text's size hint has no say, so only the 460 px minimum sets the label's
    // width.
    Lbl_Descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Lbl_Estoque = criaRotulo(Frm_Produto, "Lbl_Estoque", {}, azul);

    grade->addWidget(criaRotulo(Frm_Produto, "Label1", u"Código"_s), 0, 0);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(Txt_Codigo);
    linhaCodigo->addWidget(Cmd_Confirma_Prod);
    linhaCodigo->addStretch();
    grade->addLayout(linhaCodigo, 0, 1);
    grade->addWidget(criaRotulo(Frm_Produto, "Label3", u"Descrição"_s), 1, 0);
    grade->addWidget(Lbl_Descricao, 1, 1);
    grade->addWidget(criaRotulo(Frm_Produto, "Label4", u"Estoque Atual"_s), 2, 0);
    grade->addWidget(Lbl_Estoque, 2, 1);
    grade->setColumnStretch(1, 1);

    conectaComando(Cmd_Confirma_Prod, &Frm_Pedido_Produto::Cmd_Confirma_Prod_Click);
    // A code changed after the look-up no longer matches the product shown: it must be looked
    // up again before anything can be stored.
    connect(Txt_Codigo, &QLineEdit::textEdited, this,
            [this] { Cmd_Confirma_Venda->setEnabled(false); });
    return Frm_Produto;
}

QWidget* Frm_Pedido_Produto::montaMovimento() {
    auto* Frm_Movimento = criaMoldura(this, "Frm_Movimento", u"Movimento"_s);
    auto* grade = new QGridLayout(Frm_Movimento);
    // The start values show the formats: three decimals for quantity, two for price.
    Txt_Qd = criaValor(Frm_Movimento, "Txt_Qd", u"0,000"_s);
    Txt_Val_Unit = criaValor(Frm_Movimento, "Txt_Val_Unit", u"0,00"_s);
    Campos::formataQuantidade(Txt_Qd);
    Campos::formataMoeda(Txt_Val_Unit);
    Txt_Qd->installEventFilter(this);
    Txt_Val_Unit->installEventFilter(this);
    // The total follows every digit, not only the box being left: the user sees what is
    // about to be stored.
    for (QLineEdit* caixa : {Txt_Qd, Txt_Val_Unit})
        connect(caixa, &QLineEdit::textChanged, this, [this](const QString& texto) {
            // Text that EhNumerico refuses leaves the old total until the box is left, when the
            // focus-out filter recomputes it.
            if (EhNumerico(texto))
                atualizaTotal(false);
        });
    Lbl_Ret_Val_Total = criaRotulo(Frm_Movimento, "Lbl_Ret_Val_Total", u"0,00"_s);
    Lbl_Ret_Val_Total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Ret_Val_Total->setFont(FonteCalibri(14, true));
    // Whatever was typed, the total never widens the screen.
    Lbl_Ret_Val_Total->setFixedWidth(190);

    grade->addWidget(criaRotulo(Frm_Movimento, "Lbl_Qd", u"Qd"_s), 0, 0);
    grade->addWidget(criaRotulo(Frm_Movimento, "lbl_Valor_Unitario", u"Valor Unitário"_s), 0, 1);
    grade->addWidget(criaRotulo(Frm_Movimento, "Lbl_Valor_Total", u"Valor Total:"_s), 0, 2,
                     Qt::AlignRight);
    grade->addWidget(Txt_Qd, 1, 0);
    grade->addWidget(Txt_Val_Unit, 1, 1);
    grade->addWidget(Lbl_Ret_Val_Total, 1, 2);
    grade->setColumnStretch(2, 1);
    return Frm_Movimento;
}

QWidget* Frm_Pedido_Produto::montaControles() {
    auto* Frame_controles = criaMoldura(this, "Frame_controles", u"Controles"_s);
    auto* layout = new QHBoxLayout(Frame_controles);
    layout->addStretch();
    Cmd_Consultar_Prod = CriaBotaoImagem(Frame_controles, u"Cmd_Consultar_Prod"_s, u"&Pesquisar"_s,
                                         u"Pesquisar produtos"_s, u"consulta"_s);
    Cmd_Confirma_Venda =
        CriaBotaoImagem(Frame_controles, u"Cmd_Confirma_Venda"_s, u"&Confirmar"_s,
                        u"Confirmar inclusão do produto selecionado"_s, u"confirmar"_s);
    Cmd_Concluir = CriaBotaoImagem(Frame_controles, u"Cmd_Concluir"_s, u"&Sair"_s,
                                   u"Sair da rotina de inclusão"_s, u"sair"_s);
    for (QToolButton* b : {Cmd_Consultar_Prod, Cmd_Confirma_Venda, Cmd_Concluir}) {
        b->setFont(FonteCalibri(9.75));
        b->setIconSize(QSize(24, 24));
        b->setMinimumSize(86, 50);
        layout->addWidget(b);
    }
    // Stays disabled until a look-up or the search fills in a product.
    Cmd_Confirma_Venda->setEnabled(false);
    // Enter in the quantity or the price stores the item, as on a cash register.
    defineBotaoPadrao(Cmd_Confirma_Venda);
    defineBotaoCancelar(Cmd_Concluir);
    conectaComando(Cmd_Consultar_Prod, &Frm_Pedido_Produto::Cmd_Consultar_Prod_Click);
    conectaComando(Cmd_Confirma_Venda, &Frm_Pedido_Produto::Cmd_Confirma_Venda_Click);
    conectaComando(Cmd_Concluir, [this] { sai(); });
    return Frame_controles;
}

// Only a collaborator who may give discounts and sell at wholesale price types a price;
// everybody else sells at the product's.
void Frm_Pedido_Produto::Form_Load() {
    // Either flag off is enough to lock the price box.
    if (bPermiteDesconto == 0 || !bPermiteAtacado)
        Txt_Val_Unit->setEnabled(false);
}

// Empty text means nothing to ask. An enabled Confirmar means a product was looked up but not yet
// stored.
QString Frm_Pedido_Produto::perguntaAoSair() const {
    if (!Cmd_Confirma_Venda->isEnabled())
        return {};
    return u"O produto "_s + Lbl_Descricao->text().trimmed() + u" não foi incluído no pedido."_s +
           kQuebraLinha + u"Deseja sair sem incluí-lo?"_s;
}

void Frm_Pedido_Produto::showEvent(QShowEvent* evento) {
    Tela::showEvent(evento);
    // Each time the dialog shows, typing starts in the code box.
    Txt_Codigo->setFocus(Qt::OtherFocusReason);
}

void Frm_Pedido_Produto::recusa(const QString& texto, QLineEdit* campo) {
    MsgBox(texto, QMessageBox::Critical);
    // A disabled box cannot take focus, so only the message is shown.
    if (campo && campo->isEnabled()) {
        campo->setFocus(Qt::OtherFocusReason);
        campo->selectAll();
    }
}

// A look-up that found nothing leaves nothing of an earlier product to be stored by mistake.
void Frm_Pedido_Produto::esqueceProduto() {
    // Zeroing the code also keeps Cmd_Consultar_Prod_Click from moving to the quantity when the
    // search picks nothing.
    dCodigoProduto = 0;
    iDepartamento = 0;
    Cmd_Confirma_Venda->setEnabled(false);
    Lbl_Descricao->clear();
    Lbl_Estoque->setText(u"0,00"_s);
    Txt_Val_Unit->setText(u"0,00"_s);
    Txt_Qd->setText(u"0,000"_s);
    Lbl_Ret_Val_Total->setText(u"0,00"_s);
}

void Frm_Pedido_Produto::Cmd_Confirma_Prod_Click() {
    const QString codigo = Txt_Codigo->text().trimmed();
    if (codigo.isEmpty()) {
        esqueceProduto();
        MsgBox(u"Entre com o código do Produto!"_s, QMessageBox::Critical);
        Txt_Codigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    static const QRegularExpression digitos(u"^[0-9]+$"_s);
    // Digits only and at most 14 of them: "00123" passes and is looked up as 123, while "12A" or a
    // 15-digit reading is refused.
    if (!digitos.match(codigo).hasMatch() || codigo.size() > kMaiorCodigo) {
        esqueceProduto();
        recusa(u"Código de produto inválido: o código tem somente algarismos, no máximo "_s +
                   QString::number(kMaiorCodigo) + u"."_s,
               Txt_Codigo);
        return;
    }
    // The code is kept as a double. Any code of up to 14 digits is held exactly, since doubles
    // hold whole numbers up to 2^53.
    dCodigoProduto = static_cast<double>(codigo.toLongLong());
    // Only digits: the number is written into the statement as a number, never as typed text.
    sSQL = u"SELECT * FROM PRODUTOS, Tb_Estoque WHERE PRODUTOS.Codigo = "_s +
           QString::number(codigo.toLongLong()) + u" AND PRODUTOS.CODIGO = Tb_Estoque.Codigo"_s;
    RecordSource& produtos = Ado().Ado_Produtos;
    if (!produtos.executa(sSQL)) {
        esqueceProduto();
        recusa(u"Não foi possível procurar o produto."_s + kQuebraLinha +
                   TextoErroBanco(produtos.lastError()),
               Txt_Codigo);
        return;
    }
    const RecordSet* rs = produtos.recordset();
    // The query joins the two tables, so a product without a stock row also ends here.
    if (rs->vazio()) {
        esqueceProduto();
        MsgBox(u"Produto não encontrado, favor realizar nova Pesquisa"_s, QMessageBox::Critical);
        // The code is cleared so the next typing starts fresh.
        Txt_Codigo->clear();
        Txt_Codigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    Cmd_Confirma_Venda->setEnabled(true);
    Lbl_Descricao->setText(rs->value(u"Descricao"_s).toString().trimmed());
    Lbl_Estoque->setText(FormataNumero(rs->numero(u"QD"_s), 2));
    const QString preco =
        FormataNumero(rs->numero(bPrecoAtacado ? u"Preco_Atacado"_s : u"Preco"_s), 2);
    Txt_Val_Unit->setText(preco);
    // The quantity starts at 1, so the total first equals the unit price: a price of 12,50 shows a
    // total of 12,50.
    Txt_Qd->setText(u"1,000"_s);
    atualizaTotal(false);
    iDepartamento = static_cast<qint16>(rs->numero(u"DEP"_s));
    // The quantity is selected, so the next digits replace the 1,000.
    Txt_Qd->setFocus(Qt::OtherFocusReason);
    Txt_Qd->selectAll();
}

// Fills the dialog from a product chosen elsewhere. Unlike a look-up, it sets neither
// dCodigoProduto nor iDepartamento itself. The code is rounded to a whole number, so 123.0 shows
// as "123".
void Frm_Pedido_Produto::recebeProduto(double codigo, const QString& descricao, double estoque,
                                       double preco) {
    Txt_Val_Unit->setText(FormataNumero(preco, 2));
    Txt_Codigo->setText(QString::number(std::llround(codigo)));
    Lbl_Descricao->setText(descricao);
    Lbl_Estoque->setText(FormataNumero(estoque, 3));
    Txt_Qd->setText(u"1,000"_s);
    atualizaTotal(false);
    Cmd_Confirma_Venda->setEnabled(true);
}

void Frm_Pedido_Produto::Cmd_Consultar_Prod_Click() {
    bProdutoParaPedido = 1;
    {
        // The search dialog is scoped so it is destroyed before its result is checked.
        frmMostraProdutos consulta(this);
        consulta.exec();
    }
    // A positive code after the search means a product is loaded, so work moves on to the
    // quantity.
    if (dCodigoProduto > 0) {
        Txt_Qd->setFocus(Qt::OtherFocusReason);
        Txt_Qd->selectAll();
    }
}

// The flag is true only on the quantity box's focus-out, where an empty quantity becomes 1,00
// first. A quantity of 3 at 12,50 gives 37.5, shown with two decimals.
void Frm_Pedido_Produto::atualizaTotal(bool saindoDaQuantidade) {
    if (saindoDaQuantidade && Txt_Qd->text().trimmed().isEmpty())
        Txt_Qd->setText(u"1,00"_s);
    // The quantity is rounded to three decimals as in Cmd_Confirma_Venda_Click, so the shown total
    // matches the stored one.
    const double quantidade = ArredondaDecimal(LeNumero(Txt_Qd->text()), 3);
    const double unitario = LeNumero(Txt_Val_Unit->text());
    // A line that would be refused has no total to show: a number there would look accepted.
    const bool aceita = !LinhaItem::RecusaDaLinha(quantidade, unitario, 0);
    Lbl_Ret_Val_Total->setText(aceita ? FormataMilhar(ArredondaDecimal(quantidade * unitario, 2), 2)
                                      : QString());
}

// The grid of the order screen applies the same rule when a line is edited.
bool Frm_Pedido_Produto::aceitaLinha(double quantidade, double unitario) {
    const LinhaItem::Recusa recusada = LinhaItem::RecusaDaLinha(quantidade, unitario, 0);
    if (!recusada)
        return true;
    // A price refusal goes to the price box only when the user may type there; otherwise the
    // quantity box takes the focus.
    const bool noPreco = recusada.campo == LinhaItem::Campo::Unitario && Txt_Val_Unit->isEnabled();
    recusa(recusada.texto, noPreco ? Txt_Val_Unit : Txt_Qd);
    return false;
}

void Frm_Pedido_Produto::Cmd_Confirma_Venda_Click() {
    const double quantidade = ArredondaDecimal(LeNumero(Txt_Qd->text()), 3);
    const double unitario = LeNumero(Txt_Val_Unit->text());
    if (!aceitaLinha(quantidade, unitario))
        return;
    // Adding 0.0 turns a rounded -0.0 into 0.0.
    const double total = ArredondaDecimal(quantidade * unitario, 2) + 0.0;
    // A missing description or a total of zero or less clears the screen, so the product must be
    // looked up again.
    if (Lbl_Descricao->text().trimmed().isEmpty() || total <= 0) {
        MsgBox(u"Dados do Item Incorreto... favor refazer operação"_s, QMessageBox::Critical);
        Cmd_Confirma_Venda->setEnabled(false);
        Limpa_Dados();
        return;
    }
    // The screen shows exactly the total about to be stored.
    Lbl_Ret_Val_Total->setText(FormataMilhar(total, 2));
    // The stock movement uses the product globals as its working values and leaves them at 0:
    // a failed inclusion gives them back, so "Confirmar" can be pressed again.
    const double codigo = dCodigoProduto;
    const qint16 departamento = iDepartamento;
    switch (Grava_Dados(quantidade, unitario, total)) {
    case Gravacao::Gravado:
        Cmd_Confirma_Venda->setEnabled(false);
        if (PedidoAberto* pedido = PedidoAbertoAtual())
            pedido->itemIncluido(idItemGravado_);
        Limpa_Dados();
        break;
    // The product is gone, so the screen is cleared rather than kept for a retry.
    case Gravacao::ProdutoExcluido:
        Cmd_Confirma_Venda->setEnabled(false);
        Limpa_Dados();
        break;
    case Gravacao::Falhou:
        // What was typed stays, so "Confirmar" can be pressed again.
        dCodigoProduto = codigo;
        iDepartamento = departamento;
        break;
    }
}

// The item row, the order's totals and the stock it takes are stored in one transaction on
// the connection of the order's items: all of them or none.
Frm_Pedido_Produto::Gravacao Frm_Pedido_Produto::Grava_Dados(double quantidade, double unitario,
                                                             double total) {
    PedidoAberto* pedido = PedidoAbertoAtual();
    // Without an open order or a positive order id nothing is written, and Falhou keeps what was
    // typed.
    if (!pedido || dIdPreVenda <= 0) {
        MsgBox(u"Não há pedido aberto para incluir o item."_s, QMessageBox::Critical);
        return Gravacao::Falhou;
    }
    bool produtoExiste = true;
    QSqlError erro;
    // Each attempt starts from clean outcome values, so one attempt's result never mixes with an
    // earlier one's.
    const auto grava = [&] {
        produtoExiste = true;
        idItemGravado_.clear();
        erro = QSqlError();
        if (gravaNoPedido(quantidade, unitario, total, produtoExiste, erro))
            return true;
        // Undone: the order screen shows again what is stored.
        if (!idItemGravado_.isNull()) {
            idItemGravado_.clear();
            Ado().Ado_Pedido_Item.refresh();
            pedido->Totaliza_Pedido(nullptr);
        }
        return false;
    };
    // Only a true result counts as stored. After a false one, produtoExiste and erro hold the last
    // attempt's outcome.
    if (RepeteSeVitimaDeImpasse(grava, [&] { return erro; }))
        return Gravacao::Gravado;
    // A deleted product is told apart from other failures, so the screen clears instead of keeping
    // the item for a retry.
    if (!produtoExiste) {
        MsgBox(u"O produto "_s + QString::number(std::llround(dCodigoProduto)) +
                   u" não está mais cadastrado: foi excluído em outro terminal."_s + kQuebraLinha +
                   u"O item não foi incluído no pedido."_s,
               QMessageBox::Critical);
        return Gravacao::ProdutoExcluido;
    }
    MsgBox(u"Não foi possível incluir o item no pedido."_s + kQuebraLinha + TextoErroBanco(erro),
           QMessageBox::Critical);
    return Gravacao::Falhou;
}

bool Frm_Pedido_Produto::gravaNoPedido(double quantidade, double unitario, double total,
                                       bool& produtoExiste, QSqlError& erro) {
    RecordSource& itens = Ado().Ado_Pedido_Item;
    const QSqlDatabase db = itens.conexao(&erro);
    if (erro.isValid())
        return false;
    // Every early return below leaves the transaction unconfirmed.
    Transacao transacao(db);
    if (!transacao.ativa()) {
        erro = transacao.erro();
        return false;
    }
    if (!TravaPedido(db, dIdPreVenda, &erro))
        return false;
    // Another terminal may have deleted the product since it was looked up.
    const qint64 codigo = std::llround(dCodigoProduto);
    RecordSource& produto = Ado().Ado_Geral;
    if (!produto.executa(u"SELECT Codigo FROM PRODUTOS WHERE Codigo = "_s +
                         QString::number(codigo))) {
        erro = produto.lastError();
        return false;
    }
    // The result is closed at once. An empty one returns false with no error set, which
    // Grava_Dados reads as ProdutoExcluido.
    produtoExiste = !produto.recordset()->vazio();
    produto.recordset()->fecha();
    if (!produtoExiste)
        return false;

    RecordSet* rs = itens.recordset();
    // A closed item recordset must be opened by refresh before a row can be added.
    if (!rs->aberto() && !itens.refresh()) {
        erro = itens.lastError();
        return false;
    }
    rs->addNew();
    rs->setValue(u"ID_Prevenda"_s, std::llround(dIdPreVenda));
    rs->setValue(u"Codigo"_s, codigo);
    // The text is cut before the trim: a 60-character text keeps its first 50, less trailing
    // blanks.
    rs->setValue(u"Descricao"_s, Lbl_Descricao->text().left(50).trimmed());
    rs->setValue(u"Qd"_s, quantidade);
    rs->setValue(u"Valor_Unitario"_s, unitario);
    rs->setValue(u"Valor_Total"_s, total);
    rs->setValue(u"Desconto_Item"_s, 0.0);
    rs->setValue(u"Total_Item"_s, total);
    rs->setValue(u"bEstoque"_s, 0);
    rs->setValue(u"Estoque_baixado"_s, 0.0);
    // The item carries today's date on this machine, not the order's date.
    rs->setValue(u"Data"_s, QDate::currentDate());
    rs->setValue(u"DEP"_s, static_cast<int>(iDepartamento));
    if (!rs->update()) {
        erro = rs->lastError();
        // A failed update's pending row is dropped from the recordset.
        rs->cancelUpdate();
        return false;
    }
    // The key read back is what tells grava, on a later failure, that a row was added.
    idItemGravado_ = rs->value(u"ID_Item"_s);

    PedidoAberto* pedido = PedidoAbertoAtual();
    // Grava_Dados has already checked that an open order exists before this runs.
    if (!pedido->Totaliza_Pedido(&erro))
        return false;
    // Stock moves only when bEstoquePedido is set, and inside the same transaction.
    if (bEstoquePedido && !pedido->movimentaEstoque(&erro))
        return false;
    // Nothing is kept until this commit succeeds.
    if (!transacao.confirma()) {
        erro = transacao.erro();
        return false;
    }
    return true;
}

// Unlike esqueceProduto, this leaves dCodigoProduto and Confirmar as they are; each caller
// disables Confirmar itself.
void Frm_Pedido_Produto::Limpa_Dados() {
    Txt_Codigo->clear();
    Lbl_Descricao->clear();
    Lbl_Estoque->setText(u"0,00"_s);
    Txt_Val_Unit->setText(u"0,00"_s);
    Txt_Qd->setText(u"0,000"_s);
    Lbl_Ret_Val_Total->setText(u"0,00"_s);
    iDepartamento = 0;
    Txt_Codigo->setFocus(Qt::OtherFocusReason);
}

bool Frm_Pedido_Produto::eventFilter(QObject* alvo, QEvent* evento) {
    // Enter in the code box runs the look-up and is consumed, so the default button never sees it.
    if (alvo == Txt_Codigo && evento->type() == QEvent::KeyPress &&
        ehEnter(static_cast<QKeyEvent*>(evento))) {
        Cmd_Confirma_Prod_Click();
        return true;
    }
    // Leaving either box recomputes the total, and only leaving the quantity fills an empty box
    // with 1,00.
    if (evento->type() == QEvent::FocusOut && (alvo == Txt_Qd || alvo == Txt_Val_Unit))
        atualizaTotal(alvo == Txt_Qd);
    return Tela::eventFilter(alvo, evento);
}

void Frm_Pedido_Produto::keyPressEvent(QKeyEvent* evento) {
    // Enter on a focused button presses that button, not the screen's default one.
    auto* botao = qobject_cast<QAbstractButton*>(focusWidget());
    if (ehEnter(evento) && botao && botao->isEnabled()) {
        botao->click();
        return;
    }
    // Other keys, and Enter with no enabled button focused, go on to Tela.
    Tela::keyPressEvent(evento);
}
