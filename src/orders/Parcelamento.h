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
    bool operator==(const Parcela&) const = default;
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

// Only "ROTATIVO" exactly (the blanks around it are not stored) is the revolving condition: one
// installment of the whole total, due in the ROTATIVO days, whatever number of installments was
// chosen or stored before.
bool Rotativo(const QString& condicao);
int ParcelasDaCondicao(const QString& condicao, int escolhidas);

// Cash, cheque and card sales make no receivables.
bool FormaGeraParcelas(const QString& forma);

// The first installment takes the difference of the split, so the amounts always add up to the
// total to the cent; monthly due dates fall back to the last day of a shorter month.
QVector<Parcela> Calcula(const Condicoes& condicoes);

// What the order's stored installments add up to.
struct Resumo {
    int quantidade = 0;
    double soma = 0;
};
Resumo Resume(const QVector<Parcela>& parcelas);

// How stored installments stand against the order they belong to. An order without stored
// installments has none to disagree.
enum class Divergencia {
    Nenhuma,
    FormaSemParcelas, // installments of a sale whose form of payment makes none
    Quantidade,       // another number of installments than the terms say
    Valor,            // they do not add up to the order's total, to the cent
    Termos,           // a split made under other terms (its due dates are another condition's)
};
struct Termos {
    QString forma;
    QString condicao;
    int parcelas = 1;
    double total = 0;
};
Divergencia Confere(const Resumo& gravadas, const Termos& termos);

// A blocked customer gets no credit: no installment of theirs falls due after the order's date.
bool VenceDepois(const QVector<Parcela>& parcelas, const QDate& dataPedido);

// The installment's position in its split: 2 for "1234-2/3"; 0 when the number has no such part.
int PosicaoNaSerie(const QString& numeroDuplicata);

// The readable list the order header keeps and the order document prints.
QString TextoDuplicatas(const QVector<Parcela>& parcelas);

} // namespace Parcelamento
