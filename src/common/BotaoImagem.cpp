#include "common/BotaoImagem.h"

#include "common/Imagens.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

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
    // The caption's '&' gives the Alt key even where only the picture shows; the hint names it.
    botao->setText(legenda);
    const QKeySequence tecla = botao->shortcut();
    botao->setToolTip(
        tecla.isEmpty() ? dica : dica + u" ("_s + tecla.toString(QKeySequence::NativeText) + u')');
    botao->setIcon(Icone(imagem));
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botao->setAutoRaise(false);
    // A click takes the focus, as a command button does: the box being edited then runs its
    // focus-out work and a grid commits its open cell before the command reads them.
    botao->setFocusPolicy(Qt::StrongFocus);
    botao->installEventFilter(new EnterPressiona(botao));
    return botao;
}
