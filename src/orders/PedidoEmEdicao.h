#pragma once

#include "orders/Parcelamento.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// The money of the order on the order screen, without widgets: the payment terms chosen, the
// total of its items as stored, whether its customer is blocked, and its receivables: those
// stored and a split made in "Recebimentos" that waits for "Gravar". The order screen keeps it in
// step with its boxes, the installments screen works on it and the save writes it, so that no
// screen reads another's boxes and nothing is stored before the order is.
class PedidoEmEdicao {
public:
    struct Termos {
        QString forma;
        QString condicao;
        int parcelas = 1;
        bool operator==(const Termos&) const = default;
    };

    qint64 id = 0;
    QDate data; // the order's date
    double total = 0;
    bool clienteBloqueado = false;
    Termos termos;

    // The number of installments the terms make: one for ROTATIVO, whatever was chosen.
    int parcelasDosTermos() const;
    bool formaGeraParcelas() const;
    // The split of the total by the terms, calculated on the given day.
    QVector<Parcelamento::Parcela> divide(const QDate& calculo) const;
    // Why a split cannot be this order's, empty when it can.
    QString recusaDaDivisao(const QVector<Parcelamento::Parcela>& parcelas) const;
    // How a split stands against the terms and the total.
    Parcelamento::Divergencia confere(const QVector<Parcelamento::Parcela>& parcelas) const;

    // The receivables as last read from the database.
    const QVector<Parcelamento::Parcela>& parcelasGravadas() const { return gravadas_; }
    void defineParcelasGravadas(const QVector<Parcelamento::Parcela>& parcelas) {
        gravadas_ = parcelas;
    }
    // The split "Recebimentos" handed over, stored by the next "Gravar"; nothing when none waits.
    const std::optional<QVector<Parcelamento::Parcela>>& parcelasNovas() const { return novas_; }
    void defineParcelasNovas(const QVector<Parcelamento::Parcela>& parcelas) {
        novas_ = parcelas;
        termosDasNovas_ = termos;
    }
    // The split waiting was made under other terms than those chosen now: its count and sum
    // may still fit while its due dates are another condition's, so the save splits again.
    bool parcelasNovasDeOutrosTermos() const {
        return novas_.has_value() && !(termosDasNovas_ == termos);
    }
    void descartaParcelasNovas() { novas_.reset(); }
    // What "Recebimentos" starts from: the split waiting, else the stored receivables.
    const QVector<Parcelamento::Parcela>& parcelasAtuais() const;

private:
    QVector<Parcelamento::Parcela> gravadas_;
    std::optional<QVector<Parcelamento::Parcela>> novas_;
    Termos termosDasNovas_;
};

// What the order screen says when a blocked customer would get credit.
extern const QString kClienteBloqueado;
