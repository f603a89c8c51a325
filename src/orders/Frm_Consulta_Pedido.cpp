/*
 * Shows the search dialog for pre-sale orders. Its filters are a date range and an identification
 * text; for salespeople under access control, the salesperson is fixed to the user. A search runs
 * a paged query on the shared Ado_Pedido source, shows the period's total through Ado_Geral1, and
 * binds the grid model to that record set the first time. Confirm, a double-click or Enter opens
 * the highlighted order in Frm_Pedido. Afterwards the last search runs again and the highlight
 * returns to the same row, clamped to the rows left.
 */
#include "orders/Frm_Consulta_Pedido.h"

#include "common/BotaoImagem.h"
#include "common/CamposEntrada.h"
#include "common/Fontes.h"
#include "common/Formatos.h"
#include "common/Mensagem.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"
#include "orders/ConsultaPedidos.h"
#include "orders/Frm_Pedido.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;

namespace {

QDate leData(const CaixaMascarada* caixa) {
    // Text that does not fit dd/MM/yyyy gives an invalid date, which datasValidas rejects.
    return QDate::fromString(caixa->Texto(), u"dd/MM/yyyy"_s);
}

QVector<ColunaGrade> colunasPedidos() {
    const Qt::Alignment esq = Qt::AlignLeft;
    ColunaGrade total{u"Total Venda"_s, u"Total_NF"_s, 2, Qt::AlignRight, false, 120};
    // The total column is the only one marked as currency.
    total.moeda = true;
    return {{u"Código"_s, u"ID_PreVenda"_s, -1, esq, false, 70},
            {u"Data"_s, u"Data"_s, -1, esq, false, 90},
            {u"Identificação"_s, u"Identificacao"_s, -1, esq, false, 240},
            total,
            {u"Forma Pagamento"_s, u"Forma_Pgto"_s, -1, esq, false, 0},
            {u"Condição"_s, u"Condicao_Pgto"_s, -1, esq, false, 95},
            {u"Qd. Parc"_s, u"Parcelas_Pgto"_s, -1, esq, false, 0},
            {u"Vendedor"_s, u"Vendedor"_s, -1, esq, false, 185}};
}

} // namespace

Frm_Consulta_Pedido::Frm_Consulta_Pedido(QWidget* pai) : Tela(pai) {
    montaTela();
    Form_Load();
}

