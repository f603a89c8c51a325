/*
 * Applies the installment rules to this order's terms and total. The terms and total are passed
 * together to the split, and again when a split is checked against them. A blocked customer's
 * refusal is decided here. The split on screen is the one waiting for "Gravar" if there is one,
 * else the stored receivables.
 */
#include "orders/PedidoEmEdicao.h"

#include "common/Mensagem.h"
#include "orders/ParcelasGravadas.h"

using namespace Qt::StringLiterals;

const QString kClienteBloqueado = u"Cliente BLOQUEADO: a venda só pode ser A VISTA."_s;

int PedidoEmEdicao::parcelasDosTermos() const {
    return Parcelamento::ParcelasDaCondicao(termos.condicao, termos.parcelas);
}

bool PedidoEmEdicao::formaGeraParcelas() const {
    return Parcelamento::FormaGeraParcelas(termos.forma);
}

QVector<Parcelamento::Parcela> PedidoEmEdicao::divide(const QDate& calculo) const {
    return ParcelasGravadas::DivideOsTermos(
        id, {termos.forma, termos.condicao, termos.parcelas, total}, calculo);
}

QString PedidoEmEdicao::recusaDaDivisao(const QVector<Parcelamento::Parcela>& parcelas) const {
    // A blocked customer may only buy at once, so one installment due after the order's date
    // refuses the whole split. An unblocked customer is never refused here.
    if (clienteBloqueado && Parcelamento::VenceDepois(parcelas, data))
        return kClienteBloqueado + kQuebraLinha +
               u"Nenhuma parcela pode vencer depois da data do pedido."_s;
    return {};
}

Parcelamento::Divergencia
PedidoEmEdicao::confere(const QVector<Parcelamento::Parcela>& parcelas) const {
    return Parcelamento::Confere(Parcelamento::Resume(parcelas),
                                 {termos.forma, termos.condicao, termos.parcelas, total});
}

const QVector<Parcelamento::Parcela>& PedidoEmEdicao::parcelasAtuais() const {
    return novas_ ? *novas_ : gravadas_;
}
