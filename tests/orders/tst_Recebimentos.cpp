/*
 * Tests how an order's payment terms become stored installments, and how those installments reach
 * the printed document. `PedidoAPrazo` builds an open order with a customer and two items. Each
 * test then works the condition boxes, the installments screen, "Gravar", "Imprimir" and "Fechar"
 * with keys and clicks. Modal screens are handled by callbacks that `AoAbrirTelaModal` registers
 * before the click that opens them. Answers to message boxes are queued with `mensagens.responde`
 * before the action that asks. Results are read back from the `Tb_Duplicatas_NFe` rows, the
 * `Tb_PreVenda` header, the captured messages and the text of a saved PDF.
 */
#include "FixturePedido.h"
#include "support/Registro.h"
#include "support/SaidaDaTela.h"
#include "support/Teclado.h"

#include "printing/PedidoExemplo.h"

#include "orders/Frm_Faturas.h"
#include "printing/ImpressaoPedido.h"
#include "printing/PreviaRelatorio.h"

#include <QAction>
#include <QToolBar>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixturePedido;

namespace {

// Customer id used both as `dCodigoCliente` and in the `UPDATE CLIENTES` that blocks the customer.
// Choosing "ANTONIO" must yield this id, which `clienteBloqueadoSoAVista` checks.
const qint64 kCliente = 3;

// An order on the shown screen with its customer and two items (22,98 unless other unit prices
// are given), as the item entry leaves it; the payment terms are then chosen with the keys.
struct PedidoAPrazo : Pedido {
    // `ID_PreVenda` of the order, read once after `valida`; `parcelas`, `doPedido` and `reabre`
    // all key on it.
    qint64 id = 0;
    // Worked total: 2 × 3.99 + 1.5 × 10 = 7.98 + 15 = 22.98; with (20, 40) it is 2 × 20 + 1.5 × 40
    // = 100, the R$ 100,00 the document tests look for.
    explicit PedidoAPrazo(double unitario = 3.99, double outroUnitario = 10) {
        bEstoquePedido = false;
        iParcelado = 1;
        // Thirty days is the span the tests expect for a ROTATIVO due date (today plus 30).
        iDiasRotativo = 30;
        abre();
        mostra();
        // The customer is set straight into the global and the name label rather than through the
        // search that `escolheCliente` uses.
        dCodigoCliente = kCliente;
        c<QLabel>("Txt_R_Social")->setText(u"CLIENTE DE TESTE"_s);
        valida();
        // `valida` leaves the new order's id in the global `dIdPreVenda`; it is copied here before
        // any other order can replace it.
        id = static_cast<qint64>(dIdPreVenda);
        item(kProduto, 2, unitario);
        item(kOutroProduto, 1.5, outroUnitario);
        // Totals the order so that the installments screen and the save see 22,98 rather than an
        // untotalled order.
        tela->Totaliza_Pedido();
        // The buttons are enabled directly so that the tests can click them without depending on
        // the screen's own enabling rules.
        for (const char* nome : {"Cmd_excluir_item", "Cmd_Excluir", "Cmd_Gerar", "Cmd_Finalizar"})
            botao(nome)->setEnabled(true);
    }