void Frm_Consulta_Pedido::montaTela() {
    setObjectName(u"Frm_Consulta_Pedido"_s);
    setWindowTitle(u" Consulta Pedido de Vendas"_s);
    setFont(FonteCalibri(12));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    // The dialog's size follows its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* topo = new QHBoxLayout;
    auto* Frame5 = new QGroupBox(u"Filtros"_s, this);
    Frame5->setObjectName(u"Frame5"_s);
    auto* filtros = new QGridLayout(Frame5);
    const auto rotulo = [Frame5](const char* nome, const QString& texto) {
        auto* r = new QLabel(texto, Frame5);
        r->setObjectName(QString::fromLatin1(nome));
        return r;
    };
    Msk_Dt_Inicial = new CaixaMascarada(u"##/##/####"_s, u'_', Frame5);
    Msk_Dt_Inicial->setObjectName(u"Msk_Dt_Inicial"_s);
    Msk_Dt_Final = new CaixaMascarada(u"##/##/####"_s, u'_', Frame5);
    Msk_Dt_Final->setObjectName(u"Msk_Dt_Final"_s);
    Txt_Pesquisar = new QLineEdit(Frame5);
    Txt_Pesquisar->setObjectName(u"Txt_Pesquisar"_s);
    Txt_Pesquisar->setMinimumWidth(330);
    // The casts give the list one element type, so the masked boxes and the text box can be
    // iterated together.
    for (QLineEdit* caixa : {static_cast<QLineEdit*>(Msk_Dt_Inicial),
                             static_cast<QLineEdit*>(Msk_Dt_Final), Txt_Pesquisar})
        Campos::selecionaAoFocar(caixa);
    Msk_Dt_Inicial->setFixedWidth(120);
    Msk_Dt_Final->setFixedWidth(120);
    Campos::maiusculas(Txt_Pesquisar);
    filtros->addWidget(rotulo("Lbl_Dt_Inicial", u"Data Inicial"_s), 0, 0);
    filtros->addWidget(rotulo("Lbl_Data_Final", u"Data Final"_s), 0, 1);
    filtros->addWidget(rotulo("Label1", u"Identificação"_s), 0, 2);
    filtros->addWidget(Msk_Dt_Inicial, 1, 0);
    filtros->addWidget(Msk_Dt_Final, 1, 1);
    filtros->addWidget(Txt_Pesquisar, 1, 2);
    topo->addWidget(Frame5, 1);

    auto* Frame4 = new QGroupBox(u"Total"_s, this);
    Frame4->setObjectName(u"Frame4"_s);
    Lbl_Total = new QLabel(u"R$ 0,00"_s, Frame4);
    Lbl_Total->setObjectName(u"Lbl_Total"_s);
    Lbl_Total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Total->setFont(FonteCalibri(16, true));
    Lbl_Total->setMinimumWidth(200);
    (new QHBoxLayout(Frame4))->addWidget(Lbl_Total);
    topo->addWidget(Frame4);
    layout->addLayout(topo);

    Dtg_Pedidos = new QTableView(this);
    Dtg_Pedidos->setObjectName(u"Dtg_Pedidos"_s);
    Dtg_Pedidos->setMinimumSize(980, 380);
    Dtg_Pedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Dtg_Pedidos->setTabKeyNavigation(false);
    Dtg_Pedidos->verticalHeader()->setDefaultSectionSize(24);
    Dtg_Pedidos->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    layout->addWidget(Dtg_Pedidos);

    auto* Frame3 = new QGroupBox(u"Controles"_s, this);
    Frame3->setObjectName(u"Frame3"_s);
    auto* botoes = new QHBoxLayout(Frame3);
    botoes->addStretch();
    Cmd_Pesquisar =
        CriaBotaoImagem(Frame3, u"Cmd_Pesquisar"_s, u"&Pesquisar"_s, u"Pesquisar"_s, u"consulta"_s);
    Cmd_Confirmar = CriaBotaoImagem(Frame3, u"Cmd_Confirmar"_s, u"&Confirmar"_s,
                                    u"Mostrar Pedido"_s, u"confirmar"_s);
    cmd_Fechar =
        CriaBotaoImagem(Frame3, u"cmd_Fechar"_s, u"&Sair"_s, u"Sair da Consulta"_s, u"sair"_s);
    for (QToolButton* b : {Cmd_Pesquisar, Cmd_Confirmar, cmd_Fechar}) {
        b->setFont(FonteCalibri(9.75));
        b->setIconSize(QSize(24, 24));
        b->setMinimumSize(86, 50);
        botoes->addWidget(b);
    }
    layout->addWidget(Frame3);

    // Enter outside the grid searches, and Escape closes the dialog.
    defineBotaoPadrao(Cmd_Pesquisar);
    defineBotaoCancelar(cmd_Fechar);
    conectaComando(Cmd_Pesquisar, &Frm_Consulta_Pedido::Cmd_Pesquisar_Click);
    conectaComando(Cmd_Confirmar, &Frm_Consulta_Pedido::Cmd_Confirmar_Click);
    conectaComando(cmd_Fechar, [this] { reject(); });
    // On the grid itself, rows or none: an empty grid answers too.
    Dtg_Pedidos->viewport()->installEventFilter(this);
    Dtg_Pedidos->installEventFilter(this);
    for (auto [de, para] : {std::pair<QWidget*, QWidget*>{Msk_Dt_Inicial, Msk_Dt_Final},
                            {Msk_Dt_Final, Txt_Pesquisar},
                            {Txt_Pesquisar, Dtg_Pedidos},
                            {Dtg_Pedidos, Cmd_Pesquisar},
                            {Cmd_Pesquisar, Cmd_Confirmar},
                            {Cmd_Confirmar, cmd_Fechar}})
        setTabOrder(de, para);
}

