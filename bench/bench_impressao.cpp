// The detailed order document of a 1,000-item order written as PDF: what "Salvar PDF" and the
// preview pay for a large order. The median must stay under 2 s.

#include "common/Variaveis_Globais.h"
#include "printing/ImpressaoPedido.h"
#include "printing/PreviaRelatorio.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kItens = 1000;
constexpr int kRodadas = 7;
constexpr double kMetaMs = 2000.0;

DadosImpressaoPedido pedidoGrande() {
    Variaveis_Globais::sCidadeEmpresa = u"SANTOS"_s;
    Variaveis_Globais::sFantasiaEmpresa = u"LOJA BOA VISTA"_s;
    DadosImpressaoPedido d;
    d.ID_Prevenda = 123;
    d.Data = u"2023-07-05"_s;
    d.Identificacao = u"MARIA DO BALCÃO"_s;
    d.Obs = u"ENTREGAR APÓS AS 14H"_s;
    d.Label5 = u"1.234,50"_s;
    d.Lbl_Desconto = u"10,00"_s;
    d.Label2 = u"1.224,50"_s;
    d.Cmb_Pagamento = u"BOLETO"_s;
    d.Cmb_TipoPagamento = u"PARCELADO"_s;
    d.Cmb_Parcelas = u"03"_s;
    d.resumida = false;
    for (int i = 0; i < kItens; ++i) {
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

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTemporaryDir pasta;
    if (!pasta.isValid())
        return 1;
    const DadosImpressaoPedido pedido = pedidoGrande();
    const QString arquivo = pasta.filePath(u"pedido.pdf"_s);

    std::vector<double> tempos;
    for (int i = 0; i < kRodadas; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        const bool ok = GravaPdf(MontaRelatorioPedido(pedido), arquivo);
        tempos.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        if (!ok) {
            std::fprintf(stderr, "the PDF could not be written\n");
            return 1;
        }
    }
    std::sort(tempos.begin(), tempos.end());
    const double mediana = tempos[tempos.size() / 2];
    const bool dentroDaMeta = mediana < kMetaMs;
    std::printf("detailed order document, %d items to PDF: median %.0f ms over %d runs "
                "(min %.0f, max %.0f); target < %.0f ms: %s\n",
                kItens, mediana, kRodadas, tempos.front(), tempos.back(), kMetaMs,
                dentroDaMeta ? "met" : "NOT met");
    return dentroDaMeta ? 0 : 2;
}
