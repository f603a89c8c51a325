/*
 * Product lookup dialog. The user filters the product list by description or by reference while
 * typing, moves through the grid, and confirms a product. The product is then handed to the open
 * item entry at the price of the chosen price type. The grid reads the shared Ado_Produtos
 * recordset through ModeloProdutos; the recordset's position drives the Produto frame through
 * MostraProduto, and its row count drives the caption above the grid. Keys from the two filter
 * boxes and from the grid pass through eventFilter, so the description box also moves through the
 * list.
 */
#include "products/frmMostraProdutos.h"

#include "common/BotaoImagem.h"
#include "common/CamposEntrada.h"
#include "common/Fontes.h"
#include "common/Formatos.h"
#include "common/Mensagem.h"
#include "common/Texto.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "products/ConsultaProdutos.h"
#include "products/Frm_Pedido_Produto.h"
#include "products/ModeloProdutos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

namespace {

// Page Up and Page Down in the description box move the grid by this many rows.
constexpr int kLinhasPorPagina = 20;

QGroupBox* criaMoldura(QWidget* pai, const char* nome, const QString& legenda) {
    auto* moldura = new QGroupBox(legenda, pai);
    moldura->setObjectName(QString::fromLatin1(nome));
    return moldura;
}

QLabel* criaRotulo(QWidget* pai, const char* nome, const QString& texto) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    return rotulo;
}

// The Produto frame's boxes: read from across the counter, so large, bold and blue on the
// colour of the buttons, without a frame; nothing can be typed into them.
QLineEdit* criaCaixaProduto(QWidget* pai, const char* nome, int largura) {
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setReadOnly(true);
    caixa->setFrame(false);
    caixa->setFocusPolicy(Qt::NoFocus);
    caixa->setFont(FonteCalibri(14.25, true));
    caixa->setStyleSheet(u"QLineEdit { color: blue; background-color: palette(button); }"_s);
    caixa->setMinimumWidth(largura);
    return caixa;
}

bool ehEnter(const QKeyEvent* tecla) {
    return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
}

} // namespace

// Form_Load uses the widgets that montaTela creates (the grid, the radio buttons and legenda_), so
// the two calls must run in this order.
frmMostraProdutos::frmMostraProdutos(QWidget* pai) : Tela(pai) {
    montaTela();
    Form_Load();
}

frmMostraProdutos::~frmMostraProdutos() = default;

// The recordset is looked up through the shared Ado object on every call; no pointer to it is
// stored in the screen.
RecordSet* frmMostraProdutos::rs() const {
    return Ado().Ado_Produtos.recordset();
}

void frmMostraProdutos::montaTela() {
    setObjectName(u"frmMostraProdutos"_s);
    setWindowTitle(u"  Consulta Produtos"_s);
    setFont(FonteCalibri(11));
    // The customize hint with only the title hint leaves the window without a close button. The
    // fixed-size hint and SetFixedSize keep the window at the layout's size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);

    auto* topo = new QHBoxLayout;
    topo->addWidget(montaFiltros(), 1);
    topo->addWidget(montaTipoPreco());
    topo->addWidget(montaControles());
    layout->addLayout(topo);
    layout->addWidget(montaProduto());
    layout->addWidget(montaGrade());

    // Tab runs through the two filters, the two price types, the grid, and then the three buttons.
    setTabOrder(txtProduto, Txt_Referencia);
    setTabOrder(Txt_Referencia, Opt_varejo);
    setTabOrder(Opt_varejo, Opt_atacado);
    setTabOrder(Opt_atacado, DataGrid1);
    setTabOrder(DataGrid1, Command1);
    setTabOrder(Command1, btTransferir);
    setTabOrder(btTransferir, Command3);

    // Anywhere on the screen, as the tooltip of Confirmar promises.
    auto* ctrlT = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    connect(ctrlT, &QShortcut::activated, this, &frmMostraProdutos::btTransferir_Click);
}

