/*
 * Customer register form. It builds a fixed-size grid of boxes and fills the country and state
 * lists. It then shows the customer at the current row of Ado_Clientes when iModoCadastroCliente
 * is nonzero, or starts a blank CNPJ form for a new customer. An event filter sends focus changes
 * of five boxes to handlers that chain country, state and city and that bring up a stored customer
 * by document. Saving validates, writes the boxes into the recordset row and stores it only if no
 * one changed it meanwhile. A snapshot taken after each load or clear decides whether leaving must
 * ask.
 */
#include "customers/Frm_Clientes.h"

#include "common/BotaoImagem.h"
#include "common/CamposEntrada.h"
#include "common/Fontes.h"
#include "common/Formatos.h"
#include "common/Mensagem.h"
#include "common/Texto.h"
#include "common/Variaveis_Globais.h"
#include "customers/ConsultaClientes.h"
#include "customers/DocumentoFiscal.h"
#include "customers/Frm_Consulta_Clientes.h"
#include "data/BaseDados.h"
#include "data/Dialeto.h"
#include "data/FontesCompartilhadas.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

namespace {

const QString kMascaraCep = u"##.###-###"_s;
const QString kMascaraData = u"##/##/####"_s;
// Matches the date mask's layout, so a fully typed date such as 25/12/2020 parses.
const QString kFormatoData = u"dd/MM/yyyy"_s;

// QDate::fromString gives an invalid date for text that is not a real day in dd/MM/yyyy, such as
// 31/02/2023.
QDate dataDaCaixa(const CaixaMascarada* caixa) {
    return QDate::fromString(caixa->Texto(), kFormatoData);
}

// Codes travel as doubles in the globals and are rounded to the nearest integer, halves away from
// zero, so 35.9999 becomes 36 before reaching SQL.
qint64 codigo(double valor) {
    return std::llround(valor);
}

QLineEdit* criaCaixa(QWidget* pai, const char* nome, int maximo, const QString& dica) {
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setMaxLength(maximo);
    caixa->setToolTip(dica);
    return caixa;
}

CaixaMascarada* criaMascarada(QWidget* pai, const char* nome, const QString& mascara,
                              const QString& dica) {
    // '_' fills the mask's empty slots.
    auto* caixa = new CaixaMascarada(mascara, u'_', pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setToolTip(dica);
    return caixa;
}

CaixaLista* criaLista(QWidget* pai, const char* nome, const QString& dica) {
    auto* lista = new CaixaLista(pai);
    lista->setObjectName(QString::fromLatin1(nome));
    lista->setToolTip(dica);
    // Long city names show whole in the open list.
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return lista;
}

// Labels in red mark the fields that must be filled before saving.
QLabel* criaRotulo(QWidget* pai, const QString& texto, bool obrigatorio = false) {
    auto* rotulo = new QLabel(texto, pai);
    if (obrigatorio)
        rotulo->setStyleSheet(u"color: red;"_s);
    return rotulo;
}

int larguraDe(const QWidget* campo, int caracteres) {
    // Width of that many zeros in the box's font plus 18 pixels: with an 8-pixel '0', 19
    // characters give 170.
    return campo->fontMetrics().horizontalAdvance(QString(caracteres, u'0')) + 18;
}

} // namespace

Frm_Clientes::Frm_Clientes(QWidget* pai) : Tela(pai) {
    // montaTela must build every box before Form_Load fills them. Form_Load reads
    // iModoCadastroCliente, which the caller sets before creating the form.
    montaTela();
    Form_Load();
}

void Frm_Clientes::montaTela() {
    setObjectName(u"Frm_Clientes"_s);
    setWindowTitle(u" Clientes"_s);
    setFont(FonteCalibri(11));
    // CustomizeWindowHint with only the title hint leaves the title bar without its system
    // buttons; MSWindowsFixedSizeDialogHint gives a thin dialog border on Windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    // SetFixedSize pins the dialog to its layout's size hint, so the widths fixed below decide the
    // window's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);
    layout->addWidget(montaDados());
    layout->addWidget(montaRodape());
    // Runs after both areas exist, since the tab chain names boxes from both.
    defineOrdemTabulacao();

    // The Campos helpers are attached only now, once every box they name exists.
    for (QWidget* campo : std::initializer_list<QWidget*>{
             Txt_RS, Msk_Documento, Msk_IE, Txt_Suframa, Txt_Email, Txt_Endereco, Txt_Numero,
             Txt_Complemento, Txt_Bairro, Msk_Fone, Msk_Fax, Txt_Resp, Txt_Matricula, Txt_PD,
             Txt_Data_Ultima_Venda, Txt_Valor_Ultima_Venda})
        Campos::selecionaAoFocar(campo);
    for (QWidget* campo :
         std::initializer_list<QWidget*>{Txt_RS, Txt_Endereco, Txt_Complemento, Txt_Bairro,
                                         Txt_Resp, Txt_Matricula, Txt_PD, Txt_Obs})
        Campos::maiusculas(campo);
    Campos::minusculas(Txt_Email);
    for (QLineEdit* campo : {Msk_IE, Txt_Numero, Txt_Suframa})
        Campos::somenteDigitos(campo);
    for (QLineEdit* campo : {Txt_Data_Ultima_Venda, Txt_Valor_Ultima_Venda})
        Campos::somenteLista(campo);
    // These five boxes have focus handlers; eventFilter routes their focus-in and focus-out
    // events.
    for (QObject* campo : std::initializer_list<QObject*>{Cmb_Tipo_Documento, Msk_Documento,
                                                          Msk_Cadastro, Cmb_Pais, Cmb_UF})
        campo->installEventFilter(this);

    // Escape clicks Sair through Tela, which asks before leaving when the form differs from its
    // snapshot.
    defineBotaoCancelar(Cmd_Sair);
    // Through conectaComando a click first moves the focus to the button, so focus-out work such
    // as the document lookup ends before Valida_Cliente reads the boxes.
    conectaComando(Cmd_Cadastrar, &Frm_Clientes::Cmd_Cadastrar_Click);
    conectaComando(Command2, &Frm_Clientes::Command2_Click);
    // Leaving saves nothing: the box being left has no work to finish first.
    connect(Cmd_Sair, &QToolButton::clicked, this, &Tela::sai);
}

QWidget* Frm_Clientes::montaDados() {
    auto* area = new QWidget(this);
    auto* g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);

