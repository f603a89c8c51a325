/*
 * Tests the input box helpers on real widgets. FormataValor is checked on its own. The Campos
 * filters, CaixaLista, CaixaMascarada and buscaAoDigitar are driven by QTest key clicks, Ctrl+V
 * from the clipboard and focus changes. Most tests first build a Janela or another shown, active
 * window, since key and focus events act on a visible window that has the focus. Each data
 * function feeds its test body row by row. After keys, pending events are processed so that any
 * work the key left queued has run before the text is compared.
 */
#include "support/Registro.h"

#include "common/CamposEntrada.h"
#include "common/Formatos.h"
#include "common/Tela.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A window holding one box with the focus, as a screen would.
struct Janela {
    // Owns both boxes through Qt's parent chain, so they go when Janela does.
    QWidget janela;
    QLineEdit* caixa = new QLineEdit(&janela);
    // A second box, so that focus has somewhere to leave to and come back from.
    QLineEdit* outra = new QLineEdit(&janela);
    Janela() {
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(caixa);
        layout->addWidget(outra);
        janela.show();
        // The window is shown and made active so that setFocus gives caixa the focus that typed
        // keys go to.
        QApplication::setActiveWindow(&janela);
        caixa->setFocus();
    }
    void digita(const QString& teclas) {
        for (QChar c : teclas) {
            // toLatin1 turns each character into the key sent, so digita only types Latin-1
            // characters. The accented letter test sends its key as text instead.
            QTest::keyClick(caixa, c.toLatin1());
            QCoreApplication::processEvents();
        }
    }
};

} // namespace