QWidget* frmMostraProdutos::montaFiltros() {
    auto* Frame2 = criaMoldura(this, "Frame2", u"Filtros"_s);
    auto* grade = new QGridLayout(Frame2);
    txtProduto = new QLineEdit(Frame2);
    txtProduto->setObjectName(u"txtProduto"_s);
    txtProduto->setMaxLength(14);
    Txt_Referencia = new QLineEdit(Frame2);
    Txt_Referencia->setObjectName(u"Txt_Referencia"_s);
    Txt_Referencia->setMaxLength(30);
    // Both boxes turn typed text into upper case and pass their keys to eventFilter.
    for (QLineEdit* caixa : {txtProduto, Txt_Referencia}) {
        Campos::maiusculas(caixa);
        caixa->installEventFilter(this);
        caixa->setMinimumWidth(260);
    }
    auto* Label1 = criaRotulo(Frame2, "Label1", u"Descrição"_s);
    auto* Label5 = criaRotulo(Frame2, "Label5", u"Referência"_s);
    Label1->setBuddy(txtProduto);
    Label5->setBuddy(Txt_Referencia);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(txtProduto, 0, 1);
    grade->addWidget(Label5, 1, 0);
    grade->addWidget(Txt_Referencia, 1, 1);
    // Each box runs the filter for its own column: description for txtProduto and reference for
    // Txt_Referencia.
    Campos::buscaAoDigitar(txtProduto, [this] { txtProduto_Change(); });
    Campos::buscaAoDigitar(Txt_Referencia, [this] { FiltraReferencia(); });
    return Frame2;
}

QWidget* frmMostraProdutos::montaTipoPreco() {
    auto* Frame_tipo_preco = criaMoldura(this, "Frame_tipo_preco", u"Tipo de preço"_s);
    auto* layout = new QVBoxLayout(Frame_tipo_preco);
    Opt_varejo = new QRadioButton(u"&Varejo"_s, Frame_tipo_preco);
    Opt_varejo->setObjectName(u"Opt_varejo"_s);
    Opt_varejo->setToolTip(u"Preços de varejo (Alt+V)"_s);
    Opt_atacado = new QRadioButton(u"&Atacado"_s, Frame_tipo_preco);
    Opt_atacado->setObjectName(u"Opt_atacado"_s);
    Opt_atacado->setToolTip(u"Preços de atacado (Alt+A)"_s);
    Opt_varejo->setChecked(true);
    layout->addWidget(Opt_varejo);
    layout->addWidget(Opt_atacado);
    return Frame_tipo_preco;
}

QWidget* frmMostraProdutos::montaControles() {
    auto* Frame3 = criaMoldura(this, "Frame3", u"Controles"_s);
    auto* layout = new QHBoxLayout(Frame3);
    Command1 = CriaBotaoImagem(Frame3, u"Command1"_s, u"&Pesquisar"_s, u"Pesquisar Produto"_s,
                               u"consulta"_s);
    btTransferir = CriaBotaoImagem(Frame3, u"btTransferir"_s, u"&Confirmar"_s,
                                   u"Processar Item [CTRL]+[T]  "_s, u"confirmar"_s);
    Command3 = CriaBotaoImagem(Frame3, u"Command3"_s, u"&Sair"_s, u"Sair"_s, u"sair"_s);
    for (QToolButton* b : {Command1, btTransferir, Command3}) {
        b->setFont(FonteCalibri(9.75));
        b->setIconSize(QSize(24, 24));
        b->setMinimumSize(80, 50);
        layout->addWidget(b);
    }
    defineBotaoCancelar(Command3);
    conectaComando(Command1, &frmMostraProdutos::Command1_Click);
    conectaComando(btTransferir, &frmMostraProdutos::btTransferir_Click);
    conectaComando(Command3, &frmMostraProdutos::Command3_Click);
    return Frame3;
}

