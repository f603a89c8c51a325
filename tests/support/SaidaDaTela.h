#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// The three ways a user leaves a screen, as the tests' tables name them: "Esc" (the key, in the
// focused control), "janela" (the window's close box, as the window manager sends it) and, for
// anything else, a click on the screen's own exit button.
inline void SaiDaTela(QWidget* tela, const QString& saida, QAbstractButton* botaoSair) {
    if (saida == QStringLiteral("Esc"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (saida == QStringLiteral("janela"))
        tela->windowHandle()->close();
    else
        QTest::mouseClick(botaoSair, Qt::LeftButton);
    QCoreApplication::processEvents();
}
