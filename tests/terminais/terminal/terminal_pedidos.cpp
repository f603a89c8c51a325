// One counter of the shop, driven by a seed: it works on the same orders, products and customer
// as the other counters started beside it, through the screens the salesperson uses (order
// screen, item entry, installments, customer form), and prints what it did.
//
//   terminal_pedidos --terminal N --semente S --operacoes K
//   terminal_pedidos --terminal N --semente S --sem-fim     (runs until it is killed)
//   terminal_pedidos --terminal N --semente S --salvar-pdf --sem-fim
//       each operation presses "Salvar PDF" in the preview of the order document, waits until
//       the file dialog lists the user's documents folder (the tests make it the database's
//       folder) and cancels it, then saves a customer that no other counter edits.
//
// The database comes from the installation settings (ZENTARA_DB_DRIVER, ZENTARA_DB_FILE,
// ZENTARA_DB_NAME...), as for the program itself. Output, one line each:
//   pronto                       an order screen is open and the first operation begins
//   inicio TIPO                  an operation begins (novo, inclui, edita, grava, parcelas...)
//   op                           one more operation done
//   falha TEXTO                  an error message the screens showed, its lines joined
//   cliente_gravando NOME        a save of the customer is asked for
//   cliente_gravado NOME         a save of the customer that the form accepted
//   pdf_listado PASTA            the folder the "Salvar PDF" dialog listed
//   resumo operacoes=.. falhas=.. recusas_cliente=..

#include "support/GravadorMensagens.h"
#include "support/SalvarPdf.h"
#include "support/TransacaoAberta.h"

#include "common/CamposEntrada.h"
#include "common/Formatos.h"
#include "common/Idioma.h"
#include "common/Variaveis_Globais.h"
#include "customers/ConsultaClientes.h"
#include "customers/Frm_Clientes.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"
#include "data/ParametrosEmpresa.h"
#include "orders/Frm_Faturas.h"
#include "orders/Frm_Pedido.h"
#include "printing/ImpressaoPedido.h"
#include "printing/PreviaRelatorio.h"
#include "products/Frm_Pedido_Produto.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;

namespace {

// The customer every counter edits: the sample customer who never bought.
constexpr qint64 kClienteComum = 2;
// The customer only the counter of "Salvar PDF" edits: what it last saved must be stored.
constexpr qint64 kClienteDoPdf = 3;

void escreve(const QString& linha) {
    std::fputs(qPrintable(linha + u'\n'), stdout);
    std::fflush(stdout);
}

template <typename T> T* controle(QWidget* tela, const char* nome) {
    return tela->findChild<T*>(QString::fromLatin1(nome));
}

QList<qint64> numeros(const QString& sql) {
    QList<qint64> lista;
    QSqlQuery consulta(AbreConexao(sConexao, kConexaoPadrao, nullptr));
    consulta.setForwardOnly(true);
    if (consulta.exec(sql))
        while (consulta.next())
            lista.append(consulta.value(0).toLongLong());
    return lista;
}

class Terminal {
public:
    Terminal(int numero, quint64 semente) : numero_(numero), sorteio_(semente) {
        produtos_ = numeros(u"SELECT e.Codigo FROM Tb_Estoque e JOIN PRODUTOS p "
                            "ON p.Codigo = e.Codigo ORDER BY e.Codigo"_s)
                        .mid(0, 6);
    }

    bool pronto() const { return !produtos_.isEmpty(); }

    // A counter starts on an order already stored, of any counter (a new one when there is
    // none), so that a kill soon after the start lands in the work, not in the first opening.
    void comeca() { reabre(); }

    void opera(bool salvarPdf) {
        ++operacoes_;
        mensagens_.limpa();
        if (salvarPdf) {
            escreve(u"inicio salvar_pdf"_s);
            listaECancelaSalvarPdf();
            editaCliente(kClienteDoPdf);
            concluiOperacao();
            // At a person's pace, which leaves the processor to the counters beside it.
            QTest::qWait(100);
            return;
        }
        // Percent of the operations each kind takes, in turn; a counter without an open order
        // opens a new one first.
        struct Tipo {
            int ate;
            const char* nome;
            void (Terminal::*operacao)();
        };
        static constexpr Tipo kTipos[] = {{8, "novo", &Terminal::abreNovo},
                                          {16, "reabre", &Terminal::reabre},
                                          {40, "inclui", &Terminal::incluiItem},
                                          {58, "edita", &Terminal::editaItem},
                                          {66, "exclui_item", &Terminal::excluiItem},
                                          {76, "grava", &Terminal::grava},
                                          {81, "exclui_pedido", &Terminal::excluiPedido},
                                          {92, "parcelas", &Terminal::recalculaParcelas},
                                          {100, "cliente", &Terminal::editaClienteComum}};
        const int sorte = static_cast<int>(sorteio_.bounded(100));
        const Tipo* tipo = kTipos;
        while (tela_ && sorte >= tipo->ate)
            ++tipo;
        escreve(u"inicio "_s + QLatin1StringView(tipo->nome));
        (this->*(tipo->operacao))();
        concluiOperacao();
    }

