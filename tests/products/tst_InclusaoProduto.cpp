#include "FixtureProdutos.h"
#include "support/Atalhos.h"
#include "support/Registro.h"
#include "support/SaidaDaTela.h"
#include "support/TamanhoTela.h"

#include <QClipboard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWindow>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixtureProdutos;

namespace {

const QString kCodigoInvalido =
    u"Código de produto inválido: o código tem somente algarismos, no máximo 14."_s;
const QString kNaoEncontrado = u"Produto não encontrado, favor realizar nova Pesquisa"_s;
const QString kFalhaAoIncluir = u"Não foi possível incluir o item no pedido."_s;
const QStringList kComItens{u"Cmd_P_Cliente"_s, u"Cmd_Produto"_s, u"Cmd_excluir_item"_s,
                            u"Cmd_Finalizar"_s, u"Cmd_Excluir"_s, u"Cmd_Gerar"_s};

// Keys of a table of cases: a character is typed, '\x7f' is the Delete key.
void digitaTeclas(const QString& teclas) {
    for (QChar c : teclas) {
        if (c == u'\x7f')
            tecla(Qt::Key_Delete);
        else
            digita(QString(c));
    }
}

QSqlRecord item(const Inclusao& p) {
    QSqlQuery consulta(p.banco.db());
    consulta.prepare(u"SELECT * FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s);
    consulta.addBindValue(static_cast<qint64>(dIdPreVenda));
    if (!consulta.exec() || !consulta.next())
        return {};
    return consulta.record();
}

// A collaborator who may type prices, on an order whose items move the stock.
struct InclusaoLivre : Inclusao {
    explicit InclusaoLivre(bool movimentaEstoque = true) {
        bEstoquePedido = movimentaEstoque;
        bPermiteDesconto = 1;
        bPermiteAtacado = true;
        abreEntrada();
    }
};

} // namespace

class TesteInclusaoProduto : public QObject {
    Q_OBJECT
private slots:
    // A scanner types the digits and Enter: the product shows and the quantity box waits,
    // selected, for the quantity; the price follows the order's customer.
    void codigoLidoMostraOProduto_data() {
        QTest::addColumn<bool>("clienteAtacado");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("totalDeTres"); // the total once 0,003 is typed
        QTest::newRow("cliente de varejo") << false << u"38,90"_s << u"0,12"_s;
        QTest::newRow("cliente de atacado") << true << u"34,62"_s << u"0,10"_s;
    }
    void codigoLidoMostraOProduto() {
        QFETCH(bool, clienteAtacado);
        QFETCH(QString, preco);
        QFETCH(QString, totalDeTres);
        Inclusao p;
        bPrecoAtacado = clienteAtacado;
        p.abreEntrada();

        p.leCodigo(kCimento);

        QCOMPARE(focado(), u"Txt_Qd"_s);
        QCOMPARE(p.daEntrada("Lbl_Descricao"), u"CIMENTO CP II E-32 50KG"_s);
        QCOMPARE(p.daEntrada("Lbl_Estoque"), u"82,00"_s);
        QCOMPARE(p.daEntrada("Txt_Val_Unit"), preco);
        QCOMPARE(p.daEntrada("Lbl_Ret_Val_Total"), preco);
        QVERIFY(p.confirmar()->isEnabled());
        QCOMPARE(dCodigoProduto, 7898345100010.0);
        QCOMPARE(iDepartamento, qint16(1));
        digita(u"3"_s);
        QCOMPARE(p.daEntrada("Txt_Qd"), u"0,003"_s);
        QCOMPARE(p.daEntrada("Lbl_Ret_Val_Total"), totalDeTres);
    }

    // Tab from the empty code box to "OK" and Enter: the focused button acts, not the screen's
    // default ("Confirmar"), and asks for the code.
    void enterNoOkAgeNoOk() {
        InclusaoLivre p;
        tecla(Qt::Key_Tab);
        QCOMPARE(focado(), u"Cmd_Confirma_Prod"_s);

        tecla(Qt::Key_Return);

        QCOMPARE(p.mensagens.textos(), QStringList{u"Entre com o código do Produto!"_s});
        QCOMPARE(focado(), u"Txt_Codigo"_s);
    }

