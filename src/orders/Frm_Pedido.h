#pragma once

#include "common/Tela.h"
#include "customers/ReceptorCliente.h"
#include "data/RecordSource.h"
#include "orders/GravacaoPedido.h"
#include "orders/Parcelamento.h"
#include "orders/PedidoEmEdicao.h"
#include "printing/ImpressaoPedido.h"
#include "products/PedidoAberto.h"

#include <memory>
#include <optional>

class CaixaLista;
class CaixaMascarada;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class ModeloRecordSet;
class MovimentoEstoque;

// The sales order screen: header, customer, items grid with totals, payment terms and the
// order's commands. It serves a new order and, opened from the order search, a stored one.
// While it is open, the item entry reaches it as the PedidoAberto.
class Frm_Pedido : public Tela, public ReceptorCliente, public PedidoAberto {
    Q_OBJECT
public:
    // Grid columns, in the order the grid shows them.
    enum ColunaItem {
        ColCodigo,
        ColDescricao,
        ColData,
        ColValorUnitario,
        ColQD,
        ColTotal,
        ColDesconto,
        ColValorTotal
    };

    explicit Frm_Pedido(QWidget* pai = nullptr);
    ~Frm_Pedido() override;

    // The open order screen, for the screens that act on it; null when none is open.
    static Frm_Pedido* instancia();

    void Limpa_Pedido();
    void Limpa_ClientePedido();
    void mostraIdentificacao();
    void CarregaVendedores();
    bool Valida_Pedido();
    void Cria_Pedido();
    void SelecionaTudo();
    // False when the totals could not be stored (the user was told).
    bool Totaliza_Pedido();

    // Stock of the order's items follows their quantities.
    bool movimentaEstoque();
    bool estornaEstoquePedido();

    // The grid's notification that the user finished editing a cell of the given row.
    void Dtg_itens_AfterColEdit(int linha, int coluna);
    void Cmd_excluir_item_Click();

    // The stored order at the current row of Ado_Pedido, as the order search leaves it.
    void Carrega_Pedido();
    // The print run of the order on the screen, in the layout chosen in the print dialog.
    void Imprimir();
    // What the print run puts on paper, read from the database; nothing when the order cannot
    // be printed (the user was told).
    std::optional<DadosImpressaoPedido> dadosImpressao();

    // The order's money as the screen now holds it, which the installments screen works on.
    PedidoEmEdicao& pedidoEmEdicao();

signals:
    // The order on the screen was deleted; a search that listed it looks again.
    void pedidoExcluido();

public:
    ModeloRecordSet* modeloItens() const { return modeloItens_; }