class TesteCamposEntrada : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the text, the decimal places and the divisor. Separators are dropped and the
    // digits divided: "1,234" gives 1234, which over 100 is 12,34, and "1.234,5" gives 12345, that
    // is 123,45. Text with letters, or no text, gives an empty result.
    void formataValor_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("casas");
        QTest::addColumn<double>("divisor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("um dígito") << u"0,001"_s << 2 << 100.0 << u"0,01"_s;
        QTest::newRow("quatro dígitos") << u"1,234"_s << 2 << 100.0 << u"12,34"_s;
        QTest::newRow("milhar") << u"123,456"_s << 2 << 100.0 << u"1.234,56"_s;
        QTest::newRow("milhar e mais um") << u"1.234,567"_s << 2 << 100.0 << u"12.345,67"_s;
        QTest::newRow("separadores removidos antes") << u"1.234,5"_s << 2 << 100.0 << u"123,45"_s;
        QTest::newRow("vazio") << QString() << 2 << 100.0 << QString();
        QTest::newRow("letras") << u"12a"_s << 2 << 100.0 << QString();
        // Three places with 1000: "2,5001" gives 25001 thousandths, shown as 25,001.
        QTest::newRow("quantidade") << u"2,5001"_s << 3 << 1000.0 << u"25,001"_s;
        QTest::newRow("quantidade zero") << u"0,000"_s << 3 << 1000.0 << u"0,000"_s;
    }
    void formataValor() {
        QFETCH(QString, texto);
        QFETCH(int, casas);
        QFETCH(double, divisor);
        QFETCH(QString, esperado);
        QCOMPARE(FormataValor(texto, static_cast<qint16>(casas), divisor), esperado);
    }

    // Digits enter from the right, and each key shifts the value one place to the left. So 0,00
    // becomes 0,01, then 0,12, and reaches 12.345,67 after seven keys, with the thousands dot.
    void campoDeDinheiroFormataEnquantoDigita() {
        Janela j;
        Campos::formataMoeda(j.caixa);
        j.caixa->setText(u"0,00"_s);
        // Cursor at the end, nothing selected, where a typed digit is added.
        j.caixa->end(false);
        const QStringList esperado = {u"0,01"_s,   u"0,12"_s,     u"1,23"_s,     u"12,34"_s,
                                      u"123,45"_s, u"1.234,56"_s, u"12.345,67"_s};
        for (int i = 0; i < esperado.size(); ++i) {
            j.digita(QString::number(i + 1));
            QCOMPARE(j.caixa->text(), esperado[i]);
        }
    }

    // A box takes no digit beyond the largest value its column keeps, so it never shows a
    // number other than the one stored; below it, digits and Backspace work as ever.
    void caixaParaNoMaximo_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("teclas"); // '<' is Backspace
        QTest::addColumn<QString>("esperado");
        const QString vinteNoves(20, u'9');
        QTest::newRow("quantidade de vinte noves")
            << u"quantidade"_s << vinteNoves << u"9.999.999,999"_s;
        QTest::newRow("dinheiro de vinte noves") << u"moeda"_s << vinteNoves << u"99.999.999,99"_s;
        // After ten digits the box shows 10.000.000,00. The eleventh zero would make
        // 100.000.000,00, and the row expects it to be refused.
        QTest::newRow("um zero além do máximo")
            << u"moeda"_s << u"10000000000"_s << u"10.000.000,00"_s;
        // Ten nines fill 9.999.999,999 and the eleventh is refused. Backspace drops the last
        // digit, leaving 999.999,999, and a 1 then gives 9.999.999,991.
        QTest::newRow("no máximo, apagar e digitar de novo")
            << u"quantidade"_s << u"99999999999<1"_s << u"9.999.999,991"_s;
    }
    void caixaParaNoMaximo() {
        QFETCH(QString, campo);
        QFETCH(QString, teclas);
        QFETCH(QString, esperado);
        Janela j;
        const bool moeda = campo == u"moeda"_s;
        if (moeda)
            Campos::formataMoeda(j.caixa);
        else
            Campos::formataQuantidade(j.caixa);
        j.caixa->setText(moeda ? u"0,00"_s : u"0,000"_s);
        j.caixa->end(false);
        const double maximo = moeda ? kMaiorValor : kMaiorQuantidade;
        for (QChar c : teclas) {
            if (c == u'<')
                QTest::keyClick(j.caixa, Qt::Key_Backspace);
            else
                QTest::keyClick(j.caixa, c.toLatin1());
            QCoreApplication::processEvents();
            // Checked after every key, not only at the end, so a value that passes the limit for
            // one key and falls back still fails; the text is the failure message.
            QVERIFY2(LeNumero(j.caixa->text()) <= maximo, qPrintable(j.caixa->text()));
        }
        QCOMPARE(j.caixa->text(), esperado);
    }

    void letraEmCampoDeDinheiroSomeELimparDeixaZero() {
        Janela j;
        Campos::formataMoeda(j.caixa);
        j.caixa->setText(u"1,23"_s);
        j.caixa->end(false);
        // The letter leaves the text as it was.
        j.digita(u"a"_s);
        QCOMPARE(j.caixa->text(), u"1,23"_s);
        // Select-all and Backspace empty the box, and the money box is expected to show zero
        // again.
        j.caixa->selectAll();
        QTest::keyClick(j.caixa, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        // Events are processed twice, so work posted during the first round has also run before
        // the text is read.
        QCoreApplication::processEvents();
        QCOMPARE(j.caixa->text(), u"0,00"_s);
    }

    void filtrosDeTeclas_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("maiúsculas") << u"maiusculas"_s << u"ab1-c"_s << u"AB1-C"_s;
        QTest::newRow("minúsculas") << u"minusculas"_s << u"AbC"_s << u"abc"_s;
        QTest::newRow("só dígitos") << u"digitos"_s << u"1a2.3 4"_s << u"1234"_s;
        // A list-only box takes no typed key, so its text stays empty; QCOMPARE treats a null and
        // an empty QString as equal.
        QTest::newRow("só leitura") << u"lista"_s << u"abc12"_s << QString();
    }
    void filtrosDeTeclas() {
        QFETCH(QString, filtro);
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        Janela j;
        if (filtro == u"maiusculas")
            Campos::maiusculas(j.caixa);
        else if (filtro == u"minusculas")
            Campos::minusculas(j.caixa);
        else if (filtro == u"digitos")
            Campos::somenteDigitos(j.caixa);
        else
            Campos::somenteLista(j.caixa);
        j.digita(digitado);
        QCOMPARE(j.caixa->text(), esperado);
    }

    void maiusculasComAcento() {
        Janela j;
        Campos::maiusculas(j.caixa);
        // keyClick takes the character as a key, and 'ã' has none, so the event carries it only as
        // text with Qt::Key_unknown.
        QTest::sendKeyEvent(QTest::Click, j.caixa, Qt::Key_unknown, u"ã"_s, Qt::NoModifier);
        QCOMPARE(j.caixa->text(), u"Ã"_s);
    }

    // Text that arrives by the clipboard skips the key filters.
    void colarNaoFuraOsFiltros_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("letras em só dígitos") << u"digitos"_s << u"12"_s << u"3a4"_s << u"12"_s;
        QTest::newRow("dígitos em só dígitos") << u"digitos"_s << u"12"_s << u"34"_s << u"1234"_s;
        QTest::newRow("texto em dinheiro") << u"moeda"_s << u"1,23"_s << u"DEZ"_s << u"1,23"_s;
        // Pasted digits go in as typed ones would: "1234" into 0,00 gives 12,34.
        QTest::newRow("número em dinheiro") << u"moeda"_s << u"0,00"_s << u"1234"_s << u"12,34"_s;
        // A paste beyond the largest value is refused as a whole, and 1,23 stays.
        QTest::newRow("número além do máximo")
            << u"moeda"_s << u"1,23"_s << u"10000000000"_s << u"1,23"_s;
        QTest::newRow("texto em quantidade")
            << u"quantidade"_s << u"2,000"_s << u"1e23"_s << u"2,000"_s;
        QTest::newRow("qualquer coisa em só leitura") << u"lista"_s << u"A"_s << u"B"_s << u"A"_s;
    }
    void colarNaoFuraOsFiltros() {
        QFETCH(QString, campo);
        QFETCH(QString, antes);
        QFETCH(QString, colado);
        QFETCH(QString, esperado);
        Janela j;
        // The starting text goes in before the filter is set, so even the read-only box starts
        // with "A".
        j.caixa->setText(antes);
        if (campo == u"digitos")
            Campos::somenteDigitos(j.caixa);
        else if (campo == u"moeda")
            Campos::formataMoeda(j.caixa);
        else if (campo == u"quantidade")
            Campos::formataQuantidade(j.caixa);
        else
            Campos::somenteLista(j.caixa);
        j.caixa->end(false);
        // The shared clipboard is set per row; Ctrl+V inserts it.
        QApplication::clipboard()->setText(colado);
        QTest::keyClick(j.caixa, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(j.caixa->text(), esperado);
    }

    // Whatever is pasted, the boxes of a screen keep only what a database column can store,
    // and a capitals box takes pasted text in capitals as it takes typed text.
    void caixasDaTelaGuardamSoTextoArmazenavel_data() {
        QTest::addColumn<QString>("colado");
        QTest::addColumn<bool>("maiusculas");
        QTest::addColumn<QString>("naLinha");
        QTest::addColumn<QString>("emVariasLinhas");
        // In the one-line box "\r\n" becomes one space and the tab another, giving "A B C". The
        // box of many lines keeps the line break and the tab and drops the "\r".
        QTest::newRow("fim de linha do Windows e tabulação")
            << u"A\r\nB\tC"_s << false << u"A B C"_s << u"A\nB\tC"_s;
        // NUL, U+0001, DEL and U+0085 are expected to be gone from both boxes.
        QTest::newRow("caracteres de controle")
            << (u"A"_s + QChar(u'\0') + u"B\u0001C\u007FD\u0085"_s) << false << u"ABCD"_s
            << u"ABCD"_s;
        QTest::newRow("emoji que não cabe inteiro")
            << u"ABCDE\U0001F600"_s << false << u"ABCDE"_s << u"ABCDE\U0001F600"_s;
        QTest::newRow("colado em maiúsculas") << u"joão"_s << true << u"JOÃO"_s << u"JOÃO"_s;
    }
    void caixasDaTelaGuardamSoTextoArmazenavel() {
        QFETCH(QString, colado);
        QFETCH(bool, maiusculas);
        QFETCH(QString, naLinha);
        QFETCH(QString, emVariasLinhas);
        // No Campos filter is set on either box unless the row asks for capitals, yet the rows
        // expect pasted text cleaned all the same.
        Tela tela;
        auto* linha = new QLineEdit(&tela);
        // Six characters: "ABCDE" takes five and the emoji is two UTF-16 units, seven in all, so
        // the row expects it dropped whole rather than split.
        linha->setMaxLength(6);
        auto* varias = new QPlainTextEdit(&tela);
        auto* layout = new QVBoxLayout(&tela);
        layout->addWidget(linha);
        layout->addWidget(varias);
        if (maiusculas) {
            Campos::maiusculas(linha);
            Campos::maiusculas(varias);
        }
        tela.show();
        QApplication::setActiveWindow(&tela);
        QApplication::clipboard()->setText(colado);
        // The same clipboard text is pasted into each box in turn, each given the focus first.
        for (QWidget* caixa : std::initializer_list<QWidget*>{linha, varias}) {
            caixa->setFocus();
            QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
        }
        QCOMPARE(linha->text(), naLinha);
        QCOMPARE(varias->toPlainText(), emVariasLinhas);
    }

    // A list box changes only by choosing from its list; keys that leave it still work.
    void caixaListaSoMudaPelaLista_data() {
        QTest::addColumn<QString>("teclas");
        QTest::newRow("letras") << u"zz"_s;
        QTest::newRow("letras e Enter") << u"zz\n"_s;
        // In the test body '\n' stands for Return and '\b' for Backspace.
        QTest::newRow("apagar") << u"\b\b"_s;
        // '@' stands for Ctrl+C, whose key carries the letter too.
        QTest::newRow("letra com Ctrl") << u"@"_s;
    }
    void caixaListaSoMudaPelaLista() {
        QFETCH(QString, teclas);
        QWidget janela;
        auto* lista = new CaixaLista(&janela);
        auto* depois = new QLineEdit(&janela);
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(lista);
        layout->addWidget(depois);
        lista->addItems({u"DINHEIRO"_s, u"CHEQUE"_s, u"CARTAO"_s});
        // CHEQUE is the value each row's keys must leave untouched.
        lista->defineTexto(u"CHEQUE"_s);
        janela.show();
        QApplication::setActiveWindow(&janela);
        lista->setFocus();
        for (QChar c : teclas) {
            if (c == u'\n')
                QTest::keyClick(lista, Qt::Key_Return);
            else if (c == u'\b')
                QTest::keyClick(lista, Qt::Key_Backspace);
            else if (c == u'@')
                QTest::keyClick(lista, 'c', Qt::ControlModifier);
            else
                QTest::keyClick(lista, c.toLatin1());
        }
        QCOMPARE(lista->texto(), u"CHEQUE"_s);
        // The count is still 3, so Return did not add the typed text as a new item.
        QCOMPARE(lista->count(), 3);
        // Keys that move through the list still work: Down goes to the next entry.
        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(lista->texto(), u"CARTAO"_s);
        // Tab still leaves the box for the next one.
        QTest::keyClick(lista, Qt::Key_Tab);
        QVERIFY(depois->hasFocus());
    }

    // The program shows a stored value that is no longer on the list, and keeps the text when
    // the list is loaded again.
    void caixaListaMostraTextoForaDaLista() {
        CaixaLista lista;
        // The text is set while the list is empty and still reads back.
        lista.defineTexto(u"VENDEDOR ANTIGO"_s);
        QCOMPARE(lista.texto(), u"VENDEDOR ANTIGO"_s);
        // Once the items arrive, the entry with the same text becomes current, at index 1.
        lista.adicionaItens({u"ANA"_s, u"VENDEDOR ANTIGO"_s});
        QCOMPARE(lista.currentIndex(), 1);
        // Emptying the list keeps the shown text.
        lista.limpaLista();
        QCOMPARE(lista.count(), 0);
        QCOMPARE(lista.texto(), u"VENDEDOR ANTIGO"_s);
    }

    // A stored value the list lacks (a seller who left the shop, the state "EX" of a foreign
    // customer) looks like a chosen entry, not like the grey of an empty box; an empty box
    // still looks empty.
    void caixaListaPintaTextoForaDaListaComoEscolhido() {
        QWidget janela;
        auto* layout = new QVBoxLayout(&janela);
        const auto caixa = [&](const QStringList& itens, const QString& texto) {
            auto* lista = new CaixaLista(&janela);
            // A fixed size, so the images grabbed from different boxes can be compared pixel by
            // pixel.
            lista->setFixedSize(160, 30);
            lista->adicionaItens(itens);
            lista->defineTexto(texto);
            layout->addWidget(lista);
            return lista;
        };
        CaixaLista* escolhido = caixa({u"EXTERIOR"_s}, u"EXTERIOR"_s);
        // EXTERIOR is not among this box's items, so nothing is current; it must still paint like
        // the box where EXTERIOR is chosen.
        CaixaLista* guardado = caixa({u"ANA"_s}, u"EXTERIOR"_s);
        CaixaLista* vazio = caixa({u"ANA"_s}, QString());
        CaixaLista* semLista = caixa({}, QString());
        janela.show();
        // Waits until the window is on screen, so the grabs paint the boxes as shown.
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(guardado->currentIndex(), -1);

        QCOMPARE(guardado->grab().toImage(), escolhido->grab().toImage());
        // An empty box with items and one without items paint alike, and both differ from a box
        // with a chosen entry.
        QCOMPARE(vazio->grab().toImage(), semLista->grab().toImage());
        QVERIFY(vazio->grab().toImage() != escolhido->grab().toImage());
    }

    void caixaMascaradaLeComoOsPrompts() {
        // Each '#' shows as '_' until filled, and a box showing only prompts counts as empty.
        CaixaMascarada data(u"##/##/####"_s);
        QCOMPARE(data.Texto(), u"__/__/____"_s);
        QVERIFY(data.Vazia());
        // Eight digits fill the eight places around the slashes.
        data.DefineTexto(u"16122026"_s);
        QCOMPARE(data.Texto(), u"16/12/2026"_s);
        QVERIFY(!data.Vazia());
    }

    void focoSelecionaOTextoTodo() {
        Janela j;
        Campos::selecionaAoFocar(j.caixa);
        j.caixa->setText(u"JOÃO"_s);
        // Focus leaves and comes back with the Tab reason, the way a user tabs in.
        j.outra->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        j.caixa->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(j.caixa->selectedText(), u"JOÃO"_s);
    }

    // On a slow server the keys typed during a search are not each searched in turn: the next
    // search waits for them and takes the newest text. Quick searches run at every key.
    void buscaLentaSoProcuraOTextoMaisNovo() {
        QLineEdit caixa;
        QStringList procurados;
        int atraso = 80;
        // The search records the text it saw. Only the first run sleeps, since std::exchange sets
        // the delay to 0 for every later run.
        Campos::buscaAoDigitar(&caixa, [&] {
            procurados.append(caixa.text());
            QThread::msleep(std::exchange(atraso, 0));
        });
        // "A" is searched at once and takes 80 ms. B and C come after that slow search, so neither
        // is searched right away.
        QTest::keyClicks(&caixa, u"ABC"_s);
        QCOMPARE(procurados, QStringList{u"A"_s});
        // QTRY_COMPARE processes events until the waiting search has run once, with the newest
        // text ABC and never AB.
        QTRY_COMPARE(procurados, (QStringList{u"A"_s, u"ABC"_s}));
        // The last search was quick, so D and E are each searched as they are typed.
        QTest::keyClicks(&caixa, u"DE"_s);
        QCOMPARE(procurados, (QStringList{u"A"_s, u"ABC"_s, u"ABCD"_s, u"ABCDE"_s}));
        // Processing events finds no search left waiting, so there are still four.
        QCoreApplication::processEvents();
        QCOMPARE(procurados.size(), 4);
    }
};

ZENTARA_REGISTRA_TESTE(TesteCamposEntrada)
#include "tst_CamposEntrada.moc"