    // Focus with `TabFocusReason`, then `processEvents`, so the widget's focus-in handling has run
    // before any key is sent.
    void foca(const char* nome) {
        c<QWidget>(nome)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Moves with the arrow keys, as a user would, so the box's own key and change handling runs.
    // It first goes up towards index 0 until the text matches, then down towards the last index.
    // Example: target at index 0 from index 2 takes two Up presses. If the text is absent, it ends
    // on the last item.
    void escolheNaLista(const char* nome, const QString& texto) {
        auto* lista = c<CaixaLista>(nome);
        foca(nome);
        while (lista->texto() != texto && lista->currentIndex() > 0)
            tecla(Qt::Key_Up);
        while (lista->texto() != texto && lista->currentIndex() < lista->count() - 1)
            tecla(Qt::Key_Down);
    }
    // The condition box takes typing: what is typed replaces its text, and Tab leaves it.
    void digitaCondicao(const QString& texto) {
        foca("Cmb_TipoPagamento");
        // Ctrl+A selects the whole text so the typing replaces it instead of appending.
        tecla(Qt::Key_A, Qt::ControlModifier);
        digita(texto);
        // Leaving with Tab runs the box's exit handling; `RotativoDigitado` relies on it to turn
        // "rotativo" into ROTATIVO and to lock the installment count at 01.
        tecla(Qt::Key_Tab);
    }
    // "Receber", then the calculation and "Salvar" on the installments screen, by keyboard.
    void recebe() {
        // Registered before the click on `Cmd_Gerar`, because that click opens the installments
        // screen modally and only returns once it closes. Space on `Command1` is the calculation
        // and the S shortcut is "Salvar". The screen is rejected if it is still open, so a refused
        // "Salvar" cannot leave the test waiting.
        AoAbrirTelaModal([](QDialog* faturas) {
            ativa(faturas);
            Controle<QToolButton>(faturas, "Command1")->setFocus(Qt::TabFocusReason);
            tecla(Qt::Key_Space);
            atalho(Qt::Key_S);
            if (faturas->isVisible())
                faturas->reject();
        });
        QTest::mouseClick(botao("Cmd_Gerar"), Qt::LeftButton);
        // Hands activation back to the order screen, so the next keys and focus changes land on it
        // and not on a closed dialog.
        devolveAtivacao(tela.get());
    }
    // BOLETO PARCELADO in 03, received, then the messages are cleared so later checks count only
    // what the save or the next step says.
    void divideEmTres() {
        escolheNaLista("Cmb_Pagamento", u"BOLETO"_s);
        digitaCondicao(u"PARCELADO"_s);
        escolheNaLista("Cmb_Parcelas", u"03"_s);
        recebe();
        mensagens.limpa();
    }
    // "Gravar"; a save that goes through opens the print type screen, which is left at once.
    void grava(bool salva) {
        // Only a save that goes through opens the print type screen. With `salva` false no handler
        // is registered, because a refused save must not open it.
        if (salva)
            AoAbrirTelaModal([](QDialog* impressao) { impressao->reject(); });
        QTest::mouseClick(botao("Cmd_Finalizar"), Qt::LeftButton);
        devolveAtivacao(tela.get());
    }

    // Stored installments of this order, one list of number, value and due date per row, sorted by
    // `Numero_Duplicata`; the list is empty when none are stored.
    QList<QVariantList> parcelas() const {
        QSqlQuery q(banco.db());
        q.prepare(u"SELECT Numero_Duplicata, Valor, Data_Vencimento FROM Tb_Duplicatas_NFe "
                  "WHERE ID_PreVenda = ? ORDER BY Numero_Duplicata"_s);
        q.addBindValue(id);
        q.exec();
        QList<QVariantList> linhas;
        while (q.next())
            linhas.append({q.value(0), q.value(1), q.value(2)});
        return linhas;
    }
    void reabre() {
        // Reopens the stored order by id; `processEvents` lets queued work of the opening run
        // before its messages are cleared.
        Pedido::reabre(id);
        QCoreApplication::processEvents();
        mensagens.limpa();
    }
    // Reads one column of the order's header row; the column name is pasted into the SQL text,
    // while the id is bound.
    QVariant doPedido(const QString& coluna) const {
        return banco.valor(u"SELECT "_s + coluna + u" FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s,
                           {id});
    }
    // Rounded to two places so it can be compared exactly with `Total_NF`; adding, say, three
    // doubles that should make 22.98 can leave a tiny binary remainder.
    double somaParcelas() const {
        double soma = 0;
        for (const QVariantList& p : parcelas())
            soma += p[1].toDouble();
        return ArredondaDecimal(soma, 2);
    }
};

// One value per way of reaching the final terms, chosen by the data rows of
// `caminhosDasCondicoes`.
enum class Caminho {
    RotativoDepoisDeDividir,
    RotativoDigitado,
    OutroNumeroRecebido,
    OutroNumeroSemReceber,
    ItemIncluidoDepois,
    FormaAVistaDepois,
};

// Text of the blocked-customer notice; the refusals in `clienteBloqueadoSemCredito` only need to
// begin with it.
const QString kBloqueado = u"Cliente BLOQUEADO: a venda só pode ser A VISTA."_s;

// ISO form (yyyy-MM-dd), compared with the first ten characters of a stored due date.
QString dia(const QDate& data) {
    return data.toString(Qt::ISODate);
}

// The stored order's document as the user keeps it: "Imprimir", the layout chosen by its Alt
// key and confirmed, "Salvar PDF" in the preview, the preview and the dialog closed.
PdfLido documentoSalvo(Pedido& p, int teclaDoLayout) {
    // The PDF goes under the test database's folder, and the file chooser is replaced so that
    // "Salvar PDF" writes there without a dialog.
    const QString arquivo = p.banco.caminho(u"pedido.pdf"_s);
    DefineEscolhaArquivoPdf([arquivo](QWidget*, const QString&) { return arquivo; });
    // The handlers nest: the one for the preview is registered inside the print type handler, just
    // before `Cmd_Confirmar` opens the preview modally. Escape closes the preview, and `Cmd_Sair`
    // then closes the print type screen, so `Cmd_Imprimir` returns.
    AoAbrirTelaModal([teclaDoLayout](QDialog* impressao) {
        ativa(impressao);
        atalho(static_cast<Qt::Key>(teclaDoLayout));
        AoAbrirTelaModal([](QDialog* previa) {
            auto* barra = previa->findChild<QToolBar*>(u"Barra"_s);
            QTest::mouseClick(
                barra->widgetForAction(previa->findChild<QAction*>(u"Act_SalvarPdf"_s)),
                Qt::LeftButton);
            QTest::keyClick(previa, Qt::Key_Escape);
        });
        QTest::mouseClick(Controle<QToolButton>(impressao, "Cmd_Confirmar"), Qt::LeftButton);
        QTest::mouseClick(Controle<QToolButton>(impressao, "Cmd_Sair"), Qt::LeftButton);
    });
    QTest::mouseClick(p.botao("Cmd_Imprimir"), Qt::LeftButton);
    devolveAtivacao(p.tela.get());
    // Restores the default chooser so that later tests do not write to this path.
    DefineEscolhaArquivoPdf({});
    return LePdf(arquivo);
}

// Shared data column of the document tests: the Alt key that picks each layout.
void adicionaLayouts() {
    QTest::addColumn<int>("layout"); // its Alt key on the print type screen
    QTest::newRow("detalhado") << int(Qt::Key_D);
    QTest::newRow("resumido") << int(Qt::Key_R);
    QTest::newRow("bobina 80 mm") << int(Qt::Key_B);
}

} // namespace

// Needed for `QTest::addColumn<Caminho>` and `QFETCH` to carry the enum in the data table.
Q_DECLARE_METATYPE(Caminho)

class TesteRecebimentos : public QObject {
    Q_OBJECT
private slots:
    // Whatever way the payment terms got to what the screen shows, the stored installments are
    // that split of the order's total, and the header says how many there are.
    void caminhosDasCondicoes_data() {
        QTest::addColumn<Caminho>("caminho");
        QTest::addColumn<QString>("pergunta"); // beginning of the save's question; empty: none
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QString>("ultimoVencimento");
        QTest::addColumn<QString>("parcelasPgto");
        const QDate hoje = QDate::currentDate();
        const QString recalcular = u"As parcelas gravadas não conferem com o pedido"_s;
        QTest::newRow("rotativo depois de uma divisão em três")
            << Caminho::RotativoDepoisDeDividir << QString() << 1 << dia(hoje.addDays(30))
            << u"01"_s;
        QTest::newRow("rotativo digitado em minúsculas")
            << Caminho::RotativoDigitado << QString() << 1 << dia(hoje.addDays(30)) << u"01"_s;
        QTest::newRow("quatro escolhidas depois de três, recebidas de novo")
            << Caminho::OutroNumeroRecebido << QString() << 4 << dia(hoje.addMonths(4)) << u"04"_s;
        QTest::newRow("quatro escolhidas depois de três, sem receber de novo")
            << Caminho::OutroNumeroSemReceber << recalcular << 4 << dia(hoje.addMonths(4))
            << u"04"_s;
        QTest::newRow("item incluído depois da divisão")
            << Caminho::ItemIncluidoDepois << recalcular << 3 << dia(hoje.addMonths(3)) << u"03"_s;
        // Switching to DINHEIRO after a split: the save mentions the 3 installments of R$ 22,98,
        // is answered Yes and removes them. `Parcelas_Pgto` still reads 03 and no receivable
        // remains.
        QTest::newRow("dinheiro depois da divisão")
            << Caminho::FormaAVistaDepois << u"O pedido tem 3 parcelas somando R$ 22,98"_s << 0
            << QString() << u"03"_s;
    }
    void caminhosDasCondicoes() {
        QFETCH(Caminho, caminho);
        QFETCH(QString, pergunta);
        QFETCH(int, quantidade);
        QFETCH(QString, ultimoVencimento);
        QFETCH(QString, parcelasPgto);
        // The default order is used: 22,98, customer 3, no terms chosen yet.
        PedidoAPrazo p;
        switch (caminho) {
        case Caminho::RotativoDepoisDeDividir:
            p.divideEmTres();
            p.digitaCondicao(u"ROTATIVO"_s);
            p.recebe();
            break;
        case Caminho::RotativoDigitado:
            p.escolheNaLista("Cmb_Pagamento", u"OUTROS"_s);
            p.escolheNaLista("Cmb_Parcelas", u"05"_s);
            p.digitaCondicao(u"rotativo"_s);
            // Typing in lower case must land on the list's ROTATIVO, with the count forced to 01
            // and locked.
            QCOMPARE(p.c<QComboBox>("Cmb_TipoPagamento")->currentText(), u"ROTATIVO"_s);
            QCOMPARE(p.c<CaixaLista>("Cmb_Parcelas")->texto(), u"01"_s);
            QVERIFY(!p.c<CaixaLista>("Cmb_Parcelas")->isEnabled());
            p.recebe();
            break;
        case Caminho::OutroNumeroRecebido:
            p.divideEmTres();
            p.escolheNaLista("Cmb_Parcelas", u"04"_s);
            p.recebe();
            break;
        case Caminho::OutroNumeroSemReceber:
            p.divideEmTres();
            p.escolheNaLista("Cmb_Parcelas", u"04"_s);
            // Four installments are chosen but never received, so the save finds the stored
            // three-way split stale and asks.
            break;
        case Caminho::ItemIncluidoDepois:
            p.divideEmTres();
            p.item(kProduto, 1, 3.99);
            p.tela->Totaliza_Pedido();
            break;
        case Caminho::FormaAVistaDepois:
            p.divideEmTres();
            p.escolheNaLista("Cmb_Pagamento", u"DINHEIRO"_s);
            break;
        }
        // Clearing, then answering Yes in advance, makes the save's question (if any) accept the
        // new split; the messages then hold only the save's own.
        p.mensagens.limpa();
        p.mensagens.responde(QMessageBox::Yes);

        p.grava(true);

        QStringList esperadas{kGravado};
        if (!pergunta.isEmpty()) {
            esperadas.prepend(pergunta);
            QVERIFY2(p.mensagens.textos().value(0).startsWith(pergunta),
                     qPrintable(p.mensagens.textos().join(u" | "_s)));
            QCOMPARE(p.mensagens.mensagens().first().icone, QMessageBox::Question);
            QCOMPARE(p.mensagens.textos().value(1), kGravado);
        } else {
            // Without a question the save must say exactly `kGravado` and nothing else.
            QCOMPARE(p.mensagens.textos(), esperadas);
        }
        const QList<QVariantList> parcelas = p.parcelas();
        QCOMPARE(parcelas.size(), quantidade);
        const QSqlRecord cabecalho = p.cabecalho();
        QCOMPARE(cabecalho.value(u"Parcelas_Pgto"_s).toString(), parcelasPgto);
        // With no installments the header's `sN_Doc` must be empty as well, and there is nothing
        // more to compare.
        if (quantidade == 0) {
            QVERIFY(cabecalho.value(u"sN_Doc"_s).isNull());
            return;
        }
        // The stored installments add up to the header's total, whichever path led here.
        QCOMPARE(p.somaParcelas(), cabecalho.value(u"Total_NF"_s).toDouble());
        QCOMPARE(parcelas.last()[2].toString().left(10), ultimoVencimento);
        // Example: order 57 split in 4 gives "57-4/4", which must be the last installment's number
        // and appear in `sN_Doc`.
        const QString numero = QString::number(p.id) + u'-' + QString::number(quantidade) + u'/' +
                               QString::number(quantidade);
        QCOMPARE(parcelas.last()[0].toString(), numero);
        QVERIFY2(cabecalho.value(u"sN_Doc"_s).toString().contains(numero),
                 qPrintable(cabecalho.value(u"sN_Doc"_s).toString()));
    }