    // The text of this list picks the document mask, CNPJ or CPF.
    Cmb_Tipo_Documento = criaLista(area, "Cmb_Tipo_Documento", u"Tipo de Documento do Cliente"_s);
    Cmb_Tipo_Documento->addItems({u"CNPJ"_s, u"CPF"_s});
    // A new form starts with the CNPJ mask, as Form_Load and Limpa_Cliente also choose CNPJ.
    Msk_Documento = criaMascarada(area, "Msk_Documento", kMascaraCnpj, {});
    Txt_RS = criaCaixa(area, "Txt_RS", 80, u"Nome ou Razão Social do Cliente"_s);
    // A box without a mask: at most 14 digits.
    Msk_IE = criaCaixa(area, "Msk_IE", 14, u"Inscrição Estadual do Cliente"_s);
    Chk_Isento_ICMS = new QCheckBox(u"Isento de &ICMS"_s, area);
    Chk_Isento_ICMS->setObjectName(u"Chk_Isento_ICMS"_s);
    Chk_Isento_ICMS->setToolTip(u"Cliente isento de ICMS (Alt+I)"_s);
    Txt_Suframa = criaCaixa(area, "Txt_Suframa", 28, u"Número da Inscrição SUFRAMA do Cliente"_s);
    Txt_Email = criaCaixa(area, "Txt_Email", 28, u"e-mail"_s);
    Txt_Endereco = criaCaixa(area, "Txt_Endereco", 34, u"Endereço do Cliente"_s);
    Txt_Numero = criaCaixa(area, "Txt_Numero", 34, u"Endereço do Cliente"_s);
    Txt_Complemento =
        criaCaixa(area, "Txt_Complemento", 34, u"Complemento do Endereço do Cliente"_s);
    Txt_Bairro = criaCaixa(area, "Txt_Bairro", 34, u"Bairro do Cliente"_s);
    Msk_CEP = criaMascarada(area, "Msk_CEP", kMascaraCep, u"CEP"_s);
    Cmb_Pais = criaLista(area, "Cmb_Pais", u"País de Origem do Cliente"_s);
    Cmb_UF = criaLista(area, "Cmb_UF", u"Unidade da Federação do Cliente"_s);
    Cmb_Cidade = criaLista(area, "Cmb_Cidade", u"Cidade de domicilio do Cliente"_s);
    Msk_Fone = new CaixaTelefone(area);
    Msk_Fone->setObjectName(u"Msk_Fone"_s);
    Msk_Fone->setToolTip(u"Fone"_s);
    Msk_Fax = new CaixaTelefone(area);
    Msk_Fax->setObjectName(u"Msk_Fax"_s);
    Msk_Fax->setToolTip(u"Fax"_s);
    Msk_Cadastro =
        criaMascarada(area, "Msk_Cadastro", kMascaraData, u"Data do Cadastro do Cliente"_s);
    Msk_Nascimento = criaMascarada(area, "Msk_Nascimento", kMascaraData, {});
    Txt_Resp = criaCaixa(area, "Txt_Resp", 28, u"Nome do Responsável ou do Contado do Cliente"_s);

    Msk_Documento->setFixedWidth(larguraDe(Msk_Documento, 19));
    Msk_CEP->setFixedWidth(larguraDe(Msk_CEP, 11));
    for (QLineEdit* caixa : {static_cast<QLineEdit*>(Msk_Fone), static_cast<QLineEdit*>(Msk_Fax)})
        caixa->setFixedWidth(larguraDe(caixa, 15));
    for (CaixaMascarada* data : {Msk_Cadastro, Msk_Nascimento})
        data->setFixedWidth(larguraDe(data, 11));
    Msk_IE->setFixedWidth(larguraDe(Msk_IE, 15));
    Txt_Numero->setFixedWidth(larguraDe(Txt_Numero, 10));
    Cmb_Tipo_Documento->setFixedWidth(larguraDe(Cmb_Tipo_Documento, 10));
    Cmb_UF->setFixedWidth(larguraDe(Cmb_UF, 6));
    Cmb_Pais->setMinimumWidth(larguraDe(Cmb_Pais, 14));
    Cmb_Cidade->setMinimumWidth(larguraDe(Cmb_Cidade, 20));
    // A whole e-mail of 28 characters shows.
    Txt_Email->setMinimumWidth(larguraDe(Txt_Email, 30));
    Txt_Suframa->setMinimumWidth(larguraDe(Txt_Suframa, 16));

    // Each pair takes two columns, label at 2k and field at 2k+1. A null member leaves its cell
    // empty but still uses up the columns. In row 2 the check box has no label, so it sits in
    // column 3 and Suframa takes columns 4 and 5.
    const auto linha = [g](int r, std::initializer_list<std::pair<QWidget*, QWidget*>> pares) {
        int coluna = 0;
        for (const auto& [rotulo, campo] : pares) {
            if (rotulo)
                g->addWidget(rotulo, r, coluna);
            if (campo)
                g->addWidget(campo, r, coluna + 1, Qt::AlignLeft);
            coluna += 2;
        }
    };
    const auto r = [area](const QString& texto, bool obrigatorio = false) {
        return criaRotulo(area, texto, obrigatorio);
    };
    linha(0, {{r(u"Tipo de Documento:"_s, true), Cmb_Tipo_Documento},
              {r(u"CPF / CNPJ:"_s, true), Msk_Documento}});
    g->addWidget(r(u"Nome / Razão Social:"_s, true), 1, 0);
    // The name spans columns 1 to 5 of row 1.
    g->addWidget(Txt_RS, 1, 1, 1, 5);
    linha(2, {{r(u"Inscrição Estadual:"_s), Msk_IE},
              {nullptr, Chk_Isento_ICMS},
              {r(u"Inscrição Suframa:"_s), Txt_Suframa}});
    g->addWidget(r(u"e-mail:"_s), 3, 0);
    g->addWidget(Txt_Email, 3, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(r(u"Endereço:"_s, true), 4, 0);
    g->addWidget(Txt_Endereco, 4, 1, 1, 3);
    // Two empty pairs skip columns 0 to 3, which the address already spans, so Número lands in
    // columns 4 and 5 of the same row.
    linha(4, {{nullptr, nullptr}, {nullptr, nullptr}, {r(u"Número:"_s), Txt_Numero}});
    linha(5, {{r(u"Complemento:"_s), Txt_Complemento},
              {r(u"Bairro:"_s, true), Txt_Bairro},
              {r(u"CEP:"_s, true), Msk_CEP}});
    linha(6, {{r(u"País:"_s, true), Cmb_Pais},
              {r(u"UF:"_s, true), Cmb_UF},
              {r(u"Cidade:"_s, true), Cmb_Cidade}});
    auto* rotuloNascimento = r(u"Data de Nasc.:"_s);
    rotuloNascimento->setToolTip(u"Data de Aniversário do Clintes"_s);
    linha(7, {{r(u"Fone:"_s), Msk_Fone},
              {r(u"Fone 2:"_s), Msk_Fax},
              {r(u"Data Cad.:"_s), Msk_Cadastro}});
    linha(8, {{rotuloNascimento, Msk_Nascimento}, {r(u"Pessoa de Contato:"_s), Txt_Resp}});
    for (QLineEdit* caixa : {Txt_Endereco, Txt_Complemento, Txt_Bairro, Txt_Resp})
        caixa->setMinimumWidth(larguraDe(caixa, 19));
    // Runs after the loop above, so the address keeps a 34-character minimum instead of the 19 set
    // there.
    Txt_Endereco->setMinimumWidth(larguraDe(Txt_Endereco, 34));
    Txt_RS->setMinimumWidth(larguraDe(Txt_RS, 50));
    g->setColumnStretch(5, 1);
    return area;
}

QWidget* Frm_Clientes::montaRodape() {
    auto* rodape = new QWidget(this);
    auto* v = new QVBoxLayout(rodape);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);

