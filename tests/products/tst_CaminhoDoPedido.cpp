/*
 * Drives one sale through the screens from start to finish and checks the database after each
 * stage. Each helper function does one stage on the order fixture: logging in, finding the
 * customer and validating, scanning two items, and splitting the payment into three installments.
 * A last helper rebuilds the printed document from a reopened order. The single test slot calls
 * the helpers in that order, then searches for the saved order and reopens it from the search.
 * There it writes the document to a PDF and deletes the order, then confirms that the order's rows
 * are gone and the stock is back. Each modal dialog is handled by a callback registered with
 * AoAbrirTelaModal before the click that opens it.
 */
#include "FixtureProdutos.h"
#include "printing/PedidoExemplo.h"
#include "support/Registro.h"

#include "app/Frm_Login.h"
#include "orders/Frm_Consulta_Pedido.h"
#include "printing/ImpressaoPedido.h"
#include "printing/PreviaRelatorio.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixtureProdutos;

namespace {

// The customer that the test inserts itself; escolheClienteEValida types only its first seven
// characters to find it.
const QString kCliente = u"PAULO ROCHA"_s;
// The two product codes scanned in incluiItensPeloLeitor; their stock is read before the sale,
// after inclusion and after deletion.
const qint64 kCimentoCodigo = 7898345100010;
const qint64 kAreiaCodigo = 7898345100027;

// The name must be one of the combo's entries, because findText returns -1 otherwise and the combo
// is left with nothing selected. After Cmd_Entrar, the globals bLoginOk and sUsuarioNome must show
// a successful login for that same name.
void entraComo(const QString& nome, const QString& senha) {
    Frm_Login login;
    QVERIFY(ativa(&login));
    auto* nomes = em<QComboBox>(&login, "Combo_Nome");
    nomes->setCurrentIndex(nomes->findText(nome));
    // The click gives the password box the focus, so keyClicks on the focus widget types into it.
    QTest::mouseClick(em<QLineEdit>(&login, "Txt_Senha"), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), senha);
    QTest::mouseClick(em<QToolButton>(&login, "Cmd_Entrar"), Qt::LeftButton);
    QVERIFY(bLoginOk);
    QCOMPARE(sUsuarioNome, nome);
}

// On the order screen: the customer found by the first letters of the name, then Validar.
void escolheClienteEValida(Pedido& p) {
    // Inside the customer search dialog: seven letters and two Enters. The dialog is rejected if
    // it is still open, so its modal loop returns even when the Enters did not close it.
    AoAbrirTelaModal([](QDialog* busca) {
        ativa(busca);
        digita(kCliente.left(7));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        if (busca->isVisible())
            busca->reject();
    });
    QTest::mouseClick(p.botao("Cmd_P_Cliente"), Qt::LeftButton);
    devolveAtivacao(p.tela.get());
    // Cmd_Grava_NF is the Validar button; exactly one message, kValidado, must appear. The
    // messages are cleared afterwards so later checks count from empty.
    QTest::mouseClick(p.botao("Cmd_Grava_NF"), Qt::LeftButton);
    QCOMPARE(p.mensagens.textos(), QStringList{kValidado});
    p.mensagens.limpa();
}

void incluiItensPeloLeitor(Pedido& p) {
    // Inside the item entry dialog, each code is typed and followed by Enter, and then its
    // quantity and Enter. The test expects the typed "3000" and "1500" to take 3 and 1.5 off the
    // stock.
    AoAbrirTelaModal([](QDialog* entrada) {
        ativa(entrada);
        QCoreApplication::processEvents();
        for (const auto& [codigo, teclas] :
             {std::pair{kCimentoCodigo, "3000"}, std::pair{kAreiaCodigo, "1500"}}) {
            digita(QString::number(codigo));
            tecla(Qt::Key_Return);
            digita(QString::fromLatin1(teclas));
            tecla(Qt::Key_Return);
        }
        // Escape leaves the item entry once both items are in.
        tecla(Qt::Key_Escape);
    });
    QTest::mouseClick(p.botao("Cmd_Produto"), Qt::LeftButton);
    devolveAtivacao(p.tela.get());
}

