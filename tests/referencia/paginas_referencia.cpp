// Writes the order document of the tests' sample order in every layout as PDF files into the
// folder given, as the program saves them from its preview; tools/paginas-referencia.sh turns
// them into the README's reference pages (docs/*.png).

#include "printing/PedidoExemplo.h"

#include "common/Idioma.h"
#include "common/Variaveis_Globais.h"
#include "printing/ImpressaoPedido.h"
#include "printing/PreviaRelatorio.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    DefineIdiomaPortugues();
    if (argc != 2) {
        std::fprintf(stderr, "uso: paginas_referencia PASTA\n");
        return 2;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    DefineEmpresaExemplo();
    Variaveis_Globais::sChavePix = u"vendas@lojaboavista.com.br"_s;

    // In installments: each installment with its amount, and no PIX. Paid at once: the PIX.
    const auto parcelado = [](bool resumida, bool bobina) {
        DadosImpressaoPedido d = PedidoExemplo(resumida);
        d.bobina = bobina;
        return d;
    };
    const auto aVista = [](bool resumida, bool bobina) {
        DadosImpressaoPedido d = PedidoAVistaExemplo(resumida);
        d.bobina = bobina;
        return d;
    };
    const std::pair<const char*, DadosImpressaoPedido> paginas[] = {
        {"pedido_detalhado", parcelado(false, false)},
        {"pedido_resumido", parcelado(true, false)},
        {"pedido-a4-pix", aVista(false, false)},
        {"pedido-bobina-80mm", parcelado(false, true)},
        {"pedido-bobina-80mm-pix", aVista(false, true)}};
    for (const auto& [nome, dados] : paginas) {
        const QString arquivo = pasta.filePath(QString::fromLatin1(nome) + u".pdf"_s);
        if (!GravaPdf(MontaRelatorioPedido(dados), arquivo)) {
            std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo));
            return 1;
        }
    }
    return 0;
}
