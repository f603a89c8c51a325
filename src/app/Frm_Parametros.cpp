/*
 * Reads the server address, data folder, logo path and shop PIX from SERVER.INI and the two
 * printers from config.ini into the dialog's boxes, then takes a snapshot of them. conteudo()
 * gathers the eight values in one fixed order: Form_Load stores it as conteudoGravado_, and
 * perguntaAoSair compares the current values against it to ask before closing unsaved changes.
 * Saving first checks the PIX key, name and city, then writes every SERVER.INI key and each
 * printer that changed. Only when all of that succeeds is the snapshot updated and the program
 * ended.
 */
#include "app/Frm_Parametros.h"

#include "app/ChavePix.h"

#include "common/BotaoImagem.h"
#include "common/Encerramento.h"
#include "common/Fontes.h"
#include "common/Ini.h"
#include "common/Mensagem.h"
#include "printing/ImpressorasConfiguradas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
const QString kServidor = u"SERVIDOR"_s;
const QString kConfiguracao = u"CONFIGURACAO"_s;

// The installed printers, none first; a stored printer this computer no longer has stays the
// current value, marked, so that saving other settings never drops it unnoticed.
void listaImpressoras(QComboBox* caixa, const QString& atual) {
    // The empty data marks "no printer", so findData on an empty stored name lands on this first
    // item.
    caixa->addItem(u"(nenhuma)"_s, QString());
    for (const QString& nome : QPrinterInfo::availablePrinterNames())
        caixa->addItem(nome, nome);
    // Each installed printer's data is its own name; findData matches the stored name against
    // those.
    int indice = caixa->findData(atual);
    if (indice < 0) {
        // With two printers installed the list holds three items, so an unknown stored name
        // becomes a fourth, at index 3, carrying the stored name as its data.
        caixa->addItem(u"%1 (não encontrada)"_s.arg(atual), atual);
        indice = caixa->count() - 1;
    }
    caixa->setCurrentIndex(indice);
}

// config.ini is written only for a choice that changed, so opening and saving the dialog
// leaves an installation's file as it was.
bool gravaSeMudou(const QString& chave, const QComboBox* caixa) {
    // The data is the printer name, or empty for "(nenhuma)". An unchanged choice returns true
    // without writing; otherwise the result is the write's success.
    const QString escolhida = caixa->currentData().toString();
    return escolhida == ImpressoraConfigurada(chave) ||
           GravaImpressoraConfigurada(chave, escolhida);
}

const QString kPix = u"PIX"_s;
// What the bank accepts in the QR code; longer texts would be cut on every document.
constexpr int kMaxNomePix = 25;
constexpr int kMaxCidadePix = 15;
} // namespace

// montaTela must run first, because Form_Load fills the widgets it creates.
Frm_Parametros::Frm_Parametros(QWidget* pai) : Tela(pai) {
    montaTela();
    Form_Load();
}