// BOLETO, PARCELADO in three, split on "Receber" and saved there.
void parcelaEmTres(Pedido& p) {
    // The payment box gets the focus first, because escolheBoletoEmTresParcelas works with the
    // keys from the focused box.
    auto* pagamento = p.c<CaixaLista>("Cmb_Pagamento");
    pagamento->setFocus(Qt::TabFocusReason);
    escolheBoletoEmTresParcelas(pagamento);
    // In the installments dialog, Command1 splits the amount and Command2 saves it; the dialog is
    // rejected if those clicks left it open.
    AoAbrirTelaModal([](QDialog* faturas) {
        ativa(faturas);
        QTest::mouseClick(em<QToolButton>(faturas, "Command1"), Qt::LeftButton);
        QTest::mouseClick(em<QToolButton>(faturas, "Command2"), Qt::LeftButton);
        if (faturas->isVisible())
            faturas->reject();
    });
    QTest::mouseClick(p.botao("Cmd_Gerar"), Qt::LeftButton);
    devolveAtivacao(p.tela.get());
}

// The order as its document prints it, written to a PDF and read back.
PdfLido documentoDoPedidoReaberto(Frm_Pedido& tela, const QString& arquivo) {
    // Builds DadosImpressaoPedido from the recordsets that the reopened screen loaded, with the
    // customer reread through dCodigoCliente, and from label texts on the screen. The payment
    // fields are set to the literal values that parcelaEmTres chose; they are not read from the
    // combos.
    DadosImpressaoPedido dados;
    Ado().Ado_Clientes.executa(SqlClientePedido(dCodigoCliente));
    LeCabecalhoPedido(*Ado().Ado_Pedido.recordset(), dados);
    LeClientePedido(*Ado().Ado_Clientes.recordset(), dados);
    dados.itens = LinhasDosItens(*Ado().Ado_Pedido_Item.recordset());
    for (auto [campo, nome] : {std::pair{&dados.Label2, "Label2"},
                               {&dados.Label5, "Label5"},
                               {&dados.Lbl_Desconto, "Lbl_Desconto"},
                               {&dados.Txt_R_Social, "Txt_R_Social"}})
        *campo = em<QLabel>(&tela, nome)->text();
    dados.Txt_Identificacao = em<QLineEdit>(&tela, "Txt_Identificacao")->text();
    dados.Cmb_Pagamento = u"BOLETO"_s;
    dados.Cmb_TipoPagamento = u"PARCELADO"_s;
    dados.Cmb_Parcelas = u"03"_s;
    // resumida false asks for the detailed layout of the document.
    dados.resumida = false;
    // An empty PdfLido is returned when the PDF cannot be written, so the caller's check for one
    // page fails.
    if (!GravaPdf(MontaRelatorioPedido(dados), arquivo))
        return {};
    return LePdf(arquivo);
}

} // namespace

