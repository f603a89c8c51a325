#include "common/BotaoImagem.h"

#include "common/Imagens.h"

#include <QKeyEvent>

namespace {

// Enter presses the focused button, as Space does: a command button on the keyboard alone.
class EnterPressiona : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (!enter || tecla->modifiers() != Qt::NoModifier)
            return false;
        auto* botao = static_cast<QToolButton*>(alvo);
        if (botao->isEnabled())
            botao->click();
        return true;
    }
};

} // namespace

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
    botao->installEventFilter(new EnterPressiona(botao));
    return botao;
}