QWidget* frmMostraProdutos::montaProduto() {
    auto* Frame1 = criaMoldura(this, "Frame1", u"Produto"_s);
    auto* layout = new QHBoxLayout(Frame1);
    COD = criaCaixaProduto(Frame1, "COD", 170);
    DESC = criaCaixaProduto(Frame1, "DESC", 300);
    VALOR = criaCaixaProduto(Frame1, "VALOR", 200);
    const std::pair<QString, QLineEdit*> campos[] = {
        {u"Código"_s, COD}, {u"Descrição"_s, DESC}, {u"Valor"_s, VALOR}};
    for (const auto& [legenda, caixa] : campos) {
        layout->addWidget(new QLabel(legenda, Frame1));
        // Only the description box takes the frame's spare width.
        layout->addWidget(caixa, caixa == DESC ? 1 : 0);
    }
    return Frame1;
}

QWidget* frmMostraProdutos::montaGrade() {
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The caption over the grid starts empty; atualizaLegenda fills it with the count of rows
    // shown.
    legenda_ = criaRotulo(area, "DataGrid1_Legenda", {});
    legenda_->setAlignment(Qt::AlignCenter);
    legenda_->setFont(FonteCalibri(11, true));
    legenda_->setStyleSheet(u"QLabel { background-color: palette(dark); color: white; "
                            u"padding: 2px; }"_s);
    layout->addWidget(legenda_);

    DataGrid1 = new QTableView(area);
    DataGrid1->setObjectName(u"DataGrid1"_s);
    DataGrid1->setFont(FonteCalibri(10));
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of moving between its cells, keeping the tab order set in
    // montaTela.
    DataGrid1->setTabKeyNavigation(false);
    DataGrid1->verticalHeader()->setVisible(false);
    DataGrid1->verticalHeader()->setDefaultSectionSize(22);
    DataGrid1->horizontalHeader()->setHighlightSections(false);
    DataGrid1->setWordWrap(false);
    DataGrid1->setMinimumSize(980, 400);
    // The grid's keys pass through eventFilter, so Enter in the grid confirms the current row.
    DataGrid1->installEventFilter(this);
    layout->addWidget(DataGrid1);
    return area;
}

void frmMostraProdutos::Form_Load() {
    RecordSource& produtos = Ado().Ado_Produtos;
    // A failed query is reported, but the model is still built over the recordset, so the screen
    // opens with an empty list.
    if (!produtos.executaJanela(ConsultaListaProdutos()))
        informaFalhaBanco(u"carregar os produtos"_s, produtos.lastError());
    modelo_ = new ModeloProdutos(rs(), this);
    VinculaGrade(DataGrid1, modelo_);
    rs()->contaDepoisDePintar(DataGrid1->viewport());
    for (int c = 0; c < ModeloProdutos::kColunas; ++c)
        DataGrid1->setColumnWidth(c, ModeloProdutos::largura(c));
    // DEP already has width 0 and is also hidden. Its value is still read from the recordset on
    // confirmation.
    DataGrid1->setColumnHidden(ModeloProdutos::ColDEP, true);
    connect(DataGrid1, &QAbstractItemView::clicked, this, &frmMostraProdutos::MostraProduto);
    // A double-click confirms the row, just as the Confirmar button does.
    connect(DataGrid1, &QAbstractItemView::doubleClicked, this,
            &frmMostraProdutos::btTransferir_Click);
    // A refused edit is reported with the same column messages as error 7007.
    connect(modelo_, &ModeloRecordSet::edicaoRecusada, this,
            [this](int, int coluna, const QString&) { DataGrid1_Error(7007, coluna); });
    // Any move of the recordset, from the grid or from the keys, refreshes the Produto frame.
    connect(rs(), &RecordSet::posicaoMudou, this, &frmMostraProdutos::MostraProduto);
    // The count of a large list comes once its first screen is painted; a short one is known
    // at once.
    connect(rs(), &RecordSet::contagemConcluida, this, &frmMostraProdutos::atualizaLegenda);
    atualizaLegenda();

    // With no order waiting for a product, the Confirmar button is disabled. Ctrl+T and a
    // double-click still reach btTransferir_Click, which then refuses with a message.
    if (bProdutoParaPedido == 0)
        btTransferir->setEnabled(false);
    // The customer's type is set before the toggled handlers are connected, so this first check
    // does not call mudaTipoPreco.
    defineTipoPreco();
    connect(Opt_varejo, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            mudaTipoPreco(false);
    });
    connect(Opt_atacado, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            mudaTipoPreco(true);
    });
    MostraProduto();
}