    // The customer confirmed in the customer search.
    void recebeCliente(const ClienteEscolhido& cliente) override;
    // The item entry's calls: as Totaliza_Pedido and movimentaEstoque above, but the failure
    // goes back to the caller, which undoes its transaction and tells the user.
    bool Totaliza_Pedido(QSqlError* erro) override;
    bool movimentaEstoque(QSqlError* erro) override;
    void itemIncluido(const QVariant& idItem) override;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void concluiPendencias() override;

private:
    void montaTela();
    QWidget* montaCabecalho();
    QWidget* montaCliente();
    QWidget* montaProdutos();
    QWidget* montaObsEPagamento();
    QWidget* montaControles();
    void Form_Load();
    void Form_Unload();
    void travaColunasSemPermissao();
    void vinculaItens();
    void Cmd_Grava_NF_Click();
    void Cmd_P_Cliente_Click();
    void Cmb_TipoPagamento_LostFocus();
    void Msk_Data_LostFocus();
    void aplicaRegraDaCondicao();
    bool condicaoPermitida() const;
    void recusaCondicaoDoBloqueado();
    std::optional<QVector<Parcelamento::Parcela>> parcelasDoBanco(const QString& acao);
    bool leParcelasGravadas();
    bool perguntaSemParcelas();
    bool temAlteracoesNaoGravadas() const;
    bool confirmaFechamento();
    bool podeFechar();
    void mostraCabecalhoGravado();
    QString motivoDoTotalZero() const;
    void avisaClienteBloqueado();
    void esqueceCliente();
    // False when nothing was stored; the user was told or chose not to go on.
    bool gravaCabecalho(CalculoPedido::Totais& totais);
    QString textoParcelasDivergentes(double total) const;
    QString textoAlteradoEmOutroTerminal() const;
    bool parcelasImpressas(const RecordSet& pedido, DadosImpressaoPedido& dados);
    void Cmd_Gerar_Click();
    void Cmd_Finalizar_Click();
    void Cmd_Excluir_Click();
    void Cmd_Imprimir_Click();
    void Cmd_Fechar_Click();
    void excluiPedido();
    GravacaoPedido::Cabecalho cabecalhoDaTela() const;
    void carregaObsEPagamento(const RecordSet& pedido);
    bool carregaClienteDoPedido();
    void Cmd_Produto_Click();
    void defineOrdemTabulacao();
    void aplicaBotoes(const CalculoPedido::Botoes& botoes);
    void compactaMolduras();
    void informaFalhaBanco(const QString& acao, const QSqlError& erro);
    void recusaEdicao(int linha, int coluna, const QString& texto);
    double numeroDaCelula(int linha, int coluna, int colunaEditada);
    // False when it failed; the user was told and the screen shows what is stored.
    bool gravaEdicaoDoItem(bool moveEstoque);
    struct FalhaBanco {
        QString acao;
        QSqlError erro;
        bool mostraGravado = false; // the screen is to show the stored rows again
    };
    std::optional<FalhaBanco> gravaItemEditado(bool moveEstoque);
    // After a write that failed and was told: the items and totals as stored, shown again
    // without writing, so that one failure makes one message.
    void mostraItensGravados();
    // After the items changed the grid's current row is on an item the user sees: the row
    // given, or the last one when it is past the end.
    void mostraLinhaAtual(int linha);
    void habilitaComandosDeItens();
    void mostraTotais();
    bool acompanhaParcelasGravadas(const QSqlDatabase& db, RecordSet& cabecalho, double total,
                                   QSqlError* erro);
    bool excluiItemAtual();

    CaixaMascarada* Msk_Data = nullptr;
    CaixaLista* Cmb_Vendedor = nullptr;
    QLineEdit* Txt_Identificacao = nullptr;
    QLabel* Txt_R_Social = nullptr;
    QLabel* Txt_CNPJ = nullptr;
    QLabel* Txt_N_Resp = nullptr;
    QLabel* Txt_IE = nullptr;
    QLabel* Txt_Telefone = nullptr;
    QToolButton* Cmd_P_Cliente = nullptr;
    QToolButton* Cmd_Grava_NF = nullptr;
    QTableView* Dtg_itens = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Lbl_Desconto = nullptr;
    QLabel* Label2 = nullptr;
    QToolButton* Cmd_Produto = nullptr;
    QToolButton* Cmd_excluir_item = nullptr;
    QPlainTextEdit* Txt_Obs = nullptr;
    CaixaLista* Cmb_Pagamento = nullptr;
    QComboBox* Cmb_TipoPagamento = nullptr;
    CaixaLista* Cmb_Parcelas = nullptr;
    QToolButton* Cmd_Gerar = nullptr;
    QToolButton* Cmd_Finalizar = nullptr;
    QToolButton* Cmd_Imprimir = nullptr;
    QToolButton* Cmd_Excluir = nullptr;
    QToolButton* Cmd_Fechar = nullptr;

    RecordSource Dt_Func{QStringLiteral("Dt_Func")};
    ModeloRecordSet* modeloItens_ = nullptr;
    std::unique_ptr<MovimentoEstoque> estoque_;
    std::unique_ptr<GravacaoPedido> gravacao_;
    bool descarregado_ = false;
    // The order's customer is blocked: only cash sales.
    bool clienteBloqueado_ = false;

    // What the save writes from the header's boxes, as last stored: closing the screen with
    // other choices on it would lose them.
    struct EscolhasCabecalho {
        QString identificacao, pagamento, condicao, parcelas, vendedor, obs;
        bool operator==(const EscolhasCabecalho&) const = default;
    };
    EscolhasCabecalho escolhasDaTela() const;
    void guardaEscolhasGravadas();
    EscolhasCabecalho escolhasGravadas_;
    // The header as this screen last read or stored it: a save does not write over what another
    // terminal stored since without asking.
    QStringList assinaturaLida_;
    PedidoEmEdicao emEdicao_;
};
