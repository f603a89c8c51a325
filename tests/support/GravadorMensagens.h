#pragma once

#include "common/Mensagem.h"

#include <QList>
#include <QMessageBox>

// Records every message box and the program's endings instead of showing or doing them;
// answers questions with the scripted replies, then with the default answer.
class GravadorMensagens {
public:
    explicit GravadorMensagens(QMessageBox::StandardButton respostaPadrao = QMessageBox::Ok);
    ~GravadorMensagens();

    void responde(QMessageBox::StandardButton resposta) { respostas_.append(resposta); }

    const QList<Mensagem>& mensagens() const { return mensagens_; }
    QStringList textos() const;
    const Mensagem& ultima() const { return mensagens_.last(); }
    int encerramentos() const { return encerramentos_; }
    void limpa() { mensagens_.clear(); }

private:
    QList<Mensagem> mensagens_;
    QList<QMessageBox::StandardButton> respostas_;
    QMessageBox::StandardButton respostaPadrao_;
    int encerramentos_ = 0;
};