class TesteCaminhoDoPedido : public QObject {
    Q_OBJECT
private slots:
    // One sale as the shop makes it, on whichever database the tests run on: login, customer,
    // items with stock, payment in installments, save, search, reopen, document, delete; each
    // step checked in the database.
    void vendaDoLoginAExclusao() {
        Pedido p;
        // These globals are set after the fixture is built; with bEstoquePedido on, the test
        // expects including items to lower the stock.
        iControleAcesso = 1;
        bEstoquePedido = true;
        p.banco.executa(u"INSERT INTO CLIENTES (NOME, CPF, Tipo_Cli, tipo_preco, CIDADE, UF) "
                        "VALUES (?, '529.982.247-25', 0, 0, 'SANTOS', 'SP')"_s,
                        {kCliente});
        // The stock before the sale is the baseline: 3 and 1.5 lower after inclusion, and back to
        // these values after deletion.
        const double cimento = p.estoque(kCimentoCodigo);
        const double areia = p.estoque(kAreiaCodigo);

        entraComo(kAna, u"2468"_s);
        p.abre();
        p.mostra();
        QCOMPARE(p.vendedor()->texto(), kAna);
        escolheClienteEValida(p);
        incluiItensPeloLeitor(p);
        QCOMPARE(p.estoque(kCimentoCodigo), cimento - 3);
        QCOMPARE(p.estoque(kAreiaCodigo), areia - 1.5);
        parcelaEmTres(p);
        // The print dialog that Finalizar offers is rejected at once, so saving completes without
        // printing.
        AoAbrirTelaModal([](QDialog* impressao) { impressao->reject(); });
        QTest::mouseClick(p.botao("Cmd_Finalizar"), Qt::LeftButton);
        QCOMPARE(p.mensagens.textos(), QStringList{u"Dados gravados com sucesso!"_s});
        // dIdPreVenda, set by the save, is the key for every database check below and for the
        // number printed in the document.
        const qint64 id = static_cast<qint64>(dIdPreVenda);
        const QString total = p.texto("Label2");
        const auto doPedido = [&p, id](const QString& sql) { return p.banco.valor(sql, {id}); };
        QCOMPARE(doPedido(u"SELECT Identificacao FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s),
                 QVariant(kCliente));
        QCOMPARE(
            doPedido(u"SELECT count(*) FROM Tb_Duplicatas_NFe WHERE ID_PreVenda = ?"_s).toInt(), 3);
        // The item totals summed in the database and formatted with 2 decimals must equal the
        // total shown in Label2.
        QCOMPARE(FormataNumero(doPedido(u"SELECT sum(Total_Item) FROM Tb_PrevendaXItem "
                                        "WHERE ID_Prevenda = ?"_s)
                                   .toDouble(),
                               2),
                 total);
        // The order screen is destroyed and the messages cleared, so the search stage starts with
        // no prior messages.
        p.tela.reset();
        p.mensagens.limpa();

        Frm_Consulta_Pedido consulta;
        QVERIFY(ativa(&consulta));
        auto* pesquisar = em<QLineEdit>(&consulta, "Txt_Pesquisar");
        QTest::mouseClick(pesquisar, Qt::LeftButton);
        QTest::keyClicks(pesquisar, u"PAULO"_s);
        QTest::keyClick(pesquisar, Qt::Key_Return);
        // The search's total must be exactly this order's total, so the search must find this
        // order alone.
        QCOMPARE(em<QLabel>(&consulta, "Lbl_Total")->text(), u"R$ "_s + total);

        PdfLido documento;
        QStringList naTelaReaberta;
        // Answers Yes to the next question box, which is the delete confirmation raised by
        // Cmd_Excluir.
        p.mensagens.responde(QMessageBox::Yes);
        // Not a PastaTemporaria: a second application folder would take over the shared sources.
        QTemporaryDir pasta;
        // The reopened order is modal, so everything is done inside the callback: it records the
        // customer, the total and the item count, writes the document, and then deletes the order.
        AoAbrirTelaModal([&](QDialog* reaberto) {
            auto* tela = qobject_cast<Frm_Pedido*>(reaberto);
            for (const char* nome : {"Txt_R_Social", "Label2"})
                naTelaReaberta.append(em<QLabel>(tela, nome)->text());
            naTelaReaberta.append(QString::number(tela->modeloItens()->rowCount()));
            documento = documentoDoPedidoReaberto(*tela, pasta.filePath(u"pedido.pdf"_s));
            QTest::mouseClick(em<QToolButton>(tela, "Cmd_Excluir"), Qt::LeftButton);
            if (tela->isVisible())
                tela->reject();
        });
        QTest::mouseClick(em<QToolButton>(&consulta, "Cmd_Confirmar"), Qt::LeftButton);

        // A size other than 3 means the callback did not run to its end; the messages shown are
        // printed to explain why.
        QVERIFY2(naTelaReaberta.size() == 3, qPrintable(p.mensagens.textos().join(u'|')));
        QCOMPARE(naTelaReaberta, (QStringList{kCliente, total, u"2"_s}));
        QCOMPARE(documento.paginas, 1);
        // The order number is printed padded with zeros to 7 digits, so an id of 42 appears as
        // "0000042". When kTextoDoPdfLegivel is false, the text checks pass without reading the
        // PDF.
        for (const QString& texto : {kCliente, u"BOLETO PARCELADO 03 X"_s, u"R$ "_s + total,
                                     u"SANTOS"_s, u"%1"_s.arg(id, 7, 10, QChar(u'0'))})
            QVERIFY2(!kTextoDoPdfLegivel || documento.tudo().contains(texto),
                     qPrintable(texto + u"\n"_s + documento.tudo()));
        // After deletion, none of the three tables keeps a row with this order's id.
        for (const QString& tabela :
             {u"Tb_PreVenda WHERE ID_PreVenda = ?"_s, u"Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s,
              u"Tb_Duplicatas_NFe WHERE ID_PreVenda = ?"_s})
            QCOMPARE(doPedido(u"SELECT count(*) FROM "_s + tabela).toInt(), 0);
        QCOMPARE(p.estoque(kCimentoCodigo), cimento);
        QCOMPARE(p.estoque(kAreiaCodigo), areia);
        // The search behind shows the list without it, and says nothing more.
        QCOMPARE(p.mensagens.ultima().texto,
                 u"Deseja realmente excluir o Pedido do Cliente:\r\n"_s + kCliente);
        // With the order gone, the search behind shows a total of zero.
        QCOMPARE(em<QLabel>(&consulta, "Lbl_Total")->text(), u"R$ 0,00"_s);
    }
};

ZENTARA_REGISTRA_TESTE(TesteCaminhoDoPedido)
#include "tst_CaminhoDoPedido.moc"
