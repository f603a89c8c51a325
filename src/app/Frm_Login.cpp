#include "app/Frm_Login.h"

#include "common/BotaoImagem.h"
#include "common/CamposEntrada.h"
#include "common/Encerramento.h"
#include "common/Fontes.h"
#include "common/Imagens.h"
#include "common/Mensagem.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

namespace {
const QString kConsultaColaboradores = u"SELECT * FROM TB_COLABORADOR ORDER BY NOME"_s;
const QString kCodigoVazio = u"000"_s;

// Focus that moves to a popup or another window is not the user leaving the list: opening
// the drop-down must not locate a collaborator nor reset the code.
bool focoDoUsuario(const QFocusEvent* evento) {
    return evento->reason() != Qt::PopupFocusReason &&
           evento->reason() != Qt::ActiveWindowFocusReason;
}
} // namespace

Frm_Login::Frm_Login(QWidget* pai) : Tela(pai) {
    montaTela();
    Form_Load();
}

void Frm_Login::montaTela() {
    setObjectName(u"Frm_Login"_s);
    setFont(FonteCalibri(11.25, true));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* Picture1 = new QLabel(this);
    Picture1->setObjectName(u"Picture1"_s);
    Picture1->setPixmap(Imagem(u"loja"_s));
    Picture1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Picture1);

    auto* Frame1 = new QGroupBox(u" Login "_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    auto* grade = new QGridLayout(Frame1);
    grade->addWidget(new QLabel(u"Nome"_s, Frame1), 0, 0);
    Combo_Nome = new CaixaLista(Frame1);
    Combo_Nome->setObjectName(u"Combo_Nome"_s);
    Combo_Nome->setEditable(false);
    Combo_Nome->setFont(FonteCalibri(12));
    Combo_Nome->setMinimumWidth(300);
    grade->addWidget(Combo_Nome, 0, 1);
    grade->addWidget(new QLabel(u"Usuário"_s, Frame1), 1, 0);
    Lbl_Cod_Usuario = new QLabel(kCodigoVazio, Frame1);
    Lbl_Cod_Usuario->setObjectName(u"Lbl_Cod_Usuario"_s);
    grade->addWidget(Lbl_Cod_Usuario, 1, 1);
    grade->addWidget(new QLabel(u"Senha"_s, Frame1), 2, 0);
    Txt_Senha = new QLineEdit(Frame1);
    Txt_Senha->setObjectName(u"Txt_Senha"_s);
    Txt_Senha->setEchoMode(QLineEdit::Password);
    Txt_Senha->setStyleSheet(u"QLineEdit { lineedit-password-character: 42; }"_s);
    Txt_Senha->setMaxLength(8);
    Txt_Senha->setFont(FonteCalibri(12));
    Campos::selecionaAoFocar(Txt_Senha);
    grade->addWidget(Txt_Senha, 2, 1);
    layout->addWidget(Frame1);

    auto* Frame4 = new QGroupBox(u" Controles "_s, this);
    Frame4->setObjectName(u"Frame4"_s);
    auto* botoes = new QHBoxLayout(Frame4);
    botoes->addStretch();
    Cmd_Entrar = CriaBotaoImagem(Frame4, u"Cmd_Entrar"_s, u"&Entrar"_s, u"Entrar no Programa"_s,
                                 u"confirmar"_s);
    Cmd_Sair = CriaBotaoImagem(Frame4, u"Cmd_Sair"_s, u"&Sair"_s, u"Sair do Programa"_s, u"sair"_s);
    for (QToolButton* b : {Cmd_Entrar, Cmd_Sair}) {
        b->setIconSize(QSize(40, 40));
        b->setMinimumWidth(90);
        // A click takes the focus, as a command button does, so that leaving the name list
        // with the mouse locates the collaborator before the click is handled.
        b->setFocusPolicy(Qt::StrongFocus);
        botoes->addWidget(b);
    }
    layout->addWidget(Frame4);
    defineBotaoPadrao(Cmd_Entrar);
    defineBotaoCancelar(Cmd_Sair);

    // The list comes first: leaving it is what locates the collaborator whose password is
    // then compared.
    setTabOrder(Combo_Nome, Txt_Senha);
    setTabOrder(Txt_Senha, Cmd_Entrar);
    setTabOrder(Cmd_Entrar, Cmd_Sair);
    Combo_Nome->setFocus();
    Combo_Nome->installEventFilter(this);

    connect(Cmd_Entrar, &QToolButton::clicked, this, &Frm_Login::Cmd_Entrar_Click);
    connect(Cmd_Sair, &QToolButton::clicked, this, &Frm_Login::Cmd_Sair_Click);
}

void Frm_Login::Form_Load() {
    setWindowTitle(u"  Login "_s + sTituloSistema);
    sSQL = kConsultaColaboradores;
    RecordSource& fonte = Ado().Ado_Usuario;
    // A failed query leaves the list empty, as an empty table does: only "Sair" is left.
    if (!fonte.executa(sSQL))
        return;
    RecordSet* rs = fonte.recordset();
    if (rs->recordCount() == 0)
        return;
    Combo_Nome->clear();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        Combo_Nome->addItem(rs->value(u"NOME"_s).toString().trimmed());
    Combo_Nome->setCurrentIndex(0);
}

