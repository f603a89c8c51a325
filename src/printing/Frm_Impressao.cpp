/*
 * Builds the print-type dialog from two group boxes: one with the layout options, one with the
 * confirm and exit buttons. On each confirmation it writes the chosen layout into two global flags
 * and then calls the print callback it was given. The dialog stays open until Sair rejects it.
 */
#include "printing/Frm_Impressao.h"

#include "common/BotaoImagem.h"
#include "common/Fontes.h"
#include "common/Variaveis_Globais.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QGroupBox* criaMoldura(QWidget* pai, const QString& nome, const QString& legenda) {
    auto* moldura = new QGroupBox(legenda, pai);
    moldura->setObjectName(nome);
    return moldura;
}

QRadioButton* criaOpcao(QWidget* pai, const QString& nome, const QString& legenda,
                        const QString& dica) {
    auto* opcao = new QRadioButton(legenda, pai);
    opcao->setObjectName(nome);
    opcao->setToolTip(dica);
    return opcao;
}

QToolButton* criaBotao(QWidget* pai, const QString& nome, const QString& legenda,
                       const QString& dica, const QString& imagem) {
    QToolButton* botao = CriaBotaoImagem(pai, nome, legenda, dica, imagem);
    // Clicking must move the focus like the keyboard does.
    botao->setFocusPolicy(Qt::StrongFocus);
    botao->setIconSize(QSize(28, 28));
    botao->setMinimumSize(86, 56);
    return botao;
}

} // namespace

Frm_Impressao::Frm_Impressao(std::function<void()> imprimir, QWidget* pai)
    : Tela(pai), imprimir_(std::move(imprimir)) {
    setObjectName(u"Frm_Impressao"_s);
    setWindowTitle(u"  Tipo de impressão"_s);
    setFont(FonteCalibri(9.75));
    // The customised flags show a title bar without the default window buttons, and the fixed-size
    // hint prevents resizing on Windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* Frame1 = criaMoldura(this, u"Frame1"_s, u"Impressão"_s);
    // The & in each caption makes the next letter the Alt shortcut named in the tooltip.
    Option_Resumida = criaOpcao(Frame1, u"Option_Resumida"_s, u"&Resumida"_s,
                                u"Impressão resumida do pedido (Alt+R)"_s);
    Option_Detalhada = criaOpcao(Frame1, u"Option_Detalhada"_s, u"&Detalhada"_s,
                                 u"Impressão detalhada do pedido (Alt+D)"_s);
    Option_Bobina = criaOpcao(Frame1, u"Option_Bobina"_s, u"&Bobina 80 mm"_s,
                              u"Cupom em bobina de 80 mm, na impressora da bobina (Alt+B)"_s);
    auto* opcoes = new QVBoxLayout(Frame1);
    opcoes->addWidget(Option_Resumida);
    opcoes->addWidget(Option_Detalhada);
    opcoes->addWidget(Option_Bobina);

    auto* Frame2 = criaMoldura(this, u"Frame2"_s, u"Controles"_s);
    Cmd_Confirmar = criaBotao(Frame2, u"Cmd_Confirmar"_s, u"&Confirmar"_s, u"Confirmar impressão"_s,
                              u"confirmar"_s);
    Cmd_Sair = criaBotao(Frame2, u"Cmd_Sair"_s, u"&Sair"_s, u"Sair"_s, u"sair"_s);
    auto* botoes = new QHBoxLayout(Frame2);
    botoes->addWidget(Cmd_Confirmar);
    botoes->addWidget(Cmd_Sair);

    auto* layout = new QHBoxLayout(this);
    // SetFixedSize pins the dialog to the size its contents ask for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);

    defineBotaoCancelar(Cmd_Sair);
    connect(Cmd_Confirmar, &QToolButton::clicked, this, &Frm_Impressao::Cmd_Confirmar_Click);
    connect(Cmd_Sair, &QToolButton::clicked, this, &QDialog::reject);
}

void Frm_Impressao::Cmd_Confirmar_Click() {
    // Any choice other than Detalhada counts as summary, including Bobina and no option checked.
    // The roll flag is set only by its own option.
    Variaveis_Globais::bImpressaoResumida = !Option_Detalhada->isChecked();
    Variaveis_Globais::bImpressaoBobina = Option_Bobina->isChecked();
    // The dialog is neither accepted nor closed here, so another layout can be printed. An empty
    // callback only records the choice.
    if (imprimir_)
        imprimir_();
}
