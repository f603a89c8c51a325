/*
 * Qt Test suite that drives the order screen through the Pedido fixture and checks what its save,
 * reopen, delete and installment paths leave in Tb_PreVenda, Tb_PrevendaXItem, Tb_Duplicatas_NFe
 * and product stock. PedidoComItens builds the usual starting point: an open order with two items
 * whose stock is already taken. Each test then clicks buttons, answers message boxes queued in
 * p.mensagens, and compares stored rows and screen state. The screen reads and writes globals from
 * Variaveis_Globais such as dIdPreVenda, bModoConsultaPedido, dValorFaturar and iParcelas, so the
 * tests set them before opening and check them afterwards. Modal dialogs are handled by callbacks
 * registered with AoAbrirTelaModal before the click that opens them.
 */
#include "FixturePedido.h"
#include "support/Registro.h"

#include "orders/Frm_Faturas.h"

#include <QSqlField>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixturePedido;

namespace {

// ID_CODIGO of the CLIENTES row that escolheCliente copies onto the screen and that the reopen
// tests delete.
const qint64 kCliente = 3;

// The print type dialog opens after every save; here it is left at once.
void fechaImpressaoAoAbrir() {
    // The callback must be in place before the click, because the modal dialog blocks until it is
    // closed; any other dialog is rejected.
    AoAbrirTelaModal([](QDialog* tela) {
        if (tela->objectName() == u"Frm_Impressao"_s)
            QTest::keyClick(tela, Qt::Key_Escape);
        else
            tela->reject();
    });
}

// A row as stored, every column.
QVariantMap linha(const BancoTeste& banco, const QString& sql, qint64 id) {
    // Returns an empty map when the query fails or finds no row, with one entry per column keyed
    // by field name.
    QSqlQuery consulta(banco.db());
    consulta.prepare(sql);
    consulta.addBindValue(id);
    QVariantMap valores;
    if (consulta.exec() && consulta.next())
        for (int i = 0; i < consulta.record().count(); ++i)
            valores.insert(consulta.record().fieldName(i), consulta.value(i));
    return valores;
}

QList<QVariantMap> itensDoPedido(const BancoTeste& banco, qint64 id) {
    QSqlQuery consulta(banco.db());
    // ORDER BY ID_Item fixes the row order, so two reads of the same items compare equal as lists.
    consulta.prepare(u"SELECT * FROM Tb_PrevendaXItem WHERE ID_Prevenda = ? ORDER BY ID_Item"_s);
    consulta.addBindValue(id);
    consulta.exec();
    QList<QVariantMap> itens;
    while (consulta.next()) {
        QVariantMap valores;
        for (int i = 0; i < consulta.record().count(); ++i)
            valores.insert(consulta.record().fieldName(i), consulta.value(i));
        itens.append(valores);
    }
    return itens;
}

// An order on the screen with two items holding their stock, as the item entry leaves it.
struct PedidoComItens : Pedido {
    qint64 id = 0;
    explicit PedidoComItens(bool comCliente = true) {
        // Set before abre() so the screen sees it when it opens.
        bEstoquePedido = true;
        // As SERVER.INI's defaults give them at start.
        iParcelado = 1;
        iDiasRotativo = 30;
        // Stock starts at 100 and 40, and is set below to 98 and 38.5, what taking 2 and 1.5 units
        // leaves.
        defineEstoque(kProduto, 100);
        defineEstoque(kOutroProduto, 40);
        abre();
        mostra();
        if (comCliente)
            escolheCliente();
        valida();
        id = static_cast<qint64>(dIdPreVenda);
        // 2 × 3.99 = 7.98 plus 1.5 × 10 = 15.00 gives the 22.98 total that later tests expect.
        item(kProduto, 2, 3.99, 1, 2);
        item(kOutroProduto, 1.5, 10, 1, 1.5);
        defineEstoque(kProduto, 98);
        defineEstoque(kOutroProduto, 38.5);
        // Recomputes the screen totals after the items were added and the stock was set.
        tela->Totaliza_Pedido();
        // Enables the buttons that item entry would have enabled.
        for (const char* nome : {"Cmd_excluir_item", "Cmd_Excluir", "Cmd_Gerar", "Cmd_Finalizar"})
            botao(nome)->setEnabled(true);
    }
    // What the customer search hands over.
    QString doCliente(const QString& coluna) const {
        // The column name is joined into the SQL text; a NULL value becomes an empty string before
        // trimming.
        return banco
            .valor(u"SELECT "_s + coluna + u" FROM CLIENTES WHERE ID_CODIGO = ?"_s, {kCliente})
            .toString()
            .trimmed();
    }
    void escolheCliente() {
        // Sets the customer code and the labels and address fields that the save reads, the way
        // the customer search would leave them.
        dCodigoCliente = kCliente;
        c<QLabel>("Txt_R_Social")->setText(doCliente(u"NOME"_s));
        c<QLabel>("Txt_CNPJ")->setText(doCliente(u"CPF"_s));
        c<QLabel>("Txt_IE")->setText(doCliente(u"IE"_s));
        c<QLabel>("Txt_Telefone")->setText(doCliente(u"TELEFONE"_s));
        // Street, number, complement and district, joined by single spaces.
        sEnderecoCliente = QStringList{doCliente(u"Endereco"_s), doCliente(u"Numero"_s),
                                       doCliente(u"Complemento"_s), doCliente(u"Bairro"_s)}
                               .join(u' ');
        sCidadeCliente = doCliente(u"CIDADE"_s);
        sUFCliente = doCliente(u"UF"_s);
    }
    void grava() {
        // Saving opens the print dialog, so its handler has to be registered before the click.
        fechaImpressaoAoAbrir();
        QTest::mouseClick(botao("Cmd_Finalizar"), Qt::LeftButton);
    }
    // Closes this screen and opens the order again as the order search does.
    void reabre() { Pedido::reabre(id); }
    // Counts the rows of the given table that belong to this order; the table name is joined into
    // the SQL text.
    int contagem(const QString& tabela) const {
        return banco.valor(u"SELECT count(*) FROM "_s + tabela + u" WHERE ID_Prevenda = ?"_s, {id})
            .toInt();
    }
};

} // namespace

