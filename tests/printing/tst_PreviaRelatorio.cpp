#include "PedidoExemplo.h"
#include "support/Atalhos.h"
#include "support/GravadorMensagens.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"
#include "support/TamanhoTela.h"
#include "support/Teclado.h"

#include "printing/ImpressaoPedido.h"
#include "printing/PreviaRelatorio.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QStringList kComandos{u"Act_Imprimir"_s,      u"Act_SalvarPdf"_s, u"Act_AjustaLargura"_s,
                            u"Act_PaginaInteira"_s, u"Act_Aumenta"_s,   u"Act_Diminui"_s,
                            u"Act_Fechar"_s};

// The detailed order of 30 items: two pages.
Relatorio pedidoDeDuasPaginas() {
    DefineEmpresaExemplo();
    DadosImpressaoPedido d = PedidoExemplo(false);
    d.itens = ItensNumerados(30);
    return MontaRelatorioPedido(d);
}

// The order of two pages in its preview, shown as the active window, on a printer that writes
// what it gets into a PDF file of the test's folder. "Salvar PDF" finds the user giving up in
// the file dialog.
struct Previa {
    PastaTemporaria pasta;
    GravadorMensagens mensagens;
    const Relatorio relatorio = pedidoDeDuasPaginas();
    QPrinter impressora{QPrinter::HighResolution};
    std::unique_ptr<PreviaRelatorio> tela;

    explicit Previa(const QString& impresso = u"impresso.pdf"_s) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pasta.caminho(impresso));
        DefineEscolhaArquivoPdf([](QWidget*, const QString&) { return QString(); });
        tela = std::make_unique<PreviaRelatorio>(impressora, relatorio);
        if (!ativa(tela.get()))
            qWarning("the preview did not become active");
    }
    ~Previa() { DefineEscolhaArquivoPdf({}); }

    QAction* acao(const QString& nome) const { return tela->findChild<QAction*>(nome); }
    QWidget* botao(const QString& nome) const {
        return tela->findChild<QToolBar*>(u"Barra"_s)->widgetForAction(acao(nome));
    }
    // The command whose button has the focus, or "Previa" when the pages have it.
    QString focado() const {
        QWidget* foco = QApplication::focusWidget();
        if (auto* botao = qobject_cast<QToolButton*>(foco); botao && botao->defaultAction())
            return botao->defaultAction()->objectName();
        const auto* paginas = tela->findChild<QPrintPreviewWidget*>(u"Previa"_s);
        return foco && paginas->isAncestorOf(foco) ? u"Previa"_s : QString();
    }
    // How many times each command ran since the spies were set.
    QList<int> execucoes(const std::vector<std::unique_ptr<QSignalSpy>>& espioes) const {
        QList<int> vezes;
        for (const auto& espiao : espioes)
            vezes.append(espiao->count());
        return vezes;
    }
    std::vector<std::unique_ptr<QSignalSpy>> espiaComandos() const {
        std::vector<std::unique_ptr<QSignalSpy>> espioes;
        for (const QString& nome : kComandos)
            espioes.push_back(std::make_unique<QSignalSpy>(acao(nome), &QAction::triggered));
        return espioes;
    }
};

} // namespace

