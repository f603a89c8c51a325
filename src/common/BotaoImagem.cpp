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
    return botao;
}
