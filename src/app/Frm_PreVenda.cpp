#include "app/Frm_PreVenda.h"

#include "app/Atualizador.h"
#include "app/ChavePix.h"
#include "app/Frm_CopiaSeguranca.h"
#include "app/Frm_Login.h"
#include "app/Frm_Parametros.h"
#include "common/BotaoImagem.h"
#include "common/Encerramento.h"
#include "common/Fontes.h"
#include "common/Imagens.h"
#include "common/Ini.h"
#include "common/Mensagem.h"
#include "common/Variaveis_Globais.h"
#include "customers/Frm_Consulta_Clientes.h"
#include "data/BancoEmbutido.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "data/ParametrosEmpresa.h"
#include "orders/Frm_Consulta_Pedido.h"
#include "orders/Frm_Pedido.h"
#include "products/frmMostraProdutos.h"

#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

namespace {

Frm_PreVenda* g_instancia = nullptr;

// A missing or non-numeric payment-term value takes the default file's value.
qint16 leInteiroIni(const QString& secao, const QString& chave, qint16 padrao) {
    bool ok = false;
    const int valor = Le_INI(CaminhoServerIni(), secao, chave).toInt(&ok);
    if (!ok || valor < -32768 || valor > 32767)
        return padrao;
    return static_cast<qint16>(valor);
}

} // namespace

Frm_PreVenda::Frm_PreVenda(QWidget* pai) : QMainWindow(pai) {
    g_instancia = this;
    montaTela();
}

Frm_PreVenda::~Frm_PreVenda() {
    if (g_instancia == this)
        g_instancia = nullptr;
}

Frm_PreVenda* Frm_PreVenda::instancia() {
    return g_instancia;
}

void Frm_PreVenda::montaTela() {
    setObjectName(u"Frm_PreVenda"_s);
    setFont(FonteCalibri(12));
    setWindowIcon(Icone(u"pedido"_s));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    Frame_Menu = new QGroupBox(u"Opções"_s, central);
    Frame_Menu->setObjectName(u"Frame_Menu"_s);
    Frame_Menu->setFont(FonteCalibri(12, true));
    auto* botoes = new QHBoxLayout(Frame_Menu);
    const auto criaBotao = [this, botoes](const char* nome, const QString& legenda,
                                          const QString& dica, const QString& imagem) {
        QToolButton* b =
            CriaBotaoImagem(Frame_Menu, QString::fromLatin1(nome), legenda, dica, imagem);
        b->setFont(FonteCalibri(12, true));
        b->setIconSize(QSize(64, 64));
        b->setMinimumSize(130, 110);
        botoes->addWidget(b);
        return b;
    };
    Cmd_Produtos = criaBotao("Cmd_Produtos", u"&PRODUTOS"_s, u"Consulta Produtos"_s, u"produtos"_s);
    Cmd_Clientes = criaBotao("Cmd_Clientes", u"C&LIENTES"_s, u"Consulta Clientes"_s, u"clientes"_s);
    Cmd_Consulta_Vendas =
        criaBotao("Cmd_Consulta_Vendas", u"C&ONSULTA"_s, u"Consulta Pedido"_s, u"consulta"_s);
    Cmd_Venda = criaBotao("Cmd_Venda", u"P&EDIDO"_s, u"Pedido de Venda"_s, u"pedido"_s);
    layout->addWidget(Frame_Menu);

    Image1 = new QLabel(central);
    Image1->setObjectName(u"Image1"_s);
    Image1->setPixmap(Imagem(u"loja"_s));
    Image1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Image1);
    setCentralWidget(central);

    QMenu* mnu_Configuracoes = menuBar()->addMenu(u"&Configurações"_s);
    mnu_Configuracoes->setObjectName(u"mnu_Configuracoes"_s);
    mnu_Configuracoes_Parametros = mnu_Configuracoes->addAction(u"&Parâmetros"_s);
    mnu_Configuracoes_Parametros->setObjectName(u"mnu_Configuracoes_Parametros"_s);
    // A server's database is copied by the server's own backups.
    mnu_Configuracoes_CopiaSeguranca = mnu_Configuracoes->addAction(u"Cópia de &segurança"_s);
    mnu_Configuracoes_CopiaSeguranca->setObjectName(u"mnu_Configuracoes_CopiaSeguranca"_s);
    mnu_Configuracoes_CopiaSeguranca->setVisible(DriverConfigurado() == Driver::SQLite);

    connect(Cmd_Produtos, &QToolButton::clicked, this, &Frm_PreVenda::Cmd_Produtos_Click);
    connect(Cmd_Clientes, &QToolButton::clicked, this, &Frm_PreVenda::Cmd_Clientes_Click);
    connect(Cmd_Consulta_Vendas, &QToolButton::clicked, this,
            &Frm_PreVenda::Cmd_Consulta_Vendas_Click);
    connect(Cmd_Venda, &QToolButton::clicked, this, &Frm_PreVenda::Cmd_Venda_Click);
    connect(mnu_Configuracoes_Parametros, &QAction::triggered, this,
            &Frm_PreVenda::mnu_Configuracoes_Parametros_Click);
    connect(mnu_Configuracoes_CopiaSeguranca, &QAction::triggered, this,
            &Frm_PreVenda::mnu_Configuracoes_CopiaSeguranca_Click);

    // Fixed single border without maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The window itself, menu bar included, keeps its size: it cannot be maximised.
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool Frm_PreVenda::Form_Load() {
    // The title is read before a missing SERVER.INI is created, so a first start shows no name.
    sTituloSistema = Le_INI(CaminhoServerIni(), u"SERVIDOR"_s, u"NOME"_s) + u' ' +
                     QString::number(QDate::currentDate().year());
    Verifica_Atualizador();
    sArquivoServidor = QFileInfo(CaminhoServerIni()).isFile() ? CaminhoServerIni() : QString();
    if (sArquivoServidor.isEmpty() && !Cria_ServerIni())
        Grava_Log(u"[ZENTARA] Não foi possível criar "_s + CaminhoServerIni());
    carregaConfiguracao();
    sConexao = MontaConexao(sIPServidor);
    for (RecordSource* fonte : Ado().todas())
        fonte->setConnectionString(sConexao);
    setWindowTitle(sTituloSistema);
    avisaBancoNaRede();
    const ResultadoBanco atualizacao = repeteSeBloqueado(Atualiza_BaseDados);
    if (atualizacao == ResultadoBanco::Bloqueado)
        return false;
    reageAoBanco(atualizacao);
    bConexaoLocal = true;
    if (!verificaEstrutura(atualizacao))
        return true;
    const ResultadoBanco parametros = repeteSeBloqueado(Carrega_Parametros);
    if (parametros == ResultadoBanco::Bloqueado)
        return false;
    reageAoBanco(parametros);
    if (!controlaAcesso())
        return false;
    if (Frame_Menu->isEnabled())
        copiaDiaria_.iniciaDoDia();
    return true;
}

