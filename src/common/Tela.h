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
            if (preparaComando(botao))
                comando();
        });
    }
    template <typename Classe>
    void conectaComando(QAbstractButton* botao, void (Classe::*metodo)()) {
        auto* tela = static_cast<Classe*>(this);
        conectaComando(botao, [tela, metodo] { (tela->*metodo)(); });
    }

    // Leaves the screen as the user does, by its exit button or Escape: what was typed and not
    // stored is thrown away only after a Sim. The window's close box asks the same.
    void sai();

protected:
    // A box that refuses what it holds when it is left keeps the focus, and the command whose
    // button was taking the focus away does not run; the box lets go once its text is accepted.
    void recusaSaida(QWidget* caixa);
    void aceitaSaida(QWidget* caixa);
    // The focus is going to the cancel button: leaving the screen needs no box to be right.
    bool saindoParaCancelar() const;

    // The question asked before leaving throws away what the user typed and did not store;
    // empty when leaving loses nothing.
    virtual QString perguntaAoSair() const { return {}; }

    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    // Work the screen put off until the current event was over (a grid's cell edit), done now
    // because a command is about to read its result.
    virtual void concluiPendencias() {}

private:
    // False when a box refused to let the focus go.
    bool preparaComando(QAbstractButton* botao);
    bool caixaRetemFoco() const;
    bool confirmaSaida();
    bool focoEmGrade() const;

private:
    QAbstractButton* botaoPadrao_ = nullptr;
    QAbstractButton* botaoCancelar_ = nullptr;
    QWidget* caixaRecusando_ = nullptr;
};
