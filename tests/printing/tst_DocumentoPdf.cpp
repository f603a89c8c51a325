/*
 * Renders the sample order to PDF with MontaRelatorioPedido and GravaPdf, reads the file back with
 * LePdf or LePalavrasPdf, and checks the extracted text and word positions for both the detailed
 * and the summary layout. Each test starts from PedidoExemplo and may replace items, customer or
 * installments before writing into the temporary folder that init creates and cleanup drops. Text
 * checks look for whole strings in the joined page text. Layout checks compare word boxes with a
 * column's edge or the page's printable border.
 */
#include "PedidoExemplo.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"

#include "common/Formatos.h"
#include "printing/ImpressaoPedido.h"
#include "printing/LayoutsPedido.h"
#include "printing/PreviaRelatorio.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The table's column titles as one line of extracted text; pedidoLongoPagina requires it on every
// page, not only the first.
const QString kTitulos = u"Codigo Descrição do Produto V. Unit Qd. V. Total Desconto Total Item"_s;

// Each line of the page's text on its own, blanks collapsed.
QStringList linhas(const QString& texto) {
    // Empty lines stay in the list, so indexes follow the page's line order and an index minus one
    // is the line directly above.
    QStringList resultado;
    for (const QString& linha : texto.split(u'\n'))
        resultado.append(linha.trimmed());
    return resultado;
}

} // namespace