void Frm_Parametros::montaTela() {
    setObjectName(u"Frm_Parametros"_s);
    setWindowTitle(u"Parâmetros"_s);
    setFont(FonteCalibri(12));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* Fr_Usuario = new QGroupBox(u"Configurações:"_s, this);
    Fr_Usuario->setObjectName(u"Fr_Usuario"_s);
    Fr_Usuario->setFont(FonteCalibri(12, true));
    auto* grade = new QGridLayout(Fr_Usuario);
    const auto criaCampo = [Fr_Usuario, grade](int linha, const QString& rotulo, const char* nome,
                                               bool vermelho) {
        auto* label = new QLabel(rotulo, Fr_Usuario);
        label->setFont(FonteCalibri(12));
        if (vermelho)
            label->setStyleSheet(u"color: red;"_s);
        auto* caixa = new QLineEdit(Fr_Usuario);
        caixa->setObjectName(QString::fromLatin1(nome));
        caixa->setFont(FonteCalibri(12));
        caixa->setMinimumWidth(360);
        grade->addWidget(label, linha, 0);
        grade->addWidget(caixa, linha, 1);
        return caixa;
    };
    Txt_IP = criaCampo(0, u"IP Servidor:"_s, "Txt_IP", true);
    // This is replaced as soon as Form_Load sets the text read from SERVER.INI.
    Txt_IP->setText(u"127.0.0.1"_s);
    Txt_Path = criaCampo(1, u"Path Dados:"_s, "Txt_Path", true);
    Txt_Logo = criaCampo(2, u"Path logo marca:"_s, "Txt_Logo", false);
    Txt_ChavePix = criaCampo(3, u"Chave PIX:"_s, "Txt_ChavePix", false);
    Txt_ChavePix->setToolTip(u"CPF, CNPJ, e-mail, telefone (+55 com DDD) ou chave aleatória; "
                             "vazia, o pedido sai sem PIX"_s);
    Txt_NomePix = criaCampo(4, u"Nome no PIX:"_s, "Txt_NomePix", false);
    // QLineEdit also cuts text given by setText to this length, so a longer stored name is shown
    // shortened and is saved shortened.
    Txt_NomePix->setMaxLength(kMaxNomePix);
    Txt_NomePix->setPlaceholderText(u"Razão social da empresa"_s);
    Txt_CidadePix = criaCampo(5, u"Cidade no PIX:"_s, "Txt_CidadePix", false);
    // Same rule as the name: a longer stored city is cut to 15 characters when loaded.
    Txt_CidadePix->setMaxLength(kMaxCidadePix);
    Txt_CidadePix->setPlaceholderText(u"Cidade da empresa"_s);
    layout->addWidget(Fr_Usuario);
    layout->addWidget(montaImpressoras());

    auto* Frame_controles = new QGroupBox(u"Controles"_s, this);
    Frame_controles->setObjectName(u"Frame_controles"_s);
    Frame_controles->setFont(FonteCalibri(12, true));
    auto* botoes = new QHBoxLayout(Frame_controles);
    botoes->addStretch();
    Cmd_Gravar_Usuario = CriaBotaoImagem(Frame_controles, u"Cmd_Gravar_Usuario"_s, u"&Salvar"_s,
                                         u"Gravar informações"_s, u"salvar"_s);
    Cmd_Fechar =
        CriaBotaoImagem(Frame_controles, u"Cmd_Fechar"_s, u"Sai&r"_s, u"Sair"_s, u"sair"_s);
    for (QToolButton* b : {Cmd_Gravar_Usuario, Cmd_Fechar}) {
        b->setIconSize(QSize(40, 40));
        b->setMinimumWidth(90);
        botoes->addWidget(b);
    }
    layout->addWidget(Frame_controles);
    defineBotaoCancelar(Cmd_Fechar);

    connect(Cmd_Gravar_Usuario, &QToolButton::clicked, this,
            &Frm_Parametros::Cmd_Gravar_Usuario_Click);
    connect(Cmd_Fechar, &QToolButton::clicked, this, &Tela::sai);
}

QGroupBox* Frm_Parametros::montaImpressoras() {
    auto* Fr_Impressoras = new QGroupBox(u"Impressoras:"_s, this);
    Fr_Impressoras->setObjectName(u"Fr_Impressoras"_s);
    Fr_Impressoras->setFont(FonteCalibri(12, true));
    auto* grade = new QGridLayout(Fr_Impressoras);
    const auto criaCampo = [Fr_Impressoras, grade](int linha, const QString& rotulo,
                                                   const char* nome, const QString& dica) {
        auto* label = new QLabel(rotulo, Fr_Impressoras);
        label->setFont(FonteCalibri(12));
        auto* caixa = new QComboBox(Fr_Impressoras);
        caixa->setObjectName(QString::fromLatin1(nome));
        caixa->setFont(FonteCalibri(12));
        caixa->setMinimumWidth(360);
        caixa->setToolTip(dica);
        // The buddy makes the label's Alt+A or Alt+B shortcut move the focus to its combo box.
        label->setBuddy(caixa);
        grade->addWidget(label, linha, 0);
        grade->addWidget(caixa, linha, 1);
        return caixa;
    };
    Cmb_ImpressoraA4 = criaCampo(0, u"Pedido (&A4):"_s, "Cmb_ImpressoraA4",
                                 u"Impressora do pedido de venda em folha A4 (Alt+A)"_s);
    Cmb_ImpressoraBobina = criaCampo(1, u"&Bobina 80 mm:"_s, "Cmb_ImpressoraBobina",
                                     u"Impressora do cupom em bobina de 80 mm (Alt+B)"_s);
    return Fr_Impressoras;
}

void Frm_Parametros::Form_Load() {
    const QString ini = CaminhoServerIni();
    Txt_IP->setText(Le_INI(ini, kServidor, u"IPCONEXAO"_s));
    Txt_Path->setText(Le_INI(ini, kServidor, u"Path"_s));
    Txt_Logo->setText(Le_INI(ini, kConfiguracao, u"LOGO"_s));
    listaImpressoras(Cmb_ImpressoraA4, ImpressoraConfigurada(kImpressoraRelatorioA4));
    listaImpressoras(Cmb_ImpressoraBobina, ImpressoraConfigurada(kImpressoraBobina80));
    Txt_ChavePix->setText(Le_INI(ini, kPix, u"CHAVE"_s));
    Txt_NomePix->setText(Le_INI(ini, kPix, u"NOME"_s));
    Txt_CidadePix->setText(Le_INI(ini, kPix, u"CIDADE"_s));
    // The snapshot is taken after every box is filled, so the dialog opens with nothing pending.
    conteudoGravado_ = conteudo();
}

