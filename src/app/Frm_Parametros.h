#pragma once

#include "common/Tela.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolButton;

// Changes the server address, data folder, logo path and the shop's PIX of SERVER.INI and the
// printers of config.ini; saving ends the program so that the next start uses them.
class Frm_Parametros : public Tela {
    Q_OBJECT
public:
    explicit Frm_Parametros(QWidget* pai = nullptr);

protected:
    QString perguntaAoSair() const override;

private:
    // What the boxes and the printer choices hold.
    QStringList conteudo() const;
    void montaTela();
    QGroupBox* montaImpressoras();
    void Form_Load();
    void Cmd_Gravar_Usuario_Click();

    QLineEdit* Txt_IP = nullptr;
    QLineEdit* Txt_Path = nullptr;
    QLineEdit* Txt_Logo = nullptr;
    QLineEdit* Txt_ChavePix = nullptr;
    QLineEdit* Txt_NomePix = nullptr;
    QLineEdit* Txt_CidadePix = nullptr;
    QComboBox* Cmb_ImpressoraA4 = nullptr;
    QComboBox* Cmb_ImpressoraBobina = nullptr;
    QToolButton* Cmd_Gravar_Usuario = nullptr;
    QToolButton* Cmd_Fechar = nullptr;
    // As read from the files, or as last written to them.
    QStringList conteudoGravado_;
};
