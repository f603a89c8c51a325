#pragma once

#include "printing/ImpressaoPedido.h"
#include "printing/LayoutRelatorio.h"

// The order on an 80 mm thermal roll: 72 mm printed, one page as long as the order, each
// text wrapped within the width (a word longer than the width broken where the paper ends) so
// nothing runs off the paper. The company, number, date, customer, items (a description that
// does not fit beside its code takes lines of its own), totals, payment, each installment with
// its due date and amount, remarks, the order's barcode and, for an order paid at once, the
// PIX charge, one under the other.
Relatorio MontaBobinaPedido(const DadosImpressaoPedido& dados);

// Width printed on the roll, in twips (72 mm).
inline constexpr int kLarguraBobina = 4082;