class TstDocumentoPdf : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // A new folder per test: file names such as pedido.pdf are reused by every data row and by
        // several tests.
        pasta_ = std::make_unique<PastaTemporaria>();
        DefineEmpresaExemplo();
    }
    void cleanup() { pasta_.reset(); }

    void documentoTrazOPedido_data() {
        QTest::addColumn<bool>("resumida");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("ausentes");
        // Lines both layouts must print. The detailed row adds the title and the company block;
        // the summary row requires those same texts to be absent.
        const QStringList ambos{u"LOJA BOA VISTA"_s,
                                u"SANTOS, 05 de Julho de 2023"_s,
                                u"DAV"_s,
                                u"*** CONSUMIDOR EXIJA A NOTA FISCAL ***"_s,
                                u"NÚMERO: 0000123"_s,
                                u"RAZÃO SOCIAL: JOÃO DA SILVA MATERIAIS ME"_s,
                                u"CNPJ / CPF: 98.765.432/0001-10"_s,
                                u"I.E.: 123.456.789.110"_s,
                                u"ENDEREÇO: AV. ANA COSTA, 250 - GONZAGA"_s,
                                u"RESPONSAVEL: JOÃO"_s,
                                u"VENDEDOR: ANA PAULA FERREIRA"_s,
                                kTitulos,
                                u"7898345100010 PARAFUSO SEXTAVADO 1/4 AÇO R$ 0,50 100,00 "
                                "R$ 50,00 R$ 0,00 R$ 50,00"_s,
                                u"001234 MARTELO DE UNHA 27MM R$ 45,90 2,50 R$ 114,75 "
                                "R$ 10,00 R$ 104,75"_s,
                                u"000055 TRENA 5M R$ 1.070,25 1,00"_s,
                                u"BOLETO PARCELADO 03 X"_s,
                                u"TOTAL DOS PRODUTOS: R$ 1.234,50"_s,
                                u"TOTAL DOS DESCONTOS: R$ 10,00"_s,
                                u"TOTAL DO PEDIDO: R$ 1.224,50"_s,
                                u"ENTREGAR APÓS AS 14H"_s};
        QTest::newRow("detalhado")
            << false
            << ambos +
                   QStringList{u"PEDIDO DE VENDA"_s, u"BOA VISTA COMÉRCIO DE FERRAGENS LTDA"_s,
                               u"CNPJ: 12.345.678/0001-90"_s,
                               u"RUA XV DE NOVEMBRO 100 SALA 2 CENTRO TELEFONE: (13) 3234-5678"_s,
                               u"SANTOS - SP CEP: 11010-150"_s}
            << QStringList{};
        // Short prefixes catch any fragment of the company block. The customer's "CNPJ / CPF:"
        // does not contain "CNPJ:", so only the company's own line can trip that check.
        QTest::newRow("resumido") << true << ambos
                                  << QStringList{u"PEDIDO DE VENDA"_s, u"BOA VISTA COMÉRCIO"_s,
                                                 u"CNPJ:"_s, u"CEP:"_s};
    }
    void documentoTrazOPedido() {
        QFETCH(bool, resumida);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);
        const QString arquivo = pasta_->caminho(u"pedido.pdf"_s);
        QVERIFY(GravaPdf(MontaRelatorioPedido(PedidoExemplo(resumida)), arquivo));
        const PdfLido pdf = LePdf(arquivo);
        QVERIFY2(pdf.erro.isEmpty(), qPrintable(pdf.erro));
        // The three sample items fit on a single page in both layouts.
        QCOMPARE(pdf.paginas, 1);
        PULA_SEM_TEXTO_DO_PDF();
        for (const QString& texto : presentes)
            QVERIFY2(pdf.tudo().contains(texto), qPrintable(texto + u"\n"_s + pdf.tudo()));
        for (const QString& texto : ausentes)
            QVERIFY2(!pdf.tudo().contains(texto), qPrintable(texto));
        // The installments read under the observations, side by side on a line of their own.
        const QStringList l = linhas(pdf.tudo());
        // Both patterns match whole lines, so obs and parcelas are indexes into the trimmed list;
        // indexOf gives -1 when nothing matches, which the check below rejects.
        const qsizetype obs = l.indexOf(QRegularExpression(u".*ENTREGAR APÓS AS 14H.*"_s));
        const qsizetype parcelas = l.indexOf(QRegularExpression(u"^123-1/3 .*"_s));
        QVERIFY2(obs >= 0 && parcelas > obs, qPrintable(pdf.tudo()));
        // The remarks line must not carry the first installment, so the two are on separate lines.
        QVERIFY(!l[obs].contains(u"123-1"_s));
        // The header row sits directly above the row of installments, one PARCELA VENCIMENTO VALOR
        // group for each installment.
        QCOMPARE(l[parcelas - 1], u"PARCELA VENCIMENTO VALOR PARCELA VENCIMENTO VALOR PARCELA "
                                  "VENCIMENTO VALOR"_s);
        // The three amounts 408,16 + 408,17 + 408,17 add up to the order total of R$ 1.224,50.
        QCOMPARE(l[parcelas], u"123-1/3 05/08/2023 R$ 408,16 123-2/3 05/09/2023 R$ 408,17 123-3/3 "
                              "05/10/2023 R$ 408,17"_s);
    }

    void semClienteESemParcelas_data() {
        QTest::addColumn<bool>("resumida");
        QTest::newRow("detalhado") << false;
        QTest::newRow("resumido") << true;
    }
    void semClienteESemParcelas() {
        QFETCH(bool, resumida);
        // The sample order turned into a counter sale: no customer code, a typed identification,
        // cash terms and no installments; the other customer fields are left as PedidoExemplo set
        // them.
        DadosImpressaoPedido d = PedidoExemplo(resumida);
        d.Codigo_Cliente = QVariant();
        d.Identificacao = u"MARIA DO BALCÃO"_s;
        d.Cmb_TipoPagamento = u"A VISTA"_s;
        d.parcelas.clear();
        const QString arquivo = pasta_->caminho(u"balcao.pdf"_s);
        QVERIFY(GravaPdf(MontaRelatorioPedido(d), arquivo));
        PULA_SEM_TEXTO_DO_PDF();
        const QString texto = LePdf(arquivo).tudo();
        QVERIFY2(texto.contains(u"IDENTIFICAÇÃO: MARIA DO BALCÃO"_s), qPrintable(texto));
        // The customer block must vanish even though the sample still holds the customer's name.
        QVERIFY(!texto.contains(u"RAZÃO SOCIAL"_s));
        QVERIFY(!texto.contains(u"JOÃO DA SILVA MATERIAIS"_s));
        // Payment form and terms print together as BOLETO A VISTA; without PARCELADO neither the
        // count nor the installment table appears.
        QVERIFY(texto.contains(u"BOLETO A VISTA"_s));
        QVERIFY(!texto.contains(u"03 X"_s));
        QVERIFY(!texto.contains(u"PARCELA"_s));
    }

    // Column titles on every page; the detailed layout's footer on every page, the summary's
    // once after the last item; every item once, in order.
    void pedidoLongoPagina_data() {
        QTest::addColumn<bool>("resumida");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<QList<int>>("paginasComTotais");
        // 120 items take four pages in the detailed layout and three in the summary; the detailed
        // layout repeats the totals on each page, the summary prints them once on the last page,
        // index 2.
        QTest::newRow("detalhado") << false << 4 << QList<int>{0, 1, 2, 3};
        QTest::newRow("resumido") << true << 3 << QList<int>{2};
    }
    void pedidoLongoPagina() {
        QFETCH(bool, resumida);
        QFETCH(int, paginas);
        QFETCH(QList<int>, paginasComTotais);
        DadosImpressaoPedido d = PedidoExemplo(resumida);
        d.itens = ItensNumerados(120);
        const QString arquivo = pasta_->caminho(u"longo.pdf"_s);
        QVERIFY(GravaPdf(MontaRelatorioPedido(d), arquivo));
        const PdfLido pdf = LePdf(arquivo);
        QVERIFY2(pdf.erro.isEmpty(), qPrintable(pdf.erro));
        QCOMPARE(pdf.paginas, paginas);
        PULA_SEM_TEXTO_DO_PDF();
        // One extracted text per page, so the loop below can test each page on its own.
        QCOMPARE(pdf.textos.size(), paginas);
        QList<int> comTotais;
        for (int i = 0; i < paginas; ++i) {
            QVERIFY2(pdf.textos[i].contains(kTitulos), qPrintable(u"page %1"_s.arg(i + 1)));
            if (pdf.textos[i].contains(u"TOTAL DO PEDIDO: R$ 1.224,50"_s))
                comTotais.append(i);
        }
        QCOMPARE(comTotais, paginasComTotais);
        // Each generated description carries a three-digit number; collecting them in text order
        // shows whether an item was dropped or repeated at a page break.
        const QRegularExpression item(u"ITEM (\\d{3})"_s);
        QList<int> numeros;
        for (auto m = item.globalMatch(pdf.tudo()); m.hasNext();)
            numeros.append(m.next().captured(1).toInt());
        QCOMPARE(numeros.size(), 120);
        // The numbers must run 1, 2, ..., 120 with no gap.
        for (int i = 0; i < numeros.size(); ++i)
            QCOMPARE(numeros[i], i + 1);
    }

    // However many installments, every number, due date and amount is on the paper, the
    // remarks too.
    void todasAsParcelasImpressas_data() {
        QTest::addColumn<bool>("resumida");
        QTest::addColumn<int>("parcelas");
        for (const int n : {3, 12}) {
            QTest::addRow("detalhado, %d parcelas", n) << false << n;
            QTest::addRow("resumido, %d parcelas", n) << true << n;
        }
    }
    void todasAsParcelasImpressas() {
        QFETCH(bool, resumida);
        QFETCH(int, parcelas);
        DadosImpressaoPedido d = PedidoExemplo(resumida);
        // Zero-padded to two digits: 3 becomes "03", 12 stays "12".
        d.Cmb_Parcelas = u"%1"_s.arg(parcelas, 2, 10, QChar(u'0'));
        d.parcelas.clear();
        QStringList duplicatas;
        for (int i = 1; i <= parcelas; ++i) {
            // Due dates fall i months after the base date and amounts are 1000 + i, so every row's
            // text differs and one row can never satisfy another's check.
            const QDate vencimento = QDate(2023, 7, 5).addMonths(i);
            const double valor = 1000 + i;
            d.parcelas.append({u"123-%1/%2"_s.arg(i).arg(parcelas), vencimento, valor});
            // Expected row in the table's own order: number, due date as dd/MM/yyyy, R$, then the
            // amount through FormataMilhar with two decimals.
            duplicatas.append(u"123-%1/%2 %3 R$ %4"_s.arg(i).arg(parcelas).arg(
                vencimento.toString(u"dd/MM/yyyy"_s), FormataMilhar(valor, 2)));
        }
        const QString arquivo = pasta_->caminho(u"parcelas.pdf"_s);
        QVERIFY(GravaPdf(MontaRelatorioPedido(d), arquivo));
        PULA_SEM_TEXTO_DO_PDF();
        // Read line by line, as the table's rows are read.
        const PdfLido pdf = LePdf(arquivo);
        QVERIFY2(pdf.erro.isEmpty(), qPrintable(pdf.erro));
        const QString texto = pdf.tudo();
        // The remarks must still print when twelve installments fill the table.
        QVERIFY2(texto.contains(u"ENTREGAR APÓS AS 14H"_s), qPrintable(texto));
        for (const QString& duplicata : duplicatas)
            QVERIFY2(texto.contains(duplicata), qPrintable(duplicata + u"\n"_s + texto));
    }

    // A description wider than its column ends at the column's edge, clear of the unit price,
    // in letters as wide as those of a short one.
    void descricaoLongaCortadaNaColuna_data() {
        QTest::addColumn<bool>("resumida");
        QTest::newRow("detalhado") << false;
        QTest::newRow("resumido") << true;
    }
    void descricaoLongaCortadaNaColuna() {
        QFETCH(bool, resumida);
        PULA_SEM_TEXTO_DO_PDF();
        // Prints an order with a single item of the given description and returns its words with
        // their boxes; a failed write yields a default PalavrasPdf.
        const auto imprime = [&](const QString& descricao, const QString& nome) {
            DadosImpressaoPedido d = PedidoExemplo(resumida);
            d.itens = {ItemExemplo(4321, descricao, 1, 2.5, 0)};
            const QString arquivo = pasta_->caminho(nome);
            return GravaPdf(MontaRelatorioPedido(d), arquivo) ? LePalavrasPdf(arquivo)
                                                              : PalavrasPdf{};
        };
        // First word whose text matches exactly, or end() when none does.
        const auto palavra = [](const PalavrasPdf& pdf, const QString& texto) {
            return std::find_if(pdf.palavras.begin(), pdf.palavras.end(),
                                [&](const PalavraPdf& p) { return p.texto == texto; });
        };
        const PalavrasPdf curta = imprime(u"TINTA"_s, u"curta.pdf"_s);
        const PalavrasPdf pdf =
            imprime(u"TINTA ACRILICA PREMIUM FOSCA SUPERLAVAVEL ANTIMOFO BRANCO NEVE 18L"_s,
                    u"longa.pdf"_s);
        QVERIFY2(pdf.erro.isEmpty() && curta.erro.isEmpty(), qPrintable(pdf.erro + curta.erro));
        // The long description is cut, not dropped: its first words still appear.
        QVERIFY2(pdf.texto().contains(u"TINTA ACRILICA PREMIUM FOSCA"_s), qPrintable(pdf.texto()));
        const auto linha = palavra(pdf, u"TINTA"_s);
        QVERIFY(linha != pdf.palavras.end() && palavra(curta, u"TINTA"_s) != curta.palavras.end());
        // Widths are compared to a tenth of a unit. The long description's TINTA must be as wide
        // as the short one's, so the text was cut at the edge rather than shrunk to fit.
        QCOMPARE(qRound(linha->caixa.width() * 10),
                 qRound(palavra(curta, u"TINTA"_s)->caixa.width() * 10));

        const LayoutRelatorio layout = resumida ? Dtr_PedidoVenda_15() : Dtr_PedidoVenda();
        // Column edge: the left margin plus the right edge of Txt_RS in the detail section, plus
        // one; dividing by 20 puts layout units on the scale of the word boxes.
        const double borda = (layout.margens().left() +
                              layout.controle(kDetalhe, u"Txt_RS"_s)->posicao.right() + 1) /
                             20.0;
        for (const PalavraPdf& p : pdf.palavras) {
            // Only words on the item's own row count: their centres lie within 2 units of the
            // first TINTA's centre.
            if (qAbs(p.caixa.center().y() - linha->caixa.center().y()) > 2)
                continue;
            // A word that starts left of the edge must end by it, with half a unit of slack. Words
            // to its right that hold R$ must be exactly R$, so no description letters ran into the
            // price.
            if (p.caixa.left() < borda)
                QVERIFY2(p.caixa.right() <= borda + 0.5, qPrintable(p.texto));
            else if (p.texto.contains(u"R$"_s))
                QVERIFY2(p.texto == u"R$"_s, qPrintable(p.texto));
        }
    }

    // Nothing is printed in the border that an ordinary printer cannot reach, on any page.
    void paginaDentroDaAreaImprimivel_data() {
        QTest::addColumn<bool>("resumida");
        QTest::newRow("detalhado") << false;
        QTest::newRow("resumido") << true;
    }
    void paginaDentroDaAreaImprimivel() {
        QFETCH(bool, resumida);
        DadosImpressaoPedido d = PedidoExemplo(resumida);
        // Sixty more items on top of the sample's three, so the border check covers many more rows
        // than the sample alone.
        d.itens += ItensNumerados(60);
        const QString arquivo = pasta_->caminho(u"margens.pdf"_s);
        QVERIFY(GravaPdf(MontaRelatorioPedido(d), arquivo));
        PULA_SEM_TEXTO_DO_PDF();
        const PalavrasPdf pdf = LePalavrasPdf(arquivo);
        QVERIFY2(pdf.erro.isEmpty(), qPrintable(pdf.erro));
        // 5 / 25.4 * 72 comes to about 14.17 points, taken off every side of the page.
        const double bordaInimprimivel = 5.0 / 25.4 * 72; // 5 mm in points
        const QRectF imprimivel = QRectF(QPointF(), pdf.pagina)
                                      .adjusted(bordaInimprimivel, bordaInimprimivel,
                                                -bordaInimprimivel, -bordaInimprimivel);
        // A floor on the word count, so the loop below cannot pass by finding nothing to check.
        QVERIFY(pdf.palavras.size() > 100);
        for (const PalavraPdf& p : pdf.palavras)
            QVERIFY2(imprimivel.contains(p.caixa),
                     qPrintable(u"%1 on page %2"_s.arg(p.texto).arg(p.pagina + 1)));
    }

private:
    std::unique_ptr<PastaTemporaria> pasta_;
};

// The .moc include that follows is needed because this Q_OBJECT class is declared in a source
// file, not a header.
ZENTARA_REGISTRA_TESTE(TstDocumentoPdf)
#include "tst_DocumentoPdf.moc"
