#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What a user does on the order screen, one step at a time. A step is a plain value drawn from
// the sequence's seed before anything runs, so that a sequence can be run again and made
// shorter; whatever depends on the screen's state (which row, whether a button is on) is
// decided when the step runs, and a step that does not apply then does nothing.
namespace Caminhada {

enum class Acao {
    NovoPedido,   // closes the open order screen, opens a new one, identifies it and validates
    Cliente,      // "Pesquisar": a customer chosen in the customer search, or none
    IncluiItens,  // "Incluir": items typed, read by the scanner, hostile values
    EditaCelula,  // a cell of the items grid typed or pasted, left with Enter
    ExcluiItem,   // "Excluir" of the items
    Pagamento,    // form, condition and installments
    Receber,      // "Receber" and the "Recebimentos" screen's commands
    Gravar,       // "Gravar", then the print type dialog
    Imprimir,     // "Imprimir" and its print type dialog
    Fechar,       // "Fechar"
    Reabre,       // an order chosen in the order search
    ExcluiPedido, // "Excluir" of the order
};

enum class TipoCliente { Comum, Bloqueado, Estrangeiro, Nenhum };

// How a value gets into a box.
enum class Entrada { Teclado, Leitor, Colado };

struct ItemDigitado {
    int produto = 0;    // index into the shop's products
    QString quantidade; // keys typed in the quantity box (cash register style digits)
    QString preco;      // keys typed in the price box; empty leaves the product's price
    bool quantidadeNegativa = false; // Home and "-" in the quantity box
    bool precoNegativo = false;      // Home and "-" in the price box
    Entrada entrada = Entrada::Teclado;
};

enum class ValorCelula { Comum, Zero, Negativo, MaiorQueALinha, TodaALinha, Noves, Texto };

enum class ComandoFaturas { Calcular, Excluir, Salvar, Sair };

enum class LayoutImpressao { Nenhum, Resumida, Detalhada };

struct Passo {
    Acao acao = Acao::Fechar;
    // The answer to every question the step meets.
    bool sim = true;
    // A random pick the step resolves against the screen (row, customer, order, seller).
    int escolha = 0;
    // NovoPedido: identification; EditaCelula: the text typed or pasted.
    QString texto;
    // Cliente.
    TipoCliente cliente = TipoCliente::Nenhum;
    // IncluiItens.
    QList<ItemDigitado> itens;
    // EditaCelula: the grid column and the kind of value.
    int coluna = 0;
    ValorCelula valor = ValorCelula::Comum;
    Entrada entrada = Entrada::Teclado;
    // Pagamento: -1 leaves a box as it is; the condition as typed or chosen.
    int forma = -1;
    int condicao = -1;
    QString condicaoDigitada;
    int parcelas = -1;
    // Receber.
    QList<ComandoFaturas> faturas;
    // Gravar and Imprimir.
    LayoutImpressao layout = LayoutImpressao::Nenhum;
};

using Sequencia = QList<Passo>;

// The steps of one sequence, from its seed.
Sequencia GeraSequencia(quint64 semente, int minimo, int maximo);

// Whether the sequence runs as the manager (prices and discounts) or as a plain seller.
bool ComoGerente(quint64 semente);

// One line a person can follow and replay by hand.
QString Descreve(const Passo& passo);

inline const QStringList kFormas{QStringLiteral("DINHEIRO"), QStringLiteral("CHEQUE"),
                                 QStringLiteral("CARTAO"), QStringLiteral("BOLETO"),
                                 QStringLiteral("OUTROS")};
inline const QStringList kCondicoes{QStringLiteral("A VISTA"), QStringLiteral("ROTATIVO"),
                                    QStringLiteral("PARCELADO")};

} // namespace Caminhada