    // A blocked customer buys for cash only: told when chosen, credit terms refused, a cash
    // sale saved.
    void clienteBloqueadoSoAVista() {
        // A plain `Pedido` is used so that the customer is blocked before the screen opens and is
        // chosen through the search, which warns at once.
        Pedido p;
        p.banco.executa(u"UPDATE CLIENTES SET Status = 'BLOQUEADO' WHERE ID_CODIGO = ?"_s,
                        {kCliente});
        p.abre();
        p.mostra();
        p.escolheCliente(u"ANTONIO"_s);
        QCOMPARE(dCodigoCliente, double(kCliente));
        QCOMPARE(p.mensagens.textos(), QStringList{kBloqueado});
        // Choosing the customer gives a Warning; the refusal of credit terms later is Critical.
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Warning);
        p.mensagens.limpa();
        p.valida();
        p.item(kProduto, 2, 3.99);
        p.tela->Totaliza_Pedido();
        for (const char* nome : {"Cmd_Gerar", "Cmd_Finalizar"})
            p.botao(nome)->setEnabled(true);

        auto* condicao = p.c<QComboBox>("Cmb_TipoPagamento");
        condicao->setFocus(Qt::TabFocusReason);
        tecla(Qt::Key_A, Qt::ControlModifier);
        digita(u"PARCELADO"_s);
        tecla(Qt::Key_Tab);
        QCOMPARE(p.mensagens.textos(), QStringList{kBloqueado});
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Critical);
        // After the refusal the condition box is put back to A VISTA.
        QCOMPARE(condicao->currentText(), u"A VISTA"_s);
        p.mensagens.limpa();