    auto* molduras = new QHBoxLayout;
    auto* Frame1 = new QGroupBox(u"Programas do Governo:"_s, rodape);
    Frame1->setObjectName(u"Frame1"_s);
    auto* governo = new QGridLayout(Frame1);
    Txt_Matricula = criaCaixa(Frame1, "Txt_Matricula", 34, u"Matricula / Inscrição"_s);
    Txt_PD = criaCaixa(Frame1, "Txt_PD", 34, u"PD"_s);
    governo->addWidget(criaRotulo(Frame1, u"Matricula/Inscrição:"_s), 0, 0);
    governo->addWidget(Txt_Matricula, 0, 1);
    governo->addWidget(criaRotulo(Frame1, u"PD:"_s), 1, 0);
    governo->addWidget(Txt_PD, 1, 1);
    // Only the government frame grows; the financial frame keeps its natural width.
    molduras->addWidget(Frame1, 1);

    auto* Frame2 = new QGroupBox(u"Financeiro:"_s, rodape);
    Frame2->setObjectName(u"Frame2"_s);
    auto* financeiro = new QGridLayout(Frame2);
    Txt_Data_Ultima_Venda =
        criaCaixa(Frame2, "Txt_Data_Ultima_Venda", 32767, u"Data da Ultima Venda"_s);
    Txt_Valor_Ultima_Venda =
        criaCaixa(Frame2, "Txt_Valor_Ultima_Venda", 32767, u"Valor da Ultima Venda"_s);
    Txt_Valor_Ultima_Venda->setText(u"0,00"_s);
    Txt_Valor_Ultima_Venda->setAlignment(Qt::AlignRight);
    Txt_Data_Ultima_Venda->setFixedWidth(larguraDe(Txt_Data_Ultima_Venda, 11));
    Txt_Valor_Ultima_Venda->setFixedWidth(larguraDe(Txt_Valor_Ultima_Venda, 11));
    Lbl_Tipo_Documento = new QLabel(u"CUPOM FISCAL ELETRÔNICO"_s, Frame2);
    Lbl_Tipo_Documento->setObjectName(u"Lbl_Tipo_Documento"_s);
    Lbl_Tipo_Documento->setToolTip(u"Tipo do Documento"_s);
    financeiro->addWidget(criaRotulo(Frame2, u"Data Ultima Venda:"_s), 0, 0);
    financeiro->addWidget(Txt_Data_Ultima_Venda, 0, 1);
    financeiro->addWidget(criaRotulo(Frame2, u"Valor:"_s), 0, 2);
    financeiro->addWidget(Txt_Valor_Ultima_Venda, 0, 3);
    financeiro->addWidget(criaRotulo(Frame2, u"Documento:"_s), 1, 0);
    financeiro->addWidget(Lbl_Tipo_Documento, 1, 1, 1, 3);
    molduras->addWidget(Frame2);
    v->addLayout(molduras);

    auto* fim = new QHBoxLayout;
    auto* estado = new QGridLayout;
    Cmb_Status = criaLista(rodape, "Cmb_Status", u"Status do Cliente"_s);
    Cmb_Status->addItems({u"ATIVO"_s, u"BLOQUEADO"_s});
    Cmb_Status->setFixedWidth(larguraDe(Cmb_Status, 13));
    Txt_Obs = new QPlainTextEdit(rodape);
    Txt_Obs->setObjectName(u"Txt_Obs"_s);
    Txt_Obs->setToolTip(u"Observações referente ao cliente"_s);
    Txt_Obs->setFixedHeight(58);
    // Tab moves on, as in every other box.
    Txt_Obs->setTabChangesFocus(true);
    Campos::limitaTamanho(Txt_Obs, 255);
    estado->addWidget(criaRotulo(rodape, u"Status"_s, true), 0, 0);
    estado->addWidget(Cmb_Status, 0, 1, Qt::AlignLeft);
    estado->addWidget(criaRotulo(rodape, u"Obs:"_s), 1, 0, Qt::AlignTop);
    estado->addWidget(Txt_Obs, 1, 1);
    // The status and remarks block stretches, while the Controles frame keeps its natural size,
    // aligned to the bottom on the right.
    fim->addLayout(estado, 1);

    auto* Frame3 = new QGroupBox(u"Controles:"_s, rodape);
    Frame3->setObjectName(u"Frame3"_s);
    auto* controles = new QHBoxLayout(Frame3);
    Cmd_Cadastrar = CriaBotaoImagem(Frame3, u"Cmd_Cadastrar"_s, u"&Salvar"_s, u"Gravar Registro"_s,
                                    u"salvar"_s);
    Command2 =
        CriaBotaoImagem(Frame3, u"Command2"_s, u"&Excluir"_s, u"Excluir Registro"_s, u"excluir"_s);
    Cmd_Sair = CriaBotaoImagem(Frame3, u"Cmd_Sair"_s, u"Sai&r"_s, u"Sair do Cadastro de Cliente"_s,
                               u"sair"_s);
    for (QToolButton* b : {Cmd_Cadastrar, Command2, Cmd_Sair}) {
        b->setFont(FonteCalibri(9.75));
        b->setIconSize(QSize(24, 24));
        b->setMinimumSize(86, 50);
        controles->addWidget(b);
    }
    fim->addWidget(Frame3, 0, Qt::AlignBottom);
    v->addLayout(fim);
    return rodape;
}

