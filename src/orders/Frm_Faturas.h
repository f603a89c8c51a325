#pragma once

#include "common/Tela.h"
#include "orders/Parcelamento.h"

class PedidoEmEdicao;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// Splits the open order's total into installments (receivables). The split is the order's
// once "Salvar" hands it over, and it is stored with the order by "Gravar": until then the
// database keeps what the order had, so an order closed without saving is as it was.
class Frm_Faturas : public Tela {
    Q_OBJECT
public:
    explicit Frm_Faturas(PedidoEmEdicao& pedido, QWidget* pai = nullptr);

    // A new split of the total by the order's terms, shown; false when it was refused (the user
    // was told).
    bool Calcula();
    // The order is to have no installments.
    void Exclui_Duplicatas();
    // Hands the split shown over to the order; false when it does not fit the order's total and
    // terms (the user was told).
    bool Grava_Duplicatas();

    const QVector<Parcelamento::Parcela>& parcelas() const { return parcelas_; }

protected:
    QString perguntaAoSair() const override;

private:
    void montaTela();
    void Form_Load();
    void mostraParcelas();
    void Command1_Click();
    void Command2_Click();
    void Cmd_Excluir_Click();
    void Command3_Click();

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QToolButton* Command1 = nullptr;
    QTableView* DataGrid1 = nullptr;
    QToolButton* Command2 = nullptr;
    QToolButton* Cmd_Excluir = nullptr;
    QToolButton* Command3 = nullptr;

    PedidoEmEdicao& pedido_;
    QVector<Parcelamento::Parcela> parcelas_;
    QStandardItemModel* modelo_ = nullptr;
};
