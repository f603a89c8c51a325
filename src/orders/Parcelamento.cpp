/*
 * Pure calculations over an order's installments, with no database or widgets. Calcula turns terms
 * into a dated split, Resume and Confere weigh a stored split against the order's terms, and the
 * rest read or print duplicate numbers. Every amount comparison goes through centavos, so
 * floating-point noise below the cent never counts as a difference.
 */
#include "orders/Parcelamento.h"

#include "common/Formatos.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Parcelamento {

namespace {

// Rounds to the cent before converting, so 99.999999 and 100.0 both become 10000.
qint64 centavos(double valor) {
    return std::llround(ArredondaDecimal(valor, 2) * 100);
}

} // namespace

bool Rotativo(const QString& condicao) {
    return condicao.trimmed() == u"ROTATIVO"_s;
}

int ParcelasDaCondicao(const QString& condicao, int escolhidas) {
    return Rotativo(condicao) ? 1 : escolhidas;
}

bool FormaGeraParcelas(const QString& forma) {
    return forma == u"BOLETO"_s || forma == u"OUTROS"_s;
}

QVector<Parcela> Calcula(const Condicoes& c) {
    QVector<Parcela> parcelas;
    const bool rotativo = Rotativo(c.condicao);
    // A revolving condition always yields one installment, whatever count was chosen.
    const int n = ParcelasDaCondicao(c.condicao, c.parcelas);
    if (n < 1)
        return parcelas;
    // Example: total 100 over 3 gives a common amount of 33.33 and a first installment of 100 −
    // 66.66 = 33.34. Adding 0.0 turns a negative zero into a plain zero.
    const double comum = ArredondaDecimal(Arredonda(c.total / n, 2), 2);
    const double primeira = ArredondaDecimal(c.total - (n - 1) * comum, 2) + 0.0;
    for (int k = 1; k <= n; ++k) {
        Parcela p;
        p.numeroDuplicata = u"%1-%2/%3"_s.arg(c.idPedido).arg(k).arg(n);
        if (rotativo) {
            p.vencimento = c.calculo.addDays(c.diasRotativo);
            p.valor = primeira;
        } else {
            // With mesesParcelado 1, installments fall due 1, 2 and 3 months after the calculation
            // day.
            p.vencimento = c.calculo.addMonths(c.mesesParcelado + k - 1);
            p.valor = k == 1 ? primeira : comum;
        }
        parcelas.append(p);
    }
    return parcelas;
}

Resumo Resume(const QVector<Parcela>& parcelas) {
    Resumo r;
    r.quantidade = static_cast<int>(parcelas.size());
    for (const Parcela& p : parcelas)
        r.soma += p.valor;
    return r;
}

// The checks run in this order and the first one that fails is reported, so a wrong form of
// payment hides a wrong count or sum.
Divergencia Confere(const Resumo& gravadas, const Termos& termos) {
    if (gravadas.quantidade == 0)
        return Divergencia::Nenhuma;
    if (!FormaGeraParcelas(termos.forma))
        return Divergencia::FormaSemParcelas;
    if (gravadas.quantidade != ParcelasDaCondicao(termos.condicao, termos.parcelas))
        return Divergencia::Quantidade;
    if (centavos(gravadas.soma) != centavos(termos.total))
        return Divergencia::Valor;
    return Divergencia::Nenhuma;
}

bool VenceDepois(const QVector<Parcela>& parcelas, const QDate& dataPedido) {
    return std::any_of(parcelas.begin(), parcelas.end(),
                       [&](const Parcela& p) { return p.vencimento > dataPedido; });
}

int PosicaoNaSerie(const QString& numeroDuplicata) {
    // Searching from the last dash, and for the slash only after it: "1234-2/3" gives dash 4,
    // slash 6, and mid(5, 1) is "2". Text that is not a number gives 0.
    const qsizetype traco = numeroDuplicata.lastIndexOf(u'-');
    const qsizetype barra = numeroDuplicata.indexOf(u'/', traco + 1);
    if (traco < 0 || barra < 0)
        return 0;
    return numeroDuplicata.mid(traco + 1, barra - traco - 1).toInt();
}

QString TextoDuplicatas(const QVector<Parcela>& parcelas) {
    QStringList partes;
    for (const Parcela& p : parcelas)
        partes.append(p.numeroDuplicata + u" - "_s + FormataData(p.vencimento));
    return u"N. Duplicada - Vencimento = "_s + partes.join(u" * "_s);
}

} // namespace Parcelamento
