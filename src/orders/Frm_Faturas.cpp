#include "orders/Frm_Faturas.h"

#include "common/BotaoImagem.h"
#include "common/CamposEntrada.h"
#include "common/Fontes.h"
#include "common/Formatos.h"
#include "common/Mensagem.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/Dialeto.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"
#include "data/Transacao.h"
#include "orders/Frm_Pedido.h"
#include "orders/Parcelamento.h"
#include "orders/ParcelasGravadas.h"

#include <QCloseEvent>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;

namespace {

QString pedido() {
    return QString::number(std::llround(dIdPreVenda));
}

QString tresDigitos(int numero) {
    return u"%1"_s.arg(numero, 3, 10, QLatin1Char('0'));
}

// The order's date as the order screen shows it, or today when no order screen is open.
QDate dataDoPedido() {
    const Frm_Pedido* tela = Frm_Pedido::instancia();
    if (tela && tela->isVisible()) {
        const QDate data = QDate::fromString(tela->textoData(), u"dd/MM/yyyy"_s);
        if (data.isValid())
            return data;
    }
    return QDate::currentDate();
}

QString condicaoDoPedido() {
    const Frm_Pedido* tela = Frm_Pedido::instancia();
    return tela ? tela->textoCondicao() : QString();
}

} // namespace

Frm_Faturas::Frm_Faturas(QWidget* pai) : Tela(pai) {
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
    setTabOrder(Command1, DataGrid1);
    setTabOrder(DataGrid1, Command2);
    setTabOrder(Command2, Cmd_Excluir);
    setTabOrder(Cmd_Excluir, Command3);
}

void Frm_Faturas::Form_Load() {
    Ado_Parcelas.setConnectionString(sConexao);
    Text2->setText(FormataNumero(dValorFaturar, 2));
    // The number chosen on the order screen is the split made here, whatever was stored before:
    // the order saves that number.
    Text1->setText(tresDigitos(Parcelamento::ParcelasDaCondicao(condicaoDoPedido(), iParcelas)));
    if (!(dValorFaturar > 0)) {
        Text2->setEnabled(false);
        Command1->setEnabled(false);
    }
    if (!carregaParcelas())
        return;
    modelo_ = new ModeloRecordSet(
        Ado_Parcelas.recordset(),
        {{u"N. da Parcela"_s, u"Numero_Duplicata"_s, -1, Qt::AlignLeft, false, 150},
         {u"Valor"_s, u"Valor"_s, 2, Qt::AlignRight, false, 110},
         {u"Vencimento"_s, u"Data_Vencimento"_s, -1, Qt::AlignLeft, false, 110}},
        this);
    VinculaGrade(DataGrid1, modelo_);
    DataGrid1->setColumnWidth(0, 150);
    DataGrid1->setColumnWidth(1, 110);
    DataGrid1->setColumnWidth(2, 110);
    Command1->setFocus();
}

bool Frm_Faturas::carregaParcelas() {
    sSQL = u"SELECT * FROM Tb_Duplicatas_NFe Where ID_PreVenda = "_s + pedido();
    if (Ado_Parcelas.executa(sSQL))
        return true;
    informaFalha(u"carregar as parcelas"_s, Ado_Parcelas.lastError());
    return false;
}

