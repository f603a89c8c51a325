#include "GravadorMensagens.h"

#include "common/Encerramento.h"

GravadorMensagens::GravadorMensagens(QMessageBox::StandardButton respostaPadrao)
    : respostaPadrao_(respostaPadrao) {
    DefineTratadorMensagem([this](const Mensagem& m) {
        mensagens_.append(m);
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
