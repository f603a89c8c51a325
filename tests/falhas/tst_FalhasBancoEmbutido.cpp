#include "DiscoSimulado.h"
#include "customers/FixtureClientes.h"
#include "products/FixtureProdutos.h"
#include "support/ArquivosApagados.h"
#include "support/CopiaPresa.h"
#include "support/LeituraPresa.h"
#include "support/ProgramaSqlite3.h"
#include "support/Registro.h"

#include "app/Frm_Login.h"
#include "data/BaseDados.h"
#include "data/Transacao.h"
#include "orders/Frm_Consulta_Pedido.h"
#include "orders/Frm_Faturas.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;

namespace {

enum class Falha { SomenteLeitura, AbertoSoParaLeitura, Bloqueado, Cheio, Apagado };

// What the user must read for each fault.
QString frase(Falha falha) {
    switch (falha) {
    case Falha::SomenteLeitura:
    case Falha::AbertoSoParaLeitura:
        return u"O banco de dados está somente para leitura"_s;
    case Falha::Bloqueado:
        return u"O banco de dados está bloqueado por outro terminal"_s;
    case Falha::Cheio:
        return u"Não há espaço para gravar no banco de dados"_s;
    case Falha::Apagado:
        return u"O arquivo do banco de dados não foi encontrado"_s;
    }
    return {};
}

// Texts that tell a failure, or a failure told as something else.
QStringList relatosDeFalha(const QStringList& mensagens) {
    QStringList relatos;
    for (const QString& m : mensagens)
        if (m.contains(u"Não foi possível"_s) || m.contains(u"banco de dados"_s) ||
            m.contains(u"Senha inválida"_s))
            relatos.append(m);
    return relatos;
}
bool falhaRelatada(const QStringList& mensagens) {
    return !relatosDeFalha(mensagens).isEmpty();
}

// A fault of the embedded database, made while the program has it open, and ended again.
//  - read-only: the tests run as root, whom file permissions never stop, and a connection that
//    has the file open keeps writing whatever its permissions become; what the program meets
//    when its database cannot be written (SQLITE_READONLY on every write) is made by switching
//    its own connection to query-only;
//  - opened read-only: SQLite opens read-only a file it may not write, and the connection
//    stays so after the permissions are mended; the program's connection is opened again with
//    the read-only flag, and the flag is taken away (for its next opening) when the fault ends;
//  - locked: another connection holds the write lock; the program's wait for it is shortened
//    so that the test does not spend five seconds on each case;
//  - full: the simulated disk refuses every write as a full disk does (SQLITE_FULL);
//  - deleted: the file is removed, and put back from a copy when the fault ends.
class Injecao {
public:
    Injecao(const BancoTeste& banco, Falha falha) : banco_(banco), falha_(falha) {}
    ~Injecao() { termina(); }

    // False when the fault could not be made.
    bool inicia() {
        ativa_ = true;
        switch (falha_) {
        case Falha::SomenteLeitura:
            banco_.executa(u"PRAGMA query_only = ON"_s);
            break;
        case Falha::AbertoSoParaLeitura: {
            QSqlDatabase db = banco_.db();
            db.close();
            db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY"_s);
            return banco_.db().isOpen();
        }
        case Falha::Bloqueado: {
            banco_.executa(u"PRAGMA busy_timeout = 200"_s);
            outra_ = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"outro-terminal"_s);
            outra_.setDatabaseName(banco_.arquivo());
            outra_.open();
            return QSqlQuery(outra_).exec(u"BEGIN IMMEDIATE"_s);
        }
        case Falha::Cheio:
            DiscoSimulado::defineCheio(true);
            break;
        case Falha::Apagado:
            // Everything committed goes into the file before it is copied.
            banco_.executa(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
            QFile::remove(banco_.caminho(u"copia.db"_s));
            QFile::copy(banco_.arquivo(), banco_.caminho(u"copia.db"_s));
            return QFile::remove(banco_.arquivo());
        }
        return true;
    }

