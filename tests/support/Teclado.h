#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// The keyboard as a user drives a screen: real key presses in whatever control has the focus.

// Shows a screen as the active window, so that focus moves as it does for a user.
inline bool ativa(QWidget* tela) {
    tela->show();
    QApplication::setActiveWindow(tela);
    return QTest::qWaitForWindowActive(tela);
}

// Keys as a user types them: each goes down in the focused control and comes up in whatever
// control has the focus then (Enter after a code comes up in the quantity box), and what the
// program put off until the key was over (a selection on focus, a key sent back) runs before
// the next one.
inline void tecla(Qt::Key k, Qt::KeyboardModifiers modificadores = Qt::NoModifier, char texto = 0) {
    if (texto)
        QTest::keyPress(QApplication::focusWidget(), texto, modificadores);
    else
        QTest::keyPress(QApplication::focusWidget(), k, modificadores);
    QCoreApplication::processEvents();
    if (QWidget* foco = QApplication::focusWidget()) {
        if (texto)
            QTest::keyRelease(foco, texto, modificadores);
        else
            QTest::keyRelease(foco, k, modificadores);
    }
    QCoreApplication::processEvents();
}
inline void digita(const QString& texto) {
    for (QChar c : texto)
        tecla(Qt::Key_unknown, Qt::NoModifier, c.toLatin1());
}

// When a modal screen closes, the window manager gives the activation back to the screen
// below it; the headless platform leaves no window active.
inline void devolveAtivacao(QWidget* tela) {
    QApplication::setActiveWindow(tela);
    QCoreApplication::processEvents();
}

inline QString focado() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// A mnemonic: Alt and the letter, and the moment a button's animated click takes.
inline void atalho(Qt::Key letra) {
    QTest::keyClick(QApplication::focusWidget(), letra, Qt::AltModifier);
    QTest::qWait(200);
}
