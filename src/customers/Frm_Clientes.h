#pragma once

#include "common/Tela.h"

#include <QVariantList>
#include <optional>

class CaixaLista;
class CaixaMascarada;
class CaixaTelefone;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSqlError;
class QToolButton;

// The customer record: one customer of the shared Ado_Clientes shown for editing (its current
// row), or an empty form for a new one. Salvar writes the form back into that row or into a new
// one; Excluir deletes the customer unless the shop has sales for its document.
class Frm_Clientes : public Tela {
    Q_OBJECT
public:
    static inline const QString kMascaraCpf = QStringLiteral("###.###.###-##");
    // Letters may take the first twelve places: the alphanumeric CNPJ.
    static inline const QString kMascaraCnpj = QStringLiteral("AA.AAA.AAA/AAAA-##");

    explicit Frm_Clientes(QWidget* pai = nullptr);

    // Loads the current row of Ado_Clientes; only columns that are not NULL replace what the
    // form shows. The form then edits that customer.
    void Mostra_Cliente();
    // Empties the form for the next customer, focus on the name.
    void Limpa_Cliente();
    void Carrega_Paises();
    void Carrega_UF();
    // The list of cities becomes those of dCodigoUF, by name; the city shown stays.
    void Carrega_Cidades();
    void Busca_Codigo_UF();
    // False when the database could not be read (and the user was told).
    bool Busca_Codigo_Cidade();
    // The customer who already has the document of sDocumentoCliente, anywhere in the
    // register, is loaded into the form; true when one was.
    bool Verifica_Documento();
    bool clienteEstrangeiro() const;
    bool Valida_Cliente();
    // Writes the form; false (told) when the database refused it, the form keeping it all, or
    // when another terminal changed the customer since it was shown, the form then showing
    // what is stored.
    bool Grava_Cliente();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    QString perguntaAoSair() const override;

private:
    void montaTela();
    QWidget* montaDados();
    QWidget* montaRodape();
    void defineOrdemTabulacao();
    void Form_Load();
    void Cmd_Cadastrar_Click();
    void Command2_Click();
    void defineTipoDocumento(const QString& tipo);
    void Cmb_Tipo_Documento_LostFocus();
    void Msk_Documento_LostFocus();
    // An empty registration date becomes today's.
    void preencheDataCadastro();
    void preencheDataCadastroAoSair();
    void Cmb_Pais_LostFocus();
    void Cmb_UF_GotFocus();
    void Cmb_UF_LostFocus();
    bool recusa(const QString& mensagem, QWidget* campo);
    // Runs a lookup on Ado_Geral1 and hands back its rows, the record set closed again; none
    // when the database failed (told).
    std::optional<QVector<QVariantList>> consulta(const QString& sql, const QVariantList& valores,
                                                  const QStringList& colunas);
    bool posicionaNoCliente(const QVariant& codigo);
    // The whole register in Ado_Clientes, the search behind showing it all.
    bool recarregaClientes();
    void atualizaBusca();
    void mostraClienteGravado();
    void informaFalhaBanco(const QString& acao, const QSqlError& erro);
    // What every box of the form shows, the document type and the document first.
    QStringList conteudo() const;
    // What the form shows is what is stored, or a blank new customer: leaving loses nothing.
    void guardaConteudo();

    CaixaLista* Cmb_Tipo_Documento = nullptr;
    CaixaMascarada* Msk_Documento = nullptr;
    QLineEdit* Txt_RS = nullptr;
    QLineEdit* Msk_IE = nullptr;
    QCheckBox* Chk_Isento_ICMS = nullptr;
    QLineEdit* Txt_Suframa = nullptr;
    QLineEdit* Txt_Email = nullptr;
    QLineEdit* Txt_Endereco = nullptr;
    QLineEdit* Txt_Numero = nullptr;
    QLineEdit* Txt_Complemento = nullptr;
    QLineEdit* Txt_Bairro = nullptr;
    CaixaMascarada* Msk_CEP = nullptr;
    CaixaLista* Cmb_Pais = nullptr;
    CaixaLista* Cmb_UF = nullptr;
    CaixaLista* Cmb_Cidade = nullptr;
    CaixaTelefone* Msk_Fone = nullptr;
    CaixaTelefone* Msk_Fax = nullptr;
    CaixaMascarada* Msk_Cadastro = nullptr;
    CaixaMascarada* Msk_Nascimento = nullptr;
    QLineEdit* Txt_Resp = nullptr;
    QLineEdit* Txt_Matricula = nullptr;
    QLineEdit* Txt_PD = nullptr;
    QLineEdit* Txt_Data_Ultima_Venda = nullptr;
    QLineEdit* Txt_Valor_Ultima_Venda = nullptr;
    QLabel* Lbl_Tipo_Documento = nullptr;
    CaixaLista* Cmb_Status = nullptr;
    QPlainTextEdit* Txt_Obs = nullptr;
    QToolButton* Cmd_Cadastrar = nullptr;
    QToolButton* Command2 = nullptr;
    QToolButton* Cmd_Sair = nullptr;

    // The document of the customer as loaded: an unchanged one is not checked again.
    QString documentoCarregado_;
    QString ufAoEntrar_;
    QStringList conteudoGuardado_;
};
