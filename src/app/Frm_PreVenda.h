#pragma once

#include "app/CopiaDiaria.h"
#include "data/AtualizacaoBase.h"

#include <QMainWindow>

class QGroupBox;
class QToolButton;
class QLabel;
class QAction;

// Main menu and owner of the run: its load performs the whole start-up.
class Frm_PreVenda : public QMainWindow {
    Q_OBJECT
public:
    explicit Frm_PreVenda(QWidget* pai = nullptr);
    ~Frm_PreVenda() override;

    // The open main form, for the screens that act on it; null before it exists.
    static Frm_PreVenda* instancia();

    // Start-up in its fixed order; false when the program is to end instead of showing the menu.
    bool Form_Load();

    // The database cannot be reached: the four buttons can no longer be pressed.
    void Programa_OFF();

private:
    void montaTela();
    void carregaConfiguracao();
    void concedeTodasPermissoes();
    // Reports a database that cannot be reached or refuses the login, and disables the menu.
    void reageAoBanco(ResultadoBanco resultado);
    // Runs a start-up step again for as long as the database is locked and the user wants to
    // wait; Bloqueado when the user gave up (the program then ends).
    ResultadoBanco repeteSeBloqueado(ResultadoBanco (*etapa)());
    bool verificaEstrutura(ResultadoBanco atualizacao);
    // An embedded database in a network folder is told once at start.
    void avisaBancoNaRede();
    // Login when the company requires it; false when the program is to end.
    bool controlaAcesso();

    void Cmd_Produtos_Click();
    void Cmd_Clientes_Click();
    void Cmd_Consulta_Vendas_Click();
    void Cmd_Venda_Click();
    void mnu_Configuracoes_Parametros_Click();
    void mnu_Configuracoes_CopiaSeguranca_Click();

    QGroupBox* Frame_Menu = nullptr;
    QToolButton* Cmd_Produtos = nullptr;
    QToolButton* Cmd_Clientes = nullptr;
    QToolButton* Cmd_Consulta_Vendas = nullptr;
    QToolButton* Cmd_Venda = nullptr;
    QLabel* Image1 = nullptr;
    QAction* mnu_Configuracoes_Parametros = nullptr;
    QAction* mnu_Configuracoes_CopiaSeguranca = nullptr;
    // Declared last: a copy still running ends before anything else of the window goes.
    CopiaDiaria copiaDiaria_;
};
