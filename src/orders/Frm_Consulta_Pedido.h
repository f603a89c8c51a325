#pragma once

#include "common/Tela.h"

class CaixaMascarada;
class ModeloRecordSet;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

// Finds stored orders by period, beginning of identification and salesperson, shows them with
// the sum of their totals, and reopens the chosen one on the order screen.
class Frm_Consulta_Pedido : public Tela {
    Q_OBJECT
public:
    explicit Frm_Consulta_Pedido(QWidget* pai = nullptr);

    void Cmd_Pesquisar_Click();
    void Cmd_Confirmar_Click();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaTela();
    void Form_Load();
    bool datasValidas(QDate* inicio, QDate* fim);
    void mostraTotal(const QVariantList& valores, const QString& sql);
    void vinculaGrade();

    CaixaMascarada* Msk_Dt_Inicial = nullptr;
    CaixaMascarada* Msk_Dt_Final = nullptr;
    QLineEdit* Txt_Pesquisar = nullptr;
    QToolButton* Cmd_Pesquisar = nullptr;
    QToolButton* Cmd_Confirmar = nullptr;
    QToolButton* cmd_Fechar = nullptr;
    QLabel* Lbl_Total = nullptr;
    QTableView* Dtg_Pedidos = nullptr;
    ModeloRecordSet* modelo_ = nullptr;
};