    void resumo() const {
        escreve(u"resumo operacoes=%1 falhas=%2 recusas_cliente=%3"_s.arg(operacoes_)
                    .arg(falhas_)
                    .arg(recusasCliente_));
    }

private:
    int sorteia(int ate) { return static_cast<int>(sorteio_.bounded(ate)); }

    void concluiOperacao() {
        for (const Mensagem& m : mensagens_.mensagens())
            if (m.icone == QMessageBox::Critical) {
                ++falhas_;
                escreve(u"falha "_s + QString(m.texto).replace(kQuebraLinha, u" "_s));
            }
        escreve(u"op"_s);
    }

    void fechaTela() {
        tela_.reset();
        dIdPreVenda = 0;
    }

    // Shown and active, so that a click moves the focus as it does for a user.
    void mostraTela() {
        tela_ = std::make_unique<Frm_Pedido>();
        tela_->show();
        QApplication::setActiveWindow(tela_.get());
        QCoreApplication::processEvents();
    }

    void pressiona(const char* botao) {
        QTest::mouseClick(controle<QToolButton>(tela_.get(), botao), Qt::LeftButton);
    }

    void abreNovo() {
        fechaTela();
        bModoConsultaPedido = 0;
        mostraTela();
        controle<QLineEdit>(tela_.get(), "Txt_Identificacao")
            ->setText(u"TERMINAL %1 PEDIDO %2"_s.arg(numero_).arg(operacoes_));
        auto* vendedor = controle<CaixaLista>(tela_.get(), "Cmb_Vendedor");
        if (vendedor->count() > 0)
            vendedor->defineTexto(vendedor->itemText(sorteia(vendedor->count())));
        pressiona("Cmd_Grava_NF");
        if (dIdPreVenda > 0)
            incluiItem();
    }

    // As the order search leaves it: the chosen order current in Ado_Pedido. Any counter's
    // order, even one another counter has open.
    void reabre() {
        const QList<qint64> pedidos =
            numeros(u"SELECT ID_PreVenda FROM Tb_PreVenda ORDER BY ID_PreVenda"_s);
        if (pedidos.isEmpty())
            return abreNovo();
        const qint64 id = pedidos[sorteia(static_cast<int>(pedidos.size()))];
        fechaTela();
        RecordSource& pedido = Ado().Ado_Pedido;
        if (!pedido.executa(u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = "_s +
                            QString::number(id)) ||
            pedido.recordset()->recordCount() == 0)
            return;
        pedido.recordset()->moveFirst();
        bModoConsultaPedido = 1;
        mostraTela();
    }

    void incluiItem() {
        if (dIdPreVenda <= 0)
            return;
        Frm_Pedido_Produto entrada(tela_.get());
        controle<QLineEdit>(&entrada, "Txt_Codigo")
            ->setText(QString::number(produtos_[sorteia(static_cast<int>(produtos_.size()))]));
        entrada.Cmd_Confirma_Prod_Click();
        controle<QLineEdit>(&entrada, "Txt_Qd")
            ->setText(FormataNumero(1 + sorteia(5000) / 1000.0, 3));
        entrada.Cmd_Confirma_Venda_Click();
    }

    int linhaSorteada() {
        RecordSet* itens = Ado().Ado_Pedido_Item.recordset();
        if (dIdPreVenda <= 0 || !itens->aberto() || itens->recordCount() == 0)
            return -1;
        return sorteia(itens->recordCount());
    }

    // What the grid's editor hands over when the user leaves the cell.
    void editaItem() {
        const int linha = linhaSorteada();
        if (linha < 0)
            return incluiItem();
        ModeloRecordSet* modelo = tela_->modeloItens();
        QString texto;
        int coluna = Frm_Pedido::ColQD;
        switch (sorteia(4)) {
        case 0:
            coluna = Frm_Pedido::ColValorUnitario;
            texto = FormataNumero(1 + sorteia(9000) / 100.0, 2);
            break;
        case 1:
            coluna = Frm_Pedido::ColDesconto;
            texto = FormataNumero(sorteia(300) / 100.0, 2);
            break;
        default:
            texto = FormataNumero(sorteia(6000) / 1000.0, 3);
            break;
        }
        modelo->setData(modelo->index(linha, coluna), texto, Qt::EditRole);
        QCoreApplication::processEvents();
    }

    void excluiItem() {
        const int linha = linhaSorteada();
        if (linha < 0)
            return;
        Ado().Ado_Pedido_Item.recordset()->move(linha);
        tela_->Cmd_excluir_item_Click();
    }

    void grava() {
        if (dIdPreVenda <= 0)
            return;
        pressiona("Cmd_Finalizar");
    }

    void excluiPedido() {
        if (dIdPreVenda <= 0)
            return;
        pressiona("Cmd_Excluir");
    }

