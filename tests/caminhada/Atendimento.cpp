/*
 * Keeps the walk from ever blocking on a modal box or screen. For its whole lifetime, Atendente
 * takes over the message handler and the shutdown handler. It answers each box from a preference
 * order picked by sim_, and records the texts, along with the first box or dialog shown while
 * TransacoesAbertas() is above zero. AoAbrirTelas instances form a stack in armados(): a 1 ms
 * timer polls the active modal widget, and only the newest instance acts on it, runs the action
 * named by the widget's objectName, and then rejects whatever is still open. An instance must be
 * built before the click that opens a screen and destroyed after it.
 */
#include "Atendimento.h"

#include "common/Encerramento.h"
#include "common/Mensagem.h"
#include "data/Transacao.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>

using namespace Qt::StringLiterals;

namespace Caminhada {

namespace {

// A function-local static list, created on first use; its order is the order of arming.
QList<AoAbrirTelas*>& armados() {
    static QList<AoAbrirTelas*> lista;
    return lista;
}

QMessageBox::StandardButton responde(QMessageBox::StandardButtons botoes, bool sim) {
    static const QList<QMessageBox::StandardButton> positivos{
        QMessageBox::Yes, QMessageBox::Ok, QMessageBox::YesToAll, QMessageBox::Save,
        QMessageBox::Retry};
    static const QList<QMessageBox::StandardButton> negativos{
        QMessageBox::No,    QMessageBox::Cancel, QMessageBox::NoToAll,
        QMessageBox::Abort, QMessageBox::Ignore, QMessageBox::Close};
    // Tries one list and then the other: for Yes|No with sim false it gives No; for Ok|Cancel with
    // sim true it gives Ok; if no listed button is offered, it gives Ok.
    for (const auto& preferidos : sim ? QList{positivos, negativos} : QList{negativos, positivos})
        for (QMessageBox::StandardButton b : preferidos)
            if (botoes.testFlag(b))
                return b;
    return QMessageBox::Ok;
}

} // namespace

Atendente::Atendente() {
    DefineTratadorMensagem([this](const Mensagem& m) {
        confereTransacao(u"a mensagem '"_s + m.texto + u'\'');
        textos_.append(m.texto);
        return responde(m.botoes, sim_);
    });
    DefineTratadorEncerramento([this] { textos_.append(u"(encerramento do programa)"_s); });
    // An application-wide filter sees the Show event of every widget.
    qApp->installEventFilter(this);
}

Atendente::~Atendente() {
    qApp->removeEventFilter(this);
    // Empty handlers put back the default behavior once this object is gone.
    DefineTratadorMensagem({});
    DefineTratadorEncerramento({});
}

void Atendente::limpa() {
    textos_.clear();
    // Reset as well, so the next step records its own first offender.
    comTransacao_.reset();
}

bool Atendente::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::Show) {
        auto* tela = qobject_cast<QDialog*>(alvo);
        if (tela && tela->isWindow())
            confereTransacao(u"a tela "_s + tela->objectName());
    }
    return false;
}

void Atendente::confereTransacao(const QString& oQue) {
    // Only the first offender is kept until limpa().
    if (TransacoesAbertas() > 0 && !comTransacao_)
        comTransacao_ = oQue + u" com uma transação aberta"_s;
}

AoAbrirTelas::AoAbrirTelas(QHash<QString, Acao> acoes, QStringList& inesperadas)
    : acoes_(std::move(acoes)), inesperadas_(inesperadas),
      base_(QApplication::activeModalWidget()) {
    armados().append(this);
    connect(&relogio_, &QTimer::timeout, this, &AoAbrirTelas::verifica);
    // Polled by a timer because the opened screen's exec() blocks the caller; the timer still
    // fires inside that nested loop.
    relogio_.start(1);
}

AoAbrirTelas::~AoAbrirTelas() {
    armados().removeOne(this);
}

void AoAbrirTelas::verifica() {
    // A screen opened by an action belongs to the helper armed inside that action, not to this
    // one.
    if (armados().isEmpty() || armados().last() != this)
        return;
    auto* tela = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!tela || tela == base_ || tela == alvo_)
        return;
    if (alvo_) {
        // Opened from inside an action, with nobody armed for it.
        inesperadas_.append(tela->objectName() + u" ("_s + tela->windowTitle().trimmed() + u')');
        tela->reject();
        return;
    }
    alvo_ = tela;
    const auto acao = acoes_.constFind(tela->objectName());
    if (acao != acoes_.constEnd()) {
        Ativa(tela);
        (*acao)(tela);
    } else {
        inesperadas_.append(tela->objectName() + u" ("_s + tela->windowTitle().trimmed() + u')');
    }
    // The action may have closed the screen itself; otherwise it is rejected, so that its loop
    // ends.
    if (alvo_ && alvo_->isVisible())
        alvo_->reject();
    alvo_ = nullptr;
    // The screen's own loop must wake up to see that it was closed.
    QAbstractEventDispatcher::instance()->interrupt();
}

void Ativa(QWidget* tela) {
    if (!tela)
        return;
    tela->show();
    QApplication::setActiveWindow(tela);
    // Lets the show and the activation take effect before anything is typed.
    QCoreApplication::processEvents();
}

} // namespace Caminhada
