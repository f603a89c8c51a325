#pragma once

#include "common/Tela.h"

class ModeloProdutos;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSqlError;
class QTableView;
class QToolButton;
class RecordSet;

// Product lookup: the shop's products with their stock and price, narrowed by description or
// reference as the user types, at retail or wholesale price. From the main menu it only shows;
// from the item entry (bProdutoParaPedido = 1) the chosen product is handed over into the item
// entry screen.
//
// The list is the shared Ado_Produtos, read a screen at a time: a catalogue of hundreds of
// thousands of products is never loaded, and each keystroke filters without asking the
// database again once the texts of the searched column are known.
class frmMostraProdutos : public Tela {
    Q_OBJECT
public:
    explicit frmMostraProdutos(QWidget* pai = nullptr);
    ~frmMostraProdutos() override;

    // The Produto frame follows the grid's current row.
    void MostraProduto();
    void FiltraReferencia();
    void Command1_Click();
    void btTransferir_Click();
    void Command3_Click();
    // A value the grid refused: the grid's own message is replaced by the shop's texts.
    void DataGrid1_Error(int numeroErro, int coluna);
    static QString TextoErroGrade(int numeroErro, int coluna);

    QString legendaGrade() const;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void montaTela();
    QWidget* montaFiltros();
    QWidget* montaTipoPreco();
    QWidget* montaControles();
    QWidget* montaProduto();
    QWidget* montaGrade();
    void Form_Load();
    void defineTipoPreco();
    void mudaTipoPreco(bool atacado);
    void txtProduto_Change();
    bool filtra(const QString& coluna, const QString& texto);
    void limpaFiltro();
    void atualizaLegenda();
    void limpaProduto();
    void rolaGrade(int linhas);
    void vaiPara(int posicao);
    bool teclaNaDescricao(const QKeyEvent* tecla);
    void informaFalhaBanco(const QString& acao, const QSqlError& erro);
    RecordSet* rs() const;

    QLineEdit* txtProduto = nullptr;
    QLineEdit* Txt_Referencia = nullptr;
    QRadioButton* Opt_varejo = nullptr;
    QRadioButton* Opt_atacado = nullptr;
    QToolButton* Command1 = nullptr;
    QToolButton* btTransferir = nullptr;
    QToolButton* Command3 = nullptr;
    QLineEdit* COD = nullptr;
    QLineEdit* DESC = nullptr;
    QLineEdit* VALOR = nullptr;
    QLabel* legenda_ = nullptr;
    QTableView* DataGrid1 = nullptr;
    ModeloProdutos* modelo_ = nullptr;
};
