#include "FixturePedido.h"
#include "support/Atalhos.h"
#include "support/Registro.h"
#include "support/SaidaDaTela.h"
#include "support/TamanhoTela.h"
#include "support/Teclado.h"

#include "orders/Frm_Consulta_Pedido.h"
#include "orders/Frm_Faturas.h"

#include <QAbstractItemView>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixturePedido;

namespace {

QString hojeNaTela() {
    return QDate::currentDate().toString(u"dd/MM/yyyy"_s);
}

// Opens the cell's editor with F2, as a user does, and types into it. False when no editor
// opened.
bool digitaNaCelula(Pedido& p, int linha, int coluna, const QString& texto) {
    auto* grade = p.c<QTableView>("Dtg_itens");
    grade->setFocus(Qt::MouseFocusReason);
    grade->setCurrentIndex(grade->model()->index(linha, coluna));
    QTest::keyClick(grade, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !grade->isAncestorOf(editor))
        return false;
    QTest::keyClicks(editor, texto);
    return true;
}

// The order screen shown, validated, with items whose stock is already taken out.
struct PedidoComItens : Pedido {
    qint64 primeiro = 0;
    qint64 segundo = 0;
    explicit PedidoComItens(double estoqueInicial = 100) {
        bEstoquePedido = true;
        defineEstoque(kProduto, estoqueInicial - 2);
        defineEstoque(kOutroProduto, 40);
        abre();
        mostra();
        valida();
        primeiro = item(kProduto, 2, 3.99, 1, 2);
        segundo = item(kOutroProduto, 1, 10, 1, 1);
        tela->Totaliza_Pedido();
        botao("Cmd_excluir_item")->setEnabled(true);
    }
};

// Enter in the cell: the grid commits the edit and the screen handles it once the events in
// flight are through, as the event loop would.
void confirmaCelula() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestePedidoTeclado : public QObject {
    Q_OBJECT
private slots:
    // Whatever the box shows when the command runs is what the command uses: a click, unlike
    // a programmatic click(), moves the focus first. A date the calendar lacks is refused with a
    // word and the box keeps the focus; a real one becomes today's, the day the order is taken.
    void dataDigitadaEValidarComClique_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("outro dia") << u"01012020"_s << true;
        QTest::newRow("data incompleta") << u"0101"_s << false;
        QTest::newRow("dia que o mês não tem") << u"31022024"_s << false;
    }
    void dataDigitadaEValidarComClique() {
        QFETCH(QString, digitado);
        QFETCH(bool, aceita);
        Pedido p;
        p.abre();
        p.mostra();
        p.vendedor()->defineTexto(kAna);
        p.identificacao()->setText(u"MARIA"_s);
        auto* data = p.c<CaixaMascarada>("Msk_Data");
        data->setFocus(Qt::MouseFocusReason);
        data->selectAll();
        QTest::keyClick(data, Qt::Key_Delete);
        data->setCursorPosition(0);
        QTest::keyClicks(data, digitado);

        QTest::mouseClick(p.botao("Cmd_Grava_NF"), Qt::LeftButton);

        if (!aceita) {
            QCOMPARE(p.mensagens.textos(), QStringList{kDataInvalida});
            QCOMPARE(QApplication::focusWidget(), data);
            QCOMPARE(p.pedidos(), 0);
            // Corrected, the same click validates.
            data->selectAll();
            QTest::keyClick(data, Qt::Key_Delete);
            data->setCursorPosition(0);
            QTest::keyClicks(data, u"01012020"_s);
            p.mensagens.limpa();
            QTest::mouseClick(p.botao("Cmd_Grava_NF"), Qt::LeftButton);
        }
        QCOMPARE(p.mensagens.textos(), QStringList{kValidado});
        QCOMPARE(data->Texto(), hojeNaTela());
        QCOMPARE(p.cabecalho().value(u"Data"_s).toString(), hoje());
    }

    // Leaving the date for the cancel button needs no date: the screen closes.
    void dataInvalidaNaoImpedeFechar() {
        Pedido p;
        p.abre();
        p.mostra();
        auto* data = p.c<CaixaMascarada>("Msk_Data");
        data->setFocus(Qt::MouseFocusReason);
        data->selectAll();
        QTest::keyClick(data, Qt::Key_Delete);
        QTest::keyClicks(data, u"31"_s);

        QTest::mouseClick(p.botao("Cmd_Fechar"), Qt::LeftButton);

        QCOMPARE(p.mensagens.textos(), QStringList{});
        QVERIFY(!p.tela->isVisible());
    }

