/*
 * Drives the order screen through the keyboard alone, the way a cashier with a scanner works, and
 * checks what reaches the screen, the totals and the database. Each test builds a Pedido fixture,
 * opens and shows it, then registers with AoAbrirTelaModal a handler that types into the next
 * modal dialog before the key or click that opens that dialog. After the dialog closes,
 * devolveAtivacao gives activation back to the order window so that the following keys reach it.
 * Counts, totals and installments are read through p.banco for the order whose id is in
 * dIdPreVenda.
 */
#include "FixtureProdutos.h"
#include "support/Registro.h"

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixtureProdutos;

namespace {

// One line of the item entry: the code sent as digits, the keys typed in the quantity box, and the
// quantity those keys stand for. The quantity box fills three decimals, so "500" shows 0,500 and
// "1255" shows 1,255. That quantity is what the stock check subtracts.
struct ItemDigitado {
    qint64 codigo;
    QString teclasQuantidade;
    double quantidade;
};

} // namespace

class TesteInclusaoTeclado : public QObject {
    Q_OBJECT
private slots:
    // Ten items from "Incluir" to the totals without the mouse: each code read as a scanner
    // sends it, the quantity typed, Enter to store, and Escape to go back to the order.
    void dezItensSoComTeclado() {
        Pedido p;
        // The stock checks at the end expect each product's stock to drop by its quantity with
        // this flag on.
        bEstoquePedido = true;
        p.abre();
        p.mostra();
        // The header is validated first, after which the focus must sit on the item button, as the
        // next line checks.
        p.valida();
        QCOMPARE(focado(), u"Cmd_Produto"_s);
        // The quantities mix whole, half and three-decimal values, and one code is typed twice as
        // a separate line.
        const QList<ItemDigitado> itens = {
            {7898345100010, u"1000"_s, 1},     {7898345100027, u"2000"_s, 2},
            {7898345100041, u"500"_s, 0.5},    {7898345100089, u"48000"_s, 48},
            {7898345100096, u"3000"_s, 3},     {7898345100119, u"12000"_s, 12},
            {7898345100171, u"25500"_s, 25.5}, {7898345100249, u"1255"_s, 1.255},
            {7898345100331, u"1000"_s, 1},     {7898345100386, u"10000"_s, 10}};
        // Stock is taken before any inclusion, in the order of the items, so that line n of
        // estoques pairs with itens[n].
        QList<double> estoques;
        for (const ItemDigitado& i : itens)
            estoques.append(p.estoque(i.codigo));

        QStringList naTela;
        AoAbrirTelaModal([&](QDialog* entrada) {
            // Keys sent to an inactive dialog would land elsewhere. Rejecting before failing
            // closes the dialog so the test does not hang in it.
            if (!ativa(entrada)) {
                entrada->reject();
                QFAIL("the item entry is not active");
                return;
            }
            // Lets the dialog finish showing before the first key.
            QCoreApplication::processEvents();
            for (const ItemDigitado& i : itens) {
                digita(QString::number(i.codigo));
                tecla(Qt::Key_Return);
                digita(i.teclasQuantidade);
                // The quantity is read while it is still in the box, before Enter stores the item.
                naTela.append(texto(entrada, "Txt_Qd"));
                tecla(Qt::Key_Return);
            }
            // Escape leaves the entry, and the Space below then returns.
            tecla(Qt::Key_Escape);
        });
        // Space on "Incluir": the item entry opens as the key comes up.
        QTest::keyClick(p.botao("Cmd_Produto"), Qt::Key_Space);
        // The modal has closed; the order window gets activation back, as the window manager would
        // give it.
        devolveAtivacao(p.tela.get());

        // On failure, the messages shown are joined with "|" into the failure text.
        QVERIFY2(p.mensagens.textos().isEmpty(), qPrintable(p.mensagens.textos().join(u'|')));
        // One entry per item, in typing order, formatted with a decimal comma and three places.
        QCOMPARE(naTela,
                 (QStringList{u"1,000"_s, u"2,000"_s, u"0,500"_s, u"48,000"_s, u"3,000"_s,
                              u"12,000"_s, u"25,500"_s, u"1,255"_s, u"1,000"_s, u"10,000"_s}));
        // 25,5 x 2,79 = 71,145 and 1,255 x 21,90 = 27,4845 are rounded as they show.
        QCOMPARE(p.totais(), (QStringList{u"400,36"_s, u"0,00"_s, u"400,36"_s}));
        // The stored header total matches the shown total of 400,36.
        QCOMPARE(p.cabecalho().value(u"Total_NF"_s).toDouble(), 400.36);
        // Exactly one stored row per typed line, the repeated code included: 10.
        QCOMPARE(p.banco
                     .valor(u"SELECT count(*) FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s,
                            {static_cast<qint64>(dIdPreVenda)})
                     .toInt(),
                 10);
        // Rounded to three decimals so that, for example, a stock less 1.255 compares without
        // double error.
        for (qsizetype n = 0; n < itens.size(); ++n)
            QCOMPARE(p.estoque(itens[n].codigo),
                     ArredondaDecimal(estoques[n] - itens[n].quantidade, 3));
        QCOMPARE(p.c<QTableView>("Dtg_itens")->model()->rowCount(), 10);
        // The focus goes back to the item button, so a further Space adds more items.
        QCOMPARE(focado(), u"Cmd_Produto"_s);
    }
    // A whole sale without the mouse: seller, customer, header, two items read by the scanner,
    // BOLETO in three installments split on "Receber", and the order saved.
    void pedidoComTresParcelasSoComTeclado() {
        Pedido p;
        bEstoquePedido = true;
        // The customer is inserted before abre so the search finds it.
        p.banco.executa(u"INSERT INTO CLIENTES (NOME, CPF, Tipo_Cli, tipo_preco) "
                        "VALUES ('PAULO ROCHA', '529.982.247-25', 0, 0)"_s);
        p.abre();
        p.mostra();
        p.c<QWidget>("Cmb_Vendedor")->setFocus(Qt::TabFocusReason);
        // Down until the expected seller shows. The index bound of 5 stops the loop if that seller
        // is missing.
        while (p.vendedor()->texto() != kJose && p.vendedor()->currentIndex() < 5)
            tecla(Qt::Key_Down);
        // Two Tabs lead from the seller to the customer search button.
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_Tab);
        QCOMPARE(focado(), u"Cmd_P_Cliente"_s);
        // Types part of the name, Enter searches, and Enter again picks the row. The dialog is
        // rejected only if the picks left it open.
        AoAbrirTelaModal([](QDialog* busca) {
            ativa(busca);
            digita(u"PAULO R"_s);
            tecla(Qt::Key_Return);
            tecla(Qt::Key_Return);
            if (busca->isVisible())
                busca->reject();
        });
        tecla(Qt::Key_Space);
        devolveAtivacao(p.tela.get());
        // The validation shortcut must answer with the validated message alone, which is then
        // cleared so later checks see only later messages.
        atalho(Qt::Key_V);
        QCOMPARE(p.mensagens.textos(), QStringList{kValidado});
        p.mensagens.limpa();

