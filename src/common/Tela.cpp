#include "common/Tela.h"

#include "common/CamposEntrada.h"
#include "common/Mensagem.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

Tela::Tela(QWidget* pai) : QDialog(pai) {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

bool Tela::preparaComando(QAbstractButton* botao) {
    // A click that a box refused to let go of when it was pressed.
    if (botao != botaoCancelar_ && caixaRetemFoco())
        return false;
    // A mnemonic or the Enter key presses the button without moving the focus; moving it now
    // makes the box being edited let go as a click would.
    if (botao->focusPolicy() != Qt::NoFocus && !botao->hasFocus())
        botao->setFocus(Qt::OtherFocusReason);
    if (botao != botaoCancelar_ && caixaRetemFoco())
        return false;
    concluiPendencias();
    return true;
}

bool Tela::caixaRetemFoco() const {
    return caixaRecusando_ && focusWidget() == caixaRecusando_;
}

void Tela::recusaSaida(QWidget* caixa) {
    caixaRecusando_ = caixa;
    caixa->setFocus(Qt::OtherFocusReason);
}

void Tela::aceitaSaida(QWidget* caixa) {
    if (caixaRecusando_ == caixa)
        caixaRecusando_ = nullptr;
}

bool Tela::saindoParaCancelar() const {
    return botaoCancelar_ && QApplication::focusWidget() == botaoCancelar_;
}

bool Tela::confirmaSaida() {
    const QString pergunta = perguntaAoSair();
    return pergunta.isEmpty() || ConfirmaPerda(pergunta);
}

void Tela::sai() {
    if (confirmaSaida())
        reject();
}

void Tela::closeEvent(QCloseEvent* evento) {
    if (isVisible() && !confirmaSaida()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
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
        // In a grid Escape only undoes an edit, never closes the screen around it.
        if (botaoCancelar_ && botaoCancelar_->isEnabled() && !focoEmGrade())
            botaoCancelar_->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool Tela::focoEmGrade() const {
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w))
            return true;
    return false;
}

void Tela::showEvent(QShowEvent* evento) {
    // Every box of every screen, whatever the screen itself set up: no pasted NUL reaches a
    // database that refuses it, no half of an emoji is kept at a box's limit.
    Campos::protegeCaixas(this);
    QDialog::showEvent(evento);
}
