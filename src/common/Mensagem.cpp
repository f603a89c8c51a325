/*
 * Routes every message through MsgBox: a handler installed with DefineTratadorMensagem answers in
 * place of a box, and without one CriaCaixaMensagem builds a QMessageBox over the active window
 * and mostraCaixa runs it modally. Building a box sets its default button, right-aligns the text
 * on request, puts the captions in Portuguese and widens the box to fit its title, in that order.
 */
#include "common/Mensagem.h"

#include "common/Variaveis_Globais.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

using namespace Qt::StringLiterals;

namespace {

TratadorMensagem& tratadorAtual() {
    // Empty until DefineTratadorMensagem installs one, so MsgBox shows real boxes by default.
    static TratadorMensagem tratador;
    return tratador;
}

// The window system cuts a title wider than the box; a short message would hide the name of
// the program in its own title bar. Room for the title, its icon and the close box.
void alargaParaOTitulo(QMessageBox& caixa, const QString& titulo) {
    // Example: a title 200 pixels wide asks for a box at least 360 pixels wide.
    const int largura = caixa.fontMetrics().horizontalAdvance(titulo) + 160;
    auto* grade = qobject_cast<QGridLayout*>(caixa.layout());
    if (!grade)
        return;
    // A zero-height spacer on a new last row spanning every column only raises the box's minimum
    // width.
    grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                   grade->rowCount(), 0, 1, grade->columnCount());
}

// The boxes speak the program's language whatever translations the machine has.
void traduzBotoes(QMessageBox& caixa) {
    const std::pair<QMessageBox::StandardButton, QString> textos[] = {
        {QMessageBox::Ok, u"OK"_s},          {QMessageBox::Yes, u"&Sim"_s},
        {QMessageBox::No, u"&Não"_s},        {QMessageBox::Cancel, u"Cancelar"_s},
        {QMessageBox::Retry, u"&Repetir"_s}, {QMessageBox::Abort, u"&Anular"_s},
        {QMessageBox::Ignore, u"&Ignorar"_s}};
    // Only the buttons the box has are renamed; an absent one gives a null button and is skipped.
    for (const auto& [botao, texto] : textos)
        if (QAbstractButton* b = caixa.button(botao))
            b->setText(texto);
}

QMessageBox::StandardButton mostraCaixa(const Mensagem& m) {
    auto caixa = CriaCaixaMensagem(m);
    // With standard buttons exec returns the one pressed, so the cast gives the caller's answer.
    return static_cast<QMessageBox::StandardButton>(caixa->exec());
}

} // namespace

std::unique_ptr<QMessageBox> CriaCaixaMensagem(const Mensagem& m) {
    auto caixa = std::make_unique<QMessageBox>(m.icone, m.titulo, m.texto, m.botoes,
                                               QApplication::activeWindow());
    if (m.padrao != QMessageBox::NoButton)
        caixa->setDefaultButton(m.padrao);
    if (m.alinhadaDireita) {
        // The text label is found by the object name Qt gives it inside QMessageBox; if it is not
        // found, the text keeps its usual alignment.
        if (auto* rotulo = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    traduzBotoes(*caixa);
    alargaParaOTitulo(*caixa, m.titulo);
    return caixa;
}

QMessageBox::StandardButton MsgBox(const QString& texto, QMessageBox::Icon icone,
                                   QMessageBox::StandardButtons botoes, bool alinhadaDireita,
                                   const std::optional<QString>& titulo,
                                   QMessageBox::StandardButton padrao) {
    // An explicit title, even an empty one, is kept; only a missing one falls back to
    // sTituloSistema.
    Mensagem m{texto,           titulo.value_or(Variaveis_Globais::sTituloSistema),
               icone,           botoes,
               alinhadaDireita, padrao};
    if (tratadorAtual())
        return tratadorAtual()(m);
    return mostraCaixa(m);
}

bool ConfirmaPerda(const QString& texto, QMessageBox::Icon icone, bool alinhadaDireita,
                   const std::optional<QString>& titulo) {
    // Any answer other than Yes, from the user or from a handler, counts as keeping.
    return MsgBox(texto, icone, QMessageBox::Yes | QMessageBox::No, alinhadaDireita, titulo,
                  QMessageBox::No) == QMessageBox::Yes;
}

void DefineTratadorMensagem(TratadorMensagem tratador) {
    tratadorAtual() = std::move(tratador);
}
