/*
 * Checks the product lookup over the sample shop. The cases cover which price option starts
 * checked and whether it can be switched, the grid's captions and formats, filtering as each key
 * is typed, and moving the grid from the description box. They also cover refusing to pick when
 * opened from the menu, leaving with Escape, and a database that fails. Most slots build a
 * Consulta, set the globals that the screen reads, and only then call abre().
 * buscaAntesDasListasComoDepois works on the recordset alone, without the screen, after inserting
 * 3000 extra products so that the background lists are still loading when it filters.
 */
#include "FixtureProdutos.h"
#include "support/Registro.h"

#include "data/JanelaLinhas.h"
#include "products/ConsultaProdutos.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixtureProdutos;

namespace {

// The first product by description, in the sample shop: AGUARRÁS 900ML.
const QString kPrimeiroCodigo = u"07898345100362"_s;
const QString kPrimeiraAbreviacao = u"AGUARRÁS 900ML"_s;

// Products enough for the lookup to read its lists in the background: "PEÇA EXTRA 0000" on,
// with "PECA" unaccented every third one and references "EXT-0000" on. Every seventh has no stock
// row, so the lookup leaves it out. Gives the codes left out.
QStringList insereProdutosAlgunsSemEstoque(const BancoTeste& banco) {
    // All 3000 inserts run in one transaction, which is committed at the end.
    QSqlDatabase db = banco.db();
    db.transaction();
    QSqlQuery produto(db);
    produto.prepare(u"INSERT INTO PRODUTOS (Codigo, Descricao, REFERENCIA, PRECO) "
                    u"VALUES (?, ?, ?, 1)"_s);
    QSqlQuery estoque(db);
    estoque.prepare(u"INSERT INTO Tb_Estoque (Codigo, QD) VALUES (?, 1)"_s);
    QStringList semEstoque;
    // The codes run from 1000000 to 1002999. For example, i = 0 gives "PECA EXTRA 0000" and
    // "EXT-0000", and i = 1 gives "PEÇA EXTRA 0001" and "EXT-0001".
    for (int i = 0; i < 3000; ++i) {
        const qlonglong codigo = 1000000 + i;
        // Every third description has the unaccented "PECA", so a search that ignores accents must
        // find both spellings.
        const QString nome = i % 3 == 0 ? u"PECA EXTRA "_s : u"PEÇA EXTRA "_s;
        produto.addBindValue(codigo);
        produto.addBindValue(nome + u"%1"_s.arg(i, 4, 10, QLatin1Char('0')));
        produto.addBindValue(u"EXT-%1"_s.arg(i, 4, 10, QLatin1Char('0')));
        produto.exec();
        // When i is a multiple of 7 (0, 7, 14 and so on), no stock row is inserted; that is 429 of
        // the 3000 codes, all returned to the caller.
        if (i % 7 == 0) {
            semEstoque.append(QString::number(codigo));
            continue;
        }
        estoque.addBindValue(codigo);
        estoque.exec();
    }
    db.commit();
    return semEstoque;
}

// Reads only the rows that the recordset already knows, through linhasConhecidas. Each code passes
// through an integer, so leading zeros are dropped, which matches the unpadded codes returned by
// insereProdutosAlgunsSemEstoque.
QStringList codigosConhecidos(RecordSet* rs) {
    QStringList codigos;
    for (int i = 0; i < rs->linhasConhecidas(); ++i)
        codigos.append(
            QString::number(rs->valorNaLinha(i, rs->indiceColuna(u"Codigo"_s)).toLongLong()));
    return codigos;
}

} // namespace

