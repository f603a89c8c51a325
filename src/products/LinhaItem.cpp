/*
 * Computes an item line's gross and net values and decides whether the line may be stored,
 * returning the message and the field of the first rule the line breaks. RecusaDaLinha checks
 * signs and finiteness first, then each field's ceiling, and only then calls CalculaLinha for the
 * total limit and the discount, so every refusal it returns names a field.
 */
#include "products/LinhaItem.h"

#include "common/Formatos.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace LinhaItem {

// The limit is checked on the unrounded product. A NaN or infinite product also yields nothing,
// because isfinite rejects it before any comparison.
std::optional<Linha> CalculaLinha(double quantidade, double unitario, double desconto) {
    const double bruto = quantidade * unitario;
    if (!std::isfinite(bruto) || std::fabs(bruto) > kMaiorTotalItem)
        return std::nullopt;
    Linha linha;
    // Adding 0.0 turns a rounded -0.0 into +0.0, so a zero line never carries a negative sign.
    linha.bruto = ArredondaDecimal(bruto, 2) + 0.0;
    // The discount is taken from the already rounded gross, and the difference is rounded again,
    // so net and gross agree to the cent as the grid shows them.
    linha.liquido = ArredondaDecimal(linha.bruto - desconto, 2) + 0.0;
    return linha;
}

Recusa RecusaDaLinha(double quantidade, double unitario, double desconto) {
    // NaN is caught here because it would pass every later greater-than comparison unnoticed.
    if (!std::isfinite(quantidade) || quantidade < 0)
        return {u"A quantidade não pode ser negativa."_s, Campo::Quantidade};
    if (!std::isfinite(unitario) || unitario < 0)
        return {u"O valor unitário não pode ser negativo."_s, Campo::Unitario};
    if (!std::isfinite(desconto) || desconto < 0)
        return {u"O desconto não pode ser negativo."_s, Campo::Desconto};
    if (quantidade > kMaiorQuantidade)
        return {u"A quantidade máxima de um item é "_s + FormataMilhar(kMaiorQuantidade, 3) + u'.',
                Campo::Quantidade};
    if (unitario > kMaiorValor)
        return {u"O valor unitário máximo é "_s + FormataMilhar(kMaiorValor, 2) + u'.',
                Campo::Unitario};
    // A quantity and a price that are each within their limits can still multiply past
    // kMaiorTotalItem; that refusal puts the cursor on the quantity.
    const std::optional<Linha> linha = CalculaLinha(quantidade, unitario, desconto);
    if (!linha)
        return {u"O total do item passaria de "_s + FormataMilhar(kMaiorTotalItem, 2) + u'.',
                Campo::Quantidade};
    // Quantity, price and discount are known to be non-negative at this point, so only a discount
    // larger than the rounded gross makes the net negative.
    if (linha->liquido < 0)
        return {u"O desconto não pode passar do total do item ("_s +
                    FormataNumero(linha->bruto, 2) + u")."_s,
                Campo::Desconto};
    return {};
}

} // namespace LinhaItem
