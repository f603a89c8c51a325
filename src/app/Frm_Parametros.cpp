#include "app/Frm_Parametros.h"

#include "app/BotaoImagem.h"
#include "app/Encerramento.h"
#include "app/Fontes.h"
#include "app/Ini.h"
#include "app/Mensagem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kServidor = u"SERVIDOR"_qs;
const QString kConfiguracao = u"CONFIGURACAO"_qs;
} // namespace

Frm_Parametros::Frm_Parametros(QWidget* pai) : Tela(pai) {
    montaTela();
    Form_Load();
}

void Frm_Parametros::montaTela() {
    setObjectName(u"Frm_Parametros"_qs);
    setWindowTitle(u"Parâmetros"_qs);
    setFont(FonteCalibri(12));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* Fr_Usuario = new QGroupBox(u"Configurações:"_qs, this);
    Fr_Usuario->setObjectName(u"Fr_Usuario"_qs);
    Fr_Usuario->setFont(FonteCalibri(12, true));
    auto* grade = new QGridLayout(Fr_Usuario);
    const auto criaCampo = [this, Fr_Usuario, grade](int linha, const QString& rotulo,
                                                     const char* nome, bool vermelho) {
        auto* label = new QLabel(rotulo, Fr_Usuario);
        label->setFont(FonteCalibri(12));
        if (vermelho)
            label->setStyleSheet(u"color: red;"_qs);
        auto* caixa = new QLineEdit(Fr_Usuario);
        caixa->setObjectName(QString::fromLatin1(nome));
        caixa->setFont(FonteCalibri(12));
        caixa->setMinimumWidth(360);
        grade->addWidget(label, linha, 0);
        grade->addWidget(caixa, linha, 1);
        return caixa;
    };
    Txt_IP = criaCampo(0, u"IP Servidor:"_qs, "Txt_IP", true);
    Txt_IP->setText(u"127.0.0.1"_qs);
    Txt_Path = criaCampo(1, u"Path Dados:"_qs, "Txt_Path", true);
    Txt_Logo = criaCampo(2, u"Path logo marca:"_qs, "Txt_Logo", false);
    layout->addWidget(Fr_Usuario);

    auto* Frame_controles = new QGroupBox(u"Controles"_qs, this);
    Frame_controles->setObjectName(u"Frame_controles"_qs);
    Frame_controles->setFont(FonteCalibri(12, true));
    auto* botoes = new QHBoxLayout(Frame_controles);
    botoes->addStretch();
    Cmd_Gravar_Usuario = CriaBotaoImagem(Frame_controles, u"Cmd_Gravar_Usuario"_qs, u"Salvar"_qs,
                                         u"Gravar informações"_qs, u"salvar"_qs);
    Cmd_Fechar =
        CriaBotaoImagem(Frame_controles, u"Cmd_Fechar"_qs, u"Sair"_qs, u"Sair"_qs, u"sair"_qs);
    for (QToolButton* b : {Cmd_Gravar_Usuario, Cmd_Fechar}) {
        b->setIconSize(QSize(40, 40));
        b->setMinimumWidth(90);
        botoes->addWidget(b);
    }
    layout->addWidget(Frame_controles);
    defineBotaoCancelar(Cmd_Fechar);

    connect(Cmd_Gravar_Usuario, &QToolButton::clicked, this,
            &Frm_Parametros::Cmd_Gravar_Usuario_Click);
    connect(Cmd_Fechar, &QToolButton::clicked, this, &QDialog::reject);
}

void Frm_Parametros::Form_Load() {
    const QString ini = CaminhoServerIni();
    Txt_IP->setText(Le_INI(ini, kServidor, u"IPCONEXAO"_qs));
    Txt_Path->setText(Le_INI(ini, kServidor, u"Path"_qs));
    Txt_Logo->setText(Le_INI(ini, kConfiguracao, u"LOGO"_qs));
}

void Frm_Parametros::Cmd_Gravar_Usuario_Click() {
    const QString ini = CaminhoServerIni();
    // All three are attempted; a folder that cannot be written keeps the dialog open rather
    // than ending the program on a success that did not happen.
    const bool ip = Grava_INI(ini, kServidor, u"IPCONEXAO"_qs, Txt_IP->text().trimmed());
    const bool path = Grava_INI(ini, kServidor, u"PATH"_qs, Txt_Path->text().trimmed());
    const bool logo = Grava_INI(ini, kConfiguracao, u"LOGO"_qs, Txt_Logo->text().trimmed());
    if (!(ip && path && logo)) {
        MsgBox(u"Não foi possível gravar os parâmetros em "_qs + ini, QMessageBox::Critical);
        return;
    }
    MsgBox(u"Dados gravados com sucesso!"_qs + kQuebraLinha +
           u"O Sistema irá fechar automaticamente"_qs);
    EncerraPrograma();
}
