#pragma once

#include "common/Tela.h"
#include "data/RecordSource.h"

class QLineEdit;
class QTableView;
class QToolButton;
class ModeloRecordSet;

// Splits the open order's total into installments (receivables), stores them, and writes the
// readable list of them into the order header.
class Frm_Faturas : public Tela {
    Q_OBJECT
public:
    explicit Frm_Faturas(QWidget* pai = nullptr);

    // Replaces the order's installments by a new split; false when the database refused it (the
    // previous installments then stay).
    bool Calcula();
    bool Exclui_Duplicatas();
    // Writes the list of the installments into the order header; true when there was nothing to
    // write.
    bool Grava_Duplicatas();

protected:
    // The window's close box leaves as "Sair" does.
    void closeEvent(QCloseEvent* evento) override;

private:
    void montaTela();
    void Form_Load();
    bool carregaParcelas();
    void Command1_Click();
    void Command2_Click();
    void Cmd_Excluir_Click();
    void Command3_Click();
    void informaFalha(const QString& acao, const QSqlError& erro);

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QToolButton* Command1 = nullptr;
    QTableView* DataGrid1 = nullptr;
    QToolButton* Command2 = nullptr;
    QToolButton* Cmd_Excluir = nullptr;
    QToolButton* Command3 = nullptr;

    RecordSource Ado_Parcelas{QStringLiteral("Ado_Parcelas")};
    ModeloRecordSet* modelo_ = nullptr;
    bool saindo_ = false;
};
