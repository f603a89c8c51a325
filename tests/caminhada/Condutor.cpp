/*
 * Drives order screens through a Passo sequence, the way a user would. executa() runs one step:
 * steps that open or close screens return a Fim that tells whether a reopened order closed. Every
 * other step acts on atual_ through clicks, keys and the clipboard. Each click goes through
 * clica(), which arms an AoAbrirTelas with the actions for the screens it may open. atual_ is the
 * order screen in use: propria_ owns one made for a new order, while one opened from the order
 * search has reaberta_ set, lives in that search's modal loop and is closed there.
 * bModoConsultaPedido is set to 1 only while reabre() runs and is set back to 0 in encerra() and
 * novoPedido().
 */
#include "Condutor.h"

#include "Atendimento.h"
#include "support/Teclado.h"

#include "common/CamposEntrada.h"
#include "common/Formatos.h"
#include "common/Variaveis_Globais.h"
#include "data/ModeloRecordSet.h"
#include "orders/Frm_Consulta_Pedido.h"
#include "orders/Frm_Pedido.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;

namespace Caminhada {

namespace {

// What a user types in the customer search to find each sample customer; the search ignores
// accents.
const QStringList kClientesComuns{
    u"JOAO DA SILVA"_s,        u"MARIA APARECIDA"_s,       u"ANTONIO CARLOS"_s,
    u"LUCIANA GONCALVES"_s,    u"FERNANDA LUCIA"_s,        u"RAIMUNDO NONATO"_s,
    u"SONIA REGINA"_s,         u"CONSTRUTORA HORIZONTE"_s, u"REFORMAS & CIA"_s,
    u"EMPREITEIRA PINHEIRO"_s, u"ASSOCIACAO BENEFICENTE"_s};
const QString kClienteBloqueado = u"PAULO HENRIQUE"_s;
const QString kClienteEstrangeiro = u"IMPORTADORA DEL PLATA"_s;
// A code no product has: the entry must refuse it.
const QString kCodigoInexistente = u"7890000000001"_s;

// A null screen gives null, and the callers that take the result skip it.
template <typename T> T* em(QWidget* tela, const char* nome) {
    return tela ? tela->findChild<T*>(QLatin1StringView(nome)) : nullptr;
}

// Ctrl+A then Ctrl+V replace the focused box's whole text with the clipboard.
void cola(const QString& texto) {
    QApplication::clipboard()->setText(texto);
    tecla(Qt::Key_A, Qt::ControlModifier);
    tecla(Qt::Key_V, Qt::ControlModifier);
}

void clicaEm(QWidget* controle) {
    // Hidden or disabled controls are skipped silently, but pending events are processed either
    // way.
    if (controle && controle->isVisible() && controle->isEnabled())
        QTest::mouseClick(controle, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// The focus as Tab brings it to a box, the way the keyboard tests move it.
void focaliza(QWidget* controle) {
    controle->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// A list box moved to its n-th entry with the arrows.
void escolheNaLista(QWidget* lista, int indice, int tamanho) {
    focaliza(lista);
    // Pressing Up as many times as the list has entries reaches the first entry from anywhere;
    // with tamanho 12 and indice 2, 12 Ups and 2 Downs select the third entry.
    for (int i = 0; i < tamanho; ++i)
        tecla(Qt::Key_Up);
    for (int i = 0; i < indice; ++i)
        tecla(Qt::Key_Down);
}

// Digits typed into a value box, then made negative with Home and "-" when asked.
void digitaValor(QLineEdit* caixa, const QString& digitos, bool negativo, Entrada entrada,
                 int casas) {
    // Entering the box selects its text, so what comes next replaces it: a key such as
    // Ctrl+A would be formatted away with the selection as it is released.
    if (!caixa->hasFocus())
        clicaEm(caixa);
    if (entrada == Entrada::Colado) {
        // The digits give the value in thousandths or hundredths: "1500" with 3 places is 1.5,
        // with 2 places 15.
        const double valor = digitos.toDouble() / (casas == 3 ? 1000 : 100);
        QApplication::clipboard()->setText((negativo ? u"-"_s : QString()) +
                                           FormataNumero(valor, casas));
        tecla(Qt::Key_V, Qt::ControlModifier);
        return;
    }
    digita(digitos);
    if (negativo) {
        // Home puts the cursor before the digits, so "-" is typed in front of them.
        tecla(Qt::Key_Home);
        digita(u"-"_s);
    }
}

} // namespace

Condutor::Condutor(QList<qint64> produtos, QStringList& inesperadas)
    : produtos_(std::move(produtos)), inesperadas_(inesperadas) {}

Condutor::~Condutor() {
    encerra();
}

void Condutor::encerra() {
    // Only a reopened screen is rejected here; the screen the walk made itself is destroyed by the
    // reset below.
    if (atual_ && reaberta_)
        atual_->reject();
    atual_ = nullptr;
    propria_.reset();
    reaberta_ = false;
    // Sets the global back to 0, as the order screens expect outside the search.
    bModoConsultaPedido = 0;
}

// Every click that may open a screen is watched, so that no screen is left waiting.
bool Condutor::clica(QWidget* tela, const char* nome,
                     const QHash<QString, std::function<void(QDialog*)>>& acoes) {
    auto* botao = em<QAbstractButton>(tela, nome);
    if (!botao || !botao->isVisible() || !botao->isEnabled())
        return false;
    {
        // Armed only for the click and its events; it is gone before the order screen is made
        // active again.
        AoAbrirTelas atende(acoes, inesperadas_);
        QTest::mouseClick(botao, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // A screen that closed leaves no window active on the headless platform.
    if (atual_ && atual_->isVisible())
        Ativa(atual_);
    // What the screen put off until the command was over (a warning after the search).
    QCoreApplication::processEvents();
    return true;
}

Condutor::Fim Condutor::executa(const Passo& p, const std::function<void()>& emReaberta) {
    // Reactivated before each step, since a closed screen may have left no window active.
    if (atual_)
        Ativa(atual_);
    switch (p.acao) {
    case Acao::NovoPedido:
    case Acao::Reabre:
        // An open screen is closed first; when the close is refused, the step ends without opening
        // another.
        if (atual_) {
            const bool reaberta = reaberta_;
            if (!fechaTela())
                return Fim::Segue;
            if (reaberta)
                return Fim::RepeteSemReaberta;
        }
        if (p.acao == Acao::NovoPedido)
            novoPedido(p);
        else
            reabre(p, emReaberta);
        return Fim::Segue;
    case Acao::Fechar: {
        const bool reaberta = reaberta_;
        // FechouReaberta only when the screen closed and it was a reopened one.
        if (atual_ && fechaTela() && reaberta)
            return Fim::FechouReaberta;
        return Fim::Segue;
    }
    case Acao::Cliente:
        cliente(p);
        break;
    case Acao::IncluiItens:
        incluiItens(p);
        break;
    case Acao::EditaCelula:
        editaCelula(p);
        break;
    case Acao::ExcluiItem:
        excluiItem(p);
        break;
    case Acao::Pagamento:
        pagamento(p);
        break;
    case Acao::Receber:
        receber(p);
        break;
    case Acao::Gravar:
        clica(atual_, "Cmd_Finalizar",
              {{u"Frm_Impressao"_s, [this, &p](QDialog* d) { imprimeNaTela(d, p.layout); }}});
        break;
    case Acao::Imprimir:
        clica(atual_, "Cmd_Imprimir",
              {{u"Frm_Impressao"_s, [this, &p](QDialog* d) { imprimeNaTela(d, p.layout); }}});
        break;
    case Acao::ExcluiPedido:
        clica(atual_, "Cmd_Excluir");
        break;
    }
    return Fim::Segue;
}

// "Fechar", its question answered with the step's answer; true when the screen closed.
bool Condutor::fechaTela() {
    Frm_Pedido* tela = atual_;
    if (!tela)
        return true;
    clica(tela, "Cmd_Fechar");
    // Still visible means the close question was answered No, so everything stays as it was.
    if (tela->isVisible())
        return false;
    atual_ = nullptr;
    // A reopened screen belongs to the search's loop, which ends it.
    if (!reaberta_)
        propria_.reset();
    reaberta_ = false;
    return true;
}

void Condutor::novoPedido(const Passo& p) {
    bModoConsultaPedido = 0;
    // The globals are set before the screen is built.
    bClienteParaPedido = 1;
    propria_ = std::make_unique<Frm_Pedido>();
    atual_ = propria_.get();
    reaberta_ = false;
    Ativa(atual_);
    clicaEm(em<QLineEdit>(atual_, "Txt_Identificacao"));
    digita(p.texto);
    auto* vendedor = em<CaixaLista>(atual_, "Cmb_Vendedor");
    // An empty seller list is left alone; otherwise the choice wraps around its size.
    if (vendedor->count() > 0)
        escolheNaLista(vendedor, p.escolha % vendedor->count(), vendedor->count());
    clica(atual_, "Cmd_Grava_NF");
}

void Condutor::cliente(const Passo& p) {
    QString busca;
    switch (p.cliente) {
    case TipoCliente::Comum:
        // The choice wraps around the sample list: with 11 names, escolha 13 picks the third one.
        busca = kClientesComuns[p.escolha % kClientesComuns.size()];
        break;
    case TipoCliente::Bloqueado:
        busca = kClienteBloqueado;
        break;
    case TipoCliente::Estrangeiro:
        busca = kClienteEstrangeiro;
        break;
    case TipoCliente::Nenhum:
        break;
    }
    clica(atual_, "Cmd_P_Cliente", {{u"Frm_Consulta_Clientes"_s, [busca](QDialog* tela) {
                                         if (busca.isEmpty()) {
                                             // Left without a choice: "Sair" asks first.
                                             tecla(Qt::Key_Escape);
                                             return;
                                         }
                                         focaliza(em<QLineEdit>(tela, "Txt_Razao_Social"));
                                         digita(busca);
                                         tecla(Qt::Key_Return);
                                         tecla(Qt::Key_Return);
                                     }}});
}

void Condutor::incluiItens(const Passo& p) {
    clica(atual_, "Cmd_Produto", {{u"Frm_Pedido_Produto"_s, [this, &p](QDialog* entrada) {
                                       // Items stop once the entry screen has closed, for example
                                       // after a refusal.
                                       for (const ItemDigitado& item : p.itens)
                                           if (entrada->isVisible())
                                               incluiItem(entrada, item);
                                       // Escape leaves the entry screen after the last item.
                                       tecla(Qt::Key_Escape);
                                   }}});
}

void Condutor::incluiItem(QDialog* entrada, const ItemDigitado& item) {
    const qsizetype n = produtos_.size();
    // One slot beyond the list stands for the unknown code: with 3 products, produto 7 gives 7 % 4
    // = 3 and so kCodigoInexistente, and produto 5 gives index 1; with no products, every item
    // gets the unknown code.
    const qsizetype indice = item.produto % (n + 1);
    const QString codigo = indice < n ? QString::number(produtos_[indice]) : kCodigoInexistente;
    auto* caixaCodigo = em<QLineEdit>(entrada, "Txt_Codigo");
    clicaEm(caixaCodigo);
    switch (item.entrada) {
    case Entrada::Leitor:
        // The scanner sends the code and Enter.
        tecla(Qt::Key_A, Qt::ControlModifier);
        digita(codigo);
        tecla(Qt::Key_Return);
        break;
    case Entrada::Teclado:
        tecla(Qt::Key_A, Qt::ControlModifier);
        digita(codigo);
        clicaEm(em<QWidget>(entrada, "Cmd_Confirma_Prod"));
        break;
    case Entrada::Colado:
        cola(codigo);
        clicaEm(em<QWidget>(entrada, "Cmd_Confirma_Prod"));
        break;
    }
    auto* quantidade = em<QLineEdit>(entrada, "Txt_Qd");
    // Quantities take 3 decimal places, prices 2.
    digitaValor(quantidade, item.quantidade, item.quantidadeNegativa, item.entrada, 3);
    auto* preco = em<QLineEdit>(entrada, "Txt_Val_Unit");
    // The price is skipped when none is given or when the box is disabled.
    if (!item.preco.isEmpty() && preco->isEnabled())
        digitaValor(preco, item.preco, item.precoNegativo, item.entrada, 2);
    // As the scanner does, Return confirms; the other ways use the button.
    if (item.entrada == Entrada::Leitor)
        tecla(Qt::Key_Return);
    else
        clicaEm(em<QWidget>(entrada, "Cmd_Confirma_Venda"));
}

void Condutor::selecionaLinha(int linha, int coluna) {
    auto* grade = em<QTableView>(atual_, "Dtg_itens");
    const QModelIndex indice = grade->model()->index(linha, coluna);
    grade->scrollTo(indice);
    // Clicks the cell's visible center after scrolling it into view, so the click lands on that
    // row.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(indice).center());
    QCoreApplication::processEvents();
}

void Condutor::editaCelula(const Passo& p) {
    if (!atual_)
        return;
    ModeloRecordSet* modelo = atual_->modeloItens();
    const int linhas = modelo->rowCount();
    auto* grade = em<QTableView>(atual_, "Dtg_itens");
    // Nothing is done when there are no rows or when the grid shows another model.
    if (linhas == 0 || grade->model() != modelo)
        return;
    const int linha = p.escolha % linhas;
    QString texto = p.texto;
    // The row's total decides the typed value: for a 25,00 total, TodaALinha types that total and
    // MaiorQueALinha types 0.01 more.
    const double bruto = LeNumero(modelo->textoCelula(linha, Frm_Pedido::ColTotal));
    if (p.valor == ValorCelula::TodaALinha)
        texto = FormataNumero(bruto, 2);
    else if (p.valor == ValorCelula::MaiorQueALinha)
        texto = FormataNumero(bruto + 0.01, 2);
    selecionaLinha(linha, p.coluna);
    // F2 opens the cell's editor; focus then tells whether one opened inside the grid.
    tecla(Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    if (!editor || editor == grade || !grade->isAncestorOf(editor))
        return; // a column this collaborator may not change
    if (p.entrada == Entrada::Colado) {
        cola(texto);
    } else {
        tecla(Qt::Key_A, Qt::ControlModifier);
        digita(texto);
    }
    tecla(Qt::Key_Return);
    // Three passes let work queued by the commit, and work queued by that work, run.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void Condutor::excluiItem(const Passo& p) {
    if (!atual_ || atual_->modeloItens()->rowCount() == 0 ||
        em<QTableView>(atual_, "Dtg_itens")->model() != atual_->modeloItens())
        return;
    // The row wraps around the number of items.
    selecionaLinha(p.escolha % atual_->modeloItens()->rowCount(), Frm_Pedido::ColCodigo);
    clica(atual_, "Cmd_excluir_item");
}

void Condutor::pagamento(const Passo& p) {
    if (!atual_)
        return;
    if (p.forma >= 0)
        escolheNaLista(em<QWidget>(atual_, "Cmb_Pagamento"), p.forma, kFormas.size());
    auto* condicao = em<QComboBox>(atual_, "Cmb_TipoPagamento");
    if (p.condicao >= 0) {
        escolheNaLista(condicao, p.condicao, kCondicoes.size());
    } else if (!p.condicaoDigitada.isNull()) {
        focaliza(condicao);
        if (p.entrada == Entrada::Colado) {
            cola(p.condicaoDigitada);
        } else {
            tecla(Qt::Key_A, Qt::ControlModifier);
            digita(p.condicaoDigitada);
        }
    }
    auto* parcelas = em<QWidget>(atual_, "Cmb_Parcelas");
    if (p.parcelas > 0 && parcelas->isEnabled())
        escolheNaLista(parcelas, p.parcelas - 1, 12);
    // Leaving the last box, as the user goes on to a command.
    tecla(Qt::Key_Tab);
}

void Condutor::receber(const Passo& p) {
    clica(atual_, "Cmd_Gerar", {{u"Frm_Faturas"_s, [&p](QDialog* faturas) {
                                     // Indexed by the enum value of ComandoFaturas, so its order
                                     // must match this list.
                                     static const char* const botoes[] = {"Command1", "Cmd_Excluir",
                                                                          "Command2", "Command3"};
                                     for (ComandoFaturas c : p.faturas) {
                                         if (!faturas->isVisible())
                                             break;
                                         clicaEm(em<QWidget>(faturas, botoes[static_cast<int>(c)]));
                                     }
                                 }}});
}

// The print type dialog: left at once, or a layout chosen and confirmed, then "Sair".
void Condutor::imprimeNaTela(QDialog* impressao, LayoutImpressao layout) {
    if (layout != LayoutImpressao::Nenhum) {
        clicaEm(em<QWidget>(impressao, layout == LayoutImpressao::Resumida ? "Option_Resumida"
                                                                           : "Option_Detalhada"));
        clicaEm(em<QWidget>(impressao, "Cmd_Confirmar"));
    }
    clicaEm(em<QWidget>(impressao, "Cmd_Sair"));
}

// As the main menu opens the order search: today's orders listed, one chosen in the grid,
// "Confirmar"; the rest of the sequence runs on the order screen it opens.
void Condutor::reabre(const Passo& p, const std::function<void()>& emReaberta) {
    bModoConsultaPedido = 1;
    // Lives on this stack; its modal loops run inside the clicks below.
    Frm_Consulta_Pedido busca;
    Ativa(&busca);
    clica(&busca, "Cmd_Pesquisar");
    auto* grade = em<QTableView>(&busca, "Dtg_Pedidos");
    // A grid without a model counts as no rows.
    const int linhas = grade->model() ? grade->model()->rowCount() : 0;
    if (linhas > 0) {
        const QModelIndex indice = grade->model()->index(p.escolha % linhas, 0);
        grade->scrollTo(indice);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(indice).center());
        QCoreApplication::processEvents();
        // emReaberta runs the rest of the sequence inside the reopened screen's modal loop; the
        // screen is then rejected if the sequence left it open.
        clica(&busca, "Cmd_Confirmar", {{u"Frm_Pedido"_s, [this, &emReaberta](QDialog* tela) {
                                             atual_ = qobject_cast<Frm_Pedido*>(tela);
                                             reaberta_ = true;
                                             emReaberta();
                                             // A step may already have closed the screen and
                                             // cleared atual_, so both are checked.
                                             if (atual_ && reaberta_)
                                                 atual_->reject();
                                             atual_ = nullptr;
                                             reaberta_ = false;
                                         }}});
    }
    // The search is closed when it is still open after the order screen.
    if (busca.isVisible())
        clica(&busca, "cmd_Fechar");
    bModoConsultaPedido = 0;
}

} // namespace Caminhada
