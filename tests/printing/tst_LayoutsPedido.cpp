/*
 * Checks the two order layouts as data. Every control's rectangle must fit its band, and the band
 * must fit the sheet. Some controls must start hidden, captions and visibility are changed by band
 * and control name, and the logo control follows the configured logo path. Layouts come from
 * factory functions carried through QTest data rows, so most checks run once per layout and, for
 * fitting, also once per layout built with a PIX payload.
 */
#include "support/PastaTemporaria.h"
#include "support/Registro.h"

#include "common/Variaveis_Globais.h"
#include "printing/LayoutsPedido.h"

#include <QPainter>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

using FabricaLayout = std::function<LayoutRelatorio()>;
// Registers the std::function type so that QTest columns and QFETCH can carry it.
Q_DECLARE_METATYPE(FabricaLayout)

namespace {

// Compared against the layout width plus both side margins, so it must be in the layout's own
// units.
const int kLarguraA4 = 11906;

// Adds the factory column and one row per layout; a data function may append more rows after
// calling it.
void adicionaLayouts() {
    QTest::addColumn<FabricaLayout>("fabrica");
    QTest::newRow("Dtr_PedidoVenda") << FabricaLayout([] { return Dtr_PedidoVenda(); });
    QTest::newRow("Dtr_PedidoVenda_15") << FabricaLayout([] { return Dtr_PedidoVenda_15(); });
}

// The longest payload a PIX key allows: a 77-character e-mail, full name, city and id.
const QString kPixMaisLongo = QString(230, u'9');

// Writes a 200 by 120 white image with a dark blue block into the given folder as PNG and returns
// its path, which is valid only as long as that folder exists.
QString gravaLogo(const PastaTemporaria& pasta) {
    QImage logo(200, 120, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter(&logo).fillRect(20, 20, 160, 80, Qt::darkBlue);
    const QString caminho = pasta.caminho(u"logo.png"_s);
    logo.save(caminho);
    return caminho;
}

} // namespace

class TstLayoutsPedido : public QObject {
    Q_OBJECT
private slots:
    // A mistyped position would print a control off its band or off the paper.
    void controlesCabemNaFaixaENaFolha_data() {
        adicionaLayouts();
        // The same two layouts built with the longest PIX payload, whose controls must still fit.
        QTest::newRow("Dtr_PedidoVenda com PIX")
            << FabricaLayout([] { return Dtr_PedidoVenda(kPixMaisLongo); });
        QTest::newRow("Dtr_PedidoVenda_15 com PIX")
            << FabricaLayout([] { return Dtr_PedidoVenda_15(kPixMaisLongo); });
    }
    void controlesCabemNaFaixaENaFolha() {
        QFETCH(FabricaLayout, fabrica);
        const LayoutRelatorio layout = fabrica();
        // Width plus the left and right margins may equal the sheet width but not exceed it.
        QVERIFY(layout.largura() + layout.margens().left() + layout.margens().right() <=
                kLarguraA4);
        for (const QString& nome :
             {kCabecalhoRelatorio, kCabecalhoPagina, kDetalhe, kRodapePagina, kRodapeRelatorio}) {
            const SecaoRelatorio* secao = layout.secao(nome);
            // Each of the five bands must exist in every layout.
            QVERIFY2(secao, qPrintable(nome));
            for (const ControleRelatorio& c : secao->controles) {
                const QRect& p = c.posicao;
                // Height may be zero but width must be positive; for example, a control at x 100
                // with width 200 fails in a layout 250 wide, since it ends at 300.
                const bool dentro = p.x() >= 0 && p.y() >= 0 && p.width() > 0 &&
                                    p.x() + p.width() <= layout.largura() &&
                                    p.y() + p.height() <= secao->altura;
                QVERIFY2(dentro, qPrintable(nome + u' ' + c.nome));
            }
        }
    }

    void parcelasComecamOcultas_data() { adicionaLayouts(); }
    void parcelasComecamOcultas() {
        QFETCH(FabricaLayout, fabrica);
        const LayoutRelatorio layout = fabrica();
        // The footer band that actually prints holds the totals, so the one with a positive
        // printed height is tested.
        const QString rodape =
            layout.alturaImpressa(kRodapePagina) > 0 ? kRodapePagina : kRodapeRelatorio;
        QCOMPARE(layout.visivel(rodape, u"Lbl_N_Parcelas"_s), false);
        QCOMPARE(layout.visivel(rodape, u"Label18"_s), false);
        // The caption is already set even though the label starts hidden.
        QCOMPARE(layout.legenda(rodape, u"Label18"_s), u"X "_s);
        QCOMPARE(layout.visivel(rodape, u"Lbl_TotalPedido"_s), true);
    }

    void legendaEVisibilidadePorFaixaENome() {
        LayoutRelatorio layout = Dtr_PedidoVenda();
        // Both setters return true when the band has a control of that name.
        QVERIFY(layout.defineLegenda(kRodapePagina, u"Lbl_Obs"_s, u"ENTREGAR"_s));
        QVERIFY(layout.defineVisivel(kRodapePagina, u"Label18"_s, true));
        QCOMPARE(layout.legenda(kRodapePagina, u"Lbl_Obs"_s), u"ENTREGAR"_s);
        QVERIFY(layout.visivel(kRodapePagina, u"Label18"_s));
        // Label5 is a title in the header and no control of the footer.
        QVERIFY(!layout.defineLegenda(kRodapePagina, u"Label5"_s, u"X"_s));
        QCOMPARE(layout.legenda(kCabecalhoRelatorio, u"Label5"_s), u"PEDIDO DE VENDA"_s);
    }

    void logoConformeConfigurado_data() {
        QTest::addColumn<QString>("logo"); // "*" = a picture that exists
        QTest::addColumn<bool>("temLogo");
        QTest::newRow("sem logo") << QString() << false;
        QTest::newRow("só brancos") << u"   "_s << false;
        QTest::newRow("arquivo que não existe") << u"/nao/existe/logo.png"_s << false;
        QTest::newRow("figura existente com brancos") << u"*"_s << true;
    }
    void logoConformeConfigurado() {
        QFETCH(QString, logo);
        QFETCH(bool, temLogo);
        PastaTemporaria pasta;
        // The real picture's path is padded with blanks, so bLogo must trim it before checking the
        // file; blank and missing paths mean no logo.
        Variaveis_Globais::sPathLogo = logo == u"*"_s ? u"  "_s + gravaLogo(pasta) + u" "_s : logo;
        QCOMPARE(bLogo(), temLogo);

        const LayoutRelatorio layoutDetalhado = Dtr_PedidoVenda();
        const ControleRelatorio* detalhado =
            layoutDetalhado.controle(kCabecalhoRelatorio, u"Image"_s);
        QCOMPARE(detalhado->visivel, temLogo);
        // The image is loaded only when the logo is usable.
        QCOMPARE(detalhado->imagem.isNull(), !temLogo);
        // The summary keeps the logo's room, blank without one.
        const LayoutRelatorio layoutResumido = Dtr_PedidoVenda_15();
        const ControleRelatorio* resumido =
            layoutResumido.controle(kCabecalhoRelatorio, u"Image"_s);
        QVERIFY(resumido->visivel);
        QCOMPARE(resumido->imagem.isNull(), !temLogo);
    }
};

ZENTARA_REGISTRA_TESTE(TstLayoutsPedido)
#include "tst_LayoutsPedido.moc"
