#pragma once

#include "common/Tela.h"

#include <QVariant>

class QLabel;
class QLineEdit;
class QPushButton;
class QSqlError;
class QToolButton;

// Item entry of the open order: a product found by its code (typed, or read by a barcode
// scanner, which types the digits and Enter) or picked in the product lookup, a quantity and,
// for a collaborator allowed to, a unit price typed as on a cash register. "Confirmar" stores
// the item, lets the order screen recompute its totals and move the stock, all of it or nothing,
// and clears the screen for the next item.
class Frm_Pedido_Produto : public Tela {
    Q_OBJECT
public:
    explicit Frm_Pedido_Produto(QWidget* pai = nullptr);
    ~Frm_Pedido_Produto() override;

    // The open item entry, for the lookup that hands a product over; null when none is open.
    static Frm_Pedido_Produto* instancia();

    void Cmd_Confirma_Prod_Click();
    void Cmd_Consultar_Prod_Click();
    void Cmd_Confirma_Venda_Click();
    void Limpa_Dados();

    // The product picked in the lookup, at the price the lookup shows.
    void recebeProduto(double codigo, const QString& descricao, double estoque, double preco);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    // A product shown and not included is what "Confirmar" would store.
    QString perguntaAoSair() const override;

private:
    enum class Gravacao { Gravado, ProdutoExcluido, Falhou };

    void montaTela();
    QWidget* montaProduto();
    QWidget* montaMovimento();
    QWidget* montaControles();
    void Form_Load();
    Gravacao Grava_Dados(double quantidade, double unitario, double total);
    bool gravaNoPedido(double quantidade, double unitario, double total, bool& produtoExiste,
                       QSqlError& erro);
    bool aceitaLinha(double quantidade, double unitario);
    void atualizaTotal(bool saindoDaQuantidade);
    void esqueceProduto();
    void recusa(const QString& texto, QLineEdit* campo);

    QLineEdit* Txt_Codigo = nullptr;
    QPushButton* Cmd_Confirma_Prod = nullptr;
    QLabel* Lbl_Descricao = nullptr;
    QLabel* Lbl_Estoque = nullptr;
    QLineEdit* Txt_Val_Unit = nullptr;
    QLineEdit* Txt_Qd = nullptr;
    QLabel* Lbl_Ret_Val_Total = nullptr;
    QToolButton* Cmd_Consultar_Prod = nullptr;
    QToolButton* Cmd_Confirma_Venda = nullptr;
    QToolButton* Cmd_Concluir = nullptr;
    // The key of the item the inclusion stored; null until one is stored.
    QVariant idItemGravado_;
};
