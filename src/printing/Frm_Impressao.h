#pragma once

#include "common/Tela.h"

#include <functional>

class QRadioButton;
class QToolButton;

// "Tipo de impressão": the user picks the detailed or the summary layout and confirms; each
// confirmation sets bImpressaoResumida and runs the opener's print, and the dialog stays open
// for another layout until "Sair".
class Frm_Impressao : public Tela {
    Q_OBJECT
public:
    explicit Frm_Impressao(std::function<void()> imprimir, QWidget* pai = nullptr);

private:
    void Cmd_Confirmar_Click();

    std::function<void()> imprimir_;
    QRadioButton* Option_Resumida = nullptr;
    QRadioButton* Option_Detalhada = nullptr;
    QRadioButton* Option_Bobina = nullptr;
    QToolButton* Cmd_Confirmar = nullptr;
    QToolButton* Cmd_Sair = nullptr;
};
