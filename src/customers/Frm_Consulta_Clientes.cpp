#include "customers/Frm_Consulta_Clientes.h"

#include "common/BotaoImagem.h"
#include "common/CamposEntrada.h"
#include "common/Fontes.h"
#include "common/Mensagem.h"
#include "common/Texto.h"
#include "common/Variaveis_Globais.h"
#include "customers/ConsultaClientes.h"
#include "customers/Frm_Clientes.h"
#include "customers/ReceptorCliente.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

namespace {

Frm_Consulta_Clientes* g_instancia = nullptr;

const Contagem kCadastrados{u"Cliente cadastrado"_s, u"Clientes cadastrados"_s};
const Contagem kEncontrados{u"cliente encontrado!"_s, u"clientes encontrados!"_s};

QVector<ColunaGrade> colunasClientes() {
    return {{u"Código"_s, u"ID_CODIGO"_s, -1, Qt::AlignRight, false, 65},
            {u"Nome / Razão Social"_s, u"Nome"_s, -1, Qt::AlignLeft, false, 300},
            {u"CPF / CNPJ"_s, u"CPF"_s, -1, Qt::AlignLeft, false, 140},
            {u"Inscrição Estadual"_s, u"IE"_s, -1, Qt::AlignLeft, false, 125},
            {u"Telefone"_s, u"Telefone"_s, -1, Qt::AlignLeft, false, 115},
            {u"Endereço"_s, u"Endereco"_s, -1, Qt::AlignLeft, false, 200}};
}

RecordSet* clientes() {
    return Ado().Ado_Clientes.recordset();
}

// A column's text with its blanks trimmed; none when the column is NULL.
std::optional<QString> aparado(const RecordSet* rs, const QString& coluna) {
    const QVariant valor = rs->value(coluna);
    if (valor.isNull())
        return std::nullopt;
    return valor.toString().trimmed();
}

} // namespace

Frm_Consulta_Clientes::Frm_Consulta_Clientes(QWidget* pai) : Tela(pai) {
    g_instancia = this;
    modelo_ = new ModeloRecordSet(clientes(), colunasClientes(), this);
    montaTela();
    connect(clientes(), &RecordSet::contagemConcluida, this, [this] {
        if (contagemPendente_)
            mostraContagem(*contagemPendente_);
    });
    atualizaGrid();
    Txt_Razao_Social->setFocus();
}

Frm_Consulta_Clientes::~Frm_Consulta_Clientes() {
    if (g_instancia == this)
        g_instancia = nullptr;
}

Frm_Consulta_Clientes* Frm_Consulta_Clientes::instancia() {
    return g_instancia;
}

