#pragma once

#include <QString>
#include <optional>

// The arithmetic and the rule of one order item line, shared by the item entry and the order
// screen's grid: a line refused in one is refused in the other.
namespace LinhaItem {

// The gross value (quantity times unit price) and the net value after the discount, each rounded
// to cents as the grid shows them.
struct Linha {
    double bruto = 0;
    double liquido = 0;
};
// Nothing when the line total would be beyond what the program keeps exactly.
std::optional<Linha> CalculaLinha(double quantidade, double unitario, double desconto);

// What a refusal points at, so that the screen puts the cursor where the fault is.
enum class Campo { Nenhum, Quantidade, Unitario, Desconto };
struct Recusa {
    QString texto; // empty when the line can be stored
    Campo campo = Campo::Nenhum;
    explicit operator bool() const { return !texto.isEmpty(); }
};
// No line is ever of a negative value nor of a negative quantity or price (minus times minus
// would store a sale that gives stock back), and each value stays where a double keeps it exactly.
Recusa RecusaDaLinha(double quantidade, double unitario, double desconto);

} // namespace LinhaItem
