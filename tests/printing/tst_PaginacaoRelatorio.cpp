/*
 * Checks DivideEmPaginas against the band heights of the two order layouts and a few edge cases.
 * It checks how many detail lines land on each page and which page carries the report footer. It
 * also checks that only the first page carries the report header and that line ranges run on
 * without gaps.
 */
#include "support/Registro.h"

#include "printing/PaginacaoRelatorio.h"

#include <QTest>

namespace {

// The bands of the two order layouts on A4 with their margins.
const AlturasSecoes kDetalhado{5880, 243, 255, 4425, 0};
// Taking the heights as report header, page header, line, page footer and report footer, the first
// page fits 24 lines (5880 + 243 + 24 × 255 + 4425 = 16668 ≤ 16737), while 25 would need 16923.
const int kPaginaDetalhado = 16737;
const AlturasSecoes kResumido{3855, 300, 300, 0, 855};
// Later summary pages fit 51 lines (300 + 51 × 300 = 15600 ≤ 15703). The first page fits 38,
// leaving too little room for the 855 footer, so 38 items open an empty second page for it.
const int kPaginaResumido = 15703;

QList<int> linhasPorPagina(const QVector<PaginaRelatorio>& paginas) {
    QList<int> linhas;
    for (const PaginaRelatorio& p : paginas)
        linhas.append(p.linhas);
    return linhas;
}

// Takes a pointer to a bool member, so one helper lists the page indices for either flag.
QList<int> paginasCom(const QVector<PaginaRelatorio>& paginas, bool PaginaRelatorio::*secao) {
    QList<int> indices;
    for (qsizetype i = 0; i < paginas.size(); ++i)
        if (paginas[i].*secao)
            indices.append(static_cast<int>(i));
    return indices;
}

} // namespace

Q_DECLARE_METATYPE(AlturasSecoes)

class TstPaginacaoRelatorio : public QObject {
    Q_OBJECT
private slots:
    void linhasCaemNaPaginaCerta_data() {
        QTest::addColumn<AlturasSecoes>("alturas");
        QTest::addColumn<int>("alturaPagina");
        QTest::addColumn<int>("itens");
        QTest::addColumn<QList<int>>("linhas");
        QTest::addColumn<QList<int>>("comRodapeRelatorio");
        QTest::newRow("detalhado sem itens")
            << kDetalhado << kPaginaDetalhado << 0 << QList<int>{0} << QList<int>{};
        QTest::newRow("detalhado enche a primeira página")
            << kDetalhado << kPaginaDetalhado << 24 << QList<int>{24} << QList<int>{};
        QTest::newRow("detalhado, um item a mais vai para a segunda")
            << kDetalhado << kPaginaDetalhado << 25 << QList<int>{24, 1} << QList<int>{};
        QTest::newRow("detalhado, 120 itens")
            << kDetalhado << kPaginaDetalhado << 120 << QList<int>{24, 47, 47, 2} << QList<int>{};
        QTest::newRow("resumido, 120 itens, rodapé após o último")
            << kResumido << kPaginaResumido << 120 << QList<int>{38, 51, 31} << QList<int>{2};
        QTest::newRow("resumido, rodapé que não cabe abre página")
            << kResumido << kPaginaResumido << 38 << QList<int>{38, 0} << QList<int>{1};
        QTest::newRow("resumido sem itens")
            << kResumido << kPaginaResumido << 0 << QList<int>{0} << QList<int>{0};
        // Every combination of bands exceeds 4000, so the first page gets only the header and each
        // line forces a page of its own.
        QTest::newRow("linha mais alta que a página ocupa uma página")
            << AlturasSecoes{1000, 100, 5000, 500, 0} << 4000 << 2 << QList<int>{0, 1, 1}
            << QList<int>{};
    }
    void linhasCaemNaPaginaCerta() {
        QFETCH(AlturasSecoes, alturas);
        QFETCH(int, alturaPagina);
        QFETCH(int, itens);
        QFETCH(QList<int>, linhas);
        QFETCH(QList<int>, comRodapeRelatorio);
        const QVector<PaginaRelatorio> paginas = DivideEmPaginas(alturas, alturaPagina, itens);
        QCOMPARE(linhasPorPagina(paginas), linhas);
        QCOMPARE(paginasCom(paginas, &PaginaRelatorio::rodapeRelatorio), comRodapeRelatorio);
        QCOMPARE(paginasCom(paginas, &PaginaRelatorio::cabecalhoRelatorio), QList<int>{0});
        // Each page must start where the previous one ended, so no line is skipped or repeated.
        int proxima = 0;
        for (const PaginaRelatorio& p : paginas) {
            QCOMPARE(p.primeiraLinha, proxima);
            proxima += p.linhas;
        }
    }
};

ZENTARA_REGISTRA_TESTE(TstPaginacaoRelatorio)
#include "tst_PaginacaoRelatorio.moc"