    void termina() {
        if (!ativa_)
            return;
        ativa_ = false;
        switch (falha_) {
        case Falha::SomenteLeitura:
            banco_.executa(u"PRAGMA query_only = OFF"_s);
            break;
        case Falha::AbertoSoParaLeitura:
            QSqlDatabase::database(kConexaoPadrao, false)
                .setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
            break;
        case Falha::Bloqueado:
            QSqlQuery(outra_).exec(u"ROLLBACK"_s);
            outra_.close();
            outra_ = QSqlDatabase();
            QSqlDatabase::removeDatabase(u"outro-terminal"_s);
            break;
        case Falha::Cheio:
            DiscoSimulado::defineCheio(false);
            break;
        case Falha::Apagado:
            QFile::copy(banco_.caminho(u"copia.db"_s), banco_.arquivo());
            break;
        }
    }

private:
    const BancoTeste& banco_;
    Falha falha_;
    bool ativa_ = false;
    QSqlDatabase outra_;
};

// One action of a screen, on a screen prepared with the user's work typed.
struct Caso {
    virtual ~Caso() = default;
    virtual const BancoTeste& banco() const = 0;
    virtual GravadorMensagens& mensagens() = 0;
    // False for an action that only reads.
    virtual bool escreve() const { return true; }
    virtual void age() = 0;
    // The rows the action writes, as stored.
    virtual QString guardado() const { return {}; }
    // Empty when what the user typed or sees is still on the screen.
    virtual QString trabalhoPerdido() const = 0;
    // Empty when the action took effect.
    virtual QString naoConcluida() const = 0;
};

QString diferenca(const QString& nome, const QString& tem, const QString& devia) {
    return tem == devia ? QString() : nome + u": "_s + tem + u" (devia ser "_s + devia + u')';
}

// The print dialog opens only after a save that worked.
void fechaImpressaoAoAbrir() {
    QTimer::singleShot(0, [] {
        if (auto* tela = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            tela->reject();
    });
}

// The order screen with an order of one item that took 2 of the stock.
struct CasoPedido : Caso, FixturePedido::PedidoComUmItem {
    QString tela_;

    const BancoTeste& banco() const override { return Pedido::banco; }
    GravadorMensagens& mensagens() override { return Pedido::mensagens; }
    QString guardado() const override {
        const auto n = [this](const QString& sql) {
            return Pedido::banco.valor(sql, {id}).toString();
        };
        return QStringList{
            u"itens "_s + n(u"SELECT count(*) FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s),
            u"qd "_s + n(u"SELECT sum(Qd) FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s),
            u"baixado "_s +
                n(u"SELECT sum(Estoque_baixado) FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s),
            u"estoque "_s + QString::number(estoque(FixturePedido::kProduto)),
            u"pedido "_s + n(u"SELECT count(*) || ' ' || coalesce(Total_NF, '') || ' ' || "
                             "coalesce(Obs, '') FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s),
            u"parcelas "_s + n(u"SELECT count(*) FROM Tb_Duplicatas_NFe WHERE ID_PreVenda = ?"_s)}
            .join(u", "_s);
    }
    // The order as the screen shows it: its customer, its items and totals.
    virtual QString naTela() const {
        QStringList textos{identificacao()->text(), totais().join(u' ')};
        for (int linha = 0; linha < tela->modeloItens()->rowCount(); ++linha)
            textos.append(tela->modeloItens()->textoCelula(linha, Frm_Pedido::ColQD));
        return textos.join(u" | "_s);
    }
    QString trabalhoPerdido() const override { return diferenca(u"tela"_s, naTela(), tela_); }
    void guardaTela() { tela_ = naTela(); }
};

// A new order with its header typed, before "Validar" stores it.
struct ValidaPedido : Caso, FixturePedido::Pedido {
    QString tela_;
    ValidaPedido() {
        abre();
        mostra();
        FixtureClientes::digita(identificacao(), u"MARIA DA SILVA"_s);
        if (!FixtureClientes::escolhe(vendedor(), FixturePedido::kAna))
            qWarning("the seller was not chosen");
        tela_ = naTela();
    }
    const BancoTeste& banco() const override { return Pedido::banco; }
    GravadorMensagens& mensagens() override { return Pedido::mensagens; }
    QString naTela() const { return identificacao()->text() + u" | "_s + vendedor()->texto(); }
    QString guardado() const override { return QString::number(pedidos()); }
    void age() override { QTest::mouseClick(botao("Cmd_Grava_NF"), Qt::LeftButton); }
    QString trabalhoPerdido() const override { return diferenca(u"tela"_s, naTela(), tela_); }
    QString naoConcluida() const override {
        return diferenca(u"pedidos, pedido na tela"_s,
                         guardado() + u' ' + QString::number(dIdPreVenda > 0), u"1 1"_s);
    }
};

struct GravaPedido : CasoPedido {
    GravaPedido() {
        auto* obs = c<QPlainTextEdit>("Txt_Obs");
        obs->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(obs, u"ENTREGAR CEDO"_s);
        guardaTela();
    }
    QString naTela() const override {
        return CasoPedido::naTela() + u" | "_s + c<QPlainTextEdit>("Txt_Obs")->toPlainText();
    }
    void age() override {
        fechaImpressaoAoAbrir();
        QTest::mouseClick(botao("Cmd_Finalizar"), Qt::LeftButton);
    }
    QString naoConcluida() const override {
        return diferenca(
            u"obs"_s,
            Pedido::banco.valor(u"SELECT Obs FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s, {id})
                .toString(),
            u"ENTREGAR CEDO"_s);
    }
};

struct QuantidadeNaGrade : CasoPedido {
    QuantidadeNaGrade() { guardaTela(); }
    void age() override {
        auto* grade = c<QTableView>("Dtg_itens");
        grade->setFocus(Qt::MouseFocusReason);
        grade->setCurrentIndex(grade->model()->index(0, Frm_Pedido::ColQD));
        QTest::keyClick(grade, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), u"5"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QString naoConcluida() const override {
        return diferenca(u"qd, estoque"_s,
                         QString::number(doItem(u"Qd"_s, itemA).toDouble()) + u' ' +
                             QString::number(estoque(FixturePedido::kProduto)) + u' ' +
                             tela->modeloItens()->textoCelula(0, Frm_Pedido::ColQD),
                         u"5 95 5,000"_s);
    }
};

struct ExcluiItem : CasoPedido {
    ExcluiItem() { guardaTela(); }
    void age() override {
        auto* grade = c<QTableView>("Dtg_itens");
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(0, 0)).center());
        Pedido::mensagens.responde(QMessageBox::Yes);
        QTest::mouseClick(botao("Cmd_excluir_item"), Qt::LeftButton);
    }
    QString naoConcluida() const override {
        return diferenca(u"item, estoque"_s,
                         doItem(u"ID_Item"_s, itemA).toString() + u' ' +
                             QString::number(estoque(FixturePedido::kProduto)) + u' ' +
                             QString::number(tela->modeloItens()->rowCount()),
                         u" 100 0"_s);
    }
};

struct ExcluiPedido : CasoPedido {
    ExcluiPedido() { guardaTela(); }
    void age() override {
        Pedido::mensagens.responde(QMessageBox::Yes);
        QTest::mouseClick(botao("Cmd_Excluir"), Qt::LeftButton);
    }
    QString naoConcluida() const override {
        return diferenca(
            u"pedido, estoque"_s,
            Pedido::banco.valor(u"SELECT count(*) FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s, {id})
                    .toString() +
                u' ' + QString::number(estoque(FixturePedido::kProduto)),
            u"0 100"_s);
    }
};

// A split handed over by the installments screen, stored by "Gravar" with the order.
struct GravaParcelas : CasoPedido {
    GravaParcelas() {
        c<CaixaLista>("Cmb_Pagamento")->defineTexto(u"BOLETO"_s);
        c<CaixaLista>("Cmb_Parcelas")->defineTexto(u"03"_s);
        Frm_Faturas faturas(tela->pedidoEmEdicao(), tela.get());
        if (!faturas.Calcula() || !faturas.Grava_Duplicatas())
            qWarning("the installments were not handed over");
        guardaTela();
    }
    QString naTela() const override {
        return CasoPedido::naTela() + u" | "_s + c<CaixaLista>("Cmb_Pagamento")->texto();
    }
    void age() override {
        fechaImpressaoAoAbrir();
        QTest::mouseClick(botao("Cmd_Finalizar"), Qt::LeftButton);
    }
    QString naoConcluida() const override {
        return diferenca(
            u"parcelas"_s,
            Pedido::banco
                .valor(u"SELECT count(*) FROM Tb_Duplicatas_NFe WHERE ID_PreVenda = ?"_s, {id})
                .toString(),
            u"3"_s);
    }
};

// The item entry over the order screen, with a product read and its quantity typed.
struct ConfirmaItem : Caso, FixtureProdutos::Inclusao {
    QString tela_;
    ConfirmaItem() {
        bEstoquePedido = true;
        defineEstoque(FixturePedido::kProduto, 100);
        abreEntrada();
        leCodigo(FixtureProdutos::kCimento);
        digita(u"2500"_s);
        tela_ = naTela();
    }
    const BancoTeste& banco() const override { return Pedido::banco; }
    GravadorMensagens& mensagens() override { return Pedido::mensagens; }
    QString naTela() const {
        return QStringList{daEntrada("Txt_Codigo"), daEntrada("Lbl_Descricao"), daEntrada("Txt_Qd")}
            .join(u" | "_s);
    }
    QString guardado() const override {
        return QString::number(itens()) + u' ' + QString::number(estoque(FixturePedido::kProduto)) +
               u' ' + cabecalho().value(u"Total_NF"_s).toString();
    }
    void age() override { QTest::mouseClick(confirmar(), Qt::LeftButton); }
    QString trabalhoPerdido() const override { return diferenca(u"entrada"_s, naTela(), tela_); }
    QString naoConcluida() const override {
        return diferenca(u"itens, estoque"_s,
                         QString::number(itens()) + u' ' +
                             QString::number(estoque(FixturePedido::kProduto)) + u' ' +
                             daEntrada("Txt_Codigo"),
                         u"1 97.5 "_s);
    }
};

// The customer form on a customer who never bought, with its name and address retyped.
struct CasoCliente : Caso, FixtureClientes::Cadastro {
    QString tela_;
    CasoCliente() { abreCliente(FixtureClientes::kSemVendas); }
    const BancoTeste& banco() const override { return Cadastro::banco; }
    GravadorMensagens& mensagens() override { return Cadastro::mensagens; }
    QString naTela() const {
        return caixa("Txt_RS")->text() + u" | "_s + caixa("Txt_Endereco")->text();
    }
    QString guardado() const override {
        const QSqlRecord r = cliente(FixtureClientes::kSemVendas);
        return r.isEmpty()
                   ? u"excluído"_s
                   : r.value(u"NOME"_s).toString() + u" | "_s + r.value(u"Endereco"_s).toString();
    }
    QString trabalhoPerdido() const override { return diferenca(u"ficha"_s, naTela(), tela_); }
};

struct SalvaCliente : CasoCliente {
    SalvaCliente() {
        digita("Txt_RS", u"MARIA APARECIDA SANTOS"_s);
        digita("Txt_Endereco", u"RUA NOVA"_s);
        FixtureClientes::tab();
        tela_ = naTela();
    }
    void age() override { clica("Cmd_Cadastrar"); }
    QString naoConcluida() const override {
        return diferenca(u"cliente"_s, guardado(), u"MARIA APARECIDA SANTOS | RUA NOVA"_s);
    }
};

struct ExcluiCliente : CasoCliente {
    ExcluiCliente() { tela_ = naTela(); }
    void age() override { clica("Command2"); }
    QString naoConcluida() const override {
        return diferenca(u"cliente"_s, guardado(), u"excluído"_s);
    }
};

// A search: the list is on the screen, the user types what to look for.
template <typename Tela> struct CasoConsulta : Caso {
    BancoTeste banco_;
    GravadorMensagens mensagens_{QMessageBox::Yes};
    std::unique_ptr<Tela> tela;
    const BancoTeste& banco() const override { return banco_; }
    GravadorMensagens& mensagens() override { return mensagens_; }
    bool escreve() const override { return false; }
    void abre() {
        tela = std::make_unique<Tela>();
        if (!ativa(tela.get()))
            qWarning("the search did not become active");
        QCoreApplication::processEvents();
    }
    // Everything in the box is replaced by what is typed, key by key.
    static void redigita(QLineEdit* caixa, const QString& texto) {
        caixa->setFocus(Qt::TabFocusReason);
        QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(caixa, Qt::Key_Delete);
        QTest::keyClicks(caixa, texto);
        QCoreApplication::processEvents();
    }
};

QString listaComeca(const RecordSet* rs, const QString& coluna, const QString& inicio) {
    if (rs->recordCount() == 0)
        return u"nada listado"_s;
    for (int i = 0; i < rs->recordCount(); ++i) {
        const QString valor = rs->valorNaLinha(i, rs->indiceColuna(coluna)).toString();
        if (!valor.startsWith(inicio))
            return u"listado: "_s + valor;
    }
    return {};
}

struct ConsultaClientes : CasoConsulta<Frm_Consulta_Clientes> {
    ConsultaClientes() {
        bParamProdutos = 1;
        abre();
    }
    QLineEdit* nome() const { return Controle<QLineEdit>(tela.get(), "Txt_Razao_Social"); }
    void age() override { redigita(nome(), u"MARIA"_s); }
    QString trabalhoPerdido() const override {
        return diferenca(u"nome"_s, nome()->text(), u"MARIA"_s);
    }
    QString naoConcluida() const override {
        return listaComeca(Ado().Ado_Clientes.recordset(), u"NOME"_s, u"MARIA"_s);
    }
};

struct ConsultaProdutos : CasoConsulta<frmMostraProdutos> {
    ConsultaProdutos() {
        bParamProdutos = 1;
        abre();
    }
    QLineEdit* descricao() const { return Controle<QLineEdit>(tela.get(), "txtProduto"); }
    void age() override { redigita(descricao(), u"CIM"_s); }
    QString trabalhoPerdido() const override {
        return diferenca(u"descrição"_s, descricao()->text(), u"CIM"_s);
    }
    QString naoConcluida() const override {
        return listaComeca(Ado().Ado_Produtos.recordset(), u"Descricao"_s, u"CIM"_s);
    }
};

struct ConsultaPedidos : CasoConsulta<Frm_Consulta_Pedido> {
    ConsultaPedidos() {
        for (const QString& nome : {u"MARIA DA SILVA"_s, u"JOAO SILVA"_s})
            banco_.executa(u"INSERT INTO Tb_PreVenda (Identificacao, Data, Status, Vendedor, "
                           "Total_NF, Total_Venda) VALUES (?, ?, 0, ?, 10, 10)"_s,
                           {nome, QDate::currentDate().toString(Qt::ISODate), FixturePedido::kAna});
        abre();
    }
    QLineEdit* identificacao() const { return Controle<QLineEdit>(tela.get(), "Txt_Pesquisar"); }
    void age() override {
        redigita(identificacao(), u"MARIA"_s);
        QTest::keyClick(identificacao(), Qt::Key_Return);
    }
    QString trabalhoPerdido() const override {
        return diferenca(u"identificação"_s, identificacao()->text(), u"MARIA"_s);
    }
    QString naoConcluida() const override {
        return listaComeca(Ado().Ado_Pedido.recordset(), u"Identificacao"_s, u"MARIA"_s);
    }
};

// The login with another collaborator located and the password typed; the collaborator is
// chosen in the list and Enter pressed there, so the choice is looked up in the database.
struct Login : CasoConsulta<Frm_Login> {
    Login() {
        sTituloSistema = u"Zentara Pré-Venda"_s;
        abre();
        QTest::keyClick(nomes(), Qt::Key_End);
        QTest::keyClick(nomes(), Qt::Key_Tab);
        QTest::keyClicks(senha(), u"2468"_s);
    }
    QComboBox* nomes() const { return Controle<QComboBox>(tela.get(), "Combo_Nome"); }
    QLineEdit* senha() const { return Controle<QLineEdit>(tela.get(), "Txt_Senha"); }
    void age() override {
        nomes()->setFocus(Qt::BacktabFocusReason);
        QTest::keyClick(nomes(), Qt::Key_Home);
        QTest::keyClick(nomes(), Qt::Key_Return);
    }
    QString trabalhoPerdido() const override {
        return diferenca(u"senha"_s, senha()->text(), u"2468"_s) +
               diferenca(u"nome"_s, nomes()->currentText(), FixturePedido::kAna);
    }
    QString naoConcluida() const override {
        return bLoginOk && tela->result() == QDialog::Accepted ? QString() : u"não entrou"_s;
    }
};

using Fabrica = std::function<std::unique_ptr<Caso>()>;

template <typename T> Fabrica fabrica() {
    return [] { return std::unique_ptr<Caso>(new T); };
}

const QList<std::pair<QString, Fabrica>> kAcoes{
    {u"pedido: Validar"_s, fabrica<ValidaPedido>()},
    {u"pedido: Gravar"_s, fabrica<GravaPedido>()},
    {u"pedido: quantidade na grade"_s, fabrica<QuantidadeNaGrade>()},
    {u"pedido: excluir item"_s, fabrica<ExcluiItem>()},
    {u"pedido: excluir pedido"_s, fabrica<ExcluiPedido>()},
    {u"parcelas: gravar"_s, fabrica<GravaParcelas>()},
    {u"inclusão de item: Confirmar"_s, fabrica<ConfirmaItem>()},
    {u"cliente: Salvar"_s, fabrica<SalvaCliente>()},
    {u"cliente: Excluir"_s, fabrica<ExcluiCliente>()},
    {u"consulta de clientes"_s, fabrica<ConsultaClientes>()},
    {u"consulta de produtos"_s, fabrica<ConsultaProdutos>()},
    {u"consulta de pedidos"_s, fabrica<ConsultaPedidos>()},
    {u"login"_s, fabrica<Login>()},
};

const QList<std::pair<QString, Falha>> kFalhas{
    {u"somente leitura"_s, Falha::SomenteLeitura},
    {u"aberto só para leitura"_s, Falha::AbertoSoParaLeitura},
    {u"bloqueado"_s, Falha::Bloqueado},
    {u"disco cheio"_s, Falha::Cheio},
    {u"arquivo apagado"_s, Falha::Apagado},
};

} // namespace

Q_DECLARE_METATYPE(Fabrica)
Q_DECLARE_METATYPE(Falha)

class TesteFalhasBancoEmbutido : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (BancoTeste::noServidor())
            return;
        QVERIFY(DiscoSimulado::instala());
        discoAlcancado_ = discoSimuladoAlcancaODriver();
    }
    // Skipped test by test, not in initTestCase: Qt 6.4 keeps a skip of initTestCase, and none
    // of the classes after this one in the same program would run.
    void init() {
        if (BancoTeste::noServidor())
            QSKIP("faults of the embedded database's file");
    }

    // Each screen meets each fault of its database while it is open: it says so in Portuguese,
    // keeps what the user typed, writes nothing by halves, and the same action works once the
    // fault is over, without a restart. A fault that does not touch what the action does (a
    // search while the file cannot be written) goes unnoticed.
    void falhaDuranteOUso_data() {
        QTest::addColumn<Fabrica>("acao");
        QTest::addColumn<Falha>("falha");
        for (const auto& [nomeFalha, falha] : kFalhas)
            for (const auto& [nomeAcao, acao] : kAcoes)
                QTest::newRow(qPrintable(nomeAcao + u" / "_s + nomeFalha)) << acao << falha;
    }
    void falhaDuranteOUso() {
        QFETCH(Fabrica, acao);
        QFETCH(Falha, falha);
        if (falha == Falha::Cheio && !discoAlcancado_)
            QSKIP("the Qt SQLite driver carries its own SQLite, out of the simulated disk's reach");
        const std::unique_ptr<Caso> caso = acao();
        const QString antes = caso->guardado();
        QVERIFY2(caso->mensagens().textos().isEmpty(),
                 qPrintable(caso->mensagens().textos().join(u" | "_s)));
        const bool atingida = caso->escreve() || falha == Falha::Apagado;

        Injecao injecao(caso->banco(), falha);
        QVERIFY(injecao.inicia());
        caso->age();
        const QStringList durante = caso->mensagens().textos();
        if (atingida) {
            QVERIFY2(durante.join(u' ').contains(frase(falha)), qPrintable(durante.join(u" | "_s)));
            // One failure, one message: a command that writes says so once. A search runs at
            // every key typed, and each key may tell it.
            const QStringList falhas = relatosDeFalha(durante);
            QVERIFY2(caso->escreve() ? falhas.size() == 1 : falhas.size() >= 1,
                     qPrintable(falhas.join(u" | "_s)));
            for (const QString& relato : falhas)
                QVERIFY2(relato.contains(frase(falha)), qPrintable(relato));
            QVERIFY2(caso->trabalhoPerdido().isEmpty(), qPrintable(caso->trabalhoPerdido()));
        } else {
            QVERIFY2(!falhaRelatada(durante), qPrintable(durante.join(u" | "_s)));
            QVERIFY2(caso->naoConcluida().isEmpty(), qPrintable(caso->naoConcluida()));
        }
        injecao.termina();
        if (!atingida)
            return;

        QCOMPARE(caso->guardado(), antes);
        caso->mensagens().limpa();
        caso->age();
        const QStringList depois = caso->mensagens().textos();
        QVERIFY2(!falhaRelatada(depois), qPrintable(depois.join(u" | "_s)));
        QVERIFY2(caso->naoConcluida().isEmpty(), qPrintable(caso->naoConcluida()));
    }

    // A backup copied back over the deleted file is another file: what the program writes
    // from then on must reach it, not the deleted one that nobody will open again, and what
    // another program writes into it is what the program reads. A list being read meanwhile,
    // in a thread of its own, or the day's copy being made, is left behind with the deleted
    // file.
    void gravacaoAposCopiaRepostaChegaAoArquivo_data() {
        QTest::addColumn<QString>("aoLado");
        QTest::newRow("sem leitura") << QString();
        QTest::newRow("lista sendo lida") << u"lista"_s;
        QTest::newRow("copia do dia sendo feita") << u"copia"_s;
    }
    void gravacaoAposCopiaRepostaChegaAoArquivo() {
        QFETCH(QString, aoLado);
        BancoTeste banco;
        QCOMPARE(banco.valor(u"SELECT count(*) FROM CLIENTES WHERE NOME = 'REPOSTO'"_s).toInt(), 0);
        std::optional<LeituraPresa> leitura;
        if (aoLado == u"lista"_s) {
            leitura.emplace(banco.db());
            QVERIFY(leitura->lendo());
        }
        std::optional<CopiaPresa> copia;
        if (aoLado == u"copia"_s) {
            // More than one step of the copy.
            banco.executa(u"CREATE TABLE Lastro (Dados BLOB)"_s);
            banco.executa(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          u"WHERE i < 600) INSERT INTO Lastro SELECT randomblob(16000) FROM n"_s);
            copia.emplace(banco.arquivo(), banco.caminho(u"backup"_s));
            QVERIFY(copia->copiando());
        }
        // The log and its index go with the file: what the program would write into them
        // must not reach the copy through them either.
        banco.executa(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
        QVERIFY(QFile::copy(banco.arquivo(), banco.caminho(u"copia.db"_s)));
        for (const QString& sufixo : {u""_s, u"-wal"_s, u"-shm"_s})
            QFile::remove(banco.arquivo() + sufixo);
        QVERIFY(QFile::copy(banco.caminho(u"copia.db"_s), banco.arquivo()));
        banco.executa(u"INSERT INTO CLIENTES (NOME, Tipo_Cli) VALUES ('REPOSTO', 0)"_s);

        const QString reposto = u"SELECT count(*) FROM CLIENTES WHERE NOME = 'REPOSTO'"_s;
        QCOMPARE(ProgramaSqlite3::executa(banco.arquivo(), reposto), u"1"_s);
        QCOMPARE(ProgramaSqlite3::executa(
                     banco.arquivo(),
                     u"INSERT INTO CLIENTES (NOME, Tipo_Cli) VALUES ('OUTRO PROGRAMA', 0)"_s),
                 QString());
        QCOMPARE(
            banco.valor(u"SELECT count(*) FROM CLIENTES WHERE NOME = 'OUTRO PROGRAMA'"_s).toInt(),
            1);
        QCOMPARE(ArquivosApagadosAbertos(banco.caminho()), QStringList());
        if (leitura)
            QVERIFY(leitura->terminada());
        if (copia)
            QCOMPARE(int(copia->termina()), int(ResultadoCopia::Situacao::Cancelada));
    }

    // The program's own database deleted while it runs is reported, and never comes back as
    // the sample shop: the salesperson would go on selling on sample data.
    void arquivoApagadoNaoVoltaComoLojaDeExemplo() {
        BancoTeste banco;
        QVERIFY(banco.db().isOpen());
        QVERIFY(QFile::remove(banco.arquivo()));
        QSqlError erro;
        for (int vez = 0; vez < 2; ++vez) {
            QVERIFY(!AbreConexao(sConexao, kConexaoPadrao, &erro).isValid());
            QCOMPARE(int(ClassificaErro(erro)), int(TipoErro::ArquivoInacessivel));
            QVERIFY(!QFile::exists(banco.arquivo()));
        }
        // Not even when the connection is opened anew, as after a change of settings.
        FechaConexao(kConexaoPadrao);
        QVERIFY(!AbreConexao(sConexao, kConexaoPadrao, &erro).isValid());
        QVERIFY2(TextoErroBanco(erro).startsWith(frase(Falha::Apagado)),
                 qPrintable(TextoErroBanco(erro)));
        QVERIFY(!QFile::exists(banco.arquivo()));
    }

    // A write that meets a file it cannot write closes the connection, so that the next
    // opening takes the file's permissions as they are by then; what belongs to the same
    // transaction must not go on over a new connection, one statement stored at a time.
    void conexaoNaoReabreNoMeioDaTransacao() {
        BancoTeste banco;
        const QString conta = u"SELECT count(*) FROM CLIENTES WHERE NOME LIKE 'PARTE %'"_s;
        {
            QSqlDatabase db = banco.db();
            Transacao transacao(db);
            QVERIFY(transacao.ativa());
            QVERIFY(Executa(db, u"INSERT INTO CLIENTES (NOME, Tipo_Cli) VALUES ('PARTE 1', 0)"_s));
            QVERIFY(Executa(db, u"PRAGMA query_only = ON"_s));
            QSqlError erro;
            QVERIFY(!Executa(db, u"INSERT INTO CLIENTES (NOME, Tipo_Cli) VALUES ('PARTE 2', 0)"_s,
                             {}, &erro));
            QCOMPARE(int(ClassificaErro(erro)), int(TipoErro::SomenteLeitura));

            QSqlDatabase seguinte = AbreConexao(sConexao, kConexaoPadrao, &erro);
            QVERIFY(!seguinte.isValid() || !Executa(seguinte, u"INSERT INTO CLIENTES (NOME, "
                                                              "Tipo_Cli) VALUES ('PARTE 3', 0)"_s));
        }
        QCOMPARE(banco.valor(conta).toInt(), 0);
        // Once the transaction is over, the connection opens again and writes.
        banco.executa(u"INSERT INTO CLIENTES (NOME, Tipo_Cli) VALUES ('PARTE 4', 0)"_s);
        QCOMPARE(banco.valor(conta).toInt(), 1);
    }

private:
    // The simulated disk sits under the system's SQLite; a driver built with SQLite inside
    // would write past it.
    static bool discoSimuladoAlcancaODriver() {
        QTemporaryDir pasta;
        bool alcanca = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"disco"_s);
            db.setDatabaseName(pasta.filePath(u"disco.db"_s));
            QSqlQuery consulta(db);
            if (db.open() && consulta.exec(u"CREATE TABLE t (x)"_s)) {
                DiscoSimulado::defineCheio(true);
                alcanca = !consulta.exec(u"INSERT INTO t VALUES (1)"_s);
                DiscoSimulado::defineCheio(false);
            }
            consulta.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(u"disco"_s);
        return alcanca;
    }

    bool discoAlcancado_ = false;
};

ZENTARA_REGISTRA_TESTE(TesteFalhasBancoEmbutido)
#include "tst_FalhasBancoEmbutido.moc"
