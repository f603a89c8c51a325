/*
 * The installments screen for an order being edited. On opening it shows the order's total, the
 * number of installments its terms ask for, and the installments the order holds now. "Calcular"
 * asks the order for a new split dated from today and shows it unless the order refuses it.
 * "Excluir" empties the list. "Salvar" checks the list against the order's total and terms and
 * hands it over, then closes. All state is the list in parcelas_ and the order reference given to
 * the constructor, so the order must outlive the screen.
 */
#include "orders/Frm_Faturas.h"

#include "common/BotaoImagem.h"
#include "common/Fontes.h"
#include "common/Formatos.h"
#include "common/Mensagem.h"
#include "common/Texto.h"
#include "orders/PedidoEmEdicao.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The number is padded with zeros to at least three digits: 1 gives "001" and 12 gives "012"; a
// number of four or more digits is shown whole.
QString tresDigitos(int numero) {
    return u"%1"_s.arg(numero, 3, 10, QLatin1Char('0'));
}

// Builds the counted wording used in the mismatch message, from the singular and plural words
// handed to Contagem.
QString quantasParcelas(int n) {
    return Contagem{u"parcela"_s, u"parcelas"_s}.de(n);
}

} // namespace

// The widgets must exist before Form_Load fills them, so the building comes first.
Frm_Faturas::Frm_Faturas(PedidoEmEdicao& pedido, QWidget* pai) : Tela(pai), pedido_(pedido) {
    montaTela();
    Form_Load();
}

