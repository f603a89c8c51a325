#pragma once

#include <QDate>
#include <QString>
#include <QVector>

// Splitting an order's total into dated receivables, without widgets or database.
namespace Parcelamento {

struct Parcela {
    QString numeroDuplicata; // "1234-2/3"
    QDate vencimento;
    double valor = 0;
};

struct Condicoes {
    qint64 idPedido = 0;
    double total = 0;
    int parcelas = 1;
    // The condition as typed on the order screen: only "ROTATIVO" exactly is the revolving one.
    QString condicao;
    QDate calculo;          // the day the installments are calculated
    int diasRotativo = 30;  // ROTATIVO in SERVER.INI
    int mesesParcelado = 1; // PARCELADO in SERVER.INI
};

// The first installment takes the difference of the split, so the amounts always add up to the
// total to the cent; monthly due dates fall back to the last day of a shorter month.
QVector<Parcela> Calcula(const Condicoes& condicoes);

// The readable list the order header keeps and the order document prints.
QString TextoDuplicatas(const QVector<Parcela>& parcelas);

} // namespace Parcelamento