    // A quantity typed into the grid is taken in before the command that follows, however the
    // command is given, and never lands on another item.
    void quantidadeDigitadaAntesDoComando_data() {
        QTest::addColumn<QString>("comando");
        QTest::newRow("clique em Fechar") << u"Cmd_Fechar"_s;
        QTest::newRow("Alt+F em Fechar") << u"Alt+F"_s;
        QTest::newRow("clique em Excluir item") << u"Cmd_excluir_item"_s;
    }
    void quantidadeDigitadaAntesDoComando() {
        QFETCH(QString, comando);
        PedidoComItens p;
        QVERIFY(digitaNaCelula(p, 0, Frm_Pedido::ColQD, u"5"_s));

        if (comando.startsWith(u"Alt")) {
            // A mnemonic presses the button a moment later, without moving the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
            QTRY_VERIFY(!p.tela->isVisible());
        } else {
            p.mensagens.responde(QMessageBox::Yes);
            QTest::mouseClick(p.botao(qPrintable(comando)), Qt::LeftButton);
        }

        QCOMPARE(p.doItem(u"Qd"_s, p.segundo).toDouble(), 1.0);
        QCOMPARE(p.estoque(kOutroProduto), 40.0);
        if (comando == u"Cmd_excluir_item") {
            // Stored and moved first, then the item goes and gives back all it held.
            QVERIFY(p.doItem(u"ID_Item"_s, p.primeiro).isNull());
            QCOMPARE(p.estoque(kProduto), 100.0);
            return;
        }
        QVERIFY(!p.tela->isVisible());
        QCOMPARE(p.doItem(u"Qd"_s, p.primeiro).toDouble(), 5.0);
        QCOMPARE(p.doItem(u"Estoque_baixado"_s, p.primeiro).toDouble(), 5.0);
        QCOMPARE(p.estoque(kProduto), 95.0);
    }