        // The print type screen opens only after a successful save; rejecting it lets the click
        // return.
        AoAbrirTelaModal([](QDialog* impressao) { impressao->reject(); });
        QTest::mouseClick(p.botao("Cmd_Finalizar"), Qt::LeftButton);
        QCOMPARE(p.mensagens.textos(), QStringList{kGravado});
        QCOMPARE(p.cabecalho().value(u"Condicao_Pgto"_s).toString(), u"A VISTA"_s);
    }

    // An order on credit whose customer was blocked since: told when reopened; neither
    // receivables nor a save on credit terms.
    void reabertoComClienteBloqueado() {
        PedidoAPrazo p;
        p.divideEmTres();
        p.grava(true);
        p.banco.executa(u"UPDATE CLIENTES SET Status = 'BLOQUEADO' WHERE ID_CODIGO = ?"_s,
                        {kCliente});
        // The installments stored before the block are kept to show later that nothing touched
        // them.
        const QList<QVariantList> parcelas = p.parcelas();
        // The screen is destroyed, and the shared order query is loaded with the stored row and
        // query mode set. The next `abre` therefore opens the saved order as a reopening, which is
        // when the blocked notice must appear.
        p.tela.reset();
        QVERIFY(Ado().Ado_Pedido.executa(u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = "_s +
                                         QString::number(p.id)));
        bModoConsultaPedido = 1;
        p.mensagens.limpa();
        p.abre();
        p.mostra();
        QCoreApplication::processEvents();
        QCOMPARE(p.mensagens.textos(), QStringList{kBloqueado});
        p.mensagens.limpa();

        // No modal handler is registered: both clicks must be refused with the notice alone, one
        // message each, and must not open the installments or print type screen.
        QTest::mouseClick(p.botao("Cmd_Gerar"), Qt::LeftButton);
        QTest::mouseClick(p.botao("Cmd_Finalizar"), Qt::LeftButton);

        QCOMPARE(p.mensagens.textos(), (QStringList{kBloqueado, kBloqueado}));
        QCOMPARE(p.parcelas(), parcelas);
        QCOMPARE(p.cabecalho().value(u"Condicao_Pgto"_s).toString(), u"PARCELADO"_s);
    }

    // Declining the new split saves nothing: the installments and the header stay as they were.
    void recusarORecalculoNaoGravaNada() {
        PedidoAPrazo p;
        p.divideEmTres();
        const QList<QVariantList> antes = p.parcelas();
        const QString formaAntes = p.cabecalho().value(u"Forma_Pgto"_s).toString();
        // One more item of 3,99 makes the order 26,97, so the stored three-way split of 22,98 no
        // longer fits.
        p.item(kProduto, 1, 3.99);
        p.tela->Totaliza_Pedido();
        // Answering No to the recalculation question must abandon the whole save.
        p.mensagens.responde(QMessageBox::No);

        p.grava(false);

        QCOMPARE(p.mensagens.textos().size(), 1);
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Question);
        QCOMPARE(p.parcelas(), antes);
        QCOMPARE(p.cabecalho().value(u"Forma_Pgto"_s).toString(), formaAntes);
        // With the save abandoned, the document cannot be printed.
        QVERIFY(!p.botao("Cmd_Imprimir")->isEnabled());
    }

    // Choices made on the screen and in "Recebimentos" reach the database only with "Gravar":
    // closing without saving leaves the order as stored, and its document, printed meanwhile,
    // is the stored order, which the user is told.
    void escolhasSemGravarNaoChegamAoBanco_data() {
        QTest::addColumn<QString>("saida");
        // `Command3` is the installments screen's "Sair" and `Command2` its "Salvar"; the test
        // covers leaving both ways after a calculation.
        QTest::newRow("Sair") << u"Command3"_s;
        QTest::newRow("Salvar") << u"Command2"_s;
    }
    void escolhasSemGravarNaoChegamAoBanco() {
        QFETCH(QString, saida);
        PedidoAPrazo p;
        // Saved as created: DINHEIRO, A VISTA, 01, with no installments. It is then reopened and
        // changed only on the screen.
        p.grava(true);
        p.reabre();
        p.escolheNaLista("Cmb_Pagamento", u"BOLETO"_s);
        p.digitaCondicao(u"PARCELADO"_s);
        p.escolheNaLista("Cmb_Parcelas", u"03"_s);
        AoAbrirTelaModal([saida](QDialog* faturas) {
            ativa(faturas);
            QTest::mouseClick(Controle<QToolButton>(faturas, "Command1"), Qt::LeftButton);
            QTest::mouseClick(Controle<QToolButton>(faturas, qPrintable(saida)), Qt::LeftButton);
            if (faturas->isVisible())
                faturas->reject();
        });
        QTest::mouseClick(p.botao("Cmd_Gerar"), Qt::LeftButton);
        devolveAtivacao(p.tela.get());
        // Neither way out of the installments screen writes installments; only "Gravar" would.
        QCOMPARE(p.parcelas().size(), 0);

        p.mensagens.limpa();
        AoAbrirTelaModal([](QDialog* impressao) { impressao->reject(); });
        // Printing with unsaved changes shows one notice that the document shows the stored order;
        // the print type screen is then rejected.
        QTest::mouseClick(p.botao("Cmd_Imprimir"), Qt::LeftButton);
        QCOMPARE(p.mensagens.textos().size(), 1);
        QVERIFY2(p.mensagens.ultima().texto.contains(u"mostra o pedido como está gravado"_s),
                 qPrintable(p.mensagens.ultima().texto));
        const std::optional<DadosImpressaoPedido> dados = p.tela->dadosImpressao();
        QVERIFY(dados);
        // The print data still carries the stored terms, not the BOLETO PARCELADO 03 on the
        // screen.
        QCOMPARE((QStringList{dados->Cmb_Pagamento, dados->Cmb_TipoPagamento, dados->Cmb_Parcelas}),
                 (QStringList{u"DINHEIRO"_s, u"A VISTA"_s, u"01"_s}));
        QVERIFY(dados->parcelas.isEmpty());
        QVERIFY(PagoDeUmaVez(*dados));

        p.mensagens.limpa();
        p.mensagens.responde(QMessageBox::Yes);
        // "Fechar" asks about the unsaved changes; Yes closes the screen, and the database keeps
        // the order as first saved.
        QTest::mouseClick(p.botao("Cmd_Fechar"), Qt::LeftButton);
        QCOMPARE(p.mensagens.textos().size(), 1);
        QVERIFY(!p.tela->isVisible());
        QCOMPARE(p.parcelas().size(), 0);
        QCOMPARE(p.doPedido(u"Forma_Pgto"_s).toString(), u"DINHEIRO"_s);
        QVERIFY(p.doPedido(u"sN_Doc"_s).isNull());
    }

    // A blocked customer gets no receivable due after the order's date, whatever the form, the
    // condition and the number: refused at "Receber", and at "Gravar" when the customer was
    // blocked after the split was made.
    void clienteBloqueadoSemCredito_data() {
        QTest::addColumn<bool>("bloqueadoAntes");
        QTest::newRow("bloqueado ao receber") << true;
        QTest::newRow("bloqueado antes de gravar") << false;
    }
    void clienteBloqueadoSemCredito() {
        QFETCH(bool, bloqueadoAntes);
        PedidoAPrazo p;
        // Blocking is a database change; the screen only notices it when the customer is read
        // again or when it checks at "Receber" or "Gravar".
        const auto bloqueia = [&p] {
            p.banco.executa(u"UPDATE CLIENTES SET Status = 'BLOQUEADO' WHERE ID_CODIGO = ?"_s,
                            {kCliente});
        };
        if (bloqueadoAntes) {
            bloqueia();
            // Choosing the customer again makes the screen read the blocked status before the
            // terms are chosen.
            p.escolheCliente(u"ANTONIO"_s);
        }
        p.escolheNaLista("Cmb_Pagamento", u"BOLETO"_s);
        p.escolheNaLista("Cmb_Parcelas", u"03"_s);
        // The condition box still shows A VISTA; the refusal depends on a receivable falling due
        // after the order's date, not on the condition's name.
        QCOMPARE(p.c<QComboBox>("Cmb_TipoPagamento")->currentText(), u"A VISTA"_s);
        p.mensagens.limpa();
        if (bloqueadoAntes) {
            QString aberta;
            // The timer runs at the next event loop pass. If `Cmd_Gerar` opened a modal screen,
            // that pass happens inside its loop and records its name. An empty name after the
            // click means no screen was opened.
            QTimer::singleShot(0, [&aberta] {
                if (auto* tela = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    aberta = tela->objectName();
                    tela->reject();
                }
            });
            QTest::mouseClick(p.botao("Cmd_Gerar"), Qt::LeftButton);
            QCOMPARE(aberta, QString());
        } else {
            // The split is received while the customer is still allowed, then the block lands
            // before "Gravar", which must refuse without opening the print screen.
            p.recebe();
            bloqueia();
            p.grava(false);
        }

        QCOMPARE(p.mensagens.textos().size(), 1);
        QVERIFY2(p.mensagens.ultima().texto.startsWith(kBloqueado),
                 qPrintable(p.mensagens.ultima().texto));
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Critical);
        QCOMPARE(p.parcelas().size(), 0);
        // Nothing reaches the header: it keeps the DINHEIRO form stored when the order was
        // created.
        QCOMPARE(p.cabecalho().value(u"Forma_Pgto"_s).toString(), u"DINHEIRO"_s);
    }

    // A discount typed in the grid of a saved order on credit stores the item, the totals and
    // the installments together: split again for a smaller total, gone for a total of nothing,
    // and the order at R$ 0,00 is then refused by "Gravar" and "Imprimir" with the reason, and
    // "Fechar" asks.
    void descontoNaGradeLevaAsParcelas() {
        PedidoAPrazo p;
        p.divideEmTres();
        p.grava(true);
        QCOMPARE(p.parcelas().size(), 3);

        // A discount of 1 on the first item: 22,98 − 1 = 21,98. It is stored at once, still in
        // three installments, and `sN_Doc` keeps the id-3/3 numbering.
        p.edita(0, Frm_Pedido::ColDesconto, u"1"_s);
        QCOMPARE(p.parcelas().size(), 3);
        QCOMPARE(p.somaParcelas(), 21.98);
        QCOMPARE(p.cabecalho().value(u"Total_NF"_s).toDouble(), 21.98);
        QVERIFY(p.cabecalho()
                    .value(u"sN_Doc"_s)
                    .toString()
                    .contains(QString::number(p.id) + u"-3/3"_s));

        // Discounts equal to each item's value (2 × 3,99 = 7,98 and 1,5 × 10 = 15) make the total
        // 0. The installments and `sN_Doc` are then removed.
        p.edita(0, Frm_Pedido::ColDesconto, u"7,98"_s);
        p.edita(1, Frm_Pedido::ColDesconto, u"15"_s);
        QCOMPARE(p.cabecalho().value(u"Total_NF"_s).toDouble(), 0.0);
        QCOMPARE(p.parcelas().size(), 0);
        QVERIFY(p.cabecalho().value(u"sN_Doc"_s).isNull());

        p.mensagens.limpa();
        // `grava(false)` because the zero-total order is refused and no print type screen is
        // expected.
        p.grava(false);
        // If "Imprimir" does reach the print type screen, the handler confirms and then rejects
        // it. The print must still fail with the error about the R$ 0,00 total.
        AoAbrirTelaModal([](QDialog* impressao) {
            QTest::mouseClick(Controle<QToolButton>(impressao, "Cmd_Confirmar"), Qt::LeftButton);
            impressao->reject();
        });
        QTest::mouseClick(p.botao("Cmd_Imprimir"), Qt::LeftButton);
        // No to the question of "Fechar" must keep the screen open; the three messages are the
        // save's refusal, the print error and this question.
        p.mensagens.responde(QMessageBox::No);
        QTest::mouseClick(p.botao("Cmd_Fechar"), Qt::LeftButton);
        const QStringList textos = p.mensagens.textos();
        QCOMPARE(textos.size(), 3);
        QVERIFY2(textos[0].contains(u"os descontos cobrem o valor dos produtos"_s),
                 qPrintable(textos[0]));
        QVERIFY2(textos[1].startsWith(u"Erro ao Imprimir Pedido de Venda!\r\nO pedido está gravado "
                                      u"com total R$ 0,00"_s),
                 qPrintable(textos[1]));
        QVERIFY2(textos[2].contains(u"R$ 0,00"_s), qPrintable(textos[2]));
        QVERIFY(p.tela->isVisible());
    }

    // A split calculated and not handed over to the order is not dropped in silence, however the
    // screen is left; Não keeps it on the screen.
    void sairSemSalvarPergunta_data() {
        // `calcula` presses the calculation before leaving. `saida` is the way out: the "Sair"
        // button, Escape or the window's close. `resposta` answers the question, and `fecha` is
        // whether the installments screen must end up closed.
        QTest::addColumn<bool>("calcula");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("nada calculado") << false << u"Sair"_s << int(QMessageBox::No) << true;
        QTest::newRow("calculado, Sair, Não") << true << u"Sair"_s << int(QMessageBox::No) << false;
        QTest::newRow("calculado, Escape, Sim")
            << true << u"Esc"_s << int(QMessageBox::Yes) << true;
        QTest::newRow("calculado, botão da janela, Não")
            << true << u"janela"_s << int(QMessageBox::No) << false;
    }
    void sairSemSalvarPergunta() {
        QFETCH(bool, calcula);
        QFETCH(QString, saida);
        QFETCH(int, resposta);
        QFETCH(bool, fecha);
        PedidoAPrazo p;
        p.escolheNaLista("Cmb_Pagamento", u"BOLETO"_s);
        p.digitaCondicao(u"PARCELADO"_s);
        p.escolheNaLista("Cmb_Parcelas", u"03"_s);
        p.mensagens.limpa();
        bool aberta = true;
        QStringList perguntas;
        // Messages and visibility are read inside the handler, while the installments screen is
        // still the one on top.
        AoAbrirTelaModal([&](QDialog* faturas) {
            ativa(faturas);
            if (calcula)
                QTest::mouseClick(Controle<QToolButton>(faturas, "Command1"), Qt::LeftButton);
            p.mensagens.responde(QMessageBox::StandardButton(resposta));
            // `Command3` is passed as the screen's "Sair" button for the exit that uses it.
            SaiDaTela(faturas, saida, Controle<QToolButton>(faturas, "Command3"));
            aberta = faturas->isVisible();
            perguntas = p.mensagens.textos();
            if (faturas->isVisible())
                faturas->reject();
        });
        QTest::mouseClick(p.botao("Cmd_Gerar"), Qt::LeftButton);
        devolveAtivacao(p.tela.get());

        QCOMPARE(aberta, !fecha);
        QCOMPARE(perguntas.size(), calcula ? 1 : 0);
        // The question's default button is Não, so a stray Enter keeps the calculated split on the
        // screen.
        if (calcula)
            QCOMPARE(p.mensagens.ultima().padrao, QMessageBox::No);
        // Even after Sim the calculated split is not handed over: the order holds no new
        // installments and none are stored.
        QVERIFY(!p.tela->pedidoEmEdicao().parcelasNovas().has_value());
        QCOMPARE(p.parcelas().size(), 0);
    }

    // A split handed over under other terms is not the order's any more, even when its count and
    // sum still fit: changed to ROTATIVO after a one-installment split, the save splits again and
    // the installment falls due in the ROTATIVO days.
    void divisaoDeOutrosTermosNaoEGravada() {
        PedidoAPrazo p;
        p.escolheNaLista("Cmb_Pagamento", u"OUTROS"_s);
        // OUTROS A VISTA received gives a one-installment split of 22,98. Its count and sum would
        // also fit ROTATIVO, which is typed next.
        p.digitaCondicao(u"A VISTA"_s);
        p.recebe();
        p.digitaCondicao(u"ROTATIVO"_s);
        p.mensagens.limpa();
        // Yes answers any question the save asks about splitting again.
        p.mensagens.responde(QMessageBox::Yes);
        p.grava(true);

        QCOMPARE(p.mensagens.textos().last(), kGravado);
        const QList<QVariantList> parcelas = p.parcelas();
        QVERIFY2(parcelas.size() == 1, qPrintable(p.mensagens.textos().join(u" | "_s)));
        // The due date is today plus the 30 ROTATIVO days, so the save made a new split instead of
        // keeping the A VISTA one.
        QCOMPARE(parcelas[0][2].toString().left(10), dia(QDate::currentDate().addDays(30)));
        QCOMPARE(parcelas[0][1].toDouble(), 22.98);
    }

    // A split made before the order changed is never handed over: "Salvar" says so, and the
    // save asks before splitting again.
    void divisaoDeOutroTotalRecusada() {
        PedidoAPrazo p;
        p.escolheNaLista("Cmb_Pagamento", u"BOLETO"_s);
        p.digitaCondicao(u"PARCELADO"_s);
        p.escolheNaLista("Cmb_Parcelas", u"03"_s);
        p.recebe();
        // Adding 3,99 after receiving makes the order 26,97 while the screen still holds the three
        // installments of 22,98.
        p.item(kProduto, 1, 3.99);
        QVERIFY(p.tela->Totaliza_Pedido());
        p.mensagens.limpa();
        QString total;
        bool ficouAberta = false;
        AoAbrirTelaModal([&](QDialog* faturas) {
            ativa(faturas);
            total = Controle<QLineEdit>(faturas, "Text2")->text();
            // "Salvar" on the installments screen must refuse the stale split and stay open; the
            // handler closes the screen afterwards.
            QTest::mouseClick(Controle<QToolButton>(faturas, "Command2"), Qt::LeftButton);
            ficouAberta = faturas->isVisible();
            faturas->reject();
        });
        QTest::mouseClick(p.botao("Cmd_Gerar"), Qt::LeftButton);
        devolveAtivacao(p.tela.get());

        QCOMPARE(total, u"26,97"_s);
        QVERIFY(ficouAberta);
        QCOMPARE(p.mensagens.textos(),
                 QStringList{u"As parcelas mostradas (3 parcelas somando R$ 22,98) não conferem "
                             u"com o pedido: R$ 26,97 em 3 parcelas.\r\nCalcule as parcelas de "
                             u"novo."_s});
        p.mensagens.limpa();
        // The save then asks before splitting again; No leaves nothing stored, since the order was
        // never saved with installments.
        p.mensagens.responde(QMessageBox::No);
        p.grava(false);
        QVERIFY2(p.mensagens.textos().value(0).startsWith(
                     u"As parcelas gravadas não conferem com o pedido"_s),
                 qPrintable(p.mensagens.textos().join(u" | "_s)));
        QCOMPARE(p.parcelas().size(), 0);
    }

    // Every layout prints each stored installment with its number, due date and amount, and
    // the amounts add up to the printed total: BOLETO PARCELADO 03 of R$ 100,00.
    void documentoTrazCadaParcelaComSeuValor_data() { adicionaLayouts(); }
    void documentoTrazCadaParcelaComSeuValor() {
        QFETCH(int, layout);
        // Unit prices 20 and 40 give a total of 100, so the amounts are round enough to read back
        // from the PDF.
        PedidoAPrazo p(20, 40);
        p.divideEmTres();
        p.grava(true);
        const QList<QVariantList> parcelas = p.parcelas();
        QCOMPARE(parcelas.size(), 3);

        const PdfLido pdf = documentoSalvo(p, layout);

        QVERIFY2(pdf.erro.isEmpty(), qPrintable(pdf.erro));
        QCOMPARE(pdf.paginas, 1);
        PULA_SEM_TEXTO_DO_PDF();
        const QString texto = pdf.tudo();
        // The total is found with or without " DO PEDIDO:", so one pattern fits all three layouts.
        // Amounts are in Brazilian form, with optional dot thousands and a comma before two
        // decimals.
        const QRegularExpressionMatch total =
            QRegularExpression(u"TOTAL(?: DO PEDIDO:)? R\\$ ([\\d.]+,\\d\\d)"_s).match(texto);
        QVERIFY2(total.hasMatch(), qPrintable(texto));
        QCOMPARE(total.captured(1), u"100,00"_s);
        double soma = 0;
        for (const QVariantList& parcela : parcelas) {
            const QString numero = parcela[0].toString();
            const QString vencimento =
                QDate::fromString(parcela[2].toString().left(10), Qt::ISODate)
                    .toString(u"dd/MM/yyyy"_s);
            // Each installment must appear as its number, a space, the due date as dd/MM/yyyy and
            // its amount. The number is escaped because it holds '-' and '/'.
            const QRegularExpressionMatch linha =
                QRegularExpression(QRegularExpression::escape(numero + u' ' + vencimento) +
                                   u" R\\$ ([\\d.]+,\\d\\d)"_s)
                    .match(texto);
            QVERIFY2(linha.hasMatch(), qPrintable(numero + u' ' + vencimento + u"\n"_s + texto));
            QCOMPARE(LeNumero(linha.captured(1)), parcela[1].toDouble());
            soma += LeNumero(linha.captured(1));
        }
        // The printed amounts, added and formatted like the total, must give the printed 100,00.
        QCOMPARE(FormataNumero(soma, 2), total.captured(1));
    }

    // The PIX of the whole total is printed only for an order paid at once: on an order of
    // installments the customer would pay it besides the receivables.
    void pixSoNoPedidoPagoDeUmaVez_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("parcelado");
        // Three layouts, each in cash and in installments: six rows.
        for (const auto& [nome, tecla] : {std::pair{"detalhado", Qt::Key_D},
                                          {"resumido", Qt::Key_R},
                                          {"bobina 80 mm", Qt::Key_B}}) {
            QTest::addRow("%s, à vista", nome) << int(tecla) << false;
            QTest::addRow("%s, parcelado", nome) << int(tecla) << true;
        }
    }
    void pixSoNoPedidoPagoDeUmaVez() {
        QFETCH(int, layout);
        QFETCH(bool, parcelado);
        PedidoAPrazo p(20, 40);
        // The PIX globals are set before saving and printing so that the document has what it
        // needs to show a PIX block; its presence then depends only on how the order is paid.
        sChavePix = u"vendas@lojaboavista.com.br"_s;
        sNomePix = u"LOJA BOA VISTA"_s;
        sCidadePix = u"SANTOS"_s;
        if (parcelado)
            p.divideEmTres();
        p.grava(true);
        QCOMPARE(p.parcelas().size(), parcelado ? 3 : 0);

        const PdfLido pdf = documentoSalvo(p, layout);

        QVERIFY2(pdf.erro.isEmpty(), qPrintable(pdf.erro));
        PULA_SEM_TEXTO_DO_PDF();
        const QString texto = pdf.tudo();
        QVERIFY2(texto.contains(u"R$ 100,00"_s), qPrintable(texto));
        QCOMPARE(texto.contains(u"PAGUE COM PIX"_s), !parcelado);
        // Whitespace is stripped before searching for the amount string, so a line break in the
        // extracted text cannot split it.
        QCOMPARE(QString(texto).remove(QRegularExpression(u"\\s"_s)).contains(u"5406100.00"_s),
                 !parcelado);
    }

    // The printed lines and totals are the stored ones, an item another counter added included,
    // and a split that no longer adds up to the total is not printed.
    void documentoSomaOQueEstaGravado() {
        PedidoAPrazo p;
        p.divideEmTres();
        p.grava(true);
        QCOMPARE(p.parcelas().size(), 3);
        // Another counter adds an item: this screen has not read it.
        p.banco.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, "
                        "Valor_Unitario, Valor_Total, Total_Item, Desconto_Item, bEstoque, "
                        "Estoque_baixado, Data) VALUES (?, ?, 'OUTRO TERMINAL', 1, 5, 5, 5, 0, 0, "
                        "0, ?)"_s,
                        {p.id, kOutroProduto, QDate::currentDate()});
        p.banco.executa(u"UPDATE Tb_PreVenda SET Total_NF = 27.98, Total_Venda = 27.98, "
                        "Total_Produtos = 27.98 WHERE ID_PreVenda = ?"_s,
                        {p.id});

        // The print data must come from the database, not from the screen.
        const std::optional<DadosImpressaoPedido> dados = p.tela->dadosImpressao();

        QVERIFY(dados);
        QCOMPARE(dados->itens.size(), 3);
        double soma = 0;
        for (const LinhaRelatorio& linha : dados->itens)
            soma += linha.value(u"Total_Item"_s).toDouble();
        // The total shown as `Label2` equals the sum of the three stored item totals: 7,98 + 15 +
        // 5 = 27,98.
        QCOMPARE(FormataNumero(soma, 2), dados->Label2);
        QCOMPARE(dados->Label2, u"27,98"_s);
        // The stored split still adds up to 22,98, which no longer matches 27,98, so no
        // installments are printed.
        QVERIFY(dados->parcelas.isEmpty());
        // Nor is the order taken as paid at once: it has receivables, only they are wrong.
        QVERIFY(!PagoDeUmaVez(*dados));
    }
};

ZENTARA_REGISTRA_TESTE(TesteRecebimentos)
#include "tst_Recebimentos.moc"
