#include "common/Mensagem.h"

#include "common/Variaveis_Globais.h"

#include <QApplication>
#include <QLabel>

namespace {

TratadorMensagem& tratadorAtual() {
    static TratadorMensagem tratador;
    return tratador;
}

QMessageBox::StandardButton mostraCaixa(const Mensagem& m) {
    QMessageBox caixa(m.icone, m.titulo, m.texto, m.botoes, QApplication::activeWindow());
    if (m.alinhadaDireita) {
        if (auto* rotulo = caixa.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return static_cast<QMessageBox::StandardButton>(caixa.exec());
}

} // namespace

QMessageBox::StandardButton MsgBox(const QString& texto, QMessageBox::Icon icone,
                                   QMessageBox::StandardButtons botoes, bool alinhadaDireita,
                                   const std::optional<QString>& titulo) {
    Mensagem m{texto, titulo.value_or(Variaveis_Globais::sTituloSistema), icone, botoes,
               alinhadaDireita};
    if (tratadorAtual())
        return tratadorAtual()(m);
    return mostraCaixa(m);
}

void DefineTratadorMensagem(TratadorMensagem tratador) {
    tratadorAtual() = std::move(tratador);
}
