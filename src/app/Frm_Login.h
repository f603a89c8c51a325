#pragma once

#include "common/Tela.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// Admits a collaborator of the shop: his or her name from the list, the password, and the
// permissions read into the global state. Left only through "Entrar" (bLoginOk true) or
// "Sair", which ends the program.
class Frm_Login : public Tela {
    Q_OBJECT
public:
    explicit Frm_Login(QWidget* pai = nullptr);

    // Locates the collaborator chosen in Combo_Nome and takes name, password and function.
    // False when the database could not be read for the chosen name: nobody is located then.
    bool MostraDadosUsuario();
    // Copies the permissions of the located collaborator into the global state.
    void Carrega_Permissoes();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void montaTela();
    void Form_Load();
    void Combo_Nome_GotFocus();
    void Combo_Nome_LostFocus();
    void Cmd_Entrar_Click();
    void Cmd_Sair_Click();
    bool colaboradorEscolhidoLocalizado() const;
    void esqueceColaborador();

    QComboBox* Combo_Nome = nullptr;
    QLabel* Lbl_Cod_Usuario = nullptr;
    QLineEdit* Txt_Senha = nullptr;
    QToolButton* Cmd_Entrar = nullptr;
    QToolButton* Cmd_Sair = nullptr;

    // Name as located by MostraDadosUsuario; empty while no collaborator is located.
    QString nomeLocalizado_;
    // False when the located collaborator has no password to match (NULL without an
    // installation default), so that not even an empty typed password gets in.
    bool senhaConhecida_ = false;
};