void Frm_Consulta_Clientes::montaTela() {
    setObjectName(u"Frm_Consulta_Clientes"_s);
    setWindowTitle(u"  Consulta Clientes"_s);
    setFont(FonteCalibri(11));
    // Closed only through Sair (which asks) or by confirming a customer.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);

    auto* topo = new QHBoxLayout;
    auto* Frame1 = new QGroupBox(u"Filtros"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    auto* filtros = new QVBoxLayout(Frame1);
    auto* Label1 = new QLabel(u"Nome / Razão Social"_s, Frame1);
    Label1->setObjectName(u"Label1"_s);
    Txt_Razao_Social = new QLineEdit(Frame1);
    Txt_Razao_Social->setObjectName(u"Txt_Razao_Social"_s);
    Txt_Razao_Social->setMinimumWidth(420);
    Campos::maiusculas(Txt_Razao_Social);
    Txt_Razao_Social->installEventFilter(this);
    Label1->setBuddy(Txt_Razao_Social);
    filtros->addWidget(Label1);
    filtros->addWidget(Txt_Razao_Social);
    filtros->addStretch();
    topo->addWidget(Frame1, 1);

    auto* Frame3 = new QGroupBox(u"Controles"_s, this);
    Frame3->setObjectName(u"Frame3"_s);
    auto* controles = new QHBoxLayout(Frame3);
    Command1 = CriaBotaoImagem(Frame3, u"Command1"_s, u"&Pesquisar"_s, u"Pesquisar Clientes"_s,
                               u"consulta"_s);
    Cmd_Confirmar = CriaBotaoImagem(Frame3, u"Cmd_Confirmar"_s, u"&Confirmar"_s,
                                    u"Mostrar Cadastro Cliente"_s, u"confirmar"_s);
    Cmd_Novo = CriaBotaoImagem(Frame3, u"Cmd_Novo"_s, u"&Novo"_s, u"Cadastrar Novo Cliente"_s,
                               u"incluir"_s);
    cmd_Fechar = CriaBotaoImagem(Frame3, u"cmd_Fechar"_s, u"&Sair"_s,
                                 u"Sair da Consulta Clientes"_s, u"sair"_s);
    for (QToolButton* b : {Command1, Cmd_Confirmar, Cmd_Novo, cmd_Fechar}) {
        b->setFont(FonteCalibri(9.75));
        b->setIconSize(QSize(24, 24));
        b->setMinimumSize(86, 50);
        controles->addWidget(b);
    }
    topo->addWidget(Frame3);
    layout->addLayout(topo);

    legenda_ = new QLabel(this);
    legenda_->setObjectName(u"Dtg_Clientes_Legenda"_s);
    legenda_->setAlignment(Qt::AlignCenter);
    // Painted by the label itself: a new count repaints the caption alone, not the screen
    // behind it.
    QPalette cores = legenda_->palette();
    cores.setColor(QPalette::Window, QColor(0x1F, 0x3F, 0x77));
    cores.setColor(QPalette::WindowText, Qt::white);
    legenda_->setPalette(cores);
    legenda_->setAutoFillBackground(true);
    legenda_->setMargin(2);
    legenda_->setFont(FonteCalibri(11, true));
    layout->addWidget(legenda_);

    Dtg_Clientes = new QTableView(this);
    Dtg_Clientes->setObjectName(u"Dtg_Clientes"_s);
    Dtg_Clientes->setFont(FonteCalibri(10.5));
    Dtg_Clientes->verticalHeader()->setDefaultSectionSize(22);
    // The marked row shows the current customer; row numbers would only take room.
    Dtg_Clientes->verticalHeader()->hide();
    Dtg_Clientes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Dtg_Clientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line per customer: laying out wrapped text in every cell slows each keystroke.
    Dtg_Clientes->setWordWrap(false);
    // Tab leaves the grid; the arrows move between its rows.
    Dtg_Clientes->setTabKeyNavigation(false);
    Dtg_Clientes->setMinimumSize(960, 460);
    VinculaGrade(Dtg_Clientes, modelo_);
    AplicaLarguras(Dtg_Clientes, colunasClientes());
    Dtg_Clientes->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Dtg_Clientes, 1);

    setTabOrder(Txt_Razao_Social, Command1);
    setTabOrder(Command1, Cmd_Confirmar);
    setTabOrder(Cmd_Confirmar, Cmd_Novo);
    setTabOrder(Cmd_Novo, cmd_Fechar);
    setTabOrder(cmd_Fechar, Dtg_Clientes);

    // Enter in the grid confirms the row, as a double-click does; in the name box it searches.
    defineBotaoPadrao(Cmd_Confirmar);
    defineBotaoCancelar(cmd_Fechar);
    conectaComando(Command1, &Frm_Consulta_Clientes::Command1_Click);
    conectaComando(Cmd_Confirmar, &Frm_Consulta_Clientes::Cmd_Confirmar_Click);
    conectaComando(Cmd_Novo, &Frm_Consulta_Clientes::Cmd_Novo_Click);
    conectaComando(cmd_Fechar, &Frm_Consulta_Clientes::cmd_Fechar_Click);
    Campos::buscaAoDigitar(Txt_Razao_Social, [this] { PesquisaCliente(); });
    connect(Dtg_Clientes, &QAbstractItemView::doubleClicked, this,
            &Frm_Consulta_Clientes::Cmd_Confirmar_Click);
}

bool Frm_Consulta_Clientes::atualizaGrid() {
    {
        // Emptied quietly: the register is read below, not searched for an empty name first.
        const QSignalBlocker semPesquisa(Txt_Razao_Social);
        Txt_Razao_Social->clear();
    }
    if (!carregaRegistro())
        return false;
    mostraContagem(kCadastrados);
    return true;
}

// The name box is the user's search: after a save or a deletion it still reads what the user
// typed, and the list is that search again with the change in it, so the next customer of the
// same search is one arrow away.
void Frm_Consulta_Clientes::atualizaPesquisa() {
    if (Txt_Razao_Social->text().trimmed().isEmpty()) {
        atualizaGrid();
        return;
    }
    if (carregaRegistro())
        PesquisaCliente();
}

bool Frm_Consulta_Clientes::carregaRegistro() {
    sSQL = u"SELECT * FROM CLIENTES Order By NOME"_s;
    RecordSource& fonte = Ado().Ado_Clientes;
    if (!fonte.executaJanela(ConsultaListaClientes(), u"CLIENTES"_s)) {
        contagemPendente_.reset();
        legenda_->clear();
        Cmd_Confirmar->setEnabled(false);
        informaFalhaBanco(u"carregar a lista de clientes"_s, fonte.lastError());
        return false;
    }
    Cmd_Confirmar->setEnabled(!clientes()->vazio());
    return true;
}

void Frm_Consulta_Clientes::mostraContagem(const Contagem& contagem) {
    const RecordSet* rs = clientes();
    if (rs->contagemPendente()) {
        contagemPendente_ = contagem;
        return;
    }
    contagemPendente_.reset();
    legenda_->setText(contagem.de(rs->recordCount()));
}

QString Frm_Consulta_Clientes::legendaGrade() const {
    return legenda_->text();
}

