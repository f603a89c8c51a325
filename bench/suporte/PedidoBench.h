#pragma once

#include <QtGlobal>
#include <vector>

class Frm_Pedido;

// An order of the benchmarks that save: made straight in the database, then reopened on the
// real order screen and saved with its own button, as a salesperson saves it.

// Inserts an order of `itens` items over the shop's stock rows; false, recorded as not
// measured, when the database refuses.
bool CriaPedidoBench(int itens, qint64* idPedido);
// Makes the order the one the order search would open.
void PosicionaComoAPesquisa(qint64 idPedido);
// Shows the screen on the positioned order; false, recorded, when it shows another order or
// not all its items.
bool ReabrePedido(Frm_Pedido& tela, qint64 idPedido, int itens);
// Saves the order on the screen `vezes` times, adding each save's time (to the success
// message) to tempos; the print dialog that follows is closed at once.
bool GravaPedido(Frm_Pedido& tela, int vezes, std::vector<double>* tempos);
