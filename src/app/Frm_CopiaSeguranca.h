#pragma once

#include "common/Tela.h"
#include "data/CopiaSeguranca.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QToolButton;

// The shop owner's view of the daily copies: the last good one (date, size, where), the copies
// the folder keeps, a copy made now with its progress, the folder opened, and a copy put back in
// place of the database, which ends the program.
class Frm_CopiaSeguranca : public Tela {
    Q_OBJECT
public:
    explicit Frm_CopiaSeguranca(QWidget* pai = nullptr);

private:
    void montaTela();
    void mostraSituacao();
    void Cmd_CopiarAgora_Click();
    void Cmd_AbrirPasta_Click();
    void Cmd_Restaurar_Click();
    void copiaConcluida(const ResultadoCopia& resultado);

    QLabel* Lbl_UltimaCopia = nullptr;
    QLabel* Lbl_Pasta = nullptr;
    QLabel* Lbl_Falha = nullptr;
    QListWidget* Lst_Copias = nullptr;
    QProgressBar* Prg_Copia = nullptr;
    QToolButton* Cmd_CopiarAgora = nullptr;
    QToolButton* Cmd_AbrirPasta = nullptr;
    QToolButton* Cmd_Restaurar = nullptr;
    QToolButton* Cmd_Fechar = nullptr;
};
