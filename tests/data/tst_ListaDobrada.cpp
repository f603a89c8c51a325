#include "support/Registro.h"

#include "common/Texto.h"
#include "data/ListaDobrada.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// What a search must find, the slow way: every row whose folded text has the folded needle.
QVector<int> esperadas(const QStringList& textos, const QString& agulha, bool noInicio) {
    const QString procurada = DobraTexto(agulha);
    QVector<int> linhas;
    for (int i = 0; i < textos.size(); ++i) {
        const QString texto = DobraTexto(textos[i]).replace(u'\n', u' ');
        if (noInicio ? texto.startsWith(procurada) : texto.contains(procurada))
            linhas.append(i);
    }
    return linhas;
}

// Short texts over few letters, so that needles of every length match in some rows, twice in
// some, across the 16 bytes the search compares at once, and at the end of the last row.
QStringList textosSorteados(QRandomGenerator& sorteio, int quantos) {
    const QString letras = u"AB-éÇ7 a"_s;
    QStringList textos;
    for (int i = 0; i < quantos; ++i) {
        QString texto;
        const int tamanho = sorteio.bounded(0, 30);
        for (int c = 0; c < tamanho; ++c)
            texto.append(letras.at(sorteio.bounded(letras.size())));
        textos.append(texto);
    }
    return textos;
}

} // namespace

class TesteListaDobrada : public QObject {
    Q_OBJECT

private slots:
    void achaAsMesmasLinhasQueAComparacaoDireta() {
        QRandomGenerator sorteio(20261217);
        for (int rodada = 0; rodada < 40; ++rodada) {
            const QStringList textos = textosSorteados(sorteio, 1 + sorteio.bounded(0, 300));
            ListaDobrada lista;
            for (int i = 0; i < textos.size(); ++i)
                lista.adiciona(i, {textos[i]});
            lista.conclui();
            for (int n = 1; n <= 20; ++n) {
                // A needle taken from a row, so that it is found at least once.
                const QString& fonte = textos[sorteio.bounded(textos.size())];
                const QString agulha = fonte.size() >= n
                                           ? fonte.mid(sorteio.bounded(fonte.size() - n + 1), n)
                                           : fonte + u"A"_s;
                for (const bool noInicio : {false, true}) {
                    QVector<int> achadas{-1, -2};
                    lista.procura(0, agulha, noInicio, achadas);
                    // Compared element by element: QList's == hands a null pointer to memcmp
                    // for an empty list, which the sanitizers refuse.
                    QVERIFY2(std::ranges::equal(achadas, esperadas(textos, agulha, noInicio)),
                             qPrintable(u"\"%1\" in %2 rows, %3"_s.arg(agulha)
                                            .arg(textos.size())
                                            .arg(noInicio ? "begins" : "contains")));
                }
            }
        }
    }

    void textoVazioAchaTodasAsLinhas() {
        ListaDobrada lista;
        for (int i = 0; i < 5; ++i)
            lista.adiciona(i, {u"X"_s});
        QVector<int> achadas{7, 7, 7, 7, 7, 7, 7, 7};
        lista.procura(0, {}, false, achadas);
        QCOMPARE(achadas, (QVector<int>{0, 1, 2, 3, 4}));
    }
};

ZENTARA_REGISTRA_TESTE(TesteListaDobrada)
#include "tst_ListaDobrada.moc"
