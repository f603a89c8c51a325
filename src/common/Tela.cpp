#include "common/Tela.h"

#include <QAbstractButton>
#include <QKeyEvent>

Tela::Tela(QWidget* pai) : QDialog(pai) {
    setAttribute(Qt::WA_DeleteOnClose, false);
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
