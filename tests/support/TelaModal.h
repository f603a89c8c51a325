#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs an action on the modal screen that the next exec() opens, from inside its own event
// loop; the action must close the screen (or the screen closes itself).
inline void AoAbrirTelaModal(std::function<void(QDialog*)> acao) {
    QTimer::singleShot(0, [acao = std::move(acao)] {
        auto* tela = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!tela) {
            QFAIL("no modal screen is open");
            return;
        }
        acao(tela);
    });
}

template <typename T> T* Controle(QWidget* tela, const char* nome) {
    return tela->findChild<T*>(QString::fromLatin1(nome));
}
