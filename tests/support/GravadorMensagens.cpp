/*
 * Replaces message boxes and program endings with handlers that record them and answer from
 * scripted replies; the destructor clears both handlers.
 */
#include "GravadorMensagens.h"

#include "TransacaoAberta.h"

#include "common/Encerramento.h"

using namespace Qt::StringLiterals;

GravadorMensagens::GravadorMensagens(QMessageBox::StandardButton respostaPadrao)
    : respostaPadrao_(respostaPadrao) {
    DefineTratadorMensagem([this](const Mensagem& m) {
        RecusaSeHouverTransacao(u"the message "_s + m.texto);
        mensagens_.append(m);
        // With one reply queued, the first box gets it and every later box gets the default.
        return respostas_.isEmpty() ? respostaPadrao_ : respostas_.takeFirst();
    });
    DefineTratadorEncerramento([this] { ++encerramentos_; });
}

GravadorMensagens::~GravadorMensagens() {
    DefineTratadorMensagem({});
    DefineTratadorEncerramento({});
}

QStringList GravadorMensagens::textos() const {
    QStringList lista;
    for (const Mensagem& m : mensagens_)
        lista.append(m.texto);
    return lista;
}
