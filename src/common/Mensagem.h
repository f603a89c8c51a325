#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Every message the program shows goes through MsgBox, so that tests can answer the boxes
// without a modal loop and the title rule lives in one place.
struct Mensagem {
    QString texto;
    QString titulo;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QMessageBox::StandardButtons botoes = QMessageBox::Ok;
    bool alinhadaDireita = false;
    // The button Enter presses; NoButton leaves the box's own choice.
    QMessageBox::StandardButton padrao = QMessageBox::NoButton;
};

using TratadorMensagem = std::function<QMessageBox::StandardButton(const Mensagem&)>;

// Title of the boxes that carry the program's own name instead of sTituloSistema.
inline const QString kNomePrograma = QStringLiteral("Zentara");

// Line break inside a message of two lines.
inline const QString kQuebraLinha = QStringLiteral("\r\n");

QMessageBox::StandardButton MsgBox(const QString& texto,
                                   QMessageBox::Icon icone = QMessageBox::NoIcon,
                                   QMessageBox::StandardButtons botoes = QMessageBox::Ok,
                                   bool alinhadaDireita = false,
                                   const std::optional<QString>& titulo = std::nullopt,
                                   QMessageBox::StandardButton padrao = QMessageBox::NoButton);

// A question whose Sim throws something away (a record, what the user typed): Não is the
// default button, so an Enter pressed out of habit keeps it. True when the user said Sim.
bool ConfirmaPerda(const QString& texto, QMessageBox::Icon icone = QMessageBox::Question,
                   bool alinhadaDireita = false,
                   const std::optional<QString>& titulo = std::nullopt);

// The box MsgBox shows, not yet shown.
std::unique_ptr<QMessageBox> CriaCaixaMensagem(const Mensagem& m);

// Replaces the real boxes (tests); an empty handler restores them.
void DefineTratadorMensagem(TratadorMensagem tratador);