// The old installments and the new ones go together: a failure half way leaves the previous
// ones, never part of a new split.
bool Frm_Faturas::Calcula() {
    QSqlError erro;
    QSqlDatabase db = Ado_Parcelas.conexao(&erro);
    if (erro.isValid()) {
        informaFalha(u"calcular as parcelas"_s, erro);
        return false;
    }
    Parcelamento::Condicoes condicoes;
    condicoes.idPedido = std::llround(dIdPreVenda);
    condicoes.parcelas = Text1->text().toInt();
    dValorFaturar = LeNumero(Text2->text());
    condicoes.total = dValorFaturar;
    condicoes.condicao = condicaoDoPedido();
    condicoes.calculo = QDate::currentDate();
    condicoes.diasRotativo = iDiasRotativo;
    condicoes.mesesParcelado = iParcelado;
    const ParcelasGravadas::Origem origem{dIdPreVenda, dCodigoCliente, dataDoPedido()};

    const auto grava = [&] {
        erro = QSqlError();
        Transacao transacao(db);
        // The order's header first: installments of an order that another terminal deletes
        // meanwhile would be left without it.
        bool ok = transacao.ativa() && TravaPedido(db, dIdPreVenda, &erro) &&
                  ParcelasGravadas::Substitui(db, origem, Parcelamento::Calcula(condicoes), &erro);
        if (ok && !transacao.confirma()) {
            ok = false;
            erro = transacao.erro();
        }
        if (!ok && !erro.isValid())
            erro = transacao.erro();
        return ok;
    };
    const bool ok = RepeteSeVitimaDeImpasse(grava, [&] { return erro; });
    if (!ok)
        informaFalha(u"gravar as parcelas"_s, erro);
    carregaParcelas();
    return ok;
}

bool Frm_Faturas::Exclui_Duplicatas() {
    QSqlError erro;
    QSqlDatabase db = Ado_Parcelas.conexao(&erro);
    const bool ok =
        !erro.isValid() &&
        Executa(db, u"DELETE FROM Tb_Duplicatas_NFe Where ID_Prevenda = "_s + pedido(), {}, &erro);
    if (!ok)
        informaFalha(u"excluir as parcelas"_s, erro);
    carregaParcelas();
    return ok;
}

bool Frm_Faturas::Grava_Duplicatas() {
    RecordSet* rs = Ado_Parcelas.recordset();
    if (rs->recordCount() == 0)
        return true;
    QVector<Parcelamento::Parcela> parcelas;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        Parcelamento::Parcela p;
        p.numeroDuplicata = rs->value(u"Numero_Duplicata"_s).toString();
        p.vencimento = Dialeto::dataLida(rs->value(u"Data_Vencimento"_s));
        parcelas.append(p);
    }
    RecordSource& cabecalho = Ado().Ado_Pedido;
    sSQL = u"SELECT * FROM Tb_PreVenda Where ID_PreVenda = "_s + pedido();
    if (!cabecalho.executa(sSQL)) {
        informaFalha(u"gravar as parcelas no pedido"_s, cabecalho.lastError());
        return false;
    }
    RecordSet* linha = cabecalho.recordset();
    if (linha->recordCount() == 0)
        return true;
    linha->setValue(u"sN_Doc"_s, Parcelamento::TextoDuplicatas(parcelas));
    if (linha->update())
        return true;
    const QSqlError erro = linha->lastError();
    linha->cancelUpdate();
    informaFalha(u"gravar as parcelas no pedido"_s, erro);
    return false;
}

void Frm_Faturas::Command1_Click() {
    Calcula();
}

void Frm_Faturas::Command2_Click() {
    if (Grava_Duplicatas())
        accept();
}

// Leaving never traps the user: a list that could not be written was told, and the
// installments themselves were stored when they were calculated.
void Frm_Faturas::Command3_Click() {
    Grava_Duplicatas();
    reject();
}

void Frm_Faturas::closeEvent(QCloseEvent* evento) {
    if (!saindo_) {
        saindo_ = true;
        Grava_Duplicatas();
    }
    Tela::closeEvent(evento);
}

void Frm_Faturas::Cmd_Excluir_Click() {
    const auto resposta =
        MsgBox(u"Deseja excluir as Duplicatas?"_s, QMessageBox::NoIcon,
               QMessageBox::Yes | QMessageBox::No, false, kNomePrograma, QMessageBox::No);
    if (resposta == QMessageBox::Yes)
        Exclui_Duplicatas();
}

void Frm_Faturas::informaFalha(const QString& acao, const QSqlError& erro) {
    MsgBox(u"Não foi possível "_s + acao + u'.' + kQuebraLinha + TextoErroBanco(erro),
           QMessageBox::Critical, QMessageBox::Ok, true);
}
