/*
 * Simulates where bands fall on pages by keeping a count of twips used. DivideEmPaginas opens page
 * 1 with the report header, places each detail row through colocaLinha and then the report footer,
 * and returns the pages. Before each placement, abreEspaco checks whether the band fits above the
 * page footer's limit. The count restarts at the page header's height on each new page.
 */
#include "printing/PaginacaoRelatorio.h"

namespace {

// Fills pages from the top; the page footer's room is kept free on every page.
class Paginador {
public:
    Paginador(const AlturasSecoes& alturas, int alturaPagina)
        : alturas_(alturas), limite_(alturaPagina - alturas.rodapePagina) {
        novaPagina();
        paginas_.last().cabecalhoRelatorio = alturas.cabecalhoRelatorio > 0;
        ocupado_ += alturas.cabecalhoRelatorio;
    }

    void colocaLinha() {
        abreEspaco(alturas_.detalhe);
        ++paginas_.last().linhas;
        ocupado_ += alturas_.detalhe;
    }

    void colocaRodapeRelatorio() {
        if (alturas_.rodapeRelatorio <= 0)
            return;
        abreEspaco(alturas_.rodapeRelatorio);
        paginas_.last().rodapeRelatorio = true;
    }

    QVector<PaginaRelatorio> paginas() const { return paginas_; }

private:
    void novaPagina() {
        PaginaRelatorio pagina;
        if (!paginas_.isEmpty())
            pagina.primeiraLinha = paginas_.last().primeiraLinha + paginas_.last().linhas;
        paginas_.append(pagina);
        ocupado_ = alturas_.cabecalhoPagina;
    }

    void abreEspaco(int altura) {
        const PaginaRelatorio& atual = paginas_.last();
        const bool vazia = !atual.cabecalhoRelatorio && atual.linhas == 0;
        // A page holding neither the report header nor a row accepts the band at any height.
        // Example: with a 10000-twip page and a 1000-twip footer the limit is 9000; headers of
        // 1000 and 2000 start the count at 3000, three 2000-twip rows reach 9000, and the fourth
        // opens page 2 with primeiraLinha 3.
        if (ocupado_ + altura > limite_ && !vazia)
            novaPagina();
    }

    AlturasSecoes alturas_;
    int limite_;
    int ocupado_ = 0;
    QVector<PaginaRelatorio> paginas_;
};

} // namespace

QVector<PaginaRelatorio> DivideEmPaginas(const AlturasSecoes& alturas, int alturaPagina,
                                         int linhas) {
    Paginador paginador(alturas, alturaPagina);
    for (int i = 0; i < linhas; ++i)
        paginador.colocaLinha();
    paginador.colocaRodapeRelatorio();
    return paginador.paginas();
}