ResultadoBanco Frm_PreVenda::repeteSeBloqueado(ResultadoBanco (*etapa)()) {
    for (;;) {
        const ResultadoBanco resultado = etapa();
        if (resultado != ResultadoBanco::Bloqueado)
            return resultado;
        // Another terminal is writing: waiting a moment is all it takes, so the user chooses
        // when to try again instead of working the whole day on a disabled menu.
        const auto resposta =
            MsgBox(u"O banco de dados está bloqueado por outro terminal; tente "
                   u"novamente."_s,
                   QMessageBox::Warning, QMessageBox::Retry | QMessageBox::Cancel);
        if (resposta != QMessageBox::Retry) {
            EncerraPrograma();
            return resultado;
        }
    }
}

// A counter alone works on an embedded database in a network folder, so the start goes on; the
// shop is told that several counters there may lose data.
void Frm_PreVenda::avisaBancoNaRede() {
    if (DriverConfigurado() != Driver::SQLite || !ArquivoNaRede(ArquivoBancoEmbutido()))
        return;
    MsgBox(u"O banco de dados \""_s + ArquivoBancoEmbutido() +
               u"\" está numa pasta de rede. Numa pasta compartilhada, vários terminais no "
               u"mesmo banco de dados podem perder o que gravam: ele só é seguro no disco deste "
               u"computador. Para vários computadores, use um servidor de banco de dados "
               u"(PostgreSQL ou SQL Server)."_s,
           QMessageBox::Warning);
}