        QCOMPARE(focado(), u"Cmd_Produto"_s);
        AoAbrirTelaModal([](QDialog* entrada) {
            ativa(entrada);
            QCoreApplication::processEvents();
            // Two codes, each with quantity 2 ("2000" shows 2,000).
            for (const char* codigo : {"7898345100010", "7898345100027"}) {
                digita(QString::fromLatin1(codigo));
                tecla(Qt::Key_Return);
                digita(u"2000"_s);
                tecla(Qt::Key_Return);
            }
            tecla(Qt::Key_Escape);
        });
        tecla(Qt::Key_Space);
        devolveAtivacao(p.tela.get());
        // The shown total, kept to compare with the stored header total and with the sum of the
        // installments.
        const QString total = p.texto("Label2");
        QVERIFY(total != u"0,00"_s);

        // At most five Tabs reach the payment box, so a changed tab order fails at the next check
        // instead of looping.
        for (int i = 0; i < 5 && focado() != u"Cmb_Pagamento"_s; ++i)
            tecla(Qt::Key_Tab);
        QCOMPARE(focado(), u"Cmb_Pagamento"_s);
        escolheBoletoEmTresParcelas(p.c<CaixaLista>("Cmb_Pagamento"));
        QCOMPARE(focado(), u"Cmb_Parcelas"_s);
        tecla(Qt::Key_Tab);
        QCOMPARE(focado(), u"Cmd_Gerar"_s);
        // In the installments dialog, Space presses the focused button and the S shortcut saves.
        // The dialog is rejected only if it is still open.
        AoAbrirTelaModal([](QDialog* faturas) {
            ativa(faturas);
            QCoreApplication::processEvents();
            tecla(Qt::Key_Space);
            atalho(Qt::Key_S);
            if (faturas->isVisible())
                faturas->reject();
        });
        tecla(Qt::Key_Space);
        devolveAtivacao(p.tela.get());
        // Saved, the order goes on to printing: the print type screen opens, and Escape leaves it.
        bool impressaoAberta = false;
        // Records that the dialog that opened was the print screen and that Escape closed it.
        AoAbrirTelaModal([&impressaoAberta](QDialog* impressao) {
            ativa(impressao);
            tecla(Qt::Key_Escape);
            impressaoAberta =
                impressao->objectName() == u"Frm_Impressao"_s && !impressao->isVisible();
            if (impressao->isVisible())
                impressao->reject();
        });
        // The save shortcut. The print screen opens only after the save, so QTRY_VERIFY waits for
        // the flag instead of reading it once.
        atalho(Qt::Key_G);
        QTRY_VERIFY(impressaoAberta);

