#pragma once

#include "common/Tela.h"
#include "orders/ConsultaPedidos.h"

#include <optional>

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
    // The list and its total, always together; an empty result is told only when asked.
    bool pesquisa(const FiltroPedidos& filtro, bool avisaSeVazia);
    // The last search again, quietly, on the given row: an order changed or deleted on the
    // order screen shows here as it now stands.
    void atualizaAposPedido(int linha);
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
    std::optional<FiltroPedidos> ultimaPesquisa_;
};
