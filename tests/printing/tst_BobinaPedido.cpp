#include "PedidoExemplo.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"

#include "printing/BobinaPedido.h"
#include "printing/PreviaRelatorio.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kDescricaoLonga = u"TINTA ACRÍLICA FOSCA BRANCO NEVE 18 LITROS PREMIUM"_s;

} // namespace

class TesteBobinaPedido : public QObject {
    Q_OBJECT
private slots:
    void init() {
        pasta_ = std::make_unique<PastaTemporaria>();
        DefineEmpresaExemplo();
    }
    void cleanup() { pasta_.reset(); }

    // Everything the order carries reads whole on one page of the roll's width: a description
    // too long for its line wraps, every installment is there with its due date and amount.
    void bobinaTrazOPedidoInteiro() {
        DadosImpressaoPedido pedido = PedidoExemplo(false);
        pedido.itens.append(ItemExemplo(7898345100999, kDescricaoLonga, 2, 1.25, 0));
        pedido.Cmb_Parcelas = u"05"_s;
        pedido.parcelas.clear();
        for (int i = 1; i <= 5; ++i)
            pedido.parcelas.append({u"123-%1/5"_s.arg(i), QDate(2023, 7, 5).addMonths(i), 244.9});
        const QString arquivo = pasta_->caminho(u"bobina.pdf"_s);

        QVERIFY(GravaPdf(MontaBobinaPedido(pedido), arquivo));

        const PdfLido pdf = LePdf(arquivo);
        QVERIFY2(pdf.erro.isEmpty(), qPrintable(pdf.erro));
        QCOMPARE(pdf.paginas, 1);
        QCOMPARE(qRound(pdf.tamanhoPagina.width() * 25.4 / 72), 80);
        PULA_SEM_TEXTO_DO_PDF();
        const QString texto = pdf.tudo().simplified();
        for (const QString& esperado :
             {u"LOJA BOA VISTA"_s, u"PEDIDO Nº 0000123"_s, u"SANTOS, 05 de Julho de 2023"_s,
              u"JOÃO DA SILVA MATERIAIS ME"_s, u"98.765.432/0001-10"_s,
              u"7898345100010 PARAFUSO SEXTAVADO 1/4 AÇO"_s, u"100,000 x 0,50"_s, u"1.070,25"_s,
              u"7898345100999"_s, kDescricaoLonga, u"R$ 1.224,50"_s, u"BOLETO PARCELADO 05 X"_s,
              u"PARCELA VENCIMENTO VALOR"_s, u"123-1/5 05/08/2023 R$ 244,90"_s,
              u"123-5/5 05/12/2023 R$ 244,90"_s, u"ENTREGAR APÓS AS 14H"_s})
            QVERIFY2(texto.contains(esperado), qPrintable(esperado + u"\n"_s + pdf.tudo()));
    }

    // A word longer than the roll is wide, in the remarks or in a description, breaks where the
    // paper ends, as the words of a long text wrap: every letter printed, none past the edge.
    void palavraLongaQuebraNaBorda_data() {
        QTest::addColumn<bool>("naDescricao");
        QTest::newRow("observação") << false;
        QTest::newRow("descrição") << true;
    }
    void palavraLongaQuebraNaBorda() {
        QFETCH(bool, naDescricao);
        PULA_SEM_TEXTO_DO_PDF();
        const QString palavra = u"RECEBIMENTONACONSTRUTORAHORIZONTEPORTAO3"_s;
        QCOMPARE(palavra.size(), 40);
        DadosImpressaoPedido pedido = PedidoExemplo(false);
        if (naDescricao)
            pedido.itens = {ItemExemplo(4321, u"TINTA "_s + palavra, 1, 2.5, 0)};
        else
            pedido.Obs = u"ENTREGAR "_s + palavra + u" ATÉ 14H"_s;
        const QString arquivo = pasta_->caminho(u"bobina.pdf"_s);

        QVERIFY(GravaPdf(MontaBobinaPedido(pedido), arquivo));

        const PalavrasPdf pdf = LePalavrasPdf(arquivo);
        QVERIFY2(pdf.erro.isEmpty(), qPrintable(pdf.erro));
        const double borda = pdf.pagina.width() - 4 / 25.4 * 72; // the printer's 4 mm
        QString emSequencia;
        for (const PalavraPdf& p : pdf.palavras) {
            QVERIFY2(p.caixa.right() <= borda + 0.5,
                     qPrintable(u"%1 ends at %2 pt, the edge is %3 pt"_s.arg(p.texto)
                                    .arg(p.caixa.right())
                                    .arg(borda)));
            emSequencia += p.texto;
        }
        QVERIFY2(emSequencia.contains(palavra), qPrintable(pdf.texto()));
    }

    // The page is as long as the order: more items make it longer, never a second page.
    void umaPaginaDoTamanhoDoPedido() {
        DadosImpressaoPedido curto = PedidoExemplo(false);
        DadosImpressaoPedido longo = curto;
        longo.itens = ItensNumerados(300);
        const QString arquivoCurto = pasta_->caminho(u"curto.pdf"_s);
        const QString arquivoLongo = pasta_->caminho(u"longo.pdf"_s);

        QVERIFY(GravaPdf(MontaBobinaPedido(curto), arquivoCurto));
        QVERIFY(GravaPdf(MontaBobinaPedido(longo), arquivoLongo));

        const PdfLido pdf = LePdf(arquivoLongo);
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(pdf.tamanhoPagina.height() > LePdf(arquivoCurto).tamanhoPagina.height() * 10);
        PULA_SEM_TEXTO_DO_PDF();
        QVERIFY(pdf.tudo().contains(u"ITEM 300"_s));
    }

private:
    std::unique_ptr<PastaTemporaria> pasta_;
};

ZENTARA_REGISTRA_TESTE(TesteBobinaPedido)
#include "tst_BobinaPedido.moc"