class TesteConsultaProdutos : public QObject {
    Q_OBJECT
private slots:
    // The price the lookup starts with follows the customer; only a collaborator allowed to
    // sell at wholesale price may switch it.
    void tipoDePrecoPelaPermissaoEPeloCliente_data() {
        // permiteAtacado feeds bPermiteAtacado and clienteAtacado feeds bPrecoAtacado; marcada is
        // the option expected to be checked on opening.
        QTest::addColumn<bool>("permiteAtacado");
        QTest::addColumn<bool>("clienteAtacado");
        QTest::addColumn<QString>("marcada");
        QTest::addColumn<QString>("desabilitada"); // empty: both can be chosen
        QTest::addColumn<QString>("legenda");
        // The price shown for the first product: 19,90 at retail and 17,91 at wholesale.
        QTest::addColumn<QString>("valor");
        QTest::newRow("pode vender no atacado, cliente de atacado")
            << true << true << u"Opt_atacado"_s << QString() << u"PREÇO ATACADO"_s << u"R$ 17,91"_s;
        QTest::newRow("pode vender no atacado, cliente de varejo")
            << true << false << u"Opt_varejo"_s << QString() << u"PREÇO VAREJO"_s << u"R$ 19,90"_s;
        QTest::newRow("sem atacado, cliente de atacado")
            << false << true << u"Opt_atacado"_s << u"Opt_varejo"_s << u"PREÇO ATACADO"_s
            << u"R$ 17,91"_s;
        QTest::newRow("sem atacado, cliente de varejo")
            << false << false << u"Opt_varejo"_s << u"Opt_atacado"_s << u"PREÇO VAREJO"_s
            << u"R$ 19,90"_s;
    }
    void tipoDePrecoPelaPermissaoEPeloCliente() {
        QFETCH(bool, permiteAtacado);
        QFETCH(bool, clienteAtacado);
        QFETCH(QString, marcada);
        QFETCH(QString, desabilitada);
        QFETCH(QString, legenda);
        QFETCH(QString, valor);
        Consulta c;
        // The globals are set after the fixture is built and before abre(), since the screen takes
        // them on opening.
        bPermiteAtacado = permiteAtacado;
        bPrecoAtacado = clienteAtacado;
        c.abre();

        QVERIFY(em<QRadioButton>(c.tela.get(), qPrintable(marcada))->isChecked());
        // The caption of the price column names the price type in use.
        QCOMPARE(c.grade()->model()->headerData(ModeloProdutos::ColPreco, Qt::Horizontal), legenda);
        QCOMPARE(c.produto(), (QStringList{kPrimeiroCodigo, kPrimeiraAbreviacao, valor}));
        // Clicks retail first and wholesale second; each option must be enabled unless it is the
        // one named in desabilitada.
        for (const char* nome : {"Opt_varejo", "Opt_atacado"}) {
            auto* opcao = em<QRadioButton>(c.tela.get(), nome);
            QCOMPARE(opcao->isEnabled(), desabilitada != QString::fromLatin1(nome));
            QTest::mouseClick(opcao, Qt::LeftButton);
        }
        // A locked option cannot be chosen; otherwise the last one clicked is.
        const bool travado = !desabilitada.isEmpty();
        QCOMPARE(em<QRadioButton>(c.tela.get(), qPrintable(marcada))->isChecked(),
                 travado || marcada == u"Opt_atacado"_s);
        // Unlocked, the lookup ends on wholesale because wholesale was clicked last; locked, it
        // keeps its starting price.
        QCOMPARE(c.produto().last(), travado ? valor : u"R$ 17,91"_s);
    }

    // Codes show with 14 digits, tax situation and department with 2; DEP is there but hidden.
    void gradeMostraOsProdutosNosFormatosDaLoja() {
        Consulta c;
        c.abre();
        QAbstractItemModel* modelo = c.grade()->model();
        QStringList legendas;
        for (int i = 0; i < modelo->columnCount(); ++i)
            legendas.append(modelo->headerData(i, Qt::Horizontal).toString());
        // Eleven captions in model order, DEP included even though the grid hides it.
        QCOMPARE(legendas, (QStringList{u"CODIGO"_s, u"DESCRICAO"_s, u"ABREVIACAO"_s,
                                        u"REFERÊNCIA"_s, u"ST"_s, u"DEP"_s, u"UNIDADE"_s,
                                        u"ESTOQUE"_s, u"PREÇO VAREJO"_s, u"IAT"_s, u"IPPT"_s}));
        // DEP stays in the model and is only hidden from view.
        QVERIFY(c.grade()->isColumnHidden(ModeloProdutos::ColDEP));
        QStringList primeira;
        for (int i = 0; i < modelo->columnCount(); ++i)
            primeira.append(modelo->index(0, i).data().toString());
        // The first row as display text: a code with 14 digits, ST and DEP with 2, quantities with
        // three decimals and prices with two.
        QCOMPARE(primeira, (QStringList{kPrimeiroCodigo, u"AGUARRÁS 900ML"_s, u"AGUARRÁS 900ML"_s,
                                        u"TAP-AG900"_s, u"60"_s, u"05"_s, u"UN"_s, u"18,000"_s,
                                        u"19,90"_s, u"0,000"_s, u"0,00"_s}));
        QCOMPARE(c.tela->legendaGrade(), kTodos);
        // The description box has the focus when the lookup opens.
        QCOMPARE(focado(), u"txtProduto"_s);
    }