    // A code that cannot be a product is refused; nothing of a product shown before can then
    // be stored.
    void codigoRecusado_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("caixa"); // what the code box keeps
        QTest::newRow("vazio") << QString() << u"Entre com o código do Produto!"_s << QString();
        QTest::newRow("com letras") << u"78983451OOO1O"_s << kCodigoInvalido << u"78983451OOO1O"_s;
        QTest::newRow("quinze algarismos")
            << u"789834510001000"_s << kCodigoInvalido << u"789834510001000"_s;
        QTest::newRow("sem estoque") << u"7898345100157"_s << kNaoEncontrado << QString();
        QTest::newRow("inexistente") << u"1234"_s << kNaoEncontrado << QString();
    }
    void codigoRecusado() {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QString, caixa);
        InclusaoLivre p;
        p.leCodigo(kCimento);
        QVERIFY(p.confirmar()->isEnabled());

        em<QLineEdit>(p.entrada.get(), "Txt_Codigo")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        tecla(Qt::Key_Delete);
        digita(codigo);
        tecla(Qt::Key_Return);

        QCOMPARE(p.mensagens.textos(), QStringList{mensagem});
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Critical);
        QCOMPARE(p.daEntrada("Txt_Codigo"), caixa);
        QCOMPARE(focado(), u"Txt_Codigo"_s);
        QVERIFY(!p.confirmar()->isEnabled());
        QVERIFY(p.daEntrada("Lbl_Descricao").isEmpty());
        QTest::mouseClick(p.confirmar(), Qt::LeftButton);
        QCOMPARE(p.itens(), 0);
    }

    // Cash-register entry: the digits come in from the right, whatever is typed that is not a
    // digit goes away at once, and an erased box shows zero.
    void digitosEntramPelaDireita_data() {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QStringList>("mostrado");
        QTest::newRow("quantidade 1 e 5")
            << u"Txt_Qd"_s << u"15"_s << QStringList{u"0,001"_s, u"0,015"_s};
        QTest::newRow("quantidade 2,500")
            << u"Txt_Qd"_s << u"2500"_s
            << QStringList{u"0,002"_s, u"0,025"_s, u"0,250"_s, u"2,500"_s};
        QTest::newRow("letra removida")
            << u"Txt_Qd"_s << u"1a"_s << QStringList{u"0,001"_s, u"0,001"_s};
        QTest::newRow("quantidade apagada") << u"Txt_Qd"_s << u"\x7f"_s << QStringList{u"0,000"_s};
        QTest::newRow("preço 1.234,50")
            << u"Txt_Val_Unit"_s << u"123450"_s
            << QStringList{u"0,01"_s, u"0,12"_s, u"1,23"_s, u"12,34"_s, u"123,45"_s, u"1.234,50"_s};
    }
    void digitosEntramPelaDireita() {
        QFETCH(QString, caixa);
        QFETCH(QString, teclas);
        QFETCH(QStringList, mostrado);
        InclusaoLivre p;
        p.leCodigo(kCimento);
        auto* campo = em<QLineEdit>(p.entrada.get(), qPrintable(caixa));
        campo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();

        QStringList vistos;
        for (QChar c : teclas) {
            digitaTeclas(QString(c));
            vistos.append(campo->text());
        }
        QCOMPARE(vistos, mostrado);
    }

    // The quantity and the price take no digit beyond the largest value an item keeps: the
    // screen shows, and Enter stores, exactly the value at the limit.
    void valoresParamNoMaximo_data() {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("total");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("unitario");
        QTest::newRow("quantidade")
            << u"Txt_Qd"_s << u"9.999.999,999"_s << u"388.999.999,96"_s << 9999999.999 << 38.9;
        QTest::newRow("preço") << u"Txt_Val_Unit"_s << u"99.999.999,99"_s << u"99.999.999,99"_s
                               << 1.0 << 99999999.99;
    }
    void valoresParamNoMaximo() {
        QFETCH(QString, caixa);
        QFETCH(QString, mostrado);
        QFETCH(QString, total);
        QFETCH(double, quantidade);
        QFETCH(double, unitario);
        InclusaoLivre p(false);
        p.leCodigo(kCimento);
        if (caixa == u"Txt_Val_Unit"_s)
            tecla(Qt::Key_Tab);
        QCOMPARE(focado(), caixa);

        digita(QString(20, u'9'));

        QCOMPARE(p.daEntrada(qPrintable(caixa)), mostrado);
        QCOMPARE(p.daEntrada("Lbl_Ret_Val_Total"), total);
        tecla(Qt::Key_Return);
        QVERIFY2(p.mensagens.textos().isEmpty(), qPrintable(p.mensagens.textos().join(u'|')));
        QCOMPARE(item(p).value(u"Qd"_s).toDouble(), quantidade);
        QCOMPARE(item(p).value(u"Valor_Unitario"_s).toDouble(), unitario);
    }

    // A paste that does not read as a number is taken back whole.
    void colarNaQuantidade_data() {
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("texto") << u"abc"_s << u"1,000"_s;
        QTest::newRow("número com letra") << u"12x"_s << u"1,000"_s;
        QTest::newRow("algarismos") << u"2500"_s << u"2,500"_s;
    }
    void colarNaQuantidade() {
        QFETCH(QString, colado);
        QFETCH(QString, mostrado);
        InclusaoLivre p;
        p.leCodigo(kCimento);
        QApplication::clipboard()->setText(colado);
        tecla(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(p.daEntrada("Txt_Qd"), mostrado);
    }

    // The unit price can be typed only by a collaborator who may give discounts and sell at
    // wholesale price.
    void precoSoComAsDuasPermissoes_data() {
        QTest::addColumn<int>("desconto");
        QTest::addColumn<bool>("atacado");
        QTest::addColumn<bool>("digitavel");
        QTest::newRow("as duas") << 1 << true << true;
        QTest::newRow("desconto sem atacado") << 1 << false << false;
        QTest::newRow("atacado sem desconto") << 0 << true << false;
    }
    void precoSoComAsDuasPermissoes() {
        QFETCH(int, desconto);
        QFETCH(bool, atacado);
        QFETCH(bool, digitavel);
        Inclusao p;
        bPermiteDesconto = static_cast<quint8>(desconto);
        bPermiteAtacado = atacado;
        p.abreEntrada();
        p.leCodigo(kCimento);
        tecla(Qt::Key_Tab);
        QCOMPARE(focado() == u"Txt_Val_Unit"_s, digitavel);
        QCOMPARE(em<QLineEdit>(p.entrada.get(), "Txt_Val_Unit")->isEnabled(), digitavel);
    }

    // "Confirmar" stores the item, the order screen shows and stores the new totals, the stock
    // moves when the company says so, the order's commands open up, and the screen is ready for
    // the next item.
    void confirmarIncluiOItem_data() {
        QTest::addColumn<bool>("movimentaEstoque");
        QTest::newRow("com estoque") << true;
        QTest::newRow("sem estoque") << false;
    }
    void confirmarIncluiOItem() {
        QFETCH(bool, movimentaEstoque);
        InclusaoLivre p(movimentaEstoque);
        p.leCodigo(kCimento);
        digita(u"2500"_s);
        tecla(Qt::Key_Return);

        QVERIFY2(p.mensagens.textos().isEmpty(), qPrintable(p.mensagens.textos().join(u'|')));
        const QSqlRecord linha = item(p);
        const QVariantMap esperado{{u"ID_Prevenda"_s, static_cast<qint64>(dIdPreVenda)},
                                   {u"Codigo"_s, 7898345100010LL},
                                   {u"Descricao"_s, u"CIMENTO CP II E-32 50KG"_s},
                                   {u"Qd"_s, 2.5},
                                   {u"Valor_Unitario"_s, 38.9},
                                   {u"Valor_Total"_s, 97.25},
                                   {u"Desconto_Item"_s, 0.0},
                                   {u"Total_Item"_s, 97.25},
                                   {u"bEstoque"_s, movimentaEstoque ? 1 : 0},
                                   {u"Estoque_baixado"_s, movimentaEstoque ? 2.5 : 0.0},
                                   {u"DEP"_s, 1}};
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            QVERIFY2(linha.value(it.key()) == it.value(),
                     qPrintable(it.key() + u": "_s + linha.value(it.key()).toString()));
        // A date column reads back as text on the embedded database and as a date on a server.
        QCOMPARE(linha.value(u"Data"_s).toDate(), QDate::currentDate());
        QCOMPARE(p.itens(), 1);
        QCOMPARE(p.estoque(kProduto), movimentaEstoque ? 79.5 : 82.0);
        QCOMPARE(p.totais(), (QStringList{u"97,25"_s, u"0,00"_s, u"97,25"_s}));
        QCOMPARE(p.cabecalho().value(u"Total_NF"_s).toDouble(), 97.25);
        QCOMPARE(p.cabecalho().value(u"Total_Venda"_s).toDouble(), 97.25);
        QCOMPARE(p.botoesHabilitados(), kComItens);
        QCOMPARE(p.c<QTableView>("Dtg_itens")->model()->rowCount(), 1);

        QVERIFY(p.daEntrada("Txt_Codigo").isEmpty());
        QVERIFY(p.daEntrada("Lbl_Descricao").isEmpty());
        QCOMPARE(p.daEntrada("Txt_Qd"), u"0,000"_s);
        QCOMPARE(p.daEntrada("Lbl_Ret_Val_Total"), u"0,00"_s);
        QVERIFY(!p.confirmar()->isEnabled());
        QCOMPARE(focado(), u"Txt_Codigo"_s);
    }

    // The item keeps 50 characters of a longer description, without the blank the cut leaves
    // at its end; the screen keeps its size.
    void descricaoLongaGuardaCinquenta() {
        if (BancoTeste::noServidor())
            QSKIP("a server keeps product descriptions to their 40 characters");
        InclusaoLivre p;
        const QString longa =
            u"CIMENTO CP II E-32 50KG SACO VALVULADO PALETE COM 40 SAC"_s + u"OS X"_s;
        QCOMPARE(longa.size(), 60);
        p.banco.executa(u"UPDATE PRODUTOS SET Descricao = ? WHERE Codigo = ?"_s, {longa, kProduto});
        const int largura = p.entrada->width();
        p.leCodigo(kCimento);
        QCOMPARE(p.entrada->width(), largura);
        tecla(Qt::Key_Return);
        QCOMPARE(item(p).value(u"Descricao"_s).toString(),
                 u"CIMENTO CP II E-32 50KG SACO VALVULADO PALETE COM"_s);
    }

    // The stock write fails (another program locked the row): neither the item nor the stock
    // nor the totals change, what was typed stays, and "Confirmar" works once the stock can be
    // written again.
    void falhaNoEstoqueNaoGravaNada() {
        InclusaoLivre p;
        p.banco.injetaFalha(u"Tb_Estoque"_s, u"UPDATE"_s);
        p.leCodigo(kCimento);
        digita(u"3000"_s);
        tecla(Qt::Key_Return);

        QCOMPARE(p.mensagens.mensagens().size(), 1);
        QVERIFY2(p.mensagens.ultima().texto.startsWith(kFalhaAoIncluir),
                 qPrintable(p.mensagens.ultima().texto));
        QCOMPARE(p.itens(), 0);
        QCOMPARE(p.estoque(kProduto), 82.0);
        QCOMPARE(p.cabecalho().value(u"Total_NF"_s).toDouble(), 0.0);
        QCOMPARE(p.totais(), (QStringList{u"0,00"_s, u"0,00"_s, u"0,00"_s}));
        QCOMPARE(p.botoesHabilitados(), kAposValidar);
        QCOMPARE(p.c<QTableView>("Dtg_itens")->model()->rowCount(), 0);
        QCOMPARE(p.daEntrada("Txt_Codigo"), kCimento);
        QCOMPARE(p.daEntrada("Txt_Qd"), u"3,000"_s);
        QVERIFY(p.confirmar()->isEnabled());

        p.banco.retiraFalha(u"Tb_Estoque"_s);
        p.mensagens.limpa();
        QTest::mouseClick(p.confirmar(), Qt::LeftButton);
        QVERIFY2(p.mensagens.textos().isEmpty(), qPrintable(p.mensagens.textos().join(u'|')));
        QCOMPARE(p.itens(), 1);
        QCOMPARE(p.estoque(kProduto), 79.0);
        QCOMPARE(p.totais(), (QStringList{u"116,70"_s, u"0,00"_s, u"116,70"_s}));
    }

    // A product deleted at another terminal after it was looked up is not stored.
    void produtoExcluidoEmOutroTerminal() {
        InclusaoLivre p;
        p.leCodigo(kCimento);
        p.banco.executa(u"DELETE FROM PRODUTOS WHERE Codigo = ?"_s, {kProduto});
        tecla(Qt::Key_Return);

        QCOMPARE(p.mensagens.mensagens().size(), 1);
        QVERIFY2(p.mensagens.ultima().texto.contains(u"foi excluído em outro terminal"_s),
                 qPrintable(p.mensagens.ultima().texto));
        QCOMPARE(p.itens(), 0);
        QCOMPARE(p.estoque(kProduto), 82.0);
        QVERIFY(p.daEntrada("Txt_Codigo").isEmpty());
        QVERIFY(!p.confirmar()->isEnabled());
    }

    // Values beyond what an item keeps exactly are refused before anything is stored, and
    // what was typed stays to be corrected; an item worth nothing is refused and cleared.
    void itemRecusado_data() {
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("preco"); // empty: the product's price
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("limpa");
        // What "Valor Total" shows while the refused values are on the screen: never a value
        // that would not be stored.
        QTest::addColumn<QString>("totalMostrado");
        // Typed, the price stops at its maximum; another program may store a larger one.
        QTest::newRow("preço guardado acima do máximo")
            << u"1000"_s << QString() << u"O valor unitário máximo é 99.999.999,99."_s << false
            << QString();
        QTest::newRow("total acima do máximo")
            << u"9999999999"_s << u"9999999"_s << u"O total do item passaria de 999.999.999,99."_s
            << false << QString();
        QTest::newRow("quantidade zero")
            << u"\x7f"_s << QString() << u"Dados do Item Incorreto... favor refazer operação"_s
            << true << u"0,00"_s;
    }
    void itemRecusado() {
        QFETCH(QString, quantidade);
        QFETCH(QString, preco);
        QFETCH(QString, mensagem);
        QFETCH(bool, limpa);
        QFETCH(QString, totalMostrado);
        InclusaoLivre p;
        if (mensagem.startsWith(u"O valor unitário"_s))
            p.banco.executa(u"UPDATE PRODUTOS SET PRECO = 100000000 WHERE Codigo = ?"_s,
                            {kProduto});
        p.leCodigo(kCimento);
        digitaTeclas(quantidade);
        const QString quantidadeMostrada = p.daEntrada("Txt_Qd");
        if (!preco.isEmpty()) {
            tecla(Qt::Key_Tab);
            digitaTeclas(preco);
        }
        if (!limpa)
            QCOMPARE(p.daEntrada("Lbl_Ret_Val_Total"), totalMostrado);
        tecla(Qt::Key_Return);

        QCOMPARE(p.mensagens.textos(), QStringList{mensagem});
        QCOMPARE(p.itens(), 0);
        QCOMPARE(p.estoque(kProduto), 82.0);
        QCOMPARE(p.daEntrada("Txt_Codigo"), limpa ? QString() : kCimento);
        QCOMPARE(p.daEntrada("Txt_Qd"), limpa ? u"0,000"_s : quantidadeMostrada);
        QCOMPARE(p.confirmar()->isEnabled(), !limpa);
        QCOMPARE(p.daEntrada("Lbl_Ret_Val_Total"), totalMostrado);
    }

    // A negative quantity or price is refused as the order's grid refuses it, even when the
    // two signs would make a positive line (a sale that would give stock back).
    void negativoRecusadoComoNaGrade_data() {
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("focado");
        QTest::newRow("menos vezes menos")
            << u"-1,500"_s << u"-20,05"_s << u"A quantidade não pode ser negativa."_s
            << u"Txt_Qd"_s;
        QTest::newRow("quantidade negativa")
            << u"-2"_s << u"38,90"_s << u"A quantidade não pode ser negativa."_s << u"Txt_Qd"_s;
        QTest::newRow("preço negativo")
            << u"2"_s << u"-38,90"_s << u"O valor unitário não pode ser negativo."_s
            << u"Txt_Val_Unit"_s;
    }
    void negativoRecusadoComoNaGrade() {
        QFETCH(QString, quantidade);
        QFETCH(QString, preco);
        QFETCH(QString, mensagem);
        QFETCH(QString, focado);
        InclusaoLivre p;
        p.leCodigo(kCimento);
        // Entering a box selects its text: the paste replaces it.
        const auto cola = [](const QString& texto) {
            QApplication::clipboard()->setText(texto);
            tecla(Qt::Key_V, Qt::ControlModifier);
        };
        cola(quantidade);
        tecla(Qt::Key_Tab);
        cola(preco);
        const QString digitado = p.daEntrada("Txt_Qd") + u" x "_s + p.daEntrada("Txt_Val_Unit");
        QVERIFY2(digitado.count(u'-') == quantidade.count(u'-') + preco.count(u'-'),
                 qPrintable(digitado));
        tecla(Qt::Key_Return);

        QCOMPARE(p.mensagens.textos(), QStringList{mensagem});
        QCOMPARE(p.itens(), 0);
        QCOMPARE(p.estoque(kProduto), 82.0);
        QCOMPARE(::focado(), focado);
    }

    // A product picked in the lookup is handed over at the price chosen there, whatever the
    // customer's price type.
    void escolhaNaConsultaPassaParaAInclusao() {
        InclusaoLivre p;
        bPrecoAtacado = true;
        p.naConsulta([](frmMostraProdutos* consulta) {
            digita(u"CIMENTO"_s);
            QTest::mouseClick(em<QRadioButton>(consulta, "Opt_varejo"), Qt::LeftButton);
            em<QLineEdit>(consulta, "txtProduto")->setFocus(Qt::TabFocusReason);
            tecla(Qt::Key_Down);
            tecla(Qt::Key_Return);
            QVERIFY(!consulta->isVisible());
        });

        QVERIFY(p.mensagens.textos().isEmpty());
        QCOMPARE(p.daEntrada("Txt_Codigo"), kCimento);
        QCOMPARE(p.daEntrada("Lbl_Descricao"), u"CIMENTO CP II E-32 50KG"_s);
        QCOMPARE(p.daEntrada("Lbl_Estoque"), u"82,000"_s);
        QCOMPARE(p.daEntrada("Txt_Val_Unit"), u"38,90"_s);
        QCOMPARE(p.daEntrada("Txt_Qd"), u"1,000"_s);
        QCOMPARE(dCodigoProduto, 7898345100010.0);
        QCOMPARE(iDepartamento, qint16(1));
        QCOMPARE(focado(), u"Txt_Qd"_s);
        tecla(Qt::Key_Return);
        QCOMPARE(item(p).value(u"Valor_Unitario"_s).toDouble(), 38.9);
    }

    // A product without a price cannot be picked: the lookup stays open and nothing is handed
    // over.
    void produtoSemPrecoNaoEEscolhido() {
        InclusaoLivre p;
        p.banco.executa(u"UPDATE PRODUTOS SET PRECO = 0 WHERE Codigo = ?"_s, {kProduto});
        bool continuouAberta = false;
        p.naConsulta([&](frmMostraProdutos* consulta) {
            digita(u"CIMENTO"_s);
            tecla(Qt::Key_T, Qt::ControlModifier);
            continuouAberta = consulta->isVisible();
            QCOMPARE(dCodigoProduto, 0.0);
            QCOMPARE(iDepartamento, qint16(0));
            tecla(Qt::Key_Escape);
        });

        QVERIFY(continuouAberta);
        QCOMPARE(p.mensagens.textos(), QStringList{kPrecoZero});
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Critical);
        QCOMPARE(dCodigoProduto, 0.0);
        QVERIFY(p.daEntrada("Txt_Codigo").isEmpty());
        QVERIFY(!p.confirmar()->isEnabled());
    }

    // With their title bars and a taskbar, the item entry and the product lookup that its
    // "Pesquisar" opens fit a 1024x768 display; every command on them has its own Alt key and a
    // tooltip.
    void cabemEmTelaDe1024x768ComTeclasProprias() {
        InclusaoLivre p;
        QString consulta = u"não abriu"_s;
        p.naConsulta([&consulta](frmMostraProdutos* tela) {
            consulta = NaoCabeEm1024x768(*tela) + AtalhosEmFalta(*tela);
        });
        QCOMPARE(NaoCabeEm1024x768(*p.entrada), QString());
        QCOMPARE(AtalhosEmFalta(*p.entrada), QString());
        QCOMPARE(consulta, QString());
    }
    // A product shown and not yet included is what "Confirmar" would store: leaving by Escape,
    // by "Sair" or by the window's close box asks first, and No keeps it on the screen. A code
    // not looked up, or an item already included, is nothing to lose.
    void sairComProdutoNaoIncluidoPergunta_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("fecha");
        const int nao = QMessageBox::No;
        const int sim = QMessageBox::Yes;
        QTest::newRow("produto lido, Esc, Não") << u"lido"_s << u"Esc"_s << nao << true << false;
        QTest::newRow("produto lido, janela, Não")
            << u"lido"_s << u"janela"_s << nao << true << false;
        QTest::newRow("produto lido, Sair, Sim") << u"lido"_s << u"Sair"_s << sim << true << true;
        QTest::newRow("item incluído, Esc") << u"incluido"_s << u"Esc"_s << nao << false << true;
        QTest::newRow("código sem procurar, Esc")
            << u"digitado"_s << u"Esc"_s << nao << false << true;
    }
    void sairComProdutoNaoIncluidoPergunta() {
        QFETCH(QString, antes);
        QFETCH(QString, saida);
        QFETCH(int, resposta);
        QFETCH(bool, pergunta);
        QFETCH(bool, fecha);
        InclusaoLivre p;
        if (antes == u"digitado"_s) {
            digita(kCimento);
        } else {
            p.leCodigo(kCimento);
            digita(u"2000"_s);
            if (antes == u"incluido"_s)
                tecla(Qt::Key_Return);
        }
        const int itens = p.itens();
        p.mensagens.limpa();
        p.mensagens.responde(static_cast<QMessageBox::StandardButton>(resposta));

        SaiDaTela(p.entrada.get(), saida, em<QToolButton>(p.entrada.get(), "Cmd_Concluir"));

        const QStringList perguntas{u"O produto CIMENTO CP II E-32 50KG não foi incluído no "
                                    u"pedido."_s +
                                    kQuebraLinha + u"Deseja sair sem incluí-lo?"_s};
        QCOMPARE(p.mensagens.textos(), pergunta ? perguntas : QStringList{});
        if (pergunta)
            QCOMPARE(p.mensagens.ultima().padrao, QMessageBox::No);
        QCOMPARE(p.entrada->isVisible(), !fecha);
        if (!fecha) {
            QCOMPARE(p.daEntrada("Txt_Qd"), u"2,000"_s);
            QVERIFY(p.confirmar()->isEnabled());
        }
        QCOMPARE(p.itens(), itens);
    }
};

ZENTARA_REGISTRA_TESTE(TesteInclusaoProduto)
#include "tst_InclusaoProduto.moc"