bool Frm_Consulta_Pedido::eventFilter(QObject* alvo, QEvent* evento) {
    // A double-click is consumed even on an empty grid; Cmd_Confirmar_Click then explains that a
    // search is needed.
    if (alvo == Dtg_Pedidos->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        Cmd_Confirmar_Click();
        return true;
    }
    // In the list Enter opens the highlighted order instead of searching again.
    if (alvo == Dtg_Pedidos && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (Cmd_Confirmar->isEnabled())
                Cmd_Confirmar->click();
            // Enter is consumed even when Confirm is disabled, so it never falls through to the
            // default Search button.
            return true;
        }
    }
    return Tela::eventFilter(alvo, evento);
}

// Runs from the constructor. Both dates start as today, and Confirm stays disabled until a search
// finds rows.
void Frm_Consulta_Pedido::Form_Load() {
    const QString hoje = FormataData(QDate::currentDate());
    Msk_Dt_Inicial->DefineTexto(hoje);
    Msk_Dt_Final->DefineTexto(hoje);
    Cmd_Confirmar->setEnabled(false);
    Msk_Dt_Inicial->setFocus();
}

// Both dates are read before any check. Equal dates pass, since only an end before the start is
// rejected.
bool Frm_Consulta_Pedido::datasValidas(QDate* inicio, QDate* fim) {
    *inicio = leData(Msk_Dt_Inicial);
    *fim = leData(Msk_Dt_Final);
    if (!inicio->isValid()) {
        MsgBox(u"Data de inicio inválida!"_s, QMessageBox::Information);
        return false;
    }
    if (!fim->isValid()) {
        MsgBox(u"Data de termino inválida!"_s, QMessageBox::Information);
        return false;
    }
    if (*fim < *inicio) {
        MsgBox(u"Data de inicio maior que data de término!"_s, QMessageBox::Information);
        Msk_Dt_Inicial->setFocus();
        return false;
    }
    return true;
}

void Frm_Consulta_Pedido::Cmd_Pesquisar_Click() {
    FiltroPedidos filtro;
    if (!datasValidas(&filtro.inicio, &filtro.fim))
        return;
    // A blank identification is ignored by the query, so the text is passed without trimming.
    filtro.identificacao = Txt_Pesquisar->text();
    // A salesperson sees his own orders; the manager and the other collaborators see every
    // order, those they entered for a salesperson included.
    if (iControleAcesso != 0 && sUsuarioFuncao == u"VENDEDOR"_s)
        filtro.vendedor = sUsuarioNome;
    // The arrows then move the highlight, and the order opened is the one highlighted.
    if (pesquisa(filtro, true) && !Ado().Ado_Pedido.recordset()->vazio())
        Dtg_Pedidos->setFocus(Qt::OtherFocusReason);
}

// On a failed query the previous results and the last search stay as they were.
bool Frm_Consulta_Pedido::pesquisa(const FiltroPedidos& filtro, bool avisaSeVazia) {
    RecordSource& pedidos = Ado().Ado_Pedido;
    const ConsultaJanela consulta = ConsultaPedidosPeriodo(filtro);
    // sSQL gets the filter text with its '?' markers and without the values.
    sSQL = u"SELECT * FROM "_s + consulta.origem + u" WHERE "_s + consulta.filtro;
    // Naming Tb_PreVenda lets the window's rows be written back by that table's key.
    if (!pedidos.executaJanela(consulta, u"Tb_PreVenda"_s)) {
        MsgBox(u"Não foi possível pesquisar os pedidos."_s + kQuebraLinha +
                   TextoErroBanco(pedidos.lastError()),
               QMessageBox::Critical, QMessageBox::Ok, true);
        return false;
    }
    // Stored only after a successful query, so atualizaAposPedido repeats a search that is known
    // to work.
    ultimaPesquisa_ = filtro;
    QVariantList valores;
    // A separate list is used, because condicoes appends to whatever list it is given.
    const QString sqlTotal = SqlTotalPedidos(filtro, valores);
    mostraTotal(valores, sqlTotal);
    // Bound on the first search only; later searches refill the same record set under the existing
    // model.
    vinculaGrade();
    const bool vazia = pedidos.recordset()->vazio();
    Cmd_Confirmar->setEnabled(!vazia);
    if (vazia && avisaSeVazia)
        MsgBox(u"Não foram localizados pedidos!"_s, QMessageBox::Critical, QMessageBox::Ok, true);
    return true;
}