    // Every keystroke filters; case and accents are ignored and the typed text is taken
    // literally. Erasing the box shows every product again.
    void pesquisaAoDigitar_data() {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<int>("noInicio");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QStringList>("produto");
        // The three fields of the shown product when no row matches.
        const QStringList nenhum{QString(), QString(), QString()};
        // noInicio 1 matches at the start of the field and 0 anywhere in it; the value goes to
        // bParamProdutos.
        QTest::newRow("descrição que começa")
            << u"txtProduto"_s << 1 << u"cimento"_s << u"1 produto encontrado!"_s
            << QStringList{u"07898345100010"_s, u"CIMENTO CP II 50KG"_s, u"R$ 38,90"_s};
        QTest::newRow("descrição sem acento, começa")
            << u"txtProduto"_s << 1 << u"AGUA"_s << u"1 produto encontrado!"_s
            << QStringList{kPrimeiroCodigo, kPrimeiraAbreviacao, u"R$ 19,90"_s};
        // "AGUA" contained in the field matches two products, while matching at the start finds
        // only AGUARRÁS.
        QTest::newRow("descrição sem acento, contém")
            << u"txtProduto"_s << 0 << u"AGUA"_s << u"2 produtos encontrados!"_s
            << QStringList{kPrimeiroCodigo, kPrimeiraAbreviacao, u"R$ 19,90"_s};
        QTest::newRow("aspas tomadas ao pé da letra")
            << u"txtProduto"_s << 0 << u"1/2\""_s << u"1 produto encontrado!"_s
            << QStringList{u"07898345100140"_s, u"TORNEIRA PAREDE 1/2"_s, u"R$ 54,90"_s};
        // The percent sign is matched literally and finds nothing.
        QTest::newRow("curinga não acha nada")
            << u"txtProduto"_s << 0 << u"%"_s << u"0 produtos encontrados!"_s << nenhum;
        QTest::newRow("referência que começa")
            << u"Txt_Referencia"_s << 1 << u"tig-"_s << u"5 produtos encontrados!"_s
            << QStringList{u"07898345100119"_s, u"JOELHO 90 SOLD 25"_s, u"R$ 1,29"_s};
        QTest::newRow("referência que contém")
            << u"Txt_Referencia"_s << 0 << u"-az"_s << u"1 produto encontrado!"_s
            << QStringList{u"07898345100171"_s, u"CABO FLEX 2,5 AZUL"_s, u"R$ 2,79"_s};
        QTest::newRow("referência sem produto")
            << u"Txt_Referencia"_s << 1 << u"XYZ"_s << u"0 produtos encontrados!"_s << nenhum;
    }
    void pesquisaAoDigitar() {
        QFETCH(QString, caixa);
        QFETCH(int, noInicio);
        QFETCH(QString, digitado);
        QFETCH(QString, legenda);
        QFETCH(QStringList, produto);
        Consulta c;
        bParamProdutos = static_cast<quint8>(noInicio);
        c.abre();
        auto* campo = em<QLineEdit>(c.tela.get(), qPrintable(caixa));
        campo->setFocus(Qt::TabFocusReason);

        digita(digitado);

        // The box shows the typed text in upper case.
        QCOMPARE(campo->text(), digitado.toUpper());
        QCOMPARE(c.tela->legendaGrade(), legenda);
        QCOMPARE(c.produto(), produto);
        // The row count must equal the number that starts the caption; for example, "5 produtos
        // encontrados!" gives 5.
        QCOMPARE(c.grade()->model()->rowCount(), legenda.section(u' ', 0, 0).toInt());

        // One Backspace per typed character empties the box, and all 40 products return.
        for (qsizetype i = 0; i < digitado.size(); ++i)
            tecla(Qt::Key_Backspace);
        QCOMPARE(c.tela->legendaGrade(), kTodos);
        QCOMPARE(c.grade()->model()->rowCount(), 40);
    }