void Frm_Faturas::montaTela() {
    setObjectName(u"Frm_Faturas"_s);
    setWindowTitle(u" Recebimentos"_s);
    setFont(FonteCalibri(12));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* topo = new QGridLayout;
    auto* Label1 = new QLabel(u"Número de Parcelas:"_s, this);
    Label1->setObjectName(u"Label1"_s);
    auto* Label2 = new QLabel(u"Total a Receber:"_s, this);
    Label2->setObjectName(u"Label2"_s);
    // The starting text is replaced in Form_Load. The count is read-only here because it comes
    // from the terms chosen on the order screen.
    Text1 = new QLineEdit(u"001"_s, this);
    Text1->setObjectName(u"Text1"_s);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setReadOnly(true);
    Text1->setFixedWidth(70);
    Text2 = new QLineEdit(u"0,00"_s, this);
    Text2->setObjectName(u"Text2"_s);
    Text2->setAlignment(Qt::AlignRight);
    Text2->setReadOnly(true);
    Text2->setFixedWidth(140);
    Command1 = CriaBotaoImagem(this, u"Command1"_s, u"&Calcular"_s,
                               u"Calcular Parcelas e Informar Vencimentos"_s, u"calcular"_s);
    Command1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Command1->setIconSize(QSize(32, 32));
    // A picture-only button still needs a name for the keyboard and for screen readers.
    Command1->setAccessibleName(u"Calcular Parcelas"_s);
    topo->addWidget(Label1, 0, 0);
    topo->addWidget(Text1, 0, 1);
    topo->addWidget(Label2, 1, 0);
    topo->addWidget(Text2, 1, 1);
    topo->addWidget(Command1, 0, 2, 2, 1);
    topo->setColumnStretch(3, 1);
    layout->addLayout(topo);

    auto* Frame1 = new QGroupBox(u"Duplicatas:"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    DataGrid1 = new QTableView(Frame1);
    DataGrid1->setObjectName(u"DataGrid1"_s);
    DataGrid1->setMinimumSize(420, 220);
    DataGrid1->verticalHeader()->setDefaultSectionSize(24);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setTabKeyNavigation(false);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Three columns, which match the three items that mostraParcelas appends for each installment.
    modelo_ = new QStandardItemModel(0, 3, this);
    modelo_->setHorizontalHeaderLabels({u"N. da Parcela"_s, u"Valor"_s, u"Vencimento"_s});
    DataGrid1->setModel(modelo_);
    DataGrid1->setColumnWidth(0, 150);
    DataGrid1->setColumnWidth(1, 110);
    DataGrid1->setColumnWidth(2, 110);
    (new QVBoxLayout(Frame1))->addWidget(DataGrid1);
    layout->addWidget(Frame1);

    auto* Frame2 = new QGroupBox(u"Controles:"_s, this);
    Frame2->setObjectName(u"Frame2"_s);
    auto* botoes = new QHBoxLayout(Frame2);
    botoes->addStretch();
    Command2 = CriaBotaoImagem(Frame2, u"Command2"_s, u"&Salvar"_s, u"Confirmar Recebimentos"_s,
                               u"salvar"_s);
    Cmd_Excluir = CriaBotaoImagem(Frame2, u"Cmd_Excluir"_s, u"&Excluir"_s,
                                  u"Excluir Recebimentos"_s, u"excluir"_s);
    Command3 = CriaBotaoImagem(Frame2, u"Command3"_s, u"Sai&r"_s, u"Sair"_s, u"sair"_s);
    for (QToolButton* b : {Command2, Cmd_Excluir, Command3}) {
        b->setFont(FonteCalibri(9.75));
        b->setIconSize(QSize(24, 24));
        b->setMinimumSize(80, 50);
        botoes->addWidget(b);
    }
    layout->addWidget(Frame2);
    defineBotaoCancelar(Command3);

    conectaComando(Command1, &Frm_Faturas::Command1_Click);
    conectaComando(Command2, &Frm_Faturas::Command2_Click);
    conectaComando(Cmd_Excluir, &Frm_Faturas::Cmd_Excluir_Click);
    conectaComando(Command3, &Frm_Faturas::Command3_Click);
    // Tab goes from Calcular to the list of installments and then along the buttons.
    setTabOrder(Command1, DataGrid1);
    setTabOrder(DataGrid1, Command2);
    setTabOrder(Command2, Cmd_Excluir);
    setTabOrder(Cmd_Excluir, Command3);
}

void Frm_Faturas::Form_Load() {
    Text2->setText(FormataNumero(pedido_.total, 2));
    // The number chosen on the order screen is the split made here, whatever was stored before:
    // the order saves that number.
    Text1->setText(tresDigitos(pedido_.parcelasDosTermos()));
    // Written as "not greater than zero", so a zero, negative or NaN total disables Calcular and
    // no split can be computed. An empty list can still be saved or deleted.
    if (!(pedido_.total > 0)) {
        Text2->setEnabled(false);
        Command1->setEnabled(false);
    }
    // The list starts as what the order holds now. perguntaAoSair compares against the same list,
    // so a screen left untouched closes without a question.
    parcelas_ = pedido_.parcelasAtuais();
    mostraParcelas();
    Command1->setFocus();
}

void Frm_Faturas::mostraParcelas() {
    // The whole grid is rebuilt from parcelas_ each time. On an empty list the removal is of zero
    // rows and the loop adds none.
    modelo_->removeRows(0, modelo_->rowCount());
    for (const Parcelamento::Parcela& p : parcelas_) {
        auto* valor = new QStandardItem(FormataNumero(p.valor, 2));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        modelo_->appendRow({new QStandardItem(p.numeroDuplicata), valor,
                            new QStandardItem(FormataData(p.vencimento))});
    }
}

bool Frm_Faturas::Calcula() {
    // The order makes the split itself, from today's date. A non-empty refusal text means the
    // split is refused: parcelas_ keeps its previous list and the grid stays as it was.
    const QVector<Parcelamento::Parcela> novas = pedido_.divide(QDate::currentDate());
    if (const QString recusa = pedido_.recusaDaDivisao(novas); !recusa.isEmpty()) {
        MsgBox(recusa, QMessageBox::Critical, QMessageBox::Ok, true);
        return false;
    }
    // The split replaces the list only once it has been accepted.
    parcelas_ = novas;
    mostraParcelas();
    return true;
}

void Frm_Faturas::Exclui_Duplicatas() {
    // Only the screen's list is emptied. The order learns of it on Salvar, where an empty list
    // skips the check below.
    parcelas_.clear();
    mostraParcelas();
}

// A split of another total, or of other terms, than the order's is never handed over: the
// order changed since it was made.
bool Frm_Faturas::Grava_Duplicatas() {
    // An empty list is never checked, so removing every installment is always handed over. Any
    // divergence other than Nenhuma refuses the list.
    if (!parcelas_.isEmpty() && pedido_.confere(parcelas_) != Parcelamento::Divergencia::Nenhuma) {
        // The count and sum of the shown list, used only to word the message.
        const Parcelamento::Resumo resumo = Parcelamento::Resume(parcelas_);
        MsgBox(u"As parcelas mostradas ("_s + quantasParcelas(resumo.quantidade) + u" somando "_s +
                   FormataMoeda(resumo.soma) + u") não conferem com o pedido: "_s +
                   FormataMoeda(pedido_.total) + u" em "_s +
                   quantasParcelas(pedido_.parcelasDosTermos()) + u'.' + kQuebraLinha +
                   u"Calcule as parcelas de novo."_s,
               QMessageBox::Critical, QMessageBox::Ok, true);
        return false;
    }
    // A list equal to the stored one is nothing new: the order's pending split is dropped, and the
    // installments already stored stay in force.
    if (parcelas_ == pedido_.parcelasGravadas())
        pedido_.descartaParcelasNovas();
    else
        pedido_.defineParcelasNovas(parcelas_);
    return true;
}

void Frm_Faturas::Command1_Click() {
    Calcula();
}

void Frm_Faturas::Command2_Click() {
    // The screen closes only when the handover succeeded. A refusal keeps it open with its list.
    if (Grava_Duplicatas())
        accept();
}

// Leaving keeps the order's installments as they were before this screen opened; a split made
// here and not handed over is not dropped without a word.
QString Frm_Faturas::perguntaAoSair() const {
    // An empty text means there is nothing to ask. A list that was recalculated or emptied but
    // ends equal to what the order holds also leaves without a question.
    if (parcelas_ == pedido_.parcelasAtuais())
        return {};
    return u"As parcelas mostradas não foram salvas no pedido."_s + kQuebraLinha +
           u"Deseja sair sem salvá-las?"_s;
}

void Frm_Faturas::Command3_Click() {
    sai();
}

void Frm_Faturas::Cmd_Excluir_Click() {
    // Nothing is removed without confirmation, and even then only from the screen until Salvar.
    if (ConfirmaPerda(u"Deseja excluir as Duplicatas?"_s, QMessageBox::NoIcon, false,
                      kNomePrograma))
        Exclui_Duplicatas();
}
