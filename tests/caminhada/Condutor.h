#pragma once

#include "Passos.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "orders/Frm_Pedido.h"
class QDialog;
class QWidget;

// Plays the steps on the real screens, with clicks and keys as a user gives them.
namespace Caminhada {

class Condutor {
public:
    // produtos: the shop's product codes; inesperadas receives the screens nobody expected.
    Condutor(QList<qint64> produtos, QStringList& inesperadas);
    ~Condutor();

    enum class Fim {
        Segue,             // the step is over
        FechouReaberta,    // the step closed the order screen reopened from the search
        RepeteSemReaberta, // the step closed the reopened screen and runs again once it is gone
    };
    // emReaberta runs the rest of the sequence on an order screen reopened from the order
    // search, inside that screen's own loop, as the search opens it.
    Fim executa(const Passo& passo, const std::function<void()>& emReaberta);

    // The order screen the walk is on, if any.
    Frm_Pedido* tela() const { return atual_; }
    // Leaves the screens of a sequence, nothing stored.
    void encerra();

private:
    bool fechaTela();
    void novoPedido(const Passo& p);
    void cliente(const Passo& p);
    void incluiItens(const Passo& p);
    void incluiItem(QDialog* entrada, const ItemDigitado& item);
    void editaCelula(const Passo& p);
    void excluiItem(const Passo& p);
    void pagamento(const Passo& p);
    void receber(const Passo& p);
    void imprimeNaTela(QDialog* impressao, LayoutImpressao layout);
    void reabre(const Passo& p, const std::function<void()>& emReaberta);
    bool clica(QWidget* tela, const char* nome,
               const QHash<QString, std::function<void(QDialog*)>>& acoes = {});
    void selecionaLinha(int linha, int coluna);

    QList<qint64> produtos_;
    QStringList& inesperadas_;
    std::unique_ptr<Frm_Pedido> propria_;
    QPointer<Frm_Pedido> atual_;
    bool reaberta_ = false;
};

} // namespace Caminhada