    // The price type changes the price column only: the search, the rows and the product
    // under the cursor stay.
    void varejoEAtacadoMantemPesquisaEProduto() {
        Consulta c;
        bPermiteAtacado = true;
        bParamProdutos = 1;
        c.abre();
        digita(u"TUBO"_s);
        // The first Down moves the focus to the grid at row 0; the second moves to row 1, the
        // second TUBO match.
        tecla(Qt::Key_Down);
        QCOMPARE(focado(), u"DataGrid1"_s);
        tecla(Qt::Key_Down);
        const QStringList tuboSoldavel{u"07898345100096"_s, u"TUBO SOLD 25MM 6M"_s};
        QCOMPARE(c.produto().mid(0, 2), tuboSoldavel);
        QCOMPARE(c.produto().last(), u"R$ 32,90"_s);

        // Switches to wholesale; processEvents runs the pending events before the checks.
        QTest::mouseClick(em<QRadioButton>(c.tela.get(), "Opt_atacado"), Qt::LeftButton);
        QCoreApplication::processEvents();

        QCOMPARE(texto(c.tela.get(), "txtProduto"), u"TUBO"_s);
        QCOMPARE(c.tela->legendaGrade(), u"2 produtos encontrados!"_s);
        QCOMPARE(c.produto(), tuboSoldavel + QStringList{u"R$ 29,61"_s});
        // The cursor stays on row 1, and that row's price changes from 32,90 to 29,61.
        QCOMPARE(c.grade()->currentIndex().row(), 1);
        QCOMPARE(c.grade()->model()->index(1, ModeloProdutos::ColPreco).data().toString(),
                 u"29,61"_s);
        QCOMPARE(c.grade()->model()->headerData(ModeloProdutos::ColPreco, Qt::Horizontal),
                 u"PREÇO ATACADO"_s);

        // Switching back restores the retail price of the same product.
        QTest::mouseClick(em<QRadioButton>(c.tela.get(), "Opt_varejo"), Qt::LeftButton);
        QCOMPARE(c.produto(), tuboSoldavel + QStringList{u"R$ 32,90"_s});
    }

    // The description box drives the grid without leaving it.
    void teclasDaDescricaoMovemAGrade_data() {
        QTest::addColumn<QList<int>>("teclas");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("foco");
        const QString descricao = u"txtProduto"_s;
        // The sample shop has 40 products, so End goes to row 39.
        QTest::newRow("End vai ao último") << QList<int>{Qt::Key_End} << 39 << descricao;
        QTest::newRow("End e Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0 << descricao;
        // Page Down moves 20 rows, so from row 0 it lands on row 20.
        QTest::newRow("Page Down desce 20") << QList<int>{Qt::Key_PageDown} << 20 << descricao;
        QTest::newRow("Page Down e Page Up")
            << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << 0 << descricao;
        // Down is the only key in these rows that moves the focus to the grid; the row stays 0.
        QTest::newRow("Down leva à grade") << QList<int>{Qt::Key_Down} << 0 << u"DataGrid1"_s;
    }
    void teclasDaDescricaoMovemAGrade() {
        QFETCH(QList<int>, teclas);
        QFETCH(int, linha);
        QFETCH(QString, foco);
        Consulta c;
        c.abre();
        for (int t : teclas)
            tecla(Qt::Key(t));
        // The recordset's position follows the grid, the code shown is the code in that grid row,
        // and the description box stays empty.
        QCOMPARE(c.rs()->posicao(), linha);
        QCOMPARE(focado(), foco);
        QCOMPARE(c.produto().first(),
                 c.grade()->model()->index(linha, ModeloProdutos::ColCodigo).data().toString());
        QVERIFY(texto(c.tela.get(), "txtProduto").isEmpty());
    }

    // From the main menu nothing can be picked: every way of confirming says so and shows
    // the whole list again.
    void consultaDoMenuNaoEscolhe_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("duplo clique") << u"duplo clique"_s;
        QTest::newRow("Enter na grade") << u"Enter"_s;
        QTest::newRow("Ctrl+T") << u"Ctrl+T"_s;
    }
    void consultaDoMenuNaoEscolhe() {
        QFETCH(QString, como);
        Consulta c;
        // With bProdutoParaPedido at 0, btTransferir must start disabled and picking must be
        // refused.
        bProdutoParaPedido = 0;
        c.abre();
        QVERIFY(!em<QToolButton>(c.tela.get(), "btTransferir")->isEnabled());
        digita(u"TUBO"_s);
        QTableView* grade = c.grade();
        if (como == u"duplo clique"_s) {
            // The centre of the description cell in row 0 is the point that is clicked.
            const QRect celula = grade->visualRect(grade->model()->index(0, 1));
            // A double click is a click and then the double click.
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        } else if (como == u"Enter"_s) {
            // Down moves the focus into the grid, so Enter is pressed on the grid.
            tecla(Qt::Key_Down);
            tecla(Qt::Key_Return);
        } else {
            tecla(Qt::Key_T, Qt::ControlModifier);
        }

        // Each way of confirming gives one information message. The box is cleared, the focus goes
        // back to it, all 40 products show, no code is picked, and the lookup stays open.
        QCOMPARE(c.mensagens.textos(), QStringList{kNaoHaProduto});
        QCOMPARE(c.mensagens.ultima().icone, QMessageBox::Information);
        QVERIFY(texto(c.tela.get(), "txtProduto").isEmpty());
        QCOMPARE(focado(), u"txtProduto"_s);
        QCOMPARE(c.tela->legendaGrade(), kTodos);
        QCOMPARE(dCodigoProduto, 0.0);
        QVERIFY(c.tela->isVisible());
    }

