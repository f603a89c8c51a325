#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs an action on the modal screen that the next exec() opens, from inside its own event
// loop; the action must close the screen (or the screen closes itself). The screen is waited
// for, since a command may open it a moment later (a mnemonic's animated click, a slow save).
inline void AoAbrirTelaModal(std::function<void(QDialog*)> acao, int esperaMs = 10000) {
    QTimer::singleShot(0, [acao = std::move(acao), esperaMs]() mutable {
        if (auto* tela = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            acao(tela);
            // An action that waits (a mnemonic's click) runs a loop of its own, which on Windows
            // uses up the wake-up of the screen's loop when it closes the screen: without a new
            // one that loop sleeps until the next window message, and a test has none.
            QAbstractEventDispatcher::instance()->interrupt();
            return;
        }
        if (esperaMs <= 0) {
            QFAIL("no modal screen is open");
            return;
        }
        QTimer::singleShot(10, [acao = std::move(acao), esperaMs]() mutable {
            AoAbrirTelaModal(std::move(acao), esperaMs - 10);
        });
    });
}

template <typename T> T* Controle(QWidget* tela, const char* nome) {
    return tela->findChild<T*>(QString::fromLatin1(nome));
}