    // As "Receber" hands over to the installments screen, its "calculate" and "Salvar", and then
    // "Gravar", which stores the split with the order.
    void recalculaParcelas() {
        if (dIdPreVenda <= 0)
            return;
        controle<CaixaLista>(tela_.get(), "Cmb_Pagamento")->defineTexto(u"BOLETO"_s);
        controle<CaixaLista>(tela_.get(), "Cmb_Parcelas")
            ->defineTexto(u"%1"_s.arg(1 + sorteia(6), 2, 10, QLatin1Char('0')));
        PedidoEmEdicao& pedido = tela_->pedidoEmEdicao();
        if (pedido.total <= 0)
            return;
        Frm_Faturas faturas(pedido, tela_.get());
        if (faturas.Calcula() && faturas.Grava_Duplicatas())
            grava();
    }

    // The preview of the current order's document, and its "Salvar PDF" given up once the
    // dialog has listed its folder.
    void listaECancelaSalvarPdf() {
        DadosImpressaoPedido dados;
        dados.ID_Prevenda = static_cast<qint64>(dIdPreVenda);
        const Relatorio relatorio = MontaRelatorioPedido(dados);
        QPrinter impressora(QPrinter::HighResolution);
        PreviaRelatorio previa(impressora, relatorio, tela_.get());
        previa.show();
        const QString listada = ListaECancelaSalvarPdf(previa);
        escreve(listada.isEmpty() ? u"falha o diálogo de Salvar PDF não listou a pasta"_s
                                  : u"pdf_listado "_s + listada);
    }

    void editaClienteComum() { editaCliente(kClienteComum); }

    // The customer form on a customer; a save refused because another counter saved first is
    // counted, not retried.
    void editaCliente(qint64 cliente) {
        RecordSource& fonte = Ado().Ado_Clientes;
        if (!fonte.executaJanela(ConsultaListaClientes(), u"CLIENTES"_s) ||
            !fonte.recordset()->find(u"ID_CODIGO"_s, cliente))
            return;
        iModoCadastroCliente = 1;
        Frm_Clientes tela;
        tela.show();
        QApplication::setActiveWindow(&tela);
        QCoreApplication::processEvents();
        auto* nome = controle<QLineEdit>(&tela, "Txt_RS");
        const QString novo = u"CLIENTE T%1 OP%2"_s.arg(numero_).arg(operacoes_);
        nome->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        nome->selectAll();
        QTest::keyClicks(nome, novo);
        const qsizetype antes = mensagens_.mensagens().size();
        escreve(u"cliente_gravando "_s + novo);
        QTest::mouseClick(controle<QToolButton>(&tela, "Cmd_Cadastrar"), Qt::LeftButton);
        QCoreApplication::processEvents();
        if (mensagens_.mensagens().size() == antes + 1 &&
            mensagens_.ultima().texto == u"Cliente gravado com sucesso!"_s)
            escreve(u"cliente_gravado "_s + novo);
        else if (mensagens_.mensagens().size() > antes &&
                 mensagens_.ultima().icone == QMessageBox::Warning)
            ++recusasCliente_;
        tela.close();
    }

    int numero_;
    QRandomGenerator sorteio_;
    QList<qint64> produtos_;
    GravadorMensagens mensagens_{QMessageBox::Yes};
    std::unique_ptr<Frm_Pedido> tela_;
    int operacoes_ = 0;
    int falhas_ = 0;
    int recusasCliente_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DefineIdiomaPortugues();
    VigiaTelasComTransacao();
    const QStringList args = app.arguments();
    const auto argumento = [&args](const QString& nome, qint64 padrao) {
        const qsizetype i = args.indexOf(nome);
        return i >= 0 && i + 1 < args.size() ? args[i + 1].toLongLong() : padrao;
    };
    const int numero = static_cast<int>(argumento(u"--terminal"_s, 1));
    const quint64 semente = static_cast<quint64>(argumento(u"--semente"_s, 1));
    const qint64 operacoes = args.contains(u"--sem-fim"_s) ? std::numeric_limits<qint64>::max()
                                                           : argumento(u"--operacoes"_s, 100);
    const bool salvarPdf = args.contains(u"--salvar-pdf"_s);

    sIPServidor = u"127.0.0.1"_s;
    sConexao = MontaConexao(sIPServidor);
    for (RecordSource* fonte : Ado().todas())
        fonte->setConnectionString(sConexao);
    if (Carrega_Parametros() != ResultadoBanco::Ok) {
        escreve(u"erro sem banco"_s);
        return 2;
    }
    bPermiteDesconto = 1;
    bPermiteAtacado = true;
    iControleAcesso = 0;

    // The print dialog that a save opens, and any other modal box, is left at once; the file
    // dialog of "Salvar PDF" is left only once it has listed its folder.
    QTimer fechaModais;
    QObject::connect(&fechaModais, &QTimer::timeout, [] {
        if (auto* tela = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            tela->reject();
    });
    if (!salvarPdf)
        fechaModais.start(0);

    Terminal terminal(numero, semente);
    if (!terminal.pronto()) {
        escreve(u"erro sem produtos"_s);
        return 2;
    }
    terminal.comeca();
    escreve(u"pronto"_s);
    for (qint64 i = 0; i < operacoes; ++i)
        terminal.opera(salvarPdf);
    terminal.resumo();
    return 0;
}
