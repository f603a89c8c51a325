#pragma once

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

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QAbstractButton* botaoPadrao_ = nullptr;
    QAbstractButton* botaoCancelar_ = nullptr;
};
