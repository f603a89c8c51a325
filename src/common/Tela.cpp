#include "common/Tela.h"

#include "common/CamposEntrada.h"

#include <QAbstractButton>
#include <QKeyEvent>

Tela::Tela(QWidget* pai) : QDialog(pai) {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void Tela::preparaComando(QAbstractButton* botao) {
    // A mnemonic or the Enter key presses the button without moving the focus; moving it now
    // makes the box being edited let go as a click would.
    if (botao->focusPolicy() != Qt::NoFocus && !botao->hasFocus())
        botao->setFocus(Qt::OtherFocusReason);
    concluiPendencias();
}

void Tela::keyPressEvent(QKeyEvent* evento) {
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && botaoPadrao_ && evento->modifiers() == Qt::NoModifier) {
        if (botaoPadrao_->isEnabled())
            botaoPadrao_->click();
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        // Without a cancel button Escape does nothing: the screens close only through buttons.
        if (botaoCancelar_ && botaoCancelar_->isEnabled())
            botaoCancelar_->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void Tela::showEvent(QShowEvent* evento) {
    // Every box of every screen, whatever the screen itself set up: no pasted NUL reaches a
    // database that refuses it, no half of an emoji is kept at a box's limit.
    Campos::protegeCaixas(this);
    QDialog::showEvent(evento);
}
