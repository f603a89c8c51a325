/*
 * Fails the current test when something is shown while a transaction is open, or outside a test
 * ends the process with code 3; an application-wide filter checks each dialog window as it is
 * shown.
 */
#include "TransacaoAberta.h"

#include "data/Transacao.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTest>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

class VigiaTelas : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::Show) {
            auto* tela = qobject_cast<QDialog*>(alvo);
            if (tela && tela->isWindow())
                RecusaSeHouverTransacao(u"the screen "_s + tela->objectName());
        }
        // Returning false passes every event on, so the filter only watches.
        return false;
    }
};

} // namespace

void RecusaSeHouverTransacao(const QString& oQueAbriu) {
    if (TransacoesAbertas() == 0)
        return;
    const QByteArray aviso = "shown with a transaction open: " + oQueAbriu.toUtf8();
    if (QTest::currentTestFunction()) {
        QTest::qFail(aviso.constData(), __FILE__, __LINE__);
        return;
    }
    std::fprintf(stderr, "%s\n", aviso.constData());
    std::fflush(stderr);
    // _Exit skips destructors and exit handlers, so stderr is flushed first.
    std::_Exit(3);
}

void VigiaTelasComTransacao() {
    qApp->installEventFilter(new VigiaTelas(qApp));
}
