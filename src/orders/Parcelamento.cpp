#include "orders/Parcelamento.h"

#include "common/Formatos.h"

using namespace Qt::StringLiterals;

namespace Parcelamento {

QVector<Parcela> Calcula(const Condicoes& c) {
    QVector<Parcela> parcelas;
    if (c.parcelas < 1)
        return parcelas;
    const bool rotativo = c.condicao == u"ROTATIVO"_s;
    const double comum = ArredondaDecimal(Arredonda(c.total / c.parcelas, 2), 2);
    const double primeira = ArredondaDecimal(c.total - (c.parcelas - 1) * comum, 2) + 0.0;
    for (int k = 1; k <= c.parcelas; ++k) {
        Parcela p;
        p.numeroDuplicata = u"%1-%2/%3"_s.arg(c.idPedido).arg(k).arg(c.parcelas);
        if (rotativo) {
            p.vencimento = c.calculo.addDays(c.diasRotativo);
            p.valor = primeira;
        } else {
            p.vencimento = c.calculo.addMonths(c.mesesParcelado + k - 1);
            p.valor = k == 1 ? primeira : comum;
        }
        parcelas.append(p);
    }
    return parcelas;
}

QString TextoDuplicatas(const QVector<Parcela>& parcelas) {
    QStringList partes;
    for (const Parcela& p : parcelas)
        partes.append(p.numeroDuplicata + u" - "_s + FormataData(p.vencimento));
    return u"N. Duplicada - Vencimento = "_s + partes.join(u" * "_s);
}

} // namespace Parcelamento