        QCOMPARE(p.mensagens.textos(), QStringList{u"Dados gravados com sucesso!"_s});
        const QSqlRecord cabecalho = p.cabecalho();
        QCOMPARE(cabecalho.value(u"Vendedor"_s).toString(), kJose);
        QCOMPARE(cabecalho.value(u"Identificacao"_s).toString(), u"PAULO ROCHA"_s);
        QCOMPARE(cabecalho.value(u"Forma_Pgto"_s).toString(), u"BOLETO"_s);
        QCOMPARE(cabecalho.value(u"Condicao_Pgto"_s).toString(), u"PARCELADO"_s);
        // The installment count is stored as two digits: "03".
        QCOMPARE(cabecalho.value(u"Parcelas_Pgto"_s).toString(), u"03"_s);
        // The stored total, formatted with two decimals, equals the text read from Label2 before
        // payment.
        QCOMPARE(FormataNumero(cabecalho.value(u"Total_NF"_s).toDouble(), 2), total);
        const QVariantList pedido{static_cast<qint64>(dIdPreVenda)};
        QCOMPARE(
            p.banco.valor(u"SELECT count(*) FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s, pedido)
                .toInt(),
            2);
        // Three installments, whose amounts add up to the shown total.
        QCOMPARE(
            p.banco.valor(u"SELECT count(*) FROM Tb_Duplicatas_NFe WHERE ID_PreVenda = ?"_s, pedido)
                .toInt(),
            3);
        QCOMPARE(FormataNumero(p.banco
                                   .valor(u"SELECT sum(Valor) FROM Tb_Duplicatas_NFe "
                                          "WHERE ID_PreVenda = ?"_s,
                                          pedido)
                                   .toDouble(),
                               2),
                 total);
    }

    // After every change of the items the grid has a current, highlighted row, so that F2 and
    // "Excluir" act on a row the user sees: the item just added, or the one after the item
    // deleted (the new last one when the last went).
    void gradeSempreComLinhaAtual() {
        Pedido p;
        p.abre();
        p.mostra();
        // Validated so that the item button opens the entry.
        p.valida();
        const QStringList codigos{u"7898345100010"_s, u"7898345100027"_s, u"7898345100041"_s};
        AoAbrirTelaModal([&codigos](QDialog* entrada) {
            ativa(entrada);
            QCoreApplication::processEvents();
            for (const QString& codigo : codigos) {
                digita(codigo);
                tecla(Qt::Key_Return);
                digita(u"1000"_s);
                tecla(Qt::Key_Return);
            }
            tecla(Qt::Key_Escape);
        });
        // A mouse click this time; the entry adds three items with quantity 1.
        QTest::mouseClick(p.botao("Cmd_Produto"), Qt::LeftButton);
        devolveAtivacao(p.tela.get());
        auto* grade = p.c<QTableView>("Dtg_itens");
        // Gives (-1, empty) when there is no current row or the row is not highlighted. Otherwise
        // it gives the row and the Codigo of the shared item record, so the grid and the record
        // must agree.
        const auto linhaAtual = [&]() -> std::pair<int, QString> {
            QCoreApplication::processEvents();
            const QModelIndex atual = grade->currentIndex();
            if (!atual.isValid() || !grade->selectionModel()->isRowSelected(atual.row()))
                return {-1, QString()};
            return {atual.row(), Ado().Ado_Pedido_Item.recordset()->value(u"Codigo"_s).toString()};
        };
        // After three inclusions the last added, row 2, is current.
        QCOMPARE(linhaAtual(), std::pair(2, codigos[2]));

        // Clicks column 1 of the row to make it current. Yes is queued before Excluir because the
        // deletion asks for confirmation.
        const auto excluiLinha = [&](int linha) {
            const QRect celula = grade->visualRect(grade->model()->index(linha, 1));
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
            p.mensagens.responde(QMessageBox::Yes);
            QTest::mouseClick(p.botao("Cmd_excluir_item"), Qt::LeftButton);
        };
        excluiLinha(0);
        // Rows were 0..2. Deleting row 0 leaves the second and third codes, and the row after the
        // deleted one, now row 0, is current.
        QCOMPARE(linhaAtual(), std::pair(0, codigos[1]));
        excluiLinha(1);
        // Deleting row 1, the last, leaves one row, and the new last row (row 0, the second code)
        // is current.
        QCOMPARE(linhaAtual(), std::pair(0, codigos[1]));
        QCOMPARE(grade->model()->rowCount(), 1);
    }
};

ZENTARA_REGISTRA_TESTE(TesteInclusaoTeclado)
#include "tst_InclusaoTeclado.moc"
