#pragma once

#include <QVector>

// Which band lands on which page of a banded report, without a printer: the renderer paints
// what this decides, so page breaks can be checked on plain numbers.
//
// Each page carries the page header on top and, when the layout has one, the page footer at
// its bottom. The report header opens page 1; detail rows follow in order and a row that does
// not fit above the page footer moves to the next page; the report footer follows the last row,
// on a new page when it does not fit. Whatever is placed first on an empty page stays there
// even if it is taller than the page, so a report always ends.

struct AlturasSecoes { // twips; 0 for a band that is not printed
    int cabecalhoRelatorio = 0;
    int cabecalhoPagina = 0;
    int detalhe = 0;
    int rodapePagina = 0;
    int rodapeRelatorio = 0;
};

struct PaginaRelatorio {
    bool cabecalhoRelatorio = false;
    int primeiraLinha = 0;
    int linhas = 0;
    bool rodapeRelatorio = false;

    bool operator==(const PaginaRelatorio&) const = default;
};

// Pages for `linhas` detail rows on pages whose printable height is `alturaPagina` twips.
QVector<PaginaRelatorio> DivideEmPaginas(const AlturasSecoes& alturas, int alturaPagina,
                                         int linhas);