class TstPreviaRelatorio : public QObject {
    Q_OBJECT
private slots:
    // The preview opens on its pages; Tab walks the toolbar's commands and comes back to the
    // pages; Enter presses the command that has the focus.
    void tabAlcancaCadaComandoEEnterOAciona() {
        Previa p;
        QStringList visitados{p.focado()};
        for (int i = 0; i < kComandos.size() + 1; ++i) {
            tecla(Qt::Key_Tab);
            visitados.append(p.focado());
        }
        QCOMPARE(visitados, QStringList{u"Previa"_s} + kComandos + QStringList{u"Previa"_s});

        tecla(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(p.focado(), u"Act_Fechar"_s);
        tecla(Qt::Key_Return);
        QTRY_VERIFY(!p.tela->isVisible());
    }

    // Each command has its Alt letter, unique in the window, and the key its hint names.
    void cadaComandoPeloTeclado_data() {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("letra");
        QTest::addColumn<QString>("dica");
        QTest::addColumn<QKeySequence>("teclas");
        QTest::newRow("Imprimir") << u"Act_Imprimir"_s << int(Qt::Key_I) << u"Imprimir (Ctrl+P)"_s
                                  << QKeySequence(u"Ctrl+P"_s);
        QTest::newRow("Salvar PDF") << u"Act_SalvarPdf"_s << int(Qt::Key_P)
                                    << u"Salvar PDF (Ctrl+S)"_s << QKeySequence(u"Ctrl+S"_s);
        QTest::newRow("Ajustar à largura")
            << u"Act_AjustaLargura"_s << int(Qt::Key_J) << u"Ajustar à largura"_s << QKeySequence();
        QTest::newRow("Página inteira")
            << u"Act_PaginaInteira"_s << int(Qt::Key_N) << u"Página inteira"_s << QKeySequence();
        QTest::newRow("Aumentar") << u"Act_Aumenta"_s << int(Qt::Key_A) << u"Aumentar (Ctrl++)"_s
                                  << QKeySequence(u"Ctrl++"_s);
        QTest::newRow("Diminuir") << u"Act_Diminui"_s << int(Qt::Key_D) << u"Diminuir (Ctrl+-)"_s
                                  << QKeySequence(u"Ctrl+-"_s);
        QTest::newRow("Fechar") << u"Act_Fechar"_s << int(Qt::Key_F) << u"Fechar (Esc)"_s
                                << QKeySequence(u"Esc"_s);
    }
    void cadaComandoPeloTeclado() {
        QFETCH(QString, comando);
        QFETCH(int, letra);
        QFETCH(QString, dica);
        QFETCH(QKeySequence, teclas);
        QList<int> soEste(kComandos.size(), 0);
        soEste[kComandos.indexOf(comando)] = 1;
        {
            Previa p;
            QCOMPARE(p.botao(comando)->toolTip(), dica);
            const auto espioes = p.espiaComandos();
            atalho(static_cast<Qt::Key>(letra));
            QTRY_COMPARE(p.execucoes(espioes), soEste);
        }
        if (teclas.isEmpty())
            return;
        Previa p;
        const auto espioes = p.espiaComandos();
        QTest::keySequence(QApplication::focusWidget(), teclas);
        QCOMPARE(p.execucoes(espioes), soEste);
    }

    // Printing says where the document went once it was sent, or that it could not be printed;
    // the preview stays open either way.
    void imprimirDizParaOndeFoi_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("imprime");
        QTest::newRow("impressora recebe") << u"impresso.pdf"_s << true;
        QTest::newRow("impressora recusa") << u"nao/existe/impresso.pdf"_s << false;
    }
    void imprimirDizParaOndeFoi() {
        QFETCH(QString, arquivo);
        QFETCH(bool, imprime);
        Previa p(arquivo);
        const QString nome = p.impressora.printerName();

        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Print);

        QCOMPARE(p.mensagens.textos(),
                 QStringList{imprime
                                 ? u"O documento foi enviado para a impressora \"%1\"."_s.arg(nome)
                                 : u"Não foi possível imprimir na impressora \"%1\"."_s.arg(nome)});
        QCOMPARE(p.mensagens.ultima().icone,
                 imprime ? QMessageBox::Information : QMessageBox::Critical);
        QCOMPARE(LePdf(p.pasta.caminho(arquivo)).paginas, imprime ? 2 : 0);
        QVERIFY(p.tela->isVisible());
    }

    // The pages take the whole screen, maximised: the window manager keeps the title bar and
    // the taskbar in view, and the window never reaches past the screen's bottom.
    // Every command of its toolbar has its own Alt key and a tooltip.
    // Every command of its toolbar has its own Alt key and a tooltip.
    void ocupaATelaSemPassarDela() {
        Previa p;
        QVERIFY(p.tela->isMaximized());
        QCOMPARE(NaoCabeNaTela(*p.tela), QString());
        QCOMPARE(AtalhosEmFalta(*p.tela), QString());
    }
};

ZENTARA_REGISTRA_TESTE(TstPreviaRelatorio)
#include "tst_PreviaRelatorio.moc"