// The typed text is taken literally and untrimmed; a box of blanks lists every customer.
void Frm_Consulta_Clientes::PesquisaCliente() {
    RecordSet* rs = clientes();
    const QString texto = Txt_Razao_Social->text();
    if (texto.trimmed().isEmpty()) {
        rs->limpaFiltro();
    } else {
        const auto modo =
            bParamProdutos != 0 ? RecordSet::ModoFiltro::Inicio : RecordSet::ModoFiltro::Contem;
        if (!rs->filtra(u"NOME"_s, texto, modo)) {
            informaFalhaBanco(u"pesquisar os clientes"_s, rs->lastError());
            return;
        }
    }
    mostraContagem(kEncontrados);
}

void Frm_Consulta_Clientes::Command1_Click() {
    if (Txt_Razao_Social->text().isEmpty()) {
        MsgBox(u"Favor informar Nome / Razão Social do Cliente"_s, QMessageBox::Information);
        return;
    }
    PesquisaCliente();
    Dtg_Clientes->setFocus();
}

// The list wraps around at both ends; the name box keeps the focus and its caret.
void Frm_Consulta_Clientes::moveComSeta(bool paraBaixo) {
    RecordSet* rs = clientes();
    if (rs->vazio())
        return;
    if (paraBaixo) {
        if (!rs->eof())
            rs->moveNext();
        if (rs->eof())
            rs->moveFirst();
    } else {
        if (!rs->eof())
            rs->movePrevious();
        if (rs->bof())
            rs->moveLast();
    }
    // A row that could not be read (deleted meanwhile) sends the list back to its start.
    if (!rs->temLinhaAtual() || rs->lastError().isValid())
        rs->moveFirst();
}

void Frm_Consulta_Clientes::Cmd_Confirmar_Click() {
    if (!clientes()->temLinhaAtual()) {
        MsgBox(u"Cliente não Cadastrado!"_s, QMessageBox::Information);
        return;
    }
    if (bClienteParaPedido == 1) {
        entregaAoPedido();
        accept();
        return;
    }
    abreCadastro(1);
}

void Frm_Consulta_Clientes::entregaAoPedido() {
    const RecordSet* rs = clientes();
    dCodigoCliente = rs->numero(u"ID_Codigo"_s);
    if (!rs->isNull(u"tipo_preco"_s))
        bPrecoAtacado = rs->value(u"tipo_preco"_s).toInt() != 0;

    ClienteEscolhido cliente;
    cliente.razaoSocial = aparado(rs, u"Nome"_s);
    cliente.identificacao = cliente.razaoSocial;
    // Other programs mark foreign customers and the like with other types: no CPF or CNPJ.
    const QVariant tipo = rs->value(u"Tipo_Cli"_s);
    if (!tipo.isNull() && tipo.toInt() < 2 && !rs->isNull(u"CPF"_s))
        cliente.documento = rs->value(u"CPF"_s).toString();
    cliente.inscricaoEstadual = aparado(rs, u"IE"_s);
    cliente.telefone = aparado(rs, u"Telefone"_s);
    cliente.contato = aparado(rs, u"Contato"_s);
    cliente.bloqueado = ClienteBloqueado(rs->value(u"Status"_s).toString());
    if (ReceptorCliente* pedido = ReceptorClienteAberto())
        pedido->recebeCliente(cliente);

    // Every part keeps its separating blank, empty or not.
    QStringList partes;
    for (const QString& coluna : {u"Endereco"_s, u"Numero"_s, u"Complemento"_s, u"Bairro"_s})
        partes.append(aparado(rs, coluna).value_or(QString()));
    sEnderecoCliente = partes.join(u' ');
    sCidadeCliente = aparado(rs, u"Cidade"_s).value_or(QString());
    sUFCliente = rs->value(u"UF"_s).toString();
}

void Frm_Consulta_Clientes::abreCadastro(quint8 modo) {
    iModoCadastroCliente = modo;
    Frm_Clientes cadastro(this);
    cadastro.exec();
}

void Frm_Consulta_Clientes::Cmd_Novo_Click() {
    abreCadastro(0);
}

void Frm_Consulta_Clientes::cmd_Fechar_Click() {
    if (MsgBox(u"Deseja Realmente Sair ?"_s, QMessageBox::Question,
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        reject();
}

bool Frm_Consulta_Clientes::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == Txt_Razao_Social && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The box keeps the focus when there is nothing to search for.
            Command1_Click();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
            moveComSeta(tecla->key() == Qt::Key_Down);
            return true;
        default:
            break;
        }
    }
    return Tela::eventFilter(alvo, evento);
}

// Enter on a focused button presses that button, as on the shop's Windows screens.
void Frm_Consulta_Clientes::keyPressEvent(QKeyEvent* evento) {
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    auto* botao = qobject_cast<QToolButton*>(focusWidget());
    if (enter && botao && botao->isEnabled() && evento->modifiers() == Qt::NoModifier) {
        botao->click();
        return;
    }
    Tela::keyPressEvent(evento);
}

void Frm_Consulta_Clientes::informaFalhaBanco(const QString& acao, const QSqlError& erro) {
    MsgBox(u"Não foi possível "_s + acao + u'.' + kQuebraLinha + TextoErroBanco(erro),
           QMessageBox::Critical);
}