    // Sair leaves nothing picked and lets the list go.
    void sairNaoEscolheNada() {
        Consulta c;
        // A code is set before opening, so Escape must reset it to 0; the recordset must also be
        // closed.
        dCodigoProduto = 7898345100010;
        c.abre();
        tecla(Qt::Key_Escape);
        QVERIFY(!c.tela->isVisible());
        QCOMPARE(dCodigoProduto, 0.0);
        QVERIFY(!c.rs()->aberto());
    }

    // A search typed before the lookup's lists are in is answered by the database: the same
    // products in the same order as the lists give once they are in, those without a stock row
    // left out.
    void buscaAntesDasListasComoDepois_data() {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("noInicio");
        QTest::newRow("descrição que começa, com e sem acento")
            << u"Descricao"_s << u"peça ex"_s << true;
        QTest::newRow("referência que começa") << u"REFERENCIA"_s << u"ext-1"_s << true;
        QTest::newRow("referência que contém") << u"REFERENCIA"_s << u"-2"_s << false;
    }
    void buscaAntesDasListasComoDepois() {
        QFETCH(QString, coluna);
        QFETCH(QString, texto);
        QFETCH(bool, noInicio);
        // noInicio chooses matching at the start of the field or anywhere in it.
        const auto modo = noInicio ? RecordSet::ModoFiltro::Inicio : RecordSet::ModoFiltro::Contem;
        BancoTeste banco;
        const QStringList semEstoque = insereProdutosAlgunsSemEstoque(banco);
        RecordSource& produtos = Ado().Ado_Produtos;
        // Right after the window query opens, listasACaminho must still be true, so the first
        // filter is answered by the database.
        QVERIFY(produtos.executaJanela(ConsultaListaProdutos()));
        RecordSet* rs = produtos.recordset();
        QVERIFY(rs->listasACaminho());
        QVERIFY(rs->filtra(coluna, texto, modo));
        const QStringList peloBanco = codigosConhecidos(rs);
        // The database answer fills exactly one page of JanelaLinhas, and none of its codes lacks
        // a stock row.
        QCOMPARE(peloBanco.size(), JanelaLinhas::kLinhasPorPagina);
        for (const QString& codigo : semEstoque)
            QVERIFY2(!peloBanco.contains(codigo), qPrintable(codigo));
        // Waits until the lists have loaded; filtering again must give the database's codes first,
        // in the same order.
        QTRY_VERIFY(!rs->listasACaminho());
        QVERIFY(rs->filtra(coluna, texto, modo));
        QCOMPARE(codigosConhecidos(rs).mid(0, peloBanco.size()), peloBanco);
        rs->fecha();
    }

    // A database that fails is reported; the screen opens empty and stays usable.
    void bancoQueFalhaEInformado() {
        Consulta c;
        // Renaming the stock table makes the product query fail when the screen opens.
        c.banco.executa(u"ALTER TABLE Tb_Estoque RENAME TO Tb_Estoque_Fora"_s);
        c.abre();
        // There must be exactly one message, and its text starts with the loading failure.
        QCOMPARE(c.mensagens.mensagens().size(), 1);
        QVERIFY(c.mensagens.ultima().texto.startsWith(u"Não foi possível carregar os produtos."_s));
        QCOMPARE(c.tela->legendaGrade(), u"0 produtos encontrados!"_s);
        // Typing into the empty lookup keeps the count at zero, and Escape still closes the
        // screen.
        digita(u"TUBO"_s);
        QCOMPARE(c.tela->legendaGrade(), u"0 produtos encontrados!"_s);
        tecla(Qt::Key_Escape);
        QVERIFY(!c.tela->isVisible());
    }
};

ZENTARA_REGISTRA_TESTE(TesteConsultaProdutos)
#include "tst_ConsultaProdutos.moc"
