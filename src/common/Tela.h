#pragma once

#include <QAbstractButton>
#include <QDialog>

class QAbstractButton;

// Base of the modal screens: graphical buttons take the default (Enter) and cancel (Escape)
// roles that only push buttons have in Qt.
class Tela : public QDialog {
    Q_OBJECT
public:
    explicit Tela(QWidget* pai = nullptr);

    void defineBotaoPadrao(QAbstractButton* botao) { botaoPadrao_ = botao; }
    void defineBotaoCancelar(QAbstractButton* botao) { botaoCancelar_ = botao; }

    // Runs the command when the button is pressed, by click, mnemonic, Enter or Escape, once
    // what the user was typing has been taken in: the box being left ran its focus-out work
    // and an open grid cell was committed and handled.
    template <typename Funcao> void conectaComando(QAbstractButton* botao, Funcao comando) {
        connect(botao, &QAbstractButton::clicked, this, [this, botao, comando] {
            preparaComando(botao);
            comando();
        });
    }
    template <typename Classe>
    void conectaComando(QAbstractButton* botao, void (Classe::*metodo)()) {
        auto* tela = static_cast<Classe*>(this);
        conectaComando(botao, [tela, metodo] { (tela->*metodo)(); });
    }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    // Work the screen put off until the current event was over (a grid's cell edit), done now
    // because a command is about to read its result.
    virtual void concluiPendencias() {}

private:
    void preparaComando(QAbstractButton* botao);

private:
    QAbstractButton* botaoPadrao_ = nullptr;
    QAbstractButton* botaoCancelar_ = nullptr;
};
