/*
 * Tests the order screen through the FixturePedido helper. It covers opening, validating the
 * header into Tb_PreVenda, editing item cells, totalling, deleting items and closing. Each test
 * builds the fixture and sets the global session and shop flags the screen reads. It then drives
 * the screen with clicks, keys and direct calls, and checks stored rows, cell texts, totals, the
 * messages shown and the focus. Globals such as dIdPreVenda and the customer fields are shared
 * with the screen, so tests set them before abre and read them after.
 */
#include "FixturePedido.h"
#include "support/Registro.h"

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixturePedido;

class TestePedido : public QObject {
    Q_OBJECT
private slots:
    void validarCriaCabecalho_data() {
        QTest::addColumn<bool>("comCliente");
        QTest::addColumn<QVariantMap>("esperado"); // an invalid value: NULL expected

        const QVariant nulo;
        const QVariantMap comum{{u"Identificacao"_s, u"MARIA DA SILVA"_s},
                                {u"Data"_s, hoje()},
                                {u"Vendedor"_s, kJose},
                                {u"Obs"_s, u"ENTREGAR PELA MANHÃ"_s},
                                {u"Total_Produtos"_s, 0.0},
                                {u"Desconto"_s, 0.0},
                                {u"Total_Venda"_s, 0.0},
                                {u"Total_NF"_s, 0.0},
                                {u"Tecnologia"_s, 0},
                                {u"Status"_s, 0},
                                {u"Forma_Pgto"_s, u"DINHEIRO"_s},
                                {u"Condicao_Pgto"_s, u"A VISTA"_s},
                                {u"Parcelas_Pgto"_s, u"01"_s}};
        // Without a customer, every customer column must be NULL and Emissao 0.
        QVariantMap semCliente = comum;
        for (const QString& coluna : {u"Codigo_Cliente"_s, u"Nome"_s, u"Doc"_s, u"IE"_s,
                                      u"Telefone"_s, u"Endereco"_s, u"Cidade"_s, u"UF"_s})
            semCliente.insert(coluna, nulo);
        semCliente.insert(u"Emissao"_s, 0);
        QTest::newRow("sem cliente") << false << semCliente;

        // The name is expected shorter than the label text, the address and city without their
        // surrounding spaces, and Emissao 1.
        QVariantMap comCliente = comum;
        comCliente.insert({{u"Codigo_Cliente"_s, 3},
                           {u"Nome"_s, u"DISTRIBUIDORA DE MATERIAIS HIDRAULICOS DO LITORAL"_s},
                           {u"Doc"_s, u"11.222.333/0001-81"_s},
                           {u"IE"_s, u"110042490114"_s},
                           {u"Telefone"_s, u"(13)3222-1000"_s},
                           {u"Endereco"_s, u"RUA XV DE NOVEMBRO 100 SALA 2 CENTRO"_s},
                           {u"Cidade"_s, u"SANTOS"_s},
                           {u"UF"_s, u"SP"_s},
                           {u"Emissao"_s, 1}});
        QTest::newRow("com cliente") << true << comCliente;
    }
    void validarCriaCabecalho() {
        QFETCH(bool, comCliente);
        QFETCH(QVariantMap, esperado);
        Pedido p;
        // Left behind by the previous order: a new one must not inherit them.
        dCodigoCliente = 9;
        sEnderecoCliente = u"RUA DO PEDIDO ANTERIOR 1"_s;
        sCidadeCliente = u"CAMPINAS"_s;
        sUFCliente = u"SP"_s;
        p.abre();
        p.mostra();
        QCOMPARE(p.botoesHabilitados(), kAposLimpa);
        QCOMPARE(p.totais(), (QStringList{u"0,00"_s, u"0,00"_s, u"0,00"_s}));
        // The count before saving, so the click can be shown to add exactly one order.
        const int antes = p.pedidos();

        if (comCliente) {
            // What the customer search hands over when the user confirms a customer.
            dCodigoCliente = 3;
            p.c<QLabel>("Txt_R_Social")
                ->setText(u"DISTRIBUIDORA DE MATERIAIS HIDRAULICOS DO LITORAL NORTE LTDA"_s);
            p.c<QLabel>("Txt_CNPJ")->setText(u"11.222.333/0001-81"_s);
            p.c<QLabel>("Txt_IE")->setText(u"110042490114"_s);
            p.c<QLabel>("Txt_Telefone")->setText(u"(13)3222-1000"_s);
            sEnderecoCliente = u" RUA XV DE NOVEMBRO 100 SALA 2 CENTRO "_s;
            sCidadeCliente = u"SANTOS "_s;
            sUFCliente = u"SP"_s;
        }
        // Surrounding spaces here and in the notes are expected to be trimmed on save.
        p.identificacao()->setText(u"  MARIA DA SILVA  "_s);
        p.vendedor()->defineTexto(kJose);
        p.c<QPlainTextEdit>("Txt_Obs")->setPlainText(u"  ENTREGAR PELA MANHÃ "_s);
        p.botao("Cmd_Grava_NF")->click();

        QCOMPARE(p.mensagens.textos(), QStringList{kValidado});
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Information);
        QVERIFY(p.mensagens.ultima().alinhadaDireita);
        QCOMPARE(p.pedidos(), antes + 1);
        // dIdPreVenda must hold the id of the header just created.
        QCOMPARE(dIdPreVenda,
                 p.banco.valor(u"SELECT max(ID_PreVenda) FROM Tb_PreVenda"_s).toDouble());
        const QSqlRecord linha = p.cabecalho();
        // Only the columns listed in esperado are checked; any other column may hold anything.
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
            const QVariant valor = linha.value(it.key());
            // Dates and numbers come back as text, dates or numbers depending on the database.
            const bool igual =
                it.value().isValid() ? valor.toString() == it.value().toString() : valor.isNull();
            QVERIFY2(igual, qPrintable(it.key() + u": "_s + valor.toString()));
        }
        QCOMPARE(p.botoesHabilitados(), kAposValidar);
        QCOMPARE(QApplication::focusWidget(), p.botao("Cmd_Produto"));
        // After validating, the items source must point at the new order's items only.
        QCOMPARE(Ado().Ado_Pedido_Item.recordSource(),
                 u"SELECT * FROM Tb_PrevendaXItem WHERE ID_PreVenda = "_s +
                     QString::number(static_cast<qint64>(dIdPreVenda)));
        // The grid shows the screen's items model, so item edits go through it.
        QCOMPARE(p.c<QTableView>("Dtg_itens")->model(), p.tela->modeloItens());
    }

    void validarRecusa_data() {
        QTest::addColumn<QString>("data"); // empty: the box left blank
        QTest::addColumn<QString>("identificacao");
        QTest::addColumn<QString>("vendedor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");

        // Today in the box's own dd/MM/yyyy form, for the rows whose date is valid.
        const QString hoje = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
        const QString semData = u"Favor informar data do Pedido"_s;
        QTest::newRow("data em branco")
            << QString() << u"MARIA"_s << kAna << semData << u"Msk_Data"_s;
        // A date that fits the mask but does not exist is refused like a blank one.
        QTest::newRow("data inexistente")
            << u"31/02/2024"_s << u"MARIA"_s << kAna << semData << u"Msk_Data"_s;
        QTest::newRow("identificação só de brancos")
            << hoje << u"   "_s << kAna << u"Favor identificar o Pedido"_s
            << u"Txt_Identificacao"_s;
        QTest::newRow("sem vendedor")
            << hoje << u"MARIA"_s << QString() << u"Favor informar vendedor"_s << u"Cmb_Vendedor"_s;
        QTest::newRow("vendedor só de brancos")
            << hoje << u"MARIA"_s << u"  "_s << u"Favor informar vendedor"_s << u"Cmb_Vendedor"_s;
        // With every field bad only the date message appears, so validation stops at the first
        // failure.
        QTest::newRow("a primeira falha é a única mostrada")
            << QString() << QString() << QString() << semData << u"Msk_Data"_s;
    }
    void validarRecusa() {
        QFETCH(QString, data);
        QFETCH(QString, identificacao);
        QFETCH(QString, vendedor);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        Pedido p;
        p.abre();
        p.mostra();
        const int antes = p.pedidos();
        // The focus starts away from every box under test; the date box is filled afterwards,
        // as leaving it would put today's date back.
        p.botao("Cmd_P_Cliente")->setFocus();
        p.c<CaixaMascarada>("Msk_Data")->DefineTexto(data);
        p.identificacao()->setText(identificacao);
        p.vendedor()->defineTexto(vendedor);
        p.botao("Cmd_Grava_NF")->click();

        QCOMPARE(p.mensagens.textos(), QStringList{mensagem});
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Critical);
        QVERIFY(p.mensagens.ultima().alinhadaDireita);
        QWidget* focado = QApplication::focusWidget();
        QVERIFY(focado);
        // The focus may land on a child widget of the expected control, which isAncestorOf
        // accepts.
        QWidget* esperado = p.c<QWidget>(qPrintable(foco));
        QVERIFY2(focado == esperado || esperado->isAncestorOf(focado),
                 qPrintable(focado->objectName()));
        QCOMPARE(p.pedidos(), antes);
        // Nothing was created, so the order id must still be 0.
        QCOMPARE(dIdPreVenda, 0.0);
        QCOMPARE(p.botoesHabilitados(), kAposLimpa);
    }

    void dataDigitadaVoltaParaHojeAoSair() {
        Pedido p;
        p.abre();
        p.mostra();
        auto* data = p.c<CaixaMascarada>("Msk_Data");
        // Mouse focus with the cursor at 0, so the typed digits fill the mask from its first
        // position.
        data->setFocus(Qt::MouseFocusReason);
        data->setCursorPosition(0);
        QTest::keyClicks(data, u"01012000"_s);
        QCOMPARE(data->Texto(), u"01/01/2000"_s);

        // Moving focus away should replace the typed date with today's date, and that date is what
        // valida stores.
        p.identificacao()->setFocus(Qt::TabFocusReason);
        QCOMPARE(data->Texto(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        p.valida();
        QCOMPARE(p.cabecalho().value(u"Data"_s).toString(), hoje());
    }

    void identificacaoSelecionadaAoEntrarEDigitadaEmMaiusculas() {
        Pedido p;
        p.abre();
        p.mostra();
        p.identificacao()->setText(u"JOAO"_s);
        // A Tab into a line box selects its text by itself; a mouse click does not.
        p.identificacao()->setFocus(Qt::MouseFocusReason);
        // Lets the focus-in handling run before the selection is read.
        QCoreApplication::processEvents();
        QCOMPARE(p.identificacao()->selectedText(), u"JOAO"_s);

        // Typing replaces the selected JOAO, and lower case is expected to turn upper as it is
        // typed.
        QTest::keyClicks(p.identificacao(), u"maria da silva"_s);
        QCOMPARE(p.identificacao()->text(), u"MARIA DA SILVA"_s);
        p.vendedor()->defineTexto(kAna);
        p.botao("Cmd_Grava_NF")->click();
        QCOMPARE(p.cabecalho().value(u"Identificacao"_s).toString(), u"MARIA DA SILVA"_s);
    }

    void vendedorAoAbrir_data() {
        QTest::addColumn<quint8>("controleAcesso");
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("vendedor");

        // Only a logged-in VENDEDOR gets the seller box preselected with their own name; a GERENTE
        // or no login leaves it empty.
        QTest::newRow("sem login") << quint8(0) << QString() << QString() << QString();
        QTest::newRow("vendedor logado") << quint8(1) << u"VENDEDOR"_s << kMarcia << kMarcia;
        QTest::newRow("gerente logado")
            << quint8(1) << u"GERENTE"_s << u"CARLOS EDUARDO SOUZA"_s << QString();
    }
    void vendedorAoAbrir() {
        QFETCH(quint8, controleAcesso);
        QFETCH(QString, funcao);
        QFETCH(QString, usuario);
        QFETCH(QString, vendedor);
        Pedido p;
        iControleAcesso = controleAcesso;
        sUsuarioFuncao = funcao;
        sUsuarioNome = usuario;
        bPermiteDesconto = 1;
        bPermiteAtacado = true;
        p.abre();

        QCOMPARE(p.vendedor()->texto(), vendedor);
        // The list of sellers is the same in every case.
        QCOMPARE(p.vendedores(), kVendedores);
        // Saving with the preselected seller must store that name in the header.
        if (!vendedor.isEmpty()) {
            p.identificacao()->setText(u"MARIA"_s);
            p.botao("Cmd_Grava_NF")->click();
            QCOMPARE(p.cabecalho().value(u"Vendedor"_s).toString(), vendedor);
        }
    }

    void colunasTravadasSemPermissao_data() {
        QTest::addColumn<quint8>("controleAcesso");
        QTest::addColumn<quint8>("permiteDesconto");
        QTest::addColumn<bool>("permiteAtacado");
        QTest::addColumn<bool>("travadas");

        // Price and discount lock only with login on and one of the two permissions missing;
        // without login nothing locks.
        QTest::newRow("sem login") << quint8(0) << quint8(0) << false << false;
        QTest::newRow("login com desconto e atacado") << quint8(1) << quint8(1) << true << false;
        QTest::newRow("login sem desconto") << quint8(1) << quint8(0) << true << true;
        QTest::newRow("login sem atacado") << quint8(1) << quint8(1) << false << true;
    }
    void colunasTravadasSemPermissao() {
        QFETCH(quint8, controleAcesso);
        QFETCH(quint8, permiteDesconto);
        QFETCH(bool, permiteAtacado);
        QFETCH(bool, travadas);
        Pedido p;
        iControleAcesso = controleAcesso;
        bPermiteDesconto = permiteDesconto;
        bPermiteAtacado = permiteAtacado;
        sUsuarioFuncao = u"GERENTE"_s;
        p.abre();
        p.valida();
        p.item(kProduto, 1, 3.99);

        // Quantity is always editable; every column outside this list must be read-only.
        QList<int> editaveis{Frm_Pedido::ColQD};
        if (!travadas)
            editaveis << Frm_Pedido::ColValorUnitario << Frm_Pedido::ColDesconto;
        const ModeloRecordSet* modelo = p.tela->modeloItens();
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
            const bool editavel = modelo->flags(modelo->index(0, coluna)) & Qt::ItemIsEditable;
            QVERIFY2(editavel == editaveis.contains(coluna), qPrintable(QString::number(coluna)));
        }
    }

    void edicaoRecalculaLinhaETotais_data() {
        QTest::addColumn<Edicoes>("edicoes");
        QTest::addColumn<QStringList>("linha"); // "Valor Unitário" to "Valor Total"
        QTest::addColumn<QStringList>("totais");

        using F = Frm_Pedido;
        // 2.5 × 3.99 = 9.975, shown as 9,98; the totals add the first row's 10,00 to give 19,98.
        QTest::newRow("quantidade 2,500 a 3,99 arredonda para cima")
            << Edicoes{{F::ColQD, u"2,500"_s}}
            << QStringList{u"3,99"_s, u"2,500"_s, u"9,98"_s, u"0,00"_s, u"9,98"_s}
            << QStringList{u"19,98"_s, u"0,00"_s, u"19,98"_s};
        // 9,98 - 1,00 = 8,98; the header gets a discount of 1,00 and a total of 18,98. The typed
        // 2,5 is shown as 2,500.
        QTest::newRow("depois desconto de 1,00")
            << Edicoes{{F::ColQD, u"2,5"_s}, {F::ColDesconto, u"1"_s}}
            << QStringList{u"3,99"_s, u"2,500"_s, u"9,98"_s, u"1,00"_s, u"8,98"_s}
            << QStringList{u"19,98"_s, u"1,00"_s, u"18,98"_s};
        // The thousands dot is accepted and dropped in the display: 1234,50. The totals are 10 +
        // 1234.50 = 1244.50.
        QTest::newRow("valor unitário com milhar")
            << Edicoes{{F::ColValorUnitario, u"1.234,5"_s}}
            << QStringList{u"1234,50"_s, u"1,000"_s, u"1234,50"_s, u"0,00"_s, u"1234,50"_s}
            << QStringList{u"1244,50"_s, u"0,00"_s, u"1244,50"_s};
    }
    void edicaoRecalculaLinhaETotais() {
        QFETCH(Edicoes, edicoes);
        QFETCH(QStringList, linha);
        QFETCH(QStringList, totais);
        Pedido p;
        p.abre();
        p.valida();
        p.item(kOutroProduto, 1, 10);
        // The second row, so that an edit landing on the first one shows.
        const qint64 item = p.item(kProduto, 1, 3.99);
        p.tela->Totaliza_Pedido();

        for (const auto& [coluna, texto] : edicoes)
            QVERIFY(p.edita(1, coluna, texto));

        QCOMPARE(p.mensagens.textos(), QStringList());
        QCOMPARE(p.celulas(1), linha);
        QCOMPARE(p.celulas(0),
                 (QStringList{u"10,00"_s, u"1,000"_s, u"10,00"_s, u"0,00"_s, u"10,00"_s}));
        QCOMPARE(p.totais(), totais);
        const QStringList colunas{u"Valor_Unitario"_s, u"Qd"_s, u"Valor_Total"_s,
                                  u"Desconto_Item"_s, u"Total_Item"_s};
        // The stored columns must hold the numbers the cells show, read back with LeNumero.
        for (int i = 0; i < colunas.size(); ++i)
            QCOMPARE(p.doItem(colunas[i], item).toDouble(), LeNumero(linha[i]));
        const QSqlRecord cabecalho = p.cabecalho();
        QCOMPARE(cabecalho.value(u"Total_Produtos"_s).toDouble(), LeNumero(totais[0]));
        QCOMPARE(cabecalho.value(u"Desconto"_s).toDouble(), LeNumero(totais[1]));
        QCOMPARE(cabecalho.value(u"Total_NF"_s).toDouble(), LeNumero(totais[2]));
        // Total_Venda is expected to equal Total_NF.
        QCOMPARE(cabecalho.value(u"Total_Venda"_s), cabecalho.value(u"Total_NF"_s));
    }

    void edicaoQueNaoENumeroERecusada_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::newRow("letras na quantidade") << int(Frm_Pedido::ColQD) << u"abc"_s;
        QTest::newRow("número com letra no valor")
            << int(Frm_Pedido::ColValorUnitario) << u"3,99x"_s;
        // An empty discount counts as not a number, like the rows with letters.
        QTest::newRow("desconto vazio") << int(Frm_Pedido::ColDesconto) << QString();
    }
    void edicaoQueNaoENumeroERecusada() {
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        Pedido p;
        // Stock movement is on, so a refused edit that still reached the synchronisation would
        // show in the stock.
        bEstoquePedido = true;
        p.defineEstoque(kProduto, 100);
        p.abre();
        p.valida();
        // Not yet taken out of stock: any synchronisation would move it.
        const qint64 item = p.item(kProduto, 1, 3.99);
        p.tela->Totaliza_Pedido();
        const QStringList celulas = p.celulas(0);
        const QStringList totais = p.totais();

        // The edit must be refused and leave cells, totals, the stored item, the stock and the
        // header unchanged.
        QVERIFY(!p.edita(0, coluna, texto));

        QCOMPARE(p.celulas(0), celulas);
        QCOMPARE(p.totais(), totais);
        QCOMPARE(p.doItem(u"Qd"_s, item).toDouble(), 1.0);
        QCOMPARE(p.doItem(u"Valor_Unitario"_s, item).toDouble(), 3.99);
        QCOMPARE(p.doItem(u"Desconto_Item"_s, item).toDouble(), 0.0);
        QCOMPARE(p.doItem(u"Estoque_baixado"_s, item).toDouble(), 0.0);
        QCOMPARE(p.estoque(kProduto), 100.0);
        QCOMPARE(p.cabecalho().value(u"Total_NF"_s).toDouble(), 3.99);
    }

    void edicaoMoveEstoqueSoPelaQuantidade_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("estoquePedido");
        QTest::addColumn<double>("estoqueDepois");
        QTest::addColumn<double>("baixadoDepois");

        using F = Frm_Pedido;
        // Only a quantity edit with movement on takes stock: 100 - 2.5 = 97.5.
        QTest::newRow("quantidade, loja move estoque")
            << int(F::ColQD) << u"2,500"_s << true << 97.5 << 2.5;
        QTest::newRow("quantidade, loja não move estoque")
            << int(F::ColQD) << u"2,500"_s << false << 100.0 << 0.0;
        // Price and discount edits leave stock alone even with movement on.
        QTest::newRow("desconto") << int(F::ColDesconto) << u"1,00"_s << true << 100.0 << 0.0;
        QTest::newRow("valor unitário")
            << int(F::ColValorUnitario) << u"4,00"_s << true << 100.0 << 0.0;
    }
    void edicaoMoveEstoqueSoPelaQuantidade() {
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(bool, estoquePedido);
        QFETCH(double, estoqueDepois);
        QFETCH(double, baixadoDepois);
        Pedido p;
        bEstoquePedido = estoquePedido;
        p.defineEstoque(kProduto, 100);
        p.abre();
        p.valida();
        // Entered while the shop did not move stock: any synchronisation would take it out.
        const qint64 item = p.item(kProduto, 1, 3.99);

        QVERIFY(p.edita(0, coluna, texto));

        QCOMPARE(p.mensagens.textos(), QStringList());
        QCOMPARE(p.estoque(kProduto), estoqueDepois);
        QCOMPARE(p.doItem(u"Estoque_baixado"_s, item).toDouble(), baixadoDepois);
    }

    void totalizaGravaSomasComNuloZero_data() {
        QTest::addColumn<QList<QVariantList>>("itens"); // Valor_Total, Desconto_Item, Total_Item
        QTest::addColumn<QStringList>("totais");

        const QVariant nulo;
        QTest::newRow("pedido sem itens")
            << QList<QVariantList>() << QStringList{u"0,00"_s, u"0,00"_s, u"0,00"_s};
        // NULL counts as zero in each column: 5 + 0 + 2.5 = 7.5, 0 + 1 + 0.5 = 1.5, and 0 + 3 + 2
        // = 5.
        QTest::newRow("nulos contam zero")
            << QList<QVariantList>{{5.0, nulo, nulo}, {nulo, 1.0, 3.0}, {2.5, 0.5, 2.0}}
            << QStringList{u"7,50"_s, u"1,50"_s, u"5,00"_s};
    }
    void totalizaGravaSomasComNuloZero() {
        QFETCH(QList<QVariantList>, itens);
        QFETCH(QStringList, totais);
        Pedido p;
        p.abre();
        p.valida();
        // Totals of an item removed since: all of them must be replaced.
        p.item(kOutroProduto, 3, 33.33);
        p.tela->Totaliza_Pedido();
        // The rows are replaced behind the screen, so recarregaItens is needed before the screen
        // sees the new items.
        p.banco.executa(u"DELETE FROM Tb_PrevendaXItem"_s);
        for (const QVariantList& v : itens)
            p.banco.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Valor_Total, "
                            "Desconto_Item, Total_Item) VALUES (?, ?, ?, ?, ?)"_s,
                            {static_cast<qint64>(dIdPreVenda), kProduto, v[0], v[1], v[2]});
        p.recarregaItens();

        p.tela->Totaliza_Pedido();

        QCOMPARE(p.totais(), totais);
        const QSqlRecord cabecalho = p.cabecalho();
        QCOMPARE(cabecalho.value(u"Total_Produtos"_s).toDouble(), LeNumero(totais[0]));
        QCOMPARE(cabecalho.value(u"Desconto"_s).toDouble(), LeNumero(totais[1]));
        QCOMPARE(cabecalho.value(u"Total_NF"_s).toDouble(), LeNumero(totais[2]));
        QCOMPARE(cabecalho.value(u"Total_Venda"_s).toDouble(), LeNumero(totais[2]));
    }

    // The grid starts on the first item, so Excluir acts on the row the user sees highlighted and
    // asks first, naming it; with no item at all there is nothing to ask about.
    void excluirPedeConfirmacaoDoItemMarcado_data() {
        QTest::addColumn<bool>("comItem");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("pedido sem itens") << false << QStringList{kSemProduto};
        // The question names code and description, its default button is No, and the item stays.
        QTest::newRow("logo após totalizar, resposta Não")
            << true << QStringList{u"Deseja excluir o item:\r\n7898345100010 - ITEM"_s};
    }
    void excluirPedeConfirmacaoDoItemMarcado() {
        QFETCH(bool, comItem);
        QFETCH(QStringList, textos);
        Pedido p;
        p.abre();
        p.valida();
        if (comItem)
            p.item(kProduto, 1, 3.99);
        p.tela->Totaliza_Pedido();
        // Lets pending events run before the grid's current row is checked and the button is
        // clicked.
        QCoreApplication::processEvents();
        // The item entry enables it once an item is stored.
        p.botao("Cmd_excluir_item")->setEnabled(true);
        if (comItem)
            QCOMPARE(p.c<QTableView>("Dtg_itens")->currentIndex().row(), 0);

        QTest::mouseClick(p.botao("Cmd_excluir_item"), Qt::LeftButton);

        QCOMPARE(p.mensagens.textos(), textos);
        if (comItem)
            QCOMPARE(p.mensagens.ultima().padrao, QMessageBox::No);
        // With no Yes given, the item remains in the table.
        QCOMPARE(p.banco.valor(u"SELECT count(*) FROM Tb_PrevendaXItem"_s).toInt(),
                 comItem ? 1 : 0);
    }

    void excluirItemSelecionado_data() {
        QTest::addColumn<QVariant>("marca"); // bEstoque; invalid: NULL
        QTest::addColumn<double>("baixado");
        QTest::addColumn<bool>("estoquePedido");
        QTest::addColumn<double>("estoqueDepois");

        // The item took 1.5 out while movement was on, and movement is now off. Deleting still
        // returns the 1.5, not the Qd of 4: 100 + 1.5 = 101.5.
        QTest::newRow("devolve o baixado, não a quantidade, com a loja já sem estoque no pedido")
            << QVariant(1) << 1.5 << false << 101.5;
        QTest::newRow("sem baixa não move") << QVariant(0) << 0.0 << true << 100.0;
        // A NULL bEstoque is treated like 0, so nothing goes back to stock.
        QTest::newRow("linha antiga sem marca") << QVariant() << 0.0 << true << 100.0;
    }
    void excluirItemSelecionado() {
        QFETCH(QVariant, marca);
        QFETCH(double, baixado);
        QFETCH(bool, estoquePedido);
        QFETCH(double, estoqueDepois);
        Pedido p;
        bEstoquePedido = estoquePedido;
        p.defineEstoque(kProduto, 100);
        p.defineEstoque(kOutroProduto, 40);
        p.abre();
        p.valida();
        const qint64 fica = p.item(kOutroProduto, 1, 10);
        const qint64 sai = p.item(kProduto, 4, 3.99, marca, baixado);
        p.tela->Totaliza_Pedido();
        QCoreApplication::processEvents();
        p.botao("Cmd_excluir_item")->setEnabled(true);

        // Selecting row 1 moves the record set to position 1, so the deletion acts on the second
        // item, not the first.
        p.c<QTableView>("Dtg_itens")->selectRow(1);
        QCOMPARE(Ado().Ado_Pedido_Item.recordset()->posicao(), 1);
        // Queues Yes as the answer to the confirmation the click will show.
        p.mensagens.responde(QMessageBox::Yes);
        p.botao("Cmd_excluir_item")->click();

        QCOMPARE(p.mensagens.textos(),
                 (QStringList{u"Deseja excluir o item:\r\n7898345100010 - ITEM"_s,
                              u"Item Excluido com Sucesso!"_s}));
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::NoIcon);
        QVERIFY(p.doItem(u"ID_Item"_s, sai).isNull());
        QCOMPARE(p.doItem(u"ID_Item"_s, fica).toLongLong(), fica);
        QCOMPARE(p.estoque(kProduto), estoqueDepois);
        QCOMPARE(p.estoque(kOutroProduto), 40.0);
        QCOMPARE(p.totais(), (QStringList{u"10,00"_s, u"0,00"_s, u"10,00"_s}));
        QCOMPARE(p.cabecalho().value(u"Total_NF"_s).toDouble(), 10.0);
        // After the deletion the current product code must be back to 0.
        QCOMPARE(dCodigoProduto, 0.0);
    }

    void fecharDescarrega_data() {
        QTest::addColumn<bool>("comEsc");
        QTest::newRow("Fechar") << false;
        QTest::newRow("Esc") << true;
    }
    void fecharDescarrega() {
        QFETCH(bool, comEsc);
        Pedido p;
        p.abre();
        p.valida();
        // Flags that closing the screen must clear, along with the order id and the header source.
        bPrecoAtacado = true;
        bModoConsultaPedido = 1;
        QVERIFY(!Ado().Ado_Pedido.recordSource().isEmpty());

        // The callback closes the dialog either with Esc or with the Fechar button; exec returns
        // once it is closed.
        AoAbrirTelaModal([comEsc](QDialog* tela) {
            if (comEsc)
                QTest::keyClick(tela, Qt::Key_Escape);
            else
                Controle<QToolButton>(tela, "Cmd_Fechar")->click();
        });
        p.tela->exec();

        QCOMPARE(dIdPreVenda, 0.0);
        QCOMPARE(bModoConsultaPedido, quint8(0));
        QVERIFY(!bPrecoAtacado);
        QCOMPARE(Ado().Ado_Pedido.recordSource(), QString());
        // Closing either way must show no message.
        QVERIFY(p.mensagens.textos().isEmpty());
    }
};

ZENTARA_REGISTRA_TESTE(TestePedido)
#include "tst_Pedido.moc"