// Start of the question asked when BOLETO is saved with no installments; the tests answer it Yes.
const QString kSemParcelas = u"A forma de pagamento BOLETO gera contas a receber"_s;

class TestePedidoGravacao : public QObject {
    Q_OBJECT
private slots:
    // "sem itens" leaves the order empty; the other two cases add one item of 1 × 5.
    void gravarRecusa_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        // A refusal of an order of R$ 0,00 says what to change.
        QTest::newRow("total zero na tela")
            << u"sem itens"_s
            << u"Erro ao gravar pedido! Verifique o valor total\r\nO pedido não tem itens: inclua "
               "um produto."_s;
        QTest::newRow("total zero depois de recalcular")
            << u"desconto igual"_s
            << u"Erro ao grava pedido, o valor não pode ser R$ 0,00\r\nO total do pedido é R$ "
               "0,00: os descontos cobrem o valor dos produtos. Reduza um desconto ou exclua o "
               "item."_s;
        QTest::newRow("sem identificação")
            << u"sem identificação"_s
            << u"Erro ao grava pedido, é ncessário alimentar o campo \"Identificação\""_s;
    }
    void gravarRecusa() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        Pedido p;
        p.abre();
        p.mostra();
        p.valida();
        if (caso == u"desconto igual") {
            p.item(kProduto, 1, 5);
            p.tela->Totaliza_Pedido();
            // The discount equals the item's 5.00 value, so the stored total is zero while the
            // screen still shows 5 until recarregaItens.
            p.banco.executa(u"UPDATE Tb_PrevendaXItem SET Desconto_Item = 5, Total_Item = 0"_s);
            p.recarregaItens();
        } else if (caso == u"sem identificação") {
            p.item(kProduto, 1, 5);
            p.tela->Totaliza_Pedido();
            p.identificacao()->clear();
        }
        p.botao("Cmd_Finalizar")->setEnabled(true);
        // Header taken before the click, so the test can show that a refused save writes nothing.
        const QSqlRecord antes = p.cabecalho();

        QTest::mouseClick(p.botao("Cmd_Finalizar"), Qt::LeftButton);

        // Exactly one message: the refusal itself, critical and right aligned.
        QCOMPARE(p.mensagens.textos(), QStringList{mensagem});
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Critical);
        QVERIFY(p.mensagens.ultima().alinhadaDireita);
        QCOMPARE(p.cabecalho().value(u"Vendedor"_s), antes.value(u"Vendedor"_s));
        QVERIFY(!p.botao("Cmd_Imprimir")->isEnabled());
    }

    // The header keeps what the screen shows: the customer's name as identification, the
    // totals to the cent, remarks cut to 255 or NULL.
    void gravarEscreveOCabecalho_data() {
        QTest::addColumn<QString>("obs");
        QTest::addColumn<QVariant>("obsGravada");
        // Remarks of only spaces are stored as NULL; 300 characters are cut to 255.
        QTest::newRow("sem observação") << u"   "_s << QVariant();
        QTest::newRow("observação longa") << QString(300, u'X') << QVariant(QString(255, u'X'));
    }
    void gravarEscreveOCabecalho() {
        QFETCH(QString, obs);
        QFETCH(QVariant, obsGravada);
        PedidoComItens p;
        p.identificacao()->setText(u"OBRA DA RUA 7"_s);
        p.c<CaixaLista>("Cmb_Pagamento")->defineTexto(u"BOLETO"_s);
        p.c<QPlainTextEdit>("Txt_Obs")->setPlainText(obs);
        // The Yes answers the BOLETO installments question, which is why two messages are
        // expected.
        p.mensagens.responde(QMessageBox::Yes);
        p.grava();

        QCOMPARE(p.mensagens.textos().size(), 2);
        QVERIFY(p.mensagens.textos().first().startsWith(kSemParcelas));
        QCOMPARE(p.mensagens.textos().last(), kGravado);
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Information);
        const QSqlRecord c = p.cabecalho();
        // Identification is the customer's name cut to 50 characters and trimmed.
        QCOMPARE(c.value(u"Identificacao"_s).toString(), p.doCliente(u"NOME"_s).left(50).trimmed());
        QCOMPARE(c.value(u"Codigo_Cliente"_s).toLongLong(), kCliente);
        QCOMPARE(c.value(u"Forma_Pgto"_s).toString(), u"BOLETO"_s);
        QCOMPARE(c.value(u"Vendedor"_s).toString(), kAna);
        QCOMPARE(c.value(u"Total_Produtos"_s).toDouble(), 22.98);
        QCOMPARE(c.value(u"Total_NF"_s).toDouble(), 22.98);
        QCOMPARE(c.value(u"Total_Venda"_s), c.value(u"Total_NF"_s));
        if (obsGravada.isValid())
            QCOMPARE(c.value(u"Obs"_s), obsGravada);
        else
            QVERIFY(c.value(u"Obs"_s).isNull());
        QVERIFY(p.botao("Cmd_Imprimir")->isEnabled());
        // Stock stays at 98, so the save does not take the items' stock a second time.
        QCOMPARE(p.estoque(kProduto), 98.0);
    }

    // Items written by another program with discounts beyond their value: no sale of a
    // negative value is ever saved.
    void totalNegativoRecusado() {
        // Order without a customer. The second item's 15.00 gets a 30.00 discount, giving a total
        // of -15.00 and an order total of 7.98 − 15.00 = −7.02.
        PedidoComItens p(false);
        p.banco.executa(u"UPDATE Tb_PrevendaXItem SET Desconto_Item = 30, "
                        "Total_Item = Valor_Total - 30 WHERE Codigo = ?"_s,
                        {kOutroProduto});
        p.recarregaItens();
        p.tela->Totaliza_Pedido();
        const QString identificacaoAntes = p.cabecalho().value(u"Identificacao"_s).toString();
        QTest::mouseClick(p.botao("Cmd_Finalizar"), Qt::LeftButton);
        // If it fails, all messages are printed; value(0) gives an empty string when no message
        // was shown.
        QVERIFY2(p.mensagens.textos().value(0).startsWith(
                     u"Erro ao gravar pedido! Verifique o valor total\r\n"_s),
                 qPrintable(p.mensagens.textos().join(u" | "_s)));
        // The refused save leaves the stored identification untouched.
        QCOMPARE(p.cabecalho().value(u"Identificacao"_s).toString(), identificacaoAntes);
        QVERIFY(!p.botao("Cmd_Imprimir")->isEnabled());
    }

    // Reopening and saving again without touching anything changes no byte of the order.
    void reabrirEGravarDeNovoNaoMudaNada() {
        PedidoComItens p;
        p.c<CaixaLista>("Cmb_Pagamento")->defineTexto(u"OUTROS"_s);
        p.c<QPlainTextEdit>("Txt_Obs")->setPlainText(u"ENTREGAR NA OBRA"_s);
        p.mensagens.responde(QMessageBox::Yes);
        p.grava();
        // Header and items are captured after the first save and compared after a second save of
        // the reopened order.
        const QString sqlCabecalho = u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s;
        const QVariantMap cabecalho = linha(p.banco, sqlCabecalho, p.id);
        const QList<QVariantMap> itens = itensDoPedido(p.banco, p.id);
        p.reabre();
        // Reopening fills the identification and the labels from the stored order.
        QCOMPARE(p.identificacao()->text(), p.doCliente(u"NOME"_s).left(50).trimmed());
        QCOMPARE(p.c<QLabel>("Txt_R_Social")->text(), p.doCliente(u"NOME"_s).left(50).trimmed());
        QCOMPARE(p.c<QLabel>("Txt_Telefone")->text(), p.doCliente(u"TELEFONE"_s));
        // The three totals as the screen formats them, with a decimal comma.
        QCOMPARE(p.totais(), (QStringList{u"22,98"_s, u"0,00"_s, u"22,98"_s}));
        // A reopened order with a customer keeps the customer search and the Grava_NF button
        // disabled.
        QVERIFY(!p.botao("Cmd_P_Cliente")->isEnabled());
        QVERIFY(!p.botao("Cmd_Grava_NF")->isEnabled());
        // Clears the first save's messages; with OUTROS there is no installments question, so only
        // kGravado follows.
        p.mensagens.limpa();

        p.grava();

        QCOMPARE(p.mensagens.textos(), QStringList{kGravado});
        QCOMPARE(linha(p.banco, sqlCabecalho, p.id), cabecalho);
        QCOMPARE(itensDoPedido(p.banco, p.id), itens);
    }

    void reabrirRotativoTravaParcelas() {
        PedidoComItens p;
        auto* condicao = p.c<QComboBox>("Cmb_TipoPagamento");
        // Focus first and Tab out, so the screen reacts to the leave as it would when a user
        // types.
        condicao->setFocus(Qt::TabFocusReason);
        condicao->setCurrentText(u"ROTATIVO"_s);
        QTest::keyClick(condicao, Qt::Key_Tab);
        QVERIFY(!p.c<CaixaLista>("Cmb_Parcelas")->isEnabled());
        p.grava();
        p.reabre();
        // The condition is stored, and reopening locks the installments again.
        QCOMPARE(p.c<QComboBox>("Cmb_TipoPagamento")->currentText(), u"ROTATIVO"_s);
        QVERIFY(!p.c<CaixaLista>("Cmb_Parcelas")->isEnabled());
    }

    // A customer deleted since, or NULL copies in the header, reopen as empty texts.
    void reabrirComClienteExcluidoOuNulos() {
        PedidoComItens p;
        p.grava();
        // Deletes the customer and clears the header's copies, so neither source can fill the
        // labels.
        p.banco.executa(u"DELETE FROM CLIENTES WHERE ID_CODIGO = ?"_s, {kCliente});
        p.banco.executa(u"UPDATE Tb_PreVenda SET Nome = NULL, Doc = NULL WHERE ID_PreVenda = ?"_s,
                        {p.id});
        // Set to true so the test can show that reopening resets it.
        bPrecoAtacado = true;
        p.reabre();
        QCOMPARE(p.c<QLabel>("Txt_R_Social")->text(), QString());
        QCOMPARE(p.c<QLabel>("Txt_Telefone")->text(), QString());
        // With no customer left, reopening enables the customer search.
        QVERIFY(p.botao("Cmd_P_Cliente")->isEnabled());
        QVERIFY(!bPrecoAtacado);
    }

    // The delete takes everything of the order and gives its stock back, or nothing at all.
    // A reopened order whose customer was deleted keeps its own stored address, whatever
    // customer the screen showed before.
    void reabrirSemClienteMantemOProprioEndereco() {
        PedidoComItens p;
        p.grava();
        // Address columns as the first save stored them, checked non-empty so the comparison at
        // the end proves something.
        const QStringList colunas{u"Endereco"_s, u"Cidade"_s, u"UF"_s};
        QStringList endereco;
        for (const QString& coluna : colunas)
            endereco.append(p.cabecalho().value(coluna).toString());
        QVERIFY(!endereco.first().isEmpty());
        // A second header for a different customer; max(ID_PreVenda) is taken as its id.
        p.banco.executa(u"INSERT INTO Tb_PreVenda (Codigo_Cliente, Identificacao, Nome, Data, "
                        "Status, Total_NF) VALUES (2, 'MARIA APARECIDA DOS SANTOS', "
                        "'MARIA APARECIDA DOS SANTOS', ?, 0, 0)"_s,
                        {QDate::currentDate()});
        const qint64 daMaria =
            p.banco.valor(u"SELECT max(ID_PreVenda) FROM Tb_PreVenda"_s).toLongLong();
        p.banco.executa(u"DELETE FROM CLIENTES WHERE ID_CODIGO = ?"_s, {kCliente});

        // Maria's order opened and closed, then the order whose customer is gone.
        p.tela.reset();
        QVERIFY(Ado().Ado_Pedido.executa(u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = "_s +
                                         QString::number(daMaria)));
        // Opens the other order in consultation mode, then closes it, so the screen has last shown
        // another customer before the reopen.
        bModoConsultaPedido = 1;
        p.abre();
        p.mostra();
        QTest::mouseClick(p.botao("Cmd_Fechar"), Qt::LeftButton);
        p.reabre();
        p.mensagens.limpa();
        p.grava();

        QCOMPARE(p.mensagens.textos(), QStringList{kGravado});
        // Each address column still holds this order's own stored value.
        for (qsizetype i = 0; i < colunas.size(); ++i)
            QCOMPARE(p.cabecalho().value(colunas[i]).toString(), endereco[i]);
    }

    void excluirLevaTudoOuNada_data() {
        QTest::addColumn<bool>("falhaNoMeio");
        QTest::newRow("exclui") << false;
        QTest::newRow("falha ao excluir o cabeçalho") << true;
    }
    void excluirLevaTudoOuNada() {
        QFETCH(bool, falhaNoMeio);
        PedidoComItens p;
        // An installment row, so the delete has to clear three tables.
        p.banco.executa(u"INSERT INTO Tb_Duplicatas_NFe (ID_PreVenda, Numero_Duplicata, Valor) "
                        "VALUES (?, 'X-1/1', 22.98)"_s,
                        {p.id});
        if (falhaNoMeio)
            p.banco.injetaFalha(u"Tb_PreVenda"_s, u"DELETE"_s);
        p.mensagens.responde(QMessageBox::Yes);

        QTest::mouseClick(p.botao("Cmd_Excluir"), Qt::LeftButton);

        // The confirmation names the stored customer.
        QCOMPARE(p.mensagens.mensagens().first().texto,
                 u"Deseja realmente excluir o Pedido do Cliente:\r\nMARIA DA SILVA"_s);
        // On failure, every row stays: 1 header, 2 items and 1 installment.
        const int ficam = falhaNoMeio ? 1 : 0;
        QCOMPARE(p.contagem(u"Tb_PreVenda"_s), ficam);
        QCOMPARE(p.contagem(u"Tb_PrevendaXItem"_s), ficam * 2);
        QCOMPARE(p.contagem(u"Tb_Duplicatas_NFe"_s), ficam);
        // Success gives back 2 and 1.5 units (100 and 40); failure keeps 98 and 38.5.
        QCOMPARE(p.estoque(kProduto), falhaNoMeio ? 98.0 : 100.0);
        QCOMPARE(p.estoque(kOutroProduto), falhaNoMeio ? 38.5 : 40.0);
        // The mode flag is cleared whether or not the delete succeeds.
        QCOMPARE(bModoConsultaPedido, quint8(0));
        if (falhaNoMeio) {
            QCOMPARE(p.mensagens.mensagens().size(), 2);
            QVERIFY(p.mensagens.ultima().texto.startsWith(u"Não foi possível excluir o pedido."_s));
            QCOMPARE(p.identificacao()->text(), u"MARIA DA SILVA"_s);
            // The items still hold 2 + 1.5 = 3.5 units of taken stock.
            QCOMPARE(
                p.banco.valor(u"SELECT sum(Estoque_baixado) FROM Tb_PrevendaXItem"_s).toDouble(),
                3.5);
        } else {
            QCOMPARE(dIdPreVenda, 0.0);
            QCOMPARE(p.identificacao()->text(), QString());
            // A successful delete clears the screen to the button state of a new order.
            QCOMPARE(p.botoesHabilitados(), kAposLimpa);
        }
    }

    // An order that cannot be deleted keeps its items holding their stock.
    void excluirSemIdentificacaoNaoDevolveEstoque() {
        PedidoComItens p;
        // Without an identification the delete is refused before anything is removed.
        p.identificacao()->clear();
        p.mensagens.responde(QMessageBox::Yes);
        QTest::mouseClick(p.botao("Cmd_Excluir"), Qt::LeftButton);
        QCOMPARE(p.mensagens.ultima().texto, u"Erro ao excluir Pedido"_s);
        QCOMPARE(p.contagem(u"Tb_PreVenda"_s), 1);
        QCOMPARE(p.estoque(kProduto), 98.0);
    }

    void receberConfereClienteEForma_data() {
        QTest::addColumn<bool>("comCliente");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("mensagem"); // empty: the installments screen opens
        QTest::newRow("sem cliente") << false << u"BOLETO"_s << u"Favor selecionar cliente!"_s;
        QTest::newRow("dinheiro") << true << u"DINHEIRO"_s
                                  << u"Favor verificar forma de pagamento!"_s;
        QTest::newRow("boleto") << true << u"BOLETO"_s << QString();
        QTest::newRow("outros") << true << u"OUTROS"_s << QString();
    }
    void receberConfereClienteEForma() {
        QFETCH(bool, comCliente);
        QFETCH(QString, forma);
        QFETCH(QString, mensagem);
        PedidoComItens p(comCliente);
        p.c<CaixaLista>("Cmb_Pagamento")->defineTexto(forma);
        p.c<CaixaLista>("Cmb_Parcelas")->defineTexto(u"03"_s);
        QString aberta;
        // The handler is registered only for rows where the installments dialog is expected.
        if (mensagem.isEmpty())
            AoAbrirTelaModal([&aberta](QDialog* tela) {
                aberta = tela->objectName();
                tela->reject();
            });
        QTest::mouseClick(p.botao("Cmd_Gerar"), Qt::LeftButton);
        if (mensagem.isEmpty()) {
            QCOMPARE(aberta, u"Frm_Faturas"_s);
            // The screen hands over the order total and the "03" installments as 3.
            QCOMPARE(dValorFaturar, 22.98);
            QCOMPARE(iParcelas, qint16(3));
        } else {
            QCOMPARE(p.mensagens.textos(), QStringList{mensagem});
        }
    }

    // The installments screen on a real order: the split it hands over is stored by the save,
    // not before, with the order's date, and its list is written into the header; a new
    // calculation replaces the one shown.
    void faturasEntregamParcelasQueAGravacaoGuarda() {
        PedidoComItens p;
        p.c<CaixaLista>("Cmb_Pagamento")->defineTexto(u"BOLETO"_s);
        p.c<CaixaLista>("Cmb_Parcelas")->defineTexto(u"03"_s);
        {
            // Built directly on the order being edited, so its methods can be called without the
            // modal loop.
            Frm_Faturas faturas(p.tela->pedidoEmEdicao(), p.tela.get());
            QCOMPARE(Controle<QLineEdit>(&faturas, "Text1")->text(), u"003"_s);
            QCOMPARE(Controle<QLineEdit>(&faturas, "Text2")->text(), u"22,98"_s);
            // The second Calcula replaces the first, so three installments are left, not six.
            QVERIFY(faturas.Calcula());
            QVERIFY(faturas.Calcula());
            QCOMPARE(faturas.parcelas().size(), 3);
            QVERIFY(faturas.Grava_Duplicatas());
        }
        // Grava_Duplicatas stores nothing yet; the rows only appear with the order's save.
        QCOMPARE(p.contagem(u"Tb_Duplicatas_NFe"_s), 0);

        // The fixture's save of the order, after which the installments are written.
        p.finaliza();

        QCOMPARE(p.mensagens.textos(), QStringList{kGravado});
        QCOMPARE(p.contagem(u"Tb_Duplicatas_NFe"_s), 3);
        // The three installments add up to the 22.98 total, dated today.
        QCOMPARE(p.banco.valor(u"SELECT sum(Valor) FROM Tb_Duplicatas_NFe"_s).toDouble(), 22.98);
        QCOMPARE(p.banco.valor(u"SELECT DATA FROM Tb_Duplicatas_NFe LIMIT 1"_s).toString(), hoje());
        // For order 7, this gives "7-1/3 - " followed by the date one month ahead.
        const QString primeira =
            QString::number(p.id) + u"-1/3 - "_s + FormataData(QDate::currentDate().addMonths(1));
        QVERIFY2(p.cabecalho()
                     .value(u"sN_Doc"_s)
                     .toString()
                     .startsWith(u"N. Duplicada - Vencimento = "_s + primeira),
                 qPrintable(p.cabecalho().value(u"sN_Doc"_s).toString()));
        // A new installments screen reads the stored split back.
        Frm_Faturas reaberta(p.tela->pedidoEmEdicao(), p.tela.get());
        QCOMPARE(Controle<QLineEdit>(&reaberta, "Text1")->text(), u"003"_s);
        QCOMPARE(reaberta.parcelas().size(), 3);
    }

    void faturasExcluirPerguntaComNaoPadrao() {
        PedidoComItens p;
        p.c<CaixaLista>("Cmb_Pagamento")->defineTexto(u"BOLETO"_s);
        p.c<CaixaLista>("Cmb_Parcelas")->defineTexto(u"02"_s);
        Frm_Faturas faturas(p.tela->pedidoEmEdicao(), p.tela.get());
        QVERIFY(faturas.Calcula());
        p.mensagens.responde(QMessageBox::Yes);
        QTest::mouseClick(Controle<QToolButton>(&faturas, "Cmd_Excluir"), Qt::LeftButton);
        const Mensagem& pergunta = p.mensagens.ultima();
        QCOMPARE(pergunta.texto, u"Deseja excluir as Duplicatas?"_s);
        QCOMPARE(pergunta.titulo, u"Zentara"_s);
        // The deletion question defaults to No; the queued Yes still confirms it and empties the
        // list.
        QCOMPARE(pergunta.padrao, QMessageBox::No);
        QVERIFY(faturas.parcelas().isEmpty());
    }
};

// Registers the class with the suite; the moc include is needed because Q_OBJECT is declared in
// this .cpp.
ZENTARA_REGISTRA_TESTE(TestePedidoGravacao)
#include "tst_PedidoGravacao.moc"