// A file of another program, an empty file or a missing one is told once at start; the menu
// stays disabled, as for a server that cannot be reached.
bool Frm_PreVenda::verificaEstrutura(ResultadoBanco atualizacao) {
    if (atualizacao != ResultadoBanco::Ok && atualizacao != ResultadoBanco::Invalido)
        return true;
    QString motivo;
    if (VerificaEstrutura(&motivo) != ResultadoBanco::Invalido)
        return true;
    Programa_OFF();
    MsgBox(u"O banco de dados \""_s + EnderecoExibido(sIPServidor) +
               u"\" não pode ser usado pelo Zentara."_s + kQuebraLinha + motivo + kQuebraLinha +
               u"Favor Contactar o Suporte Técnico"_s,
           QMessageBox::Critical);
    return false;
}

void Frm_PreVenda::reageAoBanco(ResultadoBanco resultado) {
    if (resultado == ResultadoBanco::SemConexao) {
        bConexaoLocal = false;
        Programa_OFF();
        MsgBox(u"Sem conexão com o servidor local: \""_s + EnderecoExibido(sIPServidor) + u"\""_s +
                   kQuebraLinha + u"Favor Contactar o Suporte Técnico"_s,
               QMessageBox::Critical);
    } else if (resultado == ResultadoBanco::LoginRecusado && Frame_Menu->isEnabled()) {
        // Every later step would fail the same way; say it once, without naming the login.
        Programa_OFF();
        MsgBox(u"O servidor recusou o acesso ao banco de dados com o usuário e a senha desta "
               u"instalação."_s +
                   kQuebraLinha + u"Favor Contactar o Suporte Técnico"_s,
               QMessageBox::Critical);
    }
}

bool Frm_PreVenda::controlaAcesso() {
    if (iControleAcesso != 1) {
        concedeTodasPermissoes();
        return true;
    }
    bLoginOk = false;
    {
        // Shown before the main window: centred on the screen, not over a hidden window.
        Frm_Login login;
        login.exec();
    }
    if (!bLoginOk) {
        EncerraPrograma();
        return false;
    }
    return true;
}

void Frm_PreVenda::carregaConfiguracao() {
    const QString ini = CaminhoServerIni();
    sIPServidor = Le_INI(ini, u"SERVIDOR"_s, u"IPCONEXAO"_s);
    // Without a readable file the start goes on with the default file's values.
    if (!QFileInfo(ini).isFile())
        sIPServidor = u"127.0.0.1"_s;
    sPathLogo = Le_INI(ini, u"CONFIGURACAO"_s, u"LOGO"_s);
    const PixConfigurado pix = LePixConfigurado(ini);
    sChavePix = pix.chave;
    sNomePix = pix.nome;
    sCidadePix = pix.cidade;
    // Printed, the key would give a QR code that no bank app pays: the documents go without
    // PIX, and the shop is told why until the key is mended.
    if (!pix.erro.isEmpty())
        MsgBox(pix.erro + kQuebraLinha +
                   u"Os pedidos saem sem PIX até que a chave seja corrigida em "
                   u"\"Configurações > Parâmetros\"."_s,
               QMessageBox::Warning);
    iDiasRotativo = leInteiroIni(u"FINANCEIRO"_s, u"ROTATIVO"_s, 30);
    iParcelado = leInteiroIni(u"FINANCEIRO"_s, u"PARCELADO"_s, 1);
}

void Frm_PreVenda::concedeTodasPermissoes() {
    bPrecoAtacado = false;
    bPermiteAtacado = true;
    bPermiteDesconto = 1;
}

void Frm_PreVenda::Programa_OFF() {
    Frame_Menu->setEnabled(false);
}

void Frm_PreVenda::Cmd_Produtos_Click() {
    bProdutoParaPedido = 0;
    frmMostraProdutos tela(this);
    tela.exec();
}

void Frm_PreVenda::Cmd_Clientes_Click() {
    bClienteParaPedido = 0;
    Frm_Consulta_Clientes tela(this);
    tela.exec();
}

void Frm_PreVenda::Cmd_Consulta_Vendas_Click() {
    bModoConsultaPedido = 1;
    Frm_Consulta_Pedido tela(this);
    tela.exec();
}

void Frm_PreVenda::Cmd_Venda_Click() {
    bModoConsultaPedido = 0;
    bClienteParaPedido = 1;
    Frm_Pedido tela(this);
    tela.exec();
}

void Frm_PreVenda::mnu_Configuracoes_Parametros_Click() {
    Frm_Parametros tela(this);
    tela.exec();
}

void Frm_PreVenda::mnu_Configuracoes_CopiaSeguranca_Click() {
    Frm_CopiaSeguranca tela(this);
    tela.exec();
}