bool Frm_Login::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo != Combo_Nome)
        return Tela::eventFilter(alvo, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        if (focoDoUsuario(static_cast<QFocusEvent*>(evento)))
            Combo_Nome_GotFocus();
        break;
    case QEvent::FocusOut:
        if (focoDoUsuario(static_cast<QFocusEvent*>(evento)))
            Combo_Nome_LostFocus();
        break;
    default:
        break;
    }
    return Tela::eventFilter(alvo, evento);
}

void Frm_Login::closeEvent(QCloseEvent* evento) {
    // The window manager's close (Alt+F4) would return to the start-up without a decision.
    if (evento->spontaneous()) {
        evento->ignore();
        return;
    }
    Tela::closeEvent(evento);
}

void Frm_Login::Combo_Nome_GotFocus() {
    Lbl_Cod_Usuario->setText(kCodigoVazio);
}

void Frm_Login::Combo_Nome_LostFocus() {
    if (!Combo_Nome->currentText().trimmed().isEmpty()) {
        MostraDadosUsuario();
        return;
    }
    // Deferred: the focus cannot be taken back while it is still being handed over.
    QTimer::singleShot(0, Combo_Nome, [combo = Combo_Nome] { combo->setFocus(); });
}

bool Frm_Login::MostraDadosUsuario() {
    const QString escolhido = Combo_Nome->currentText().trimmed();
    RecordSource& fonte = Ado().Ado_Usuario;
    RecordSet* rs = fonte.recordset();
    const bool lido = fonte.executa(kConsultaColaboradores);
    const bool achou = lido && !escolhido.isEmpty() && rs->find(u"Nome"_s, escolhido);
    if (!achou) {
        // A name renamed meanwhile, or stored with blanks around it: the previous
        // collaborator's password must not stay in force for the name now shown.
        esqueceColaborador();
        // With no name to look up (an empty list) the database's failure changes nothing.
        return lido || escolhido.isEmpty();
    }
    Lbl_Cod_Usuario->setText(
        QStringLiteral("%1").arg(rs->value(u"ID_Colaborador"_s).toLongLong(), 3, 10, QChar(u'0')));
    sUsuarioNome = rs->value(u"Nome"_s).toString().trimmed();
    if (rs->isNull(u"Senha"_s)) {
        // No password is built into the program: without the installation's default such a
        // collaborator stays out, even with an empty password typed.
        sUsuarioSenha = qEnvironmentVariable("ZENTARA_SENHA_PADRAO");
        senhaConhecida_ = !sUsuarioSenha.isEmpty();
    } else {
        sUsuarioSenha = rs->value(u"Senha"_s).toString();
        senhaConhecida_ = true;
    }
    sUsuarioFuncao = rs->value(u"Funcao"_s).toString().trimmed();
    nomeLocalizado_ = escolhido;
    return true;
}

void Frm_Login::esqueceColaborador() {
    nomeLocalizado_.clear();
    senhaConhecida_ = false;
    sUsuarioNome.clear();
    sUsuarioSenha.clear();
    sUsuarioFuncao.clear();
    Lbl_Cod_Usuario->setText(kCodigoVazio);
}

void Frm_Login::Carrega_Permissoes() {
    const RecordSet* rs = Ado().Ado_Usuario.recordset();
    bPermiteDesconto =
        rs->isNull(u"bDesconto"_s) ? 0 : static_cast<quint8>(rs->value(u"bDesconto"_s).toInt());
    bPermiteAtacado = !rs->isNull(u"bWholesale"_s) && rs->value(u"bWholesale"_s).toBool();
    bAcessoModulo = !rs->isNull(u"bZentara"_s) && rs->value(u"bZentara"_s).toBool();
}

bool Frm_Login::colaboradorEscolhidoLocalizado() const {
    const QString escolhido = Combo_Nome->currentText().trimmed();
    if (nomeLocalizado_.isEmpty() || nomeLocalizado_ != escolhido)
        return false;
    const RecordSet* rs = Ado().Ado_Usuario.recordset();
    return rs->temLinhaAtual() && rs->value(u"Nome"_s).toString() == escolhido;
}

void Frm_Login::Cmd_Entrar_Click() {
    // Enter pressed in the list, or a name changed without leaving the list, reaches here
    // with another collaborator located (or none): compare against the name shown.
    if (!colaboradorEscolhidoLocalizado() && !MostraDadosUsuario()) {
        // The password may well be right: what failed is the database, and the user must know
        // it to try again rather than retype a password.
        MsgBox(u"Não foi possível localizar o colaborador."_s + kQuebraLinha +
                   TextoErroBanco(Ado().Ado_Usuario.lastError()),
               QMessageBox::Critical);
        Txt_Senha->setFocus();
        return;
    }
    const bool confere = colaboradorEscolhidoLocalizado() && senhaConhecida_ &&
                         Txt_Senha->text().trimmed() == sUsuarioSenha;
    if (!confere) {
        MsgBox(u"Senha inválida!"_s, QMessageBox::Critical);
        Txt_Senha->selectAll();
        Txt_Senha->setFocus();
        return;
    }
    Carrega_Permissoes();
    if (bAcessoModulo) {
        bLoginOk = true;
        accept();
        return;
    }
    bLoginOk = false;
    MsgBox(u"Usuário não autorizado!"_s + kQuebraLinha + u"Favor verificar permissões"_s,
           QMessageBox::Critical);
}

void Frm_Login::Cmd_Sair_Click() {
    EncerraPrograma();
}
