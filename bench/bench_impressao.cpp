// The detailed order document and the 80 mm roll (with its barcode and PIX charge) of a
// 1,000-item order written as PDF: what "Salvar PDF" and the preview pay for a large order.
// Each median must stay under 2 s.

#include "suporte/Medicao.h"

#include "common/Idioma.h"
#include "common/Variaveis_Globais.h"
#include "printing/ImpressaoPedido.h"
#include "printing/PreviaRelatorio.h"

#include <QGuiApplication>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

constexpr int kItens = 1000;

// Besides building the order, this sets the company city and trade name globals that the documents
// print.
DadosImpressaoPedido pedidoGrande() {
    Variaveis_Globais::sCidadeEmpresa = u"SANTOS"_s;
    Variaveis_Globais::sFantasiaEmpresa = u"LOJA BOA VISTA"_s;
    DadosImpressaoPedido d;
    d.ID_Prevenda = 123;
    d.Data = u"2023-07-05"_s;
    d.Identificacao = u"MARIA DO BALCÃO"_s;
    d.Obs = u"ENTREGAR APÓS AS 14H"_s;
    // The totals are given as display text and are not derived from the items.
    d.Label5 = u"1.234,50"_s;
    d.Lbl_Desconto = u"10,00"_s;
    d.Label2 = u"1.224,50"_s;
    d.Cmb_Pagamento = u"BOLETO"_s;
    d.Cmb_TipoPagamento = u"PARCELADO"_s;
    d.Cmb_Parcelas = u"03"_s;
    d.resumida = false;
    for (int i = 0; i < kItens; ++i) {
        // For example, i = 41 gives a quantity of 1 + 6 × 0.25 = 2.5 and a unit price of 3.5 + 1 =
        // 4.5, so a total of 11.25; unit prices range from 3.5 to 42.5.
        const double qd = 1 + (i % 7) * 0.25;
        const double unitario = 3.5 + i % 40;
        d.itens.append({{u"Codigo"_s, Q_INT64_C(7898345100000) + i},
                        {u"Descricao"_s, u"PRODUTO DE TESTE NÚMERO %1"_s.arg(i)},
                        {u"Valor_Unitario"_s, unitario},
                        {u"Qd"_s, qd},
                        {u"Valor_Total"_s, qd * unitario},
                        {u"Desconto_Item"_s, 0.0},
                        {u"Total_Item"_s, qd * unitario}});
    }
    return d;
}

void mede(const QString& arquivo) {
    DadosImpressaoPedido pedido = pedidoGrande();
    // The lambda holds the order by reference, so the bobina and PIX changes below reach the
    // second measurement. Each run builds the report anew and overwrites the same file.
    const auto gravaPdf = [&] {
        return GravaPdf(MontaRelatorioPedido(pedido), arquivo) ||
               NaoMediu(u"writing the PDF"_s, arquivo + u" not written"_s);
    };
    MedeMediana(u"detailed order document, %1 items to PDF"_s.arg(kItens), 7, 2000, gravaPdf);
    Variaveis_Globais::sChavePix = u"vendas@lojaboavista.com.br"_s;
    pedido.bobina = true;
    MedeMediana(u"80 mm roll with barcode and PIX, %1 items to PDF"_s.arg(kItens), 7, 2000,
                gravaPdf);
}

} // namespace

int main(int argc, char* argv[]) {
    // A platform already chosen in the environment is kept; otherwise offscreen is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    DefineIdiomaPortugues();
    // The folder and the PDF in it are removed when pasta goes out of scope at the end of main.
    const QTemporaryDir pasta;
    if (!pasta.isValid())
        NaoMediu(u"the temporary folder"_s, pasta.errorString());
    else
        mede(pasta.filePath(u"pedido.pdf"_s));
    return ResultadoBench();
}