// Only the order matters: the snapshot and the later comparison both come from here, compared
// element by element.
QStringList Frm_Parametros::conteudo() const {
    return {Txt_IP->text(),
            Txt_Path->text(),
            Txt_Logo->text(),
            Txt_ChavePix->text(),
            Txt_NomePix->text(),
            Txt_CidadePix->text(),
            Cmb_ImpressoraA4->currentData().toString(),
            Cmb_ImpressoraBobina->currentData().toString()};
}

QString Frm_Parametros::perguntaAoSair() const {
    // An empty text means there is nothing to ask; any difference in the eight values brings the
    // question.
    if (conteudo() == conteudoGravado_)
        return {};
    return u"As alterações dos parâmetros não foram gravadas."_s + kQuebraLinha +
           u"Deseja fechar sem gravá-las?"_s;
}

void Frm_Parametros::Cmd_Gravar_Usuario_Click() {
    // A key the bank does not know, or a name or city the charge cannot carry, would print a
    // QR code no app pays: nothing is written.
    const auto recusa = [](const QString& motivo, QLineEdit* caixa) {
        MsgBox(motivo, QMessageBox::Critical);
        caixa->setFocus();
        caixa->selectAll();
    };
    // A blank key field is not checked, and pix then stays as constructed.
    ChavePixLida pix;
    if (!Txt_ChavePix->text().trimmed().isEmpty()) {
        // The key written is LeChavePix's chave rather than the typed text; an empty chave means
        // refusal, with erro as the message.
        pix = LeChavePix(Txt_ChavePix->text());
        if (pix.chave.isEmpty())
            return recusa(pix.erro, Txt_ChavePix);
    }
    const std::pair<QLineEdit*, QString> textosPix[] = {
        {Txt_NomePix, u"Nome no PIX inválido"_s}, {Txt_CidadePix, u"Cidade no PIX inválida"_s}};
    // The name is checked before the city. The first refusal returns before any file is touched,
    // so a bad city also keeps a valid name from being written.
    for (const auto& [caixa, titulo] : textosPix)
        if (const QString motivo = RecusaTextoPix(caixa->text(), titulo); !motivo.isEmpty())
            return recusa(motivo, caixa);
    const QString ini = CaminhoServerIni();
    // All are attempted; a folder that cannot be written keeps the dialog open rather than
    // ending the program on a success that did not happen.
    const bool gravados[] = {Grava_INI(ini, kServidor, u"IPCONEXAO"_s, Txt_IP->text().trimmed()),
                             Grava_INI(ini, kServidor, u"PATH"_s, Txt_Path->text().trimmed()),
                             Grava_INI(ini, kConfiguracao, u"LOGO"_s, Txt_Logo->text().trimmed()),
                             Grava_INI(ini, kPix, u"CHAVE"_s, pix.chave),
                             Grava_INI(ini, kPix, u"NOME"_s, Txt_NomePix->text().trimmed()),
                             Grava_INI(ini, kPix, u"CIDADE"_s, Txt_CidadePix->text().trimmed())};
    // The printers are written even when SERVER.INI failed, but the SERVER.INI message is the one
    // shown then.
    const bool a4 = gravaSeMudou(kImpressoraRelatorioA4, Cmb_ImpressoraA4);
    const bool bobina = gravaSeMudou(kImpressoraBobina80, Cmb_ImpressoraBobina);
    if (!std::all_of(std::begin(gravados), std::end(gravados), [](bool ok) { return ok; })) {
        MsgBox(u"Não foi possível gravar os parâmetros em "_s + ini, QMessageBox::Critical);
        return;
    }
    // Reached only when every SERVER.INI key was written; only the printers' failure keeps the
    // dialog open here.
    if (!(a4 && bobina)) {
        MsgBox(u"Não foi possível gravar as impressoras em "_s + CaminhoConfigIni(),
               QMessageBox::Critical);
        return;
    }
    // After this, perguntaAoSair finds nothing unsaved while the program is ending.
    conteudoGravado_ = conteudo();
    MsgBox(u"Dados gravados com sucesso!"_s + kQuebraLinha +
           u"O Sistema irá fechar automaticamente"_s);
    // The program ends so that the next start reads the new values.
    EncerraPrograma();
}
