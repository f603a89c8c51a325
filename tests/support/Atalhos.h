#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

// Buttons Qt builds inside its own widgets (a grid's corner, a box's clear button) are no
// commands of the screen, nor are those of another window it owns.
inline bool BotaoAlheio(const QWidget& tela, const QWidget* botao) {
    if (botao->window() != &tela)
        return true;
    for (const QWidget* w = botao->parentWidget(); w && w != &tela; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w))
            return true;
    return false;
}

// Every button the screen shows answers an Alt key of its own, no other button, label or menu
// of the screen answering the same, and names itself in a tooltip. Empty when so, else the
// faults, one per line.
inline QString AtalhosEmFalta(const QWidget& tela) {
    QStringList falhas;
    QHash<QString, QString> donos;
    const auto reserva = [&](const QKeySequence& tecla, const QString& nome) {
        const QString chave = tecla.toString(QKeySequence::PortableText);
        if (donos.contains(chave))
            falhas.append(nome + QStringLiteral(" e ") + donos.value(chave) +
                          QStringLiteral(": a mesma tecla ") + chave);
        else
            donos.insert(chave, nome);
    };
    for (const QAbstractButton* b : tela.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&tela) || BotaoAlheio(tela, b))
            continue;
        const QString nome = b->objectName().isEmpty() ? b->text() : b->objectName();
        if (b->shortcut().isEmpty())
            falhas.append(nome + QStringLiteral(": sem tecla Alt"));
        else
            reserva(b->shortcut(), nome);
        if (b->toolTip().trimmed().isEmpty())
            falhas.append(nome + QStringLiteral(": sem dica"));
    }
    for (const QLabel* rotulo : tela.findChildren<QLabel*>()) {
        const QKeySequence tecla = QKeySequence::mnemonic(rotulo->text());
        if (rotulo->buddy() && rotulo->window() == &tela && rotulo->isVisibleTo(&tela) &&
            !tecla.isEmpty())
            reserva(tecla, rotulo->objectName());
    }
    for (const QMenuBar* barra : tela.findChildren<QMenuBar*>())
        for (const QAction* menu : barra->actions()) {
            const QKeySequence tecla = QKeySequence::mnemonic(menu->text());
            if (!tecla.isEmpty())
                reserva(tecla, menu->text());
        }
    return falhas.join(u'\n');
}
