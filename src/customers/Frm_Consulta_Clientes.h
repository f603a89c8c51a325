#pragma once

#include "common/Tela.h"
#include "common/Texto.h"

#include <optional>

class ModeloRecordSet;
class QLabel;
class QLineEdit;
class QSqlError;
class QTableView;
class QToolButton;

// The customer search: the register listed by name, narrowed as the name is typed. Opened from
// the main menu it is the customer register (Confirmar and Novo open the record form); opened
// from the order screen it hands the chosen customer to the order. The list is the shared
// Ado_Clientes, read a page at a time, so the register may hold any number of customers.
class Frm_Consulta_Clientes : public Tela {
    Q_OBJECT
public:
    explicit Frm_Consulta_Clientes(QWidget* pai = nullptr);
    ~Frm_Consulta_Clientes() override;

    // The open search, for the record form behind it; null when none is open.
    static Frm_Consulta_Clientes* instancia();

    // The full register by name, first row current, the name box emptied. False when the
    // database failed (told).
    bool atualizaGrid();
    // The register read again and narrowed as the name box says.
    void atualizaPesquisa();

    // The caption line of the grid: the count and what it counts.
    QString legendaGrade() const;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void montaTela();
    bool carregaRegistro();
    void PesquisaCliente();
    void Command1_Click();
    void Cmd_Confirmar_Click();
    void Cmd_Novo_Click();
    void cmd_Fechar_Click();
    void moveComSeta(bool paraBaixo);
    void entregaAoPedido();
    void abreCadastro(quint8 modo);
    // The caption once the count is known; a large list counts itself after its first screen.
    void mostraContagem(const Contagem& contagem);
    void informaFalhaBanco(const QString& acao, const QSqlError& erro);

    QLineEdit* Txt_Razao_Social = nullptr;
    QToolButton* Command1 = nullptr;
    QToolButton* Cmd_Confirmar = nullptr;
    QToolButton* Cmd_Novo = nullptr;
    QToolButton* cmd_Fechar = nullptr;
    QLabel* legenda_ = nullptr;
    QTableView* Dtg_Clientes = nullptr;
    ModeloRecordSet* modelo_ = nullptr;
    std::optional<Contagem> contagemPendente_;
};