// The customer's price type; a collaborator without the wholesale permission cannot leave it.
void frmMostraProdutos::defineTipoPreco() {
    // The model's price column follows the same type as the radio button that is checked.
    const bool atacado = bPrecoAtacado;
    (atacado ? Opt_atacado : Opt_varejo)->setChecked(true);
    if (!bPermiteAtacado)
        (atacado ? Opt_varejo : Opt_atacado)->setEnabled(false);
    modelo_->definePrecoAtacado(atacado);
}

// Only the price column changes: the list, its filter and the current product stay.
void frmMostraProdutos::mudaTipoPreco(bool atacado) {
    modelo_->definePrecoAtacado(atacado);
    // MostraProduto rewrites the VALOR box at the price of the new type.
    MostraProduto();
}

void frmMostraProdutos::showEvent(QShowEvent* evento) {
    Tela::showEvent(evento);
    // Focus returns to the description box each time the screen is shown.
    txtProduto->setFocus(Qt::OtherFocusReason);
}

QString frmMostraProdutos::legendaGrade() const {
    return legenda_->text();
}

// A count still on its way shows when it comes (contagemConcluida): the rows come first.
void frmMostraProdutos::atualizaLegenda() {
    if (rs()->aberto() && rs()->contagemPendente())
        return;
    // A closed recordset counts as zero rows.
    const int linhas = rs()->aberto() ? rs()->recordCount() : 0;
    // Contagem picks the singular or the plural caption from the count.
    static const Contagem encontrados{u"produto encontrado!"_s, u"produtos encontrados!"_s};
    legenda_->setText(encontrados.de(linhas));
}

void frmMostraProdutos::limpaProduto() {
    COD->clear();
    DESC->clear();
    VALOR->clear();
}

void frmMostraProdutos::MostraProduto() {
    // This blanks the frame when the model is not yet built, when the list is empty, or when no
    // row is current.
    if (!modelo_ || !rs()->temLinhaAtual()) {
        limpaProduto();
        return;
    }
    const int linha = rs()->posicao();
    COD->setText(modelo_->texto(linha, ModeloProdutos::ColCodigo));
    // The frame shows the abbreviation; the full description is what btTransferir_Click hands to
    // the order.
    DESC->setText(modelo_->texto(linha, ModeloProdutos::ColAbreviacao));
    // VALOR shows the price of the selected type with thousands separators; a missing price shows
    // as 0.
    VALOR->setText(u"R$ "_s + FormataMilhar(modelo_->preco(linha), 2));
}

bool frmMostraProdutos::filtra(const QString& coluna, const QString& texto) {
    // A nonzero bParamProdutos matches the text at the start of the field; zero matches it
    // anywhere in the field.
    const auto modo =
        bParamProdutos != 0 ? RecordSet::ModoFiltro::Inicio : RecordSet::ModoFiltro::Contem;
    // On failure the error is reported and the caller leaves the caption as it was.
    if (rs()->filtra(coluna, texto, modo))
        return true;
    informaFalhaBanco(u"pesquisar os produtos"_s, rs()->lastError());
    return false;
}

// The whole list again, from the rows already known: nothing is read again.
void frmMostraProdutos::limpaFiltro() {
    // Nothing is done when the recordset is closed, for example after a failed load.
    if (rs()->aberto())
        rs()->limpaFiltro();
}

// The caption always counts the rows shown, whichever box filtered them.
void frmMostraProdutos::txtProduto_Change() {
    const QString texto = txtProduto->text();
    // Emptying the box shows the whole list again and blanks the Produto frame until a row is
    // chosen.
    if (texto.isEmpty()) {
        limpaFiltro();
        atualizaLegenda();
        limpaProduto();
        return;
    }
    if (filtra(u"DESCRICAO"_s, texto))
        atualizaLegenda();
}

