#pragma once

#include "common/Mensagem.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>

// Shows every message box as the program builds it and answers it with one key, pressed where
// the box puts the focus, as a user who hits Enter out of habit. Records the texts asked.
class TeclaNaPergunta {
public:
    explicit TeclaNaPergunta(Qt::Key tecla = Qt::Key_Return) {
        DefineTratadorMensagem([this, tecla](const Mensagem& m) {
            textos_.append(m.texto);
            auto caixa = CriaCaixaMensagem(m);
            caixa->show();
            QApplication::setActiveWindow(caixa.get());
            if (!QTest::qWaitForWindowActive(caixa.get()))
                return QMessageBox::NoButton;
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : caixa.get(), tecla);
            // A box the key did not close answered nothing.
            return caixa->isVisible() ? QMessageBox::NoButton
                                      : static_cast<QMessageBox::StandardButton>(caixa->result());
        });
    }
    ~TeclaNaPergunta() { DefineTratadorMensagem({}); }
    TeclaNaPergunta(const TeclaNaPergunta&) = delete;
    TeclaNaPergunta& operator=(const TeclaNaPergunta&) = delete;

    const QStringList& textos() const { return textos_; }

private:
    QStringList textos_;
};