void Frm_Consulta_Pedido::atualizaAposPedido(int linha) {
    // Nothing to refresh until a search has succeeded. The repeated search runs without the
    // empty-result message.
    if (!ultimaPesquisa_)
        return;
    if (!pesquisa(*ultimaPesquisa_, false))
        return;
    RecordSet* pedidos = Ado().Ado_Pedido.recordset();
    if (!pedidos->vazio())
        pedidos->move(qBound(0, linha, pedidos->recordCount() - 1));
}

// The sum covers the whole period, however few of its rows the grid has read.
void Frm_Consulta_Pedido::mostraTotal(const QVariantList& valores, const QString& sql) {
    RecordSource& geral = Ado().Ado_Geral1;
    if (!geral.executa(sql, valores)) {
        MsgBox(u"Não foi possível somar os pedidos."_s + kQuebraLinha +
                   TextoErroBanco(geral.lastError()),
               QMessageBox::Critical, QMessageBox::Ok, true);
        return;
    }
    RecordSet* rs = geral.recordset();
    // SUM returns one row, so the value is at row 0, column 0. A NULL sum (no orders) converts to
    // 0.
    const double soma = rs->temLinhaAtual() ? rs->valorNaLinha(0, 0).toDouble() : 0.0;
    // A sum of zero or less shows the fixed text.
    Lbl_Total->setText(soma > 0 ? FormataMoeda(soma) : u"R$ 0,00"_s);
    // The rows are closed after being read, so the general source holds nothing once the total is
    // shown.
    rs->fecha();
}

void Frm_Consulta_Pedido::vinculaGrade() {
    if (modelo_)
        return;
    // The model wraps the record set pointer, so it reflects each later search without being
    // rebuilt.
    modelo_ = new ModeloRecordSet(Ado().Ado_Pedido.recordset(), colunasPedidos(), this);
    VinculaGrade(Dtg_Pedidos, modelo_);
    // Identification takes what the others leave: the seller's name ends at the grid's edge.
    AplicaLarguras(Dtg_Pedidos, colunasPedidos(), 2);
}

void Frm_Consulta_Pedido::Cmd_Confirmar_Click() {
    const RecordSet* pedidos = Ado().Ado_Pedido.recordset();
    // Double-click reaches this handler directly, so the enabled state and the current row are
    // checked again here.
    if (!Cmd_Confirmar->isEnabled() || !modelo_ || pedidos->vazio() || !pedidos->temLinhaAtual()) {
        MsgBox(u"Favor realizar a pesquisa de pedidos!"_s, QMessageBox::Critical);
        return;
    }
    bModoConsultaPedido = 1;
    // The order screen reads its header through the same record source.
    const int linha = pedidos->posicao();
    Frm_Pedido pedido(this);
    // An order deleted there must leave this list.
    connect(&pedido, &Frm_Pedido::pedidoExcluido, this,
            [this, linha] { atualizaAposPedido(linha); });
    // The dialog is modal. The list is refreshed whenever it closes, and also on each
    // pedidoExcluido signal while it is open.
    pedido.exec();
    atualizaAposPedido(linha);
}
