#include "common/BotaoImagem.h"

#include "common/Imagens.h"

QToolButton* CriaBotaoImagem(QWidget* pai, const QString& nomeObjeto, const QString& legenda,
                             const QString& dica, const QString& imagem) {
    auto* botao = new QToolButton(pai);
    botao->setObjectName(nomeObjeto);
    botao->setText(legenda);
    botao->setToolTip(dica);
    botao->setIcon(Icone(imagem));
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botao->setAutoRaise(false);
    // A click takes the focus, as a command button does: the box being edited then runs its
    // focus-out work and a grid commits its open cell before the command reads them.
    botao->setFocusPolicy(Qt::StrongFocus);
    return botao;
}
