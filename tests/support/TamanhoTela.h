#pragma once

#include <QScreen>
#include <QString>
#include <QWidget>

// What a shown window takes of the display, for the failure message: its name and frame size.
inline QString TamanhoDaMoldura(const QWidget& tela) {
    const QSize tamanho = tela.frameGeometry().size();
    return tela.objectName() + QStringLiteral(" %1x%2").arg(tamanho.width()).arg(tamanho.height());
}

// A 1024x768 display less a 40-pixel taskbar and the window's 30-pixel title bar, and a few
// pixels of its borders: empty when the shown window's frame fits there, else what it takes.
inline QString NaoCabeEm1024x768(const QWidget& tela) {
    const QSize tamanho = tela.frameGeometry().size();
    return tamanho.width() <= 1016 && tamanho.height() <= 690 ? QString() : TamanhoDaMoldura(tela);
}

// A window that follows the size of its screen: empty when its frame lies within the part of
// the screen the taskbar leaves, else what it takes.
inline QString NaoCabeNaTela(const QWidget& tela) {
    const QRect area = tela.screen()->availableGeometry();
    return area.contains(tela.frameGeometry())
               ? QString()
               : TamanhoDaMoldura(tela) + QStringLiteral(" em ") +
                     QStringLiteral("%1x%2").arg(area.width()).arg(area.height());
}