void frmMostraProdutos::FiltraReferencia() {
    const QString texto = Txt_Referencia->text();
    if (texto.isEmpty()) {
        limpaFiltro();
        atualizaLegenda();
        limpaProduto();
        return;
    }
    if (filtra(u"REFERENCIA"_s, texto))
        atualizaLegenda();
}

void frmMostraProdutos::Command1_Click() {
    // With an empty box Pesquisar does nothing. Otherwise it applies the filter again and selects
    // the text, so the next typing replaces it.
    if (txtProduto->text().isEmpty())
        return;
    filtra(u"DESCRICAO"_s, txtProduto->text());
    txtProduto->selectAll();
    txtProduto->setFocus(Qt::OtherFocusReason);
}

void frmMostraProdutos::btTransferir_Click() {
    // The click is refused when no order is waiting for a product or when no row is current. The
    // list, the filter and the box are then reset for a fresh search.
    if (bProdutoParaPedido != 1 || !rs()->temLinhaAtual()) {
        MsgBox(u"Não há produto selecionado"_s, QMessageBox::Information);
        limpaFiltro();
        atualizaLegenda();
        txtProduto->clear();
        txtProduto->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The code and department go into the globals before the item entry is checked, so they stay
    // set even when no entry is open.
    dCodigoProduto = rs()->numero(u"Codigo"_s);
    iDepartamento = static_cast<qint16>(rs()->numero(u"DEP"_s));
    Frm_Pedido_Produto* entrada = Frm_Pedido_Produto::instancia();
    // With no visible item entry, the dialog stays open and nothing more happens.
    if (!entrada || !entrada->isVisible())
        return;
    const double preco = modelo_->preco(rs()->posicao());
    // The price is compared after rounding to cents, so a price that rounds to 0,00 is refused.
    // The globals are cleared so that no product is taken.
    if (ArredondaDecimal(preco, 2) == 0.0) {
        MsgBox(u"Não é possivel incluir no pedido itens com preço R$ 0,00! Refaça a operação!"_s,
               QMessageBox::Critical);
        dCodigoProduto = 0;
        iDepartamento = 0;
        return;
    }
    // The description is trimmed and the stock comes from QD. accept then closes the dialog
    // without passing through reject, so the recordset is not closed here.
    entrada->recebeProduto(dCodigoProduto, rs()->value(u"Descricao"_s).toString().trimmed(),
                           rs()->numero(u"QD"_s), preco);
    accept();
}

void frmMostraProdutos::Command3_Click() {
    // Sair clears the chosen code and closes the recordset before the dialog is rejected.
    dCodigoProduto = 0;
    rs()->fecha();
    Tela::reject();
}

// However the screen is left without a product, it leaves as "Sair" does.
void frmMostraProdutos::reject() {
    // Command3_Click calls Tela::reject and not this override, so the two never loop.
    Command3_Click();
}

QString frmMostraProdutos::TextoErroGrade(int numeroErro, int coluna) {
    // 6153 gives its message whatever the column; any number other than 6153 and 7007 gives an
    // empty text.
    if (numeroErro == 6153)
        return u"Produto já cadastrado com esse código"_s;
    if (numeroErro != 7007)
        return {};
    // For 7007 the message depends on the column; a column without its own message gets an empty
    // text.
    switch (coluna) {
    case ModeloProdutos::ColCodigo:
        return u"Código do Produto não é um número ou é maior que 13 caracteres."_s;
    case ModeloProdutos::ColDescricao:
        return u"Descrição do produto não pode exceder a 40 caracteres."_s;
    case ModeloProdutos::ColAbreviacao:
        return u"Descrição Abrevida do produto não pode exceder a 20 caracteres."_s;
    case ModeloProdutos::ColST:
        return u"Situação Tributária Inválida"_s;
    case ModeloProdutos::ColDEP:
        return u"Departamento Inválido"_s;
    case ModeloProdutos::ColPreco:
        return u"Preço do Produto Inválido"_s;
    default:
        return {};
    }
}

void frmMostraProdutos::DataGrid1_Error(int numeroErro, int coluna) {
    // The message is shown with no icon and with the program's name as the title.
    MsgBox(TextoErroGrade(numeroErro, coluna), QMessageBox::NoIcon, QMessageBox::Ok, false,
           kNomePrograma);
}

void frmMostraProdutos::vaiPara(int posicao) {
    rs()->move(posicao);
    MostraProduto();
}

// The grid moves by whole screens of rows; the first row shown becomes the current one.
void frmMostraProdutos::rolaGrade(int linhas) {
    // For example, with 100 rows and row 30 at the top, PageDown aims at row 50 and PageUp at row
    // 10. The target is clamped to 0..total-1, and a negative rowAt (no row visible) counts as 0.
    const int total = modelo_->rowCount();
    const int topo = std::max(DataGrid1->rowAt(0), 0);
    const int alvo = std::clamp(topo + linhas, 0, total - 1);
    DataGrid1->scrollTo(modelo_->index(alvo, ModeloProdutos::ColCodigo),
                        QAbstractItemView::PositionAtTop);
    // Near the end of the list the view cannot put the target at the top, so the current row
    // follows the row actually shown at the top, not the target.
    vaiPara(std::max(DataGrid1->rowAt(0), 0));
}

// The keys of the description box that act on the list; true when the key was used up.
bool frmMostraProdutos::teclaNaDescricao(const QKeyEvent* tecla) {
    // comLinhas guards the moves that need rows.
    const bool comLinhas = rs()->aberto() && !rs()->vazio();
    switch (tecla->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up and Down only hand focus to the grid; this key does not move the row, and the next
        // arrow moves it inside the grid.
        DataGrid1->setFocus(Qt::OtherFocusReason);
        MostraProduto();
        return true;
    case Qt::Key_Home:
        if (comLinhas)
            rs()->moveFirst();
        MostraProduto();
        return true;
    case Qt::Key_End:
        if (comLinhas)
            rs()->moveLast();
        MostraProduto();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // With no rows, the Page keys fall through to the box's default handling.
        if (!comLinhas)
            return false;
        rolaGrade(tecla->key() == Qt::Key_PageUp ? -kLinhasPorPagina : kLinhasPorPagina);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the description box searches, as Pesquisar does.
        Command1_Click();
        return true;
    default:
        return false;
    }
}

bool frmMostraProdutos::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress)
        return Tela::eventFilter(alvo, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // The keypad's keys count as the plain ones; Shift and Ctrl keep their meaning in the box.
    const bool semModificador = (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // With Shift or Ctrl held, a key in the description box skips teclaNaDescricao and reaches the
    // box's normal handling, so keys such as Shift+Home work on the text.
    if (alvo == txtProduto && semModificador)
        return teclaNaDescricao(tecla);
    // In the reference box only Down and Enter are taken; Down moves focus to the grid without
    // moving the current row.
    if (alvo == Txt_Referencia && tecla->key() == Qt::Key_Down) {
        DataGrid1->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (alvo == Txt_Referencia && ehEnter(tecla)) {
        FiltraReferencia();
        return true;
    }
    // Enter in the grid confirms the current row.
    if (alvo == DataGrid1 && ehEnter(tecla)) {
        btTransferir_Click();
        return true;
    }
    return Tela::eventFilter(alvo, evento);
}

void frmMostraProdutos::keyPressEvent(QKeyEvent* evento) {
    // Enter on a focused button presses that button, not the screen's.
    auto* botao = qobject_cast<QAbstractButton*>(focusWidget());
    if (ehEnter(evento) && botao && botao->isEnabled()) {
        botao->click();
        return;
    }
    // A key that no box took, with no box focused, belongs to the description.
    if (evento->key() != Qt::Key_Escape && (!focusWidget() || focusWidget() == this)) {
        txtProduto->setFocus(Qt::OtherFocusReason);
        return;
    }
    Tela::keyPressEvent(evento);
}

void frmMostraProdutos::informaFalhaBanco(const QString& acao, const QSqlError& erro) {
    // The message joins the action, a line break and the database's own text.
    MsgBox(u"Não foi possível "_s + acao + u'.' + kQuebraLinha + TextoErroBanco(erro),
           QMessageBox::Critical);
}