void Frm_Clientes::defineOrdemTabulacao() {
    // The last-sale panel is never typed into: Tab passes it by.
    for (QWidget* w : {Txt_Data_Ultima_Venda, Txt_Valor_Ultima_Venda})
        w->setFocusPolicy(Qt::ClickFocus);
    // Twenty-seven widgets in reading order give 26 setTabOrder links; the last-sale boxes are
    // left out of the chain.
    const QList<QWidget*> ordem = {
        Cmb_Tipo_Documento, Msk_Documento, Txt_RS,       Msk_IE,         Chk_Isento_ICMS,
        Txt_Suframa,        Txt_Email,     Txt_Endereco, Txt_Numero,     Txt_Complemento,
        Txt_Bairro,         Msk_CEP,       Cmb_Pais,     Cmb_UF,         Cmb_Cidade,
        Msk_Fone,           Msk_Fax,       Msk_Cadastro, Msk_Nascimento, Txt_Resp,
        Txt_Matricula,      Txt_PD,        Cmb_Status,   Txt_Obs,        Cmd_Cadastrar,
        Command2,           Cmd_Sair};
    // Each call puts ordem[i] right after ordem[i - 1] in the tab chain.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

void Frm_Clientes::Form_Load() {
    // The country and state lists are filled before any customer is shown; the cities wait until a
    // state code is known.
    Carrega_Paises();
    Carrega_UF();
    // A nonzero mode means the caller left Ado_Clientes on the customer to edit; Mostra_Cliente
    // then sets the mode to 1.
    if (iModoCadastroCliente != 0) {
        Mostra_Cliente();
        Command2->setEnabled(true);
    } else {
        defineTipoDocumento(u"CNPJ"_s);
        Cmb_Pais->defineTexto(u"BRASIL"_s);
        Cmb_Status->defineTexto(u"ATIVO"_s);
        // Nothing to delete on a form opened for a new customer, for as long as it is open.
        Command2->setEnabled(false);
    }
    // The snapshot is taken after filling, so a form that was only opened asks nothing when left.
    guardaConteudo();
    Cmb_Tipo_Documento->setFocus();
}

// Runs the query on Ado_Geral1 and copies the named columns of every row, in the order given:
// colunas {Cod_Pais, Cod_UF} give rows [Cod_Pais, Cod_UF]. A failure is reported here and gives
// nullopt, while no rows give an empty vector, so callers can tell the two apart.
std::optional<QVector<QVariantList>> Frm_Clientes::consulta(const QString& sql,
                                                            const QVariantList& valores,
                                                            const QStringList& colunas) {
    RecordSource& geral = Ado().Ado_Geral1;
    // The statement text is also kept in the global sSQL.
    sSQL = sql;
    if (!geral.executa(sql, valores)) {
        informaFalhaBanco(u"consultar o banco de dados"_s, geral.lastError());
        return std::nullopt;
    }
    RecordSet* rs = geral.recordset();
    // Column positions are looked up once and reused for every row.
    QVector<int> indices;
    for (const QString& coluna : colunas)
        indices.append(rs->indiceColuna(coluna));
    QVector<QVariantList> linhas;
    linhas.reserve(rs->recordCount());
    for (int i = 0; i < rs->recordCount(); ++i) {
        QVariantList valoresDaLinha;
        for (int indice : indices)
            valoresDaLinha.append(rs->valorNaLinha(i, indice));
        linhas.append(valoresDaLinha);
    }
    // The recordset is closed before returning; the rows handed back are values held in their own
    // vectors.
    rs->fecha();
    return linhas;
}

void Frm_Clientes::Carrega_Paises() {
    const auto linhas =
        consulta(u"SELECT * FROM Tb_Pais ORDER BY Nome_Pais"_s, {}, {u"Nome_Pais"_s});
    // On failure consulta has already shown the message, and the list is left as it was.
    if (!linhas)
        return;
    QStringList nomes;
    for (const QVariantList& l : *linhas)
        nomes.append(l[0].toString());
    Cmb_Pais->adicionaItens(nomes);
}

void Frm_Clientes::Carrega_UF() {
    const auto linhas = consulta(u"SELECT * FROM Tb_UF ORDER BY Nome_UF"_s, {}, {u"Nome_UF"_s});
    if (!linhas)
        return;
    QStringList nomes;
    for (const QVariantList& l : *linhas)
        nomes.append(l[0].toString());
    Cmb_UF->adicionaItens(nomes);
}

void Frm_Clientes::Carrega_Cidades() {
    // Filters on the state code in dCodigoUF, so Busca_Codigo_UF or Mostra_Cliente must have set
    // it first.
    const auto linhas =
        consulta(u"SELECT * FROM Tb_Cidade WHERE Cod_UF = "_s + QString::number(codigo(dCodigoUF)) +
                     u" ORDER BY Nome_Cidade"_s,
                 {}, {u"Nome_Cidade"_s});
    if (!linhas)
        return;
    // The embedded database sorts accented capitals after Z; the list reads as a Brazilian
    // would sort it, "Águas de Lindóia" among the A.
    QVector<std::pair<QString, QString>> cidades;
    cidades.reserve(linhas->size());
    for (const QVariantList& l : *linhas) {
        const QString nome = l[0].toString();
        // Each city is paired with its folded name as the sort key: "ÁGUAS DE LINDÓIA" folds to
        // "AGUAS DE LINDOIA" and sorts before "BAURU".
        cidades.append({DobraTexto(nome), nome});
    }
    // A stable sort keeps the database's order among names that fold to the same text.
    std::stable_sort(cidades.begin(), cidades.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The previous state's entries are removed before this state's cities are added.
    Cmb_Cidade->limpaLista();
    QStringList nomes;
    nomes.reserve(cidades.size());
    for (const auto& [dobrado, nome] : cidades)
        nomes.append(nome);
    Cmb_Cidade->adicionaItens(nomes);
}

void Frm_Clientes::Busca_Codigo_UF() {
    const QString uf = Cmb_UF->texto();
    // An empty state, or EX for abroad, has no row to look up, and the codes keep their values.
    if (uf.trimmed().isEmpty() || uf.trimmed() == u"EX"_s)
        return;
    const auto linhas =
        consulta(u"SELECT * FROM Tb_UF WHERE Nome_UF = ?"_s, {uf}, {u"Cod_Pais"_s, u"Cod_UF"_s});
    // Zero rows or several leave dCodigoPais and dCodigoUF as they were; only a single match sets
    // both.
    if (!linhas || linhas->size() != 1)
        return;
    dCodigoPais = linhas->first()[0].toDouble();
    dCodigoUF = linhas->first()[1].toDouble();
}

// A city name alone may belong to several states (Bom Jesus is in five): within the chosen
// state it is one city.
bool Frm_Clientes::Busca_Codigo_Cidade() {
    const QString cidade = Cmb_Cidade->texto();
    // With no city typed there is nothing to look up, and saving may go on.
    if (cidade.trimmed().isEmpty())
        return true;
    QString sql = u"SELECT * FROM Tb_Cidade WHERE Nome_Cidade = ?"_s;
    QVariantList valores{cidade};
    // Without a state code the name alone is looked up: "BOM JESUS" then matches several rows, and
    // dCodigoCidade keeps its earlier value.
    if (codigo(dCodigoUF) > 0) {
        sql += u" AND Cod_UF = ?"_s;
        valores.append(codigo(dCodigoUF));
    }
    const auto linhas = consulta(sql, valores, {u"Cod_Cidade"_s});
    if (linhas && linhas->size() == 1)
        dCodigoCidade = linhas->first()[0].toDouble();
    // False only when the query failed; a city that is missing or matches several rows still lets
    // the save go on.
    return linhas.has_value();
}

void Frm_Clientes::defineTipoDocumento(const QString& tipo) {
    Cmb_Tipo_Documento->defineTexto(tipo);
    // Any type other than exactly "CPF" takes the CNPJ mask, and the mask is replaced only when it
    // differs from the current one.
    const QString mascara = tipo == u"CPF"_s ? kMascaraCpf : kMascaraCnpj;
    if (Msk_Documento->Mascara() != mascara)
        Msk_Documento->DefineMascara(mascara);
}

void Frm_Clientes::Mostra_Cliente() {
    // Reads the current row of Ado_Clientes, so the caller positions it first.
    const RecordSet* rs = Ado().Ado_Clientes.recordset();
    const auto texto = [rs](const QString& coluna) { return rs->value(coluna).toString(); };
    // A null column leaves its box as it was, which is why reloading over a filled form goes
    // through Limpa_Cliente first.
    const auto preenche = [rs, &texto](QLineEdit* caixa, const QString& coluna, bool aparar) {
        if (!rs->isNull(coluna))
            caixa->setText(aparar ? texto(coluna).trimmed() : texto(coluna));
    };
    // Name and address are set even when null, which gives empty text.
    Txt_RS->setText(texto(u"NOME"_s).trimmed());
    const QVariant tipo = rs->value(u"Tipo_Cli"_s);
    // Tipo_Cli 0 is CPF; null or any other value shows CNPJ, matching the 0 and 1 that
    // Grava_Cliente writes.
    defineTipoDocumento(!tipo.isNull() && tipo.toInt() == 0 ? u"CPF"_s : u"CNPJ"_s);
    // The stored document is kept as read, so Valida_Cliente can tell whether the user changed it.
    documentoCarregado_ = texto(u"CPF"_s);
    Msk_Documento->DefineTexto(documentoCarregado_);
    preenche(Msk_IE, u"IE"_s, false);
    // The check box is only ever checked here; clearing it is left to Limpa_Cliente.
    if (rs->value(u"Isento_ICMS"_s).toInt() == 1)
        Chk_Isento_ICMS->setChecked(true);
    preenche(Txt_Suframa, u"SUFRAMA"_s, false);
    preenche(Txt_Email, u"email"_s, true);
    Txt_Endereco->setText(texto(u"Endereco"_s));
    preenche(Txt_Numero, u"Numero"_s, true);
    preenche(Txt_Complemento, u"Complemento"_s, true);
    preenche(Txt_Bairro, u"Bairro"_s, true);
    if (!rs->isNull(u"CEP"_s))
        Msk_CEP->DefineTexto(texto(u"CEP"_s));
    for (const auto& [lista, coluna] : {std::pair{Cmb_Pais, u"Pais"_s}, std::pair{Cmb_UF, u"UF"_s},
                                        std::pair{Cmb_Cidade, u"CIDADE"_s}})
        if (!rs->isNull(coluna))
            lista->defineTexto(texto(coluna));
    if (!rs->isNull(u"TELEFONE"_s))
        Msk_Fone->DefineTexto(texto(u"TELEFONE"_s));
    if (!rs->isNull(u"FAX"_s))
        Msk_Fax->DefineTexto(texto(u"FAX"_s));
    if (!rs->isNull(u"Status"_s))
        Cmb_Status->defineTexto(texto(u"Status"_s));
    preenche(Txt_Matricula, u"Mat_Cartao"_s, true);
    preenche(Txt_PD, u"DP"_s, true);
    // The stored codes replace whatever the globals held, so Grava_Cliente writes them back unless
    // a lookup changes them first.
    dCodigoPais = rs->numero(u"Cod_Pais"_s);
    dCodigoUF = rs->numero(u"Cod_UF"_s);
    dCodigoCidade = rs->numero(u"Cod_Cidade"_s);
    // The stored city is shown as an entry of its state's list, so another one can be chosen
    // at once.
    if (codigo(dCodigoUF) > 0 && Cmb_UF->texto() != u"EX"_s)
        Carrega_Cidades();
    // Dates are read through Dialeto::dataLida and written into the boxes with FormataData.
    for (const auto& [caixa, coluna] : {std::pair{Msk_Nascimento, u"Data_Nascimento"_s},
                                        std::pair{Msk_Cadastro, u"Data_Cadastro"_s}})
        if (!rs->isNull(coluna))
            caixa->DefineTexto(FormataData(Dialeto::dataLida(rs->value(coluna))));
    preenche(Txt_Resp, u"Contato"_s, true);
    if (!rs->isNull(u"OBS"_s))
        Txt_Obs->setPlainText(texto(u"OBS"_s).trimmed());
    // Mode 1 marks an existing customer on the form; Command2_Click, Valida_Cliente, Grava_Cliente
    // and Verifica_Documento depend on it.
    iModoCadastroCliente = 1;
}

void Frm_Clientes::Limpa_Cliente() {
    Txt_RS->clear();
    // The CNPJ mask goes in before the document box is emptied.
    defineTipoDocumento(u"CNPJ"_s);
    Msk_Documento->DefineTexto({});
    Msk_IE->clear();
    // With no loaded document, any document typed next counts as changed.
    documentoCarregado_.clear();
    Chk_Isento_ICMS->setChecked(false);
    for (QLineEdit* caixa :
         {Txt_Suframa, Txt_Email, Txt_Endereco, Txt_Numero, Txt_Complemento, Txt_Bairro})
        caixa->clear();
    Msk_CEP->DefineTexto({});
    // A cleared form is Brazilian again, with state and city empty.
    Cmb_Pais->defineTexto(u"BRASIL"_s);
    Cmb_UF->defineTexto({});
    Cmb_Cidade->defineTexto({});
    Msk_Fone->DefineTexto({});
    Msk_Fax->DefineTexto({});
    for (QLineEdit* caixa :
         {Txt_Resp, Txt_Matricula, Txt_PD, Txt_Data_Ultima_Venda, Txt_Valor_Ultima_Venda})
        caixa->clear();
    Lbl_Tipo_Documento->clear();
    // Every new customer starts active, as on a form opened for one.
    Cmb_Status->defineTexto(u"ATIVO"_s);
    Msk_Cadastro->DefineTexto({});
    Msk_Nascimento->DefineTexto({});
    Txt_Obs->clear();
    // The empty form becomes the snapshot, so leaving it asks nothing. iModoCadastroCliente and
    // the code globals are left to the callers.
    guardaConteudo();
    Txt_RS->setFocus();
}

QStringList Frm_Clientes::conteudo() const {
    // Twenty-four entries in a fixed order, with document type and number first;
    // Msk_Documento_LostFocus skips exactly those two. The last-sale boxes are not included, so
    // nothing shown there counts as typing.
    return {Cmb_Tipo_Documento->texto(),
            Msk_Documento->Texto(),
            Txt_RS->text(),
            Msk_IE->text(),
            Chk_Isento_ICMS->isChecked() ? u"1"_s : u"0"_s,
            Txt_Suframa->text(),
            Txt_Email->text(),
            Txt_Endereco->text(),
            Txt_Numero->text(),
            Txt_Complemento->text(),
            Txt_Bairro->text(),
            Msk_CEP->Texto(),
            Cmb_Pais->texto(),
            Cmb_UF->texto(),
            Cmb_Cidade->texto(),
            Msk_Fone->Texto(),
            Msk_Fax->Texto(),
            Msk_Cadastro->Texto(),
            Msk_Nascimento->Texto(),
            Txt_Resp->text(),
            Txt_Matricula->text(),
            Txt_PD->text(),
            Cmb_Status->texto(),
            Txt_Obs->toPlainText()};
}

void Frm_Clientes::guardaConteudo() {
    conteudoGuardado_ = conteudo();
}

QString Frm_Clientes::perguntaAoSair() const {
    // Any entry that differs from the snapshot, such as a toggled check box, means unsaved typing;
    // typing something and undoing it asks nothing.
    if (conteudo() == conteudoGuardado_)
        return {};
    return u"Os dados do cliente não foram gravados."_s + kQuebraLinha +
           u"Deseja fechar o cadastro sem gravá-los?"_s;
}

bool Frm_Clientes::recarregaClientes() {
    // With the search window open, its grid is refreshed and that result decides; otherwise
    // Ado_Clientes is reopened on the whole customer list.
    if (Frm_Consulta_Clientes* busca = Frm_Consulta_Clientes::instancia())
        return busca->atualizaGrid();
    RecordSource& fonte = Ado().Ado_Clientes;
    if (fonte.executaJanela(ConsultaListaClientes(), u"CLIENTES"_s))
        return true;
    informaFalhaBanco(u"carregar a lista de clientes"_s, fonte.lastError());
    return false;
}

// The search behind the form shows the change within what its name box searches for.
void Frm_Clientes::atualizaBusca() {
    // An open search runs its own search again; without one the full list is reloaded, and any
    // failure there has already been reported.
    if (Frm_Consulta_Clientes* busca = Frm_Consulta_Clientes::instancia())
        busca->atualizaPesquisa();
    else
        recarregaClientes();
}

bool Frm_Clientes::posicionaNoCliente(const QVariant& codigoCliente) {
    RecordSet* rs = Ado().Ado_Clientes.recordset();
    // Only a recordset open on CLIENTES, in any letter case, can hold the customer; anything else
    // goes straight to a reload.
    const bool listaDeClientes =
        rs->aberto() && rs->tabela().compare(u"CLIENTES"_s, Qt::CaseInsensitive) == 0;
    if (listaDeClientes) {
        // moveFirst makes the search start at the first row, whatever row was current.
        rs->moveFirst();
        if (rs->find(u"ID_CODIGO"_s, codigoCliente))
            return true;
    }
    // Not among the customers the search shows (it was narrowed by name): the whole register.
    if (!recarregaClientes())
        return false;
    rs->moveFirst();
    // After a reload the row is looked for once more; the result is false when the customer is not
    // there either.
    return rs->find(u"ID_CODIGO"_s, codigoCliente);
}

bool Frm_Clientes::Verifica_Documento() {
    // The document is compared in the form that Msk_Documento's Texto gives, the same text
    // Grava_Cliente stores in CPF; the lowest ID_CODIGO comes first.
    const auto linhas =
        consulta(u"SELECT ID_CODIGO FROM CLIENTES WHERE CPF = ? ORDER BY ID_CODIGO"_s,
                 {sDocumentoCliente}, {u"ID_CODIGO"_s});
    // No stored customer has this document, or the query failed: the form stays as it is.
    if (!linhas || linhas->isEmpty())
        return false;
    // The customer on the form already has it: nothing typed on the form is replaced.
    if (iModoCadastroCliente == 1) {
        const QVariant atual = Ado().Ado_Clientes.recordset()->value(u"ID_CODIGO"_s);
        // Example: editing customer 7, whose document also belongs to 12, gives rows 7 and 12; 7
        // is found, and the form is not replaced.
        for (const QVariantList& l : *linhas)
            if (l[0].toString() == atual.toString())
                return false;
    }
    // Otherwise the first match is brought up, replacing what the form held; true only when that
    // happened.
    if (!posicionaNoCliente(linhas->first()[0]))
        return false;
    Mostra_Cliente();
    return true;
}

bool Frm_Clientes::recusa(const QString& mensagem, QWidget* campo) {
    // Always false, so Valida_Cliente can return the refusal in one line.
    MsgBox(mensagem, QMessageBox::Information);
    campo->setFocus();
    return false;
}

// A customer of another country has no Brazilian document, so no Brazilian check digits: the
// fiscal documents mark the foreign with the state "EX".
bool Frm_Clientes::clienteEstrangeiro() const {
    const QString pais = Cmb_Pais->texto().trimmed();
    // A blank country with a state other than EX counts as Brazilian.
    return Cmb_UF->texto().trimmed() == u"EX"_s || (!pais.isEmpty() && pais != u"BRASIL"_s);
}

// Checks run in the form's order and stop at the first failure, which focuses its box.
bool Frm_Clientes::Valida_Cliente() {
    if (Txt_RS->text().isEmpty())
        return recusa(u"Nome / Razão Social não informada!"_s, Txt_RS);
    if (Cmb_Tipo_Documento->texto().isEmpty())
        return recusa(u"Tipo de Documento não informado!"_s, Cmb_Tipo_Documento);
    if (Msk_Documento->Vazia())
        return recusa(u"Número do documento não informado!"_s, Msk_Documento);
    // Underscores would be stored as part of the document.
    if (!Msk_Documento->Completa())
        return recusa(u"Número do documento incompleto!"_s, Msk_Documento);
    // A document stored by another program is never checked again unless it is changed.
    const bool cpf = Cmb_Tipo_Documento->texto() == u"CPF"_s;
    // Both sides are reduced before comparing, so a document stored as 11144477735 and shown as
    // 111.444.777-35 counts as unchanged.
    const bool alterado =
        DocumentoReduzido(Msk_Documento->Texto()) != DocumentoReduzido(documentoCarregado_);
    // A new customer's document is always checked, an existing one's only when changed, and a
    // foreign customer's never.
    if ((iModoCadastroCliente == 0 || alterado) && !clienteEstrangeiro() &&
        !(cpf ? CpfValido(Msk_Documento->Texto()) : CnpjValido(Msk_Documento->Texto())))
        return recusa(cpf ? u"CPF inválido!"_s : u"CNPJ inválido!"_s, Msk_Documento);
    if (Txt_Endereco->text().isEmpty())
        return recusa(u"Endereço não informado!"_s, Txt_Endereco);
    if (Txt_Bairro->text().isEmpty())
        return recusa(u"Bairro não informado!"_s, Txt_Bairro);
    if (Msk_CEP->Vazia())
        return recusa(u"CEP não informado!"_s, Msk_CEP);
    if (!Msk_CEP->Completa())
        return recusa(u"CEP incompleto!"_s, Msk_CEP);
    if (Cmb_Pais->texto().isEmpty())
        return recusa(u"País de Origem do Cliente não informado!"_s, Cmb_Pais);
    if (Cmb_UF->texto().isEmpty())
        return recusa(u"UF do Cliente não informado!"_s, Cmb_UF);
    if (Cmb_Cidade->texto().isEmpty())
        return recusa(u"Cidade do Cliente não informado!"_s, Cmb_Cidade);
    if (Cmb_Status->texto().isEmpty())
        return recusa(u"Status do Cliente não informado!"_s, Cmb_Status);
    // The phones are optional, but one that was begun must be completed.
    if (!Msk_Fone->Vazia() && !Msk_Fone->Completa())
        return recusa(u"Fone incompleto!"_s, Msk_Fone);
    if (!Msk_Fax->Vazia() && !Msk_Fax->Completa())
        return recusa(u"Fone 2 incompleto!"_s, Msk_Fax);
    // A date that does not exist (31/02/2023) or is partly typed never reaches the database.
    if (!Msk_Cadastro->Vazia() && !dataDaCaixa(Msk_Cadastro).isValid())
        return recusa(u"Data Cad. inválida!"_s, Msk_Cadastro);
    if (!Msk_Nascimento->Vazia() && !dataDaCaixa(Msk_Nascimento).isValid())
        return recusa(u"Data de Nasc. inválida!"_s, Msk_Nascimento);
    return true;
}

bool Frm_Clientes::Grava_Cliente() {
    // Editing writes over the current row of Ado_Clientes. A new customer needs that recordset
    // open on CLIENTES so that addNew adds to the register, and recarregaClientes is called when
    // it is not.
    RecordSet* rs = Ado().Ado_Clientes.recordset();
    const bool listaDeClientes =
        rs->aberto() && rs->tabela().compare(u"CLIENTES"_s, Qt::CaseInsensitive) == 0;
    if (iModoCadastroCliente == 0 && !listaDeClientes && !recarregaClientes())
        return false;
    // A customer being edited must still have a current row to write to.
    if (iModoCadastroCliente != 0 && !rs->temLinhaAtual()) {
        MsgBox(u"Favor Localizar Cliente!"_s, QMessageBox::Critical);
        return false;
    }
    // A city code left from another city would be stored with this one's name.
    if (!Busca_Codigo_Cidade())
        return false;
    // The row current before addNew, to return to if the new row is not stored.
    const int posicaoAntes = rs->posicao();
    if (iModoCadastroCliente == 0)
        rs->addNew();

    // Only non-blank text is written, and it is trimmed first; a blank box writes nothing to its
    // column.
    const auto seHouver = [rs](const QString& coluna, const QString& valor) {
        if (!valor.trimmed().isEmpty())
            rs->setValue(coluna, valor.trimmed());
    };
    // These columns are written on every save, blank or not; the codes go as integers through
    // codigo.
    rs->setValue(u"NOME"_s, Txt_RS->text().trimmed());
    rs->setValue(u"CPF"_s, Msk_Documento->Texto());
    rs->setValue(u"Endereco"_s, Txt_Endereco->text().trimmed());
    rs->setValue(u"Cod_Pais"_s, codigo(dCodigoPais));
    rs->setValue(u"Cod_Cidade"_s, codigo(dCodigoCidade));
    rs->setValue(u"Cod_UF"_s, codigo(dCodigoUF));
    rs->setValue(u"Tipo_Cli"_s, Cmb_Tipo_Documento->texto() == u"CPF"_s ? 0 : 1);
    rs->setValue(u"Isento_ICMS"_s, Chk_Isento_ICMS->isChecked() ? 1 : 0);
    // IE is written as typed when it is not blank.
    if (!Msk_IE->text().trimmed().isEmpty())
        rs->setValue(u"IE"_s, Msk_IE->text());
    seHouver(u"SUFRAMA"_s, Txt_Suframa->text());
    seHouver(u"email"_s, Txt_Email->text());
    seHouver(u"Numero"_s, Txt_Numero->text());
    seHouver(u"Complemento"_s, Txt_Complemento->text());
    seHouver(u"Bairro"_s, Txt_Bairro->text());
    if (!Msk_CEP->Vazia())
        rs->setValue(u"CEP"_s, Msk_CEP->Texto());
    seHouver(u"Pais"_s, Cmb_Pais->texto());
    seHouver(u"UF"_s, Cmb_UF->texto());
    seHouver(u"CIDADE"_s, Cmb_Cidade->texto());
    if (!Msk_Fone->Vazia())
        rs->setValue(u"TELEFONE"_s, Msk_Fone->Texto());
    if (!Msk_Fax->Vazia())
        rs->setValue(u"FAX"_s, Msk_Fax->Texto());
    seHouver(u"Status"_s, Cmb_Status->texto());
    seHouver(u"Mat_Cartao"_s, Txt_Matricula->text());
    seHouver(u"DP"_s, Txt_PD->text());
    // The date goes as a QDate; Valida_Cliente has already checked that it is a real date.
    if (!Msk_Nascimento->Vazia())
        rs->setValue(u"Data_Nascimento"_s, dataDaCaixa(Msk_Nascimento));
    // A new customer is registered today unless another date was typed; one stored without a
    // date keeps none, since nobody knows when that was.
    if (iModoCadastroCliente == 0)
        preencheDataCadastro();
    // A new customer's date box is never empty here, since preencheDataCadastro has just filled
    // it.
    if (!Msk_Cadastro->Vazia())
        rs->setValue(u"Data_Cadastro"_s, dataDaCaixa(Msk_Cadastro));
    // A single character is taken for a slip of the finger, not a name or a remark.
    if (Txt_Resp->text().size() > 1)
        rs->setValue(u"Contato"_s, Txt_Resp->text().trimmed());
    if (Txt_Obs->toPlainText().size() > 1)
        rs->setValue(u"OBS"_s, Txt_Obs->toPlainText().trimmed());

    // Another terminal may have changed the customer since the form showed it: that change is
    // never overwritten with what this form was showing.
    if (!rs->updateSeInalterada()) {
        const QSqlError erro = rs->lastError();
        // The row goes back to what is stored; the form keeps what was typed.
        rs->cancelUpdate();
        // For a new customer the cursor returns to the row that was current before addNew.
        if (iModoCadastroCliente == 0)
            rs->move(posicaoAntes);
        // A refusal because the row changed elsewhere reloads the stored customer; any other error
        // is reported as it is.
        if (ClassificaErro(erro) == TipoErro::RegistroAlterado)
            mostraClienteGravado();
        else
            informaFalhaBanco(u"gravar o cliente"_s, erro);
        return false;
    }
    // Once saved, the next form is for a new customer.
    iModoCadastroCliente = 0;
    return true;
}

// What was typed rested on values that are no longer stored: the form shows the stored ones,
// and the user makes the change again over them.
void Frm_Clientes::mostraClienteGravado() {
    // Limpa_Cliente comes first because Mostra_Cliente leaves the box of a null column as it was.
    // The snapshot is retaken after Mostra_Cliente, since Limpa_Cliente's snapshot was of the
    // empty form.
    Limpa_Cliente();
    Mostra_Cliente();
    guardaConteudo();
    MsgBox(u"Este cliente foi alterado em outro terminal depois que foi aberto. A tela mostra "
           u"agora os dados gravados; confira e faça a alteração de novo."_s,
           QMessageBox::Warning);
}

void Frm_Clientes::Cmd_Cadastrar_Click() {
    // Grava_Cliente is never reached while a box is refused.
    if (!Valida_Cliente() || !Grava_Cliente())
        return;
    // The form empties for the next customer: without a word the user cannot tell a save from
    // typing lost.
    MsgBox(u"Cliente gravado com sucesso!"_s, QMessageBox::Information);
    // Grava_Cliente has set the mode to 0, so the emptied form is for a new customer, and its
    // snapshot is retaken.
    Limpa_Cliente();
    atualizaBusca();
}

void Frm_Clientes::Command2_Click() {
    // Only a customer brought up on the form (mode 1) can be deleted.
    if (iModoCadastroCliente != 1) {
        MsgBox(u"Favor Localizar Cliente!"_s, QMessageBox::Critical);
        return;
    }
    RecordSet* rs = Ado().Ado_Clientes.recordset();
    // The stored document is reduced, the form in which the receipt and NF-e tables are queried.
    sDocumentoCliente = DocumentoReduzido(rs->value(u"CPF"_s).toString());
    // Receipts without a customer carry no document: they belong to nobody.
    if (!sDocumentoCliente.isEmpty()) {
        for (const QString& sql : {u"SELECT COUNT(*) AS Quantos FROM Tb_Cupom WHERE DOC = ?"_s,
                                   u"SELECT COUNT(*) AS Quantos FROM Tb_NFe "
                                   u"WHERE Codigo_Cliente = ?"_s}) {
            // A failed count stops the deletion; consulta has already shown why.
            const auto linhas = consulta(sql, {sDocumentoCliente}, {u"Quantos"_s});
            if (!linhas)
                return;
            // Any sale in either table blocks the deletion.
            if (!linhas->isEmpty() && linhas->first()[0].toLongLong() > 0) {
                MsgBox(u"Cliente não pode ser excluido!"_s + kQuebraLinha +
                           u"Existe registro de Vendas para ele."_s,
                       QMessageBox::Critical);
                return;
            }
        }
    }
    // Não is the default button, and the box carries the program's name as its title.
    if (!ConfirmaPerda(u"Deseja excluir o cliente selecionado ?"_s, QMessageBox::NoIcon, false,
                       kNomePrograma))
        return;
    if (!rs->deleteAtual()) {
        informaFalhaBanco(u"excluir o cliente"_s, rs->lastError());
        return;
    }
    // Afterwards the form is empty and set for a new customer, and the search is refreshed.
    Limpa_Cliente();
    iModoCadastroCliente = 0;
    atualizaBusca();
}

void Frm_Clientes::Cmb_Tipo_Documento_LostFocus() {
    // The mask follows whatever type the list holds when the focus leaves it.
    defineTipoDocumento(Cmb_Tipo_Documento->texto());
}

void Frm_Clientes::Msk_Documento_LostFocus() {
    if (Msk_Documento->Vazia())
        return;
    // Kept in the global for Verifica_Documento's lookup.
    sDocumentoCliente = Msk_Documento->Texto();
    // Nothing typed but the document: the customer it brings is shown as stored, and leaving
    // loses nothing. Anything else typed is still unsaved work.
    constexpr int kCamposDoDocumento = 2;
    // Measured before Verifica_Documento, which replaces the boxes when it finds a customer; mid
    // skips the type and the number.
    const bool soODocumento =
        conteudo().mid(kCamposDoDocumento) == conteudoGuardado_.mid(kCamposDoDocumento);
    if (Verifica_Documento() && soODocumento)
        guardaConteudo();
}

void Frm_Clientes::preencheDataCadastro() {
    // Only an empty box gets today's date; a typed one is kept.
    if (Msk_Cadastro->Vazia())
        Msk_Cadastro->DefineTexto(FormataData(QDate::currentDate()));
}

// The date the form writes by itself is no typing of the user's: passing through the box of an
// untouched form leaves nothing to lose.
void Frm_Clientes::preencheDataCadastroAoSair() {
    // Measured before the date is filled in, so the automatic date alone never makes the form
    // count as touched.
    const bool intocado = conteudo() == conteudoGuardado_;
    preencheDataCadastro();
    if (intocado)
        guardaConteudo();
}

void Frm_Clientes::Cmb_Pais_LostFocus() {
    // Only the exact text BRASIL counts as Brazil; any other, blank included, makes the form
    // foreign.
    if (Cmb_Pais->texto() == u"BRASIL"_s) {
        // Back from another country: the states are there to choose again.
        if (Cmb_UF->count() == 0) {
            Cmb_UF->defineTexto({});
            Cmb_Cidade->defineTexto({});
            Carrega_UF();
        }
        return;
    }
    // Abroad there are no states or cities to choose, so the lists are emptied and the country,
    // state and city codes are zeroed.
    Cmb_UF->limpaLista();
    Cmb_Cidade->limpaLista();
    dCodigoUF = 0;
    dCodigoCidade = 0;
    dCodigoPais = 0;
    Cmb_UF->defineTexto(u"EX"_s);
    Cmb_Cidade->defineTexto(u"EXTERIOR"_s);
}

void Frm_Clientes::Cmb_UF_GotFocus() {
    // Remembers the state at entry, which Cmb_UF_LostFocus compares with.
    ufAoEntrar_ = Cmb_UF->texto();
}

// Passing through the state box keeps the city; another state empties it.
void Frm_Clientes::Cmb_UF_LostFocus() {
    const QString uf = Cmb_UF->texto();
    if (uf == u"EX"_s) {
        Cmb_Cidade->defineTexto(u"EXTERIOR"_s);
        return;
    }
    // Example: entering with SP and leaving with RJ empties the city, while leaving with SP keeps
    // it.
    if (uf != ufAoEntrar_)
        Cmb_Cidade->defineTexto({});
    // The state's code is looked up before its cities are loaded, since Carrega_Cidades filters on
    // it.
    Busca_Codigo_UF();
    Carrega_Cidades();
}

bool Frm_Clientes::eventFilter(QObject* alvo, QEvent* evento) {
    const bool entrada = evento->type() == QEvent::FocusIn;
    const bool saida = evento->type() == QEvent::FocusOut;
    if (entrada || saida) {
        // Another window taking the focus, or the box's own list opening, is no leaving.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
            return Tela::eventFilter(alvo, evento);
    }
    // Each box's focus-out, and the state box's focus-in, runs its handler; the event always goes
    // on to Tela::eventFilter, so none is swallowed.
    if (saida && alvo == Cmb_Tipo_Documento)
        Cmb_Tipo_Documento_LostFocus();
    else if (saida && alvo == Msk_Documento)
        Msk_Documento_LostFocus();
    else if (saida && alvo == Msk_Cadastro)
        preencheDataCadastroAoSair();
    else if (saida && alvo == Cmb_Pais)
        Cmb_Pais_LostFocus();
    else if (entrada && alvo == Cmb_UF)
        Cmb_UF_GotFocus();
    else if (saida && alvo == Cmb_UF)
        Cmb_UF_LostFocus();
    return Tela::eventFilter(alvo, evento);
}

// Enter on a focused button presses that button, as on the shop's Windows screens.
void Frm_Clientes::keyPressEvent(QKeyEvent* evento) {
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // Only a tool button that holds the focus takes Enter here, and only without modifiers; every
    // other case goes to Tela.
    auto* botao = qobject_cast<QToolButton*>(focusWidget());
    if (enter && botao && botao->isEnabled() && evento->modifiers() == Qt::NoModifier) {
        botao->click();
        return;
    }
    Tela::keyPressEvent(evento);
}

void Frm_Clientes::informaFalhaBanco(const QString& acao, const QSqlError& erro) {
    // Example: acao "gravar o cliente" gives "Não foi possível gravar o cliente." and, on the next
    // line, the database's own text from TextoErroBanco.
    MsgBox(u"Não foi possível "_s + acao + u'.' + kQuebraLinha + TextoErroBanco(erro),
           QMessageBox::Critical);
}