    // Values no column can keep exactly, or that would make a line of a negative value, are
    // refused before anything is stored or moved, and the item can still be corrected
    // afterwards.
    void valorForaDoLimiteNaoMoveNada_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::newRow("23 noves na quantidade")
            << int(Frm_Pedido::ColQD) << u"99999999999999999999999"_s;
        QTest::newRow("quantidade de dez milhões") << int(Frm_Pedido::ColQD) << u"10000000"_s;
        QTest::newRow("valor unitário enorme")
            << int(Frm_Pedido::ColValorUnitario) << u"100000000"_s;
        QTest::newRow("desconto enorme") << int(Frm_Pedido::ColDesconto) << u"1e23"_s;
        QTest::newRow("total do item acima do limite")
            << int(Frm_Pedido::ColValorUnitario) << u"99999999"_s;
        QTest::newRow("desconto negativo") << int(Frm_Pedido::ColDesconto) << u"-5"_s;
        QTest::newRow("desconto maior que o item") << int(Frm_Pedido::ColDesconto) << u"100"_s;
        QTest::newRow("quantidade negativa") << int(Frm_Pedido::ColQD) << u"-1"_s;
        QTest::newRow("valor unitário negativo") << int(Frm_Pedido::ColValorUnitario) << u"-3,99"_s;
    }
    void valorForaDoLimiteNaoMoveNada() {
        QFETCH(int, coluna);
        QFETCH(QString, digitado);
        PedidoComItens p(78.5);
        // 12 units at 99.999.999,00 pass every column alone, not as a line total.
        QVERIFY(digitaNaCelula(p, 0, Frm_Pedido::ColQD, u"12"_s));
        confirmaCelula();
        p.mensagens.limpa();
        const int largura = p.tela->width();
        const QStringList celulas = p.celulas(0);

        QVERIFY(digitaNaCelula(p, 0, coluna, digitado));
        confirmaCelula();

        QCOMPARE(p.mensagens.mensagens().size(), 1);
        QVERIFY2(p.mensagens.ultima().texto.startsWith(u"Valor não aceito."_s),
                 qPrintable(p.mensagens.ultima().texto));
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Critical);
        QCOMPARE(p.celulas(0), celulas);
        QCOMPARE(p.doItem(u"Qd"_s, p.primeiro).toDouble(), 12.0);
        QCOMPARE(p.estoque(kProduto), 66.5);
        QCOMPARE(p.tela->width(), largura);

        QVERIFY(digitaNaCelula(p, 0, Frm_Pedido::ColQD, u"2"_s));
        confirmaCelula();
        QCOMPARE(p.estoque(kProduto), 76.5);
        QCOMPARE(p.doItem(u"Estoque_baixado"_s, p.primeiro).toDouble(), 2.0);
    }

    // List boxes change only by choosing from their lists.
    void listasNaoAceitamTexto_data() {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("escolhido");
        QTest::newRow("vendedor") << u"Cmb_Vendedor"_s << kAna;
        QTest::newRow("pagamento") << u"Cmb_Pagamento"_s << u"DINHEIRO"_s;
        QTest::newRow("parcelas") << u"Cmb_Parcelas"_s << u"01"_s;
    }
    void listasNaoAceitamTexto() {
        QFETCH(QString, lista);
        QFETCH(QString, escolhido);
        Pedido p;
        p.abre();
        p.mostra();
        p.vendedor()->defineTexto(kAna);
        p.identificacao()->setText(u"MARIA"_s);
        auto* caixa = p.c<CaixaLista>(qPrintable(lista));
        const int itens = caixa->count();
        caixa->setFocus(Qt::TabFocusReason);

        QTest::keyClicks(caixa, u"zz"_s);
        QTest::keyClick(caixa, Qt::Key_Return);
        QTest::keyClick(caixa, Qt::Key_Backspace);

        QCOMPARE(caixa->texto(), escolhido);
        QCOMPARE(caixa->count(), itens);
        QTest::mouseClick(p.botao("Cmd_Grava_NF"), Qt::LeftButton);
        QCOMPARE(p.cabecalho().value(u"Vendedor"_s).toString(), kAna);
    }

    // The whole screen is reachable with Tab, top to bottom, and Tab leaves the remarks.
    void tabPercorreATelaDeCimaParaBaixo() {
        PedidoComItens p;
        for (const char* nome : {"Cmd_Finalizar", "Cmd_Excluir", "Cmd_Gerar", "Cmd_Imprimir"})
            p.botao(nome)->setEnabled(true);
        p.c<QWidget>("Msk_Data")->setFocus(Qt::TabFocusReason);
        QStringList visitados;
        for (int i = 0; i < 20 && !visitados.contains(u"Cmd_Fechar"_s); ++i) {
            visitados.append(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const QStringList esperado{
            u"Msk_Data"_s,      u"Cmb_Vendedor"_s,      u"Txt_Identificacao"_s, u"Cmd_P_Cliente"_s,
            u"Dtg_itens"_s,     u"Cmd_Produto"_s,       u"Cmd_excluir_item"_s,  u"Txt_Obs"_s,
            u"Cmb_Pagamento"_s, u"Cmb_TipoPagamento"_s, u"Cmb_Parcelas"_s,      u"Cmd_Gerar"_s,
            u"Cmd_Finalizar"_s, u"Cmd_Imprimir"_s,      u"Cmd_Excluir"_s,       u"Cmd_Fechar"_s};
        QCOMPARE(visitados, esperado);
        QVERIFY(!p.c<QPlainTextEdit>("Txt_Obs")->toPlainText().contains(u'\t'));
    }

    // Escape in the items grid with no editor open leaves the screen as it is; with an editor
    // open it only undoes the edit.
    void escapeNaGradeNaoFechaATela() {
        PedidoComItens p;
        auto* grade = p.c<QTableView>("Dtg_itens");
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(1, Frm_Pedido::ColQD)).center());
        QTest::keyClick(grade, Qt::Key_Escape);
        QVERIFY(p.tela->isVisible());

        QVERIFY(digitaNaCelula(p, 0, Frm_Pedido::ColQD, u"7"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(grade, Qt::Key_Escape);
        QCoreApplication::processEvents();

        QVERIFY(p.tela->isVisible());
        QCOMPARE(p.doItem(u"Qd"_s, p.primeiro).toDouble(), 2.0);
        QCOMPARE(p.mensagens.textos(), QStringList{});
    }

    // Choices of the header that only a save stores (payment, seller, remarks) are not lost in
    // silence when the screen closes: the user is asked, No keeps the screen open.
    void fecharComEscolhasNaoGravadas_data() {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<bool>("gravaAntes");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<QString>("saida");
        QTest::newRow("nada mudou")
            << QString() << false << int(QMessageBox::No) << false << true << u"Fechar"_s;
        QTest::newRow("observação, Não")
            << u"obs"_s << false << int(QMessageBox::No) << true << false << u"Fechar"_s;
        QTest::newRow("pagamento, Sim")
            << u"pagamento"_s << false << int(QMessageBox::Yes) << true << true << u"Fechar"_s;
        QTest::newRow("pagamento gravado")
            << u"pagamento"_s << true << int(QMessageBox::No) << false << true << u"Fechar"_s;
        QTest::newRow("observação, Escape, Não")
            << u"obs"_s << false << int(QMessageBox::No) << true << false << u"Esc"_s;
        QTest::newRow("observação, botão da janela, Não")
            << u"obs"_s << false << int(QMessageBox::No) << true << false << u"janela"_s;
        QTest::newRow("pagamento, botão da janela, Sim")
            << u"pagamento"_s << false << int(QMessageBox::Yes) << true << true << u"janela"_s;
    }
    void fecharComEscolhasNaoGravadas() {
        QFETCH(QString, mudanca);
        QFETCH(bool, gravaAntes);
        QFETCH(int, resposta);
        QFETCH(bool, pergunta);
        QFETCH(bool, fecha);
        QFETCH(QString, saida);
        PedidoComItens p;
        if (mudanca == u"obs"_s) {
            auto* obs = p.c<QPlainTextEdit>("Txt_Obs");
            obs->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(obs, u"ENTREGAR CEDO"_s);
        } else if (mudanca == u"pagamento"_s) {
            p.c<CaixaLista>("Cmb_Pagamento")->defineTexto(u"BOLETO"_s);
        }
        if (gravaAntes) {
            // The item entry enables it once an item is stored.
            p.botao("Cmd_Finalizar")->setEnabled(true);
            p.tela->Totaliza_Pedido();
            // Saved knowingly without receivables.
            p.mensagens.responde(QMessageBox::Yes);
            p.finaliza();
            QCOMPARE(p.mensagens.textos().size(), 2);
            QCOMPARE(p.mensagens.textos().last(), kGravado);
            QCOMPARE(p.cabecalho().value(u"Forma_Pgto"_s).toString(), u"BOLETO"_s);
        }
        p.mensagens.limpa();
        p.mensagens.responde(QMessageBox::StandardButton(resposta));

        p.c<QLineEdit>("Txt_Identificacao")->setFocus(Qt::MouseFocusReason);
        SaiDaTela(p.tela.get(), saida, p.botao("Cmd_Fechar"));

        const QStringList perguntas = p.mensagens.textos().filter(u"não foram gravadas"_s);
        QCOMPARE(perguntas.size(), pergunta ? 1 : 0);
        if (pergunta)
            QCOMPARE(p.mensagens.ultima().padrao, QMessageBox::No);
        QCOMPARE(p.tela->isVisible(), !fecha);
    }

    // Enter in a question whose Sim destroys something answers Não.
    void destruirPerguntaComNaoPadrao_data() {
        QTest::addColumn<QString>("comando");
        QTest::newRow("excluir o pedido") << u"Cmd_Excluir"_s;
        QTest::newRow("excluir o item") << u"Cmd_excluir_item"_s;
    }
    void destruirPerguntaComNaoPadrao() {
        QFETCH(QString, comando);
        PedidoComItens p;
        p.botao("Cmd_Excluir")->setEnabled(true);
        p.mensagens.responde(QMessageBox::No);
        QTest::mouseClick(p.botao(qPrintable(comando)), Qt::LeftButton);

        QCOMPARE(p.mensagens.mensagens().size(), 1);
        QVERIFY(p.mensagens.ultima().texto.startsWith(u"Deseja"_s));
        QCOMPARE(p.mensagens.ultima().padrao, QMessageBox::No);
        QCOMPARE(p.pedidos(), 1);
        QCOMPARE(p.banco.valor(u"SELECT count(*) FROM Tb_PrevendaXItem"_s).toInt(), 2);
    }

    // Once a customer is chosen the order is identified by the customer's name: the box shows it
    // and takes no typing, so nothing typed is replaced in silence at "Gravar".
    void identificacaoDoClienteNaoSeDigita() {
        Pedido p;
        p.abre();
        p.mostra();
        p.vendedor()->defineTexto(kAna);
        p.escolheCliente(u"ANTONIO"_s);
        auto* identificacao = p.identificacao();
        const QString nome = u"ANTÔNIO CARLOS PEREIRA"_s;
        QCOMPARE(identificacao->text(), nome);
        QTest::mouseClick(identificacao, Qt::LeftButton);
        QTest::keyClick(identificacao, Qt::Key_End);
        QTest::keyClicks(identificacao, u" OBRA 2"_s);
        QTest::keyClick(identificacao, Qt::Key_Backspace);

        QCOMPARE(identificacao->text(), nome);
        QVERIFY(identificacao->isReadOnly());
        QVERIFY(!identificacao->toolTip().isEmpty());
        QTest::mouseClick(p.botao("Cmd_Grava_NF"), Qt::LeftButton);
        QCOMPARE(p.mensagens.textos(), QStringList{kValidado});
        QCOMPARE(p.cabecalho().value(u"Identificacao"_s).toString(), nome);

        // Reopened, the order still has its customer; a new order has none and takes typing.
        p.reabre(static_cast<qint64>(dIdPreVenda));
        QVERIFY(p.identificacao()->isReadOnly());
        QCOMPARE(p.identificacao()->text(), nome);
        Pedido semCliente;
        semCliente.abre();
        semCliente.mostra();
        QVERIFY(!semCliente.identificacao()->isReadOnly());
        QVERIFY(semCliente.identificacao()->toolTip().isEmpty());
    }

    // An order validated and left without items sold nothing: closing removes it, with no
    // question, whichever way the screen is closed. An item another terminal stored meanwhile
    // keeps it.
    void fecharSemItensRemoveOPedido_data() {
        QTest::addColumn<QString>("saida");
        QTest::addColumn<bool>("itemDeOutroTerminal");
        QTest::addColumn<bool>("fica");
        QTest::newRow("Fechar") << u"Fechar"_s << false << false;
        QTest::newRow("Escape") << u"Esc"_s << false << false;
        QTest::newRow("botão da janela") << u"janela"_s << false << false;
        QTest::newRow("item de outro terminal") << u"Fechar"_s << true << true;
    }
    void fecharSemItensRemoveOPedido() {
        QFETCH(QString, saida);
        QFETCH(bool, itemDeOutroTerminal);
        QFETCH(bool, fica);
        Pedido p;
        p.abre();
        p.mostra();
        p.valida();
        QCOMPARE(p.pedidos(), 1);
        if (itemDeOutroTerminal)
            p.banco.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, "
                            "Valor_Unitario, Valor_Total, Total_Item, Desconto_Item) "
                            "VALUES (?, ?, 'ITEM', 1, 10, 10, 10, 0)"_s,
                            {static_cast<qint64>(dIdPreVenda), kProduto});

        SaiDaTela(p.tela.get(), saida, p.botao("Cmd_Fechar"));

        QVERIFY(!p.tela->isVisible());
        QCOMPARE(p.mensagens.textos(), QStringList{});
        QCOMPARE(p.pedidos(), fica ? 1 : 0);
    }

    // With their title bars and a taskbar, the order screen, its installments and the order
    // search fit a 1024x768 display; every command on them has its own Alt key and a tooltip.
    void cabemEmTelaDe1024x768ComTeclasProprias() {
        PedidoComItens p;
        Frm_Faturas faturas(p.tela->pedidoEmEdicao(), p.tela.get());
        QVERIFY(ativa(&faturas));
        Frm_Consulta_Pedido consulta;
        QVERIFY(ativa(&consulta));
        for (const QWidget* tela :
             {static_cast<QWidget*>(p.tela.get()), static_cast<QWidget*>(&faturas),
              static_cast<QWidget*>(&consulta)}) {
            QCOMPARE(NaoCabeEm1024x768(*tela), QString());
            QCOMPARE(AtalhosEmFalta(*tela), QString());
        }
    }

    void colunasTravadasParecemTravadas() {
        Pedido p;
        iControleAcesso = 1;
        bPermiteDesconto = 0;
        bPermiteAtacado = true;
        sUsuarioFuncao = u"GERENTE"_s;
        p.abre();
        p.valida();
        p.item(kProduto, 1, 3.99);
        const ModeloRecordSet* modelo = p.tela->modeloItens();
        const auto fundo = [modelo](int coluna) {
            return modelo->data(modelo->index(0, coluna), Qt::BackgroundRole);
        };
        QVERIFY(!fundo(Frm_Pedido::ColQD).isValid());
        QVERIFY(fundo(Frm_Pedido::ColDesconto).isValid());
        QCOMPARE(fundo(Frm_Pedido::ColDesconto), fundo(Frm_Pedido::ColTotal));
    }
};

ZENTARA_REGISTRA_TESTE(TestePedidoTeclado)
#include "tst_PedidoTeclado.moc"
