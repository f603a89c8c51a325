#include "support/Registro.h"

#include "common/Encerramento.h"
#include "common/Mensagem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Set while the program's own ending runs: a process that ends during it ended by exit()
// from inside the modal loop, and that must show as a failure, not as a clean run.
bool g_encerrando = false;

void guardaDeSaida() {
    if (g_encerrando)
        _exit(3);
}

} // namespace

class TesteEncerramento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { std::atexit(guardaDeSaida); }

    // The ending leaves through the event loop: the modal screen returns from exec() and the
    // caller goes on to close what it holds.
    void encerrarDeDentroDeUmaTelaModalVoltaPeloLaco() {
        DefineTratadorEncerramento({});
        QDialog tela;
        QTimer::singleShot(0, &tela, [] {
            g_encerrando = true;
            EncerraPrograma();
        });
        tela.exec();
        g_encerrando = false;
        // The main loop was asked to end too; a loop of its own takes that request.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    // The window system cuts a title wider than its box.
    void caixaDeMensagemCabeOTitulo() {
        const Mensagem m{u"Senha inválida!"_s, u"Zentara Materiais de Construção 2026"_s,
                         QMessageBox::Critical};
        auto caixa = CriaCaixaMensagem(m);
        caixa->show();
        QVERIFY(QTest::qWaitForWindowExposed(caixa.get()));
        const int titulo = caixa->fontMetrics().horizontalAdvance(m.titulo);
        QVERIFY2(caixa->width() > titulo + 100, qPrintable(QString::number(caixa->width())));
        QCOMPARE(caixa->button(QMessageBox::Ok)->text(), u"OK"_s);
    }

    void botoesDasPerguntasEmPortugues() {
        const Mensagem m{u"Deseja excluir?"_s,
                         u"Zentara"_s,
                         QMessageBox::Question,
                         QMessageBox::Yes | QMessageBox::No,
                         false,
                         QMessageBox::No};
        auto caixa = CriaCaixaMensagem(m);
        QCOMPARE(caixa->button(QMessageBox::Yes)->text(), u"&Sim"_s);
        QCOMPARE(caixa->button(QMessageBox::No)->text(), u"&Não"_s);
        QCOMPARE(static_cast<QAbstractButton*>(caixa->defaultButton()),
                 caixa->button(QMessageBox::No));
    }
};

ZENTARA_REGISTRA_TESTE(TesteEncerramento)
#include "tst_Encerramento.moc"
