#pragma once

#include "support/BancoTeste.h"
#include "support/GravadorMensagens.h"
#include "support/Teclado.h"
#include "support/TelaModal.h"

#include "common/CamposEntrada.h"
#include "common/Formatos.h"
#include "common/Variaveis_Globais.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"
#include "orders/Frm_Pedido.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

using Edicoes = QList<std::pair<int, QString>>;

namespace FixturePedido {

using namespace Variaveis_Globais;

inline const QString kAna = u"ANA PAULA FERREIRA"_s;
inline const QString kJose = u"JOSÉ ROBERTO ALMEIDA"_s;
inline const QString kMarcia = u"MÁRCIA REGINA LIMA"_s;
inline const QStringList kVendedores{kAna, kJose, kMarcia};
inline const qint64 kProduto = 7898345100010;
inline const qint64 kOutroProduto = 7898345100027;
inline const QString kValidado = u"Dados validados com sucesso!"_s;
inline const QString kGravado = u"Dados gravados com sucesso!"_s;
inline const QString kDataInvalida =
    u"Data do pedido inválida! Digite dia, mês e ano (dd/mm/aaaa)."_s;
inline const QString kSemProduto = u"Não há produtos a serem excluidos!"_s;
inline const QStringList kAposLimpa{u"Cmd_P_Cliente"_s, u"Cmd_Grava_NF"_s};
inline const QStringList kAposValidar{u"Cmd_P_Cliente"_s, u"Cmd_Produto"_s};

inline QString hoje() {
    return QDate::currentDate().toString(Qt::ISODate);
}

// The sample database, the message recorder and the order screen over them. The globals the
// load reads are set between the constructor and abre(), as the main menu sets them.
struct Pedido {
    BancoTeste banco;
    GravadorMensagens mensagens;
    std::unique_ptr<Frm_Pedido> tela;

    void abre() { tela = std::make_unique<Frm_Pedido>(); }
    // Only a shown, active screen gets real focus changes.
    void mostra() {
        tela->show();
        QApplication::setActiveWindow(tela.get());
        QVERIFY(QTest::qWaitForWindowActive(tela.get()));
    }

    template <typename T> T* c(const char* nome) const {
        T* controle = Controle<T>(tela.get(), nome);
        if (!controle)
            qFatal("no control %s", nome);
        return controle;
    }
    QLineEdit* identificacao() const { return c<QLineEdit>("Txt_Identificacao"); }
    CaixaLista* vendedor() const { return c<CaixaLista>("Cmb_Vendedor"); }
    QToolButton* botao(const char* nome) const { return c<QToolButton>(nome); }
    QString texto(const char* rotulo) const { return c<QLabel>(rotulo)->text(); }
    QStringList totais() const { return {texto("Label5"), texto("Lbl_Desconto"), texto("Label2")}; }
    QStringList vendedores() const {
        QStringList nomes;
        for (int i = 0; i < vendedor()->count(); ++i)
            nomes.append(vendedor()->itemText(i));
        return nomes;
    }
    QStringList botoesHabilitados() const {
        QStringList nomes;
        for (const char* nome : {"Cmd_P_Cliente", "Cmd_Grava_NF", "Cmd_Produto", "Cmd_excluir_item",
                                 "Cmd_Finalizar", "Cmd_Excluir", "Cmd_Gerar", "Cmd_Imprimir"})
            if (botao(nome)->isEnabled())
                nomes.append(QString::fromLatin1(nome));
        return nomes;
    }

    // The header as the user completes it before adding items.
    void valida() {
        identificacao()->setText(u"MARIA DA SILVA"_s);
        vendedor()->defineTexto(kAna);
        botao("Cmd_Grava_NF")->click();
        QCOMPARE(mensagens.textos(), QStringList{kValidado});
        mensagens.limpa();
    }

    // "Gravar" with the mouse. A save that worked asks for the document's layout: left without
    // a choice here.
    void finaliza() {
        QTimer::singleShot(0, [] {
            auto* tela = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (tela && tela->objectName() == u"Frm_Impressao"_s)
                tela->reject();
        });
        QTest::mouseClick(botao("Cmd_Finalizar"), Qt::LeftButton);
    }

    // "Pesquisar" on the order screen, the customer's name typed in the search and Enter twice,
    // as a user picks a customer.
    void escolheCliente(const QString& inicioDoNome) {
        AoAbrirTelaModal([inicioDoNome](QDialog* busca) {
            ativa(busca);
            Controle<QLineEdit>(busca, "Txt_Razao_Social")->setFocus(Qt::TabFocusReason);
            digita(inicioDoNome);
            tecla(Qt::Key_Return);
            tecla(Qt::Key_Return);
            if (busca->isVisible())
                busca->reject();
        });
        QTest::mouseClick(botao("Cmd_P_Cliente"), Qt::LeftButton);
        devolveAtivacao(tela.get());
        // The warning about the customer comes once the search has closed.
        QCoreApplication::processEvents();
    }

    // The stored order opened again on a new screen, as the order search leaves it.
    void reabre(qint64 pedido) {
        tela.reset();
        QVERIFY(Ado().Ado_Pedido.executa(u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = "_s +
                                         QString::number(pedido)));
        bModoConsultaPedido = 1;
        abre();
        mostra();
    }

    int pedidos() const { return banco.valor(u"SELECT count(*) FROM Tb_PreVenda"_s).toInt(); }
    QSqlRecord cabecalho() const {
        QSqlQuery consulta(banco.db());
        consulta.prepare(u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s);
        consulta.addBindValue(static_cast<qint64>(dIdPreVenda));
        if (!consulta.exec() || !consulta.next())
            return {};
        return consulta.record();
    }
    QVariant doItem(const QString& coluna, qint64 item) const {
        return banco.valor(u"SELECT "_s + coluna + u" FROM Tb_PrevendaXItem WHERE ID_Item = ?"_s,
                           {item});
    }
    double estoque(qint64 codigo) const {
        return banco.valor(u"SELECT QD FROM Tb_Estoque WHERE Codigo = ?"_s, {codigo}).toDouble();
    }
    void defineEstoque(qint64 codigo, double qd) const {
        banco.executa(u"UPDATE Tb_Estoque SET QD = ? WHERE Codigo = ?"_s, {qd, codigo});
    }

    // An item of the order on the screen as the item entry stores it; the grid is shown again.
    qint64 item(qint64 codigo, double qd, double unitario, const QVariant& marca = 0,
                double baixado = 0) {
        banco.executa(
            u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, Valor_Unitario, "
            "Valor_Total, Total_Item, Desconto_Item, bEstoque, Estoque_baixado, Data) "
            "VALUES (?, ?, 'ITEM', ?, ?, ?, ?, 0, ?, ?, ?)"_s,
            {static_cast<qint64>(dIdPreVenda), codigo, qd, unitario, qd * unitario, qd * unitario,
             marca, baixado, QDate::currentDate()});
        recarregaItens();
        return banco.valor(u"SELECT max(ID_Item) FROM Tb_PrevendaXItem"_s).toLongLong();
    }
    void recarregaItens() {
        if (!Ado().Ado_Pedido_Item.refresh())
            QFAIL(qPrintable(Ado().Ado_Pedido_Item.lastError().text()));
        QCoreApplication::processEvents();
    }

    // What the grid's editor hands over when the user leaves the cell; the screen's own
    // handling runs after the editor closed.
    bool edita(int linha, int coluna, const QString& textoDigitado) {
        ModeloRecordSet* modelo = tela->modeloItens();
        const bool aceito =
            modelo->setData(modelo->index(linha, coluna), textoDigitado, Qt::EditRole);
        QCoreApplication::processEvents();
        return aceito;
    }
    QStringList celulas(int linha) const {
        QStringList textos;
        for (int coluna = Frm_Pedido::ColValorUnitario; coluna <= Frm_Pedido::ColValorTotal;
             ++coluna)
            textos.append(tela->modeloItens()->textoCelula(linha, coluna));
        return textos;
    }
};

// The order screen shown with a validated order of one item that took 2 of a stock of 100, its
// totals stored and the commands that need an order enabled.
struct PedidoComUmItem : Pedido {
    qint64 id = 0;
    qint64 itemA = 0;
    PedidoComUmItem() {
        bEstoquePedido = true;
        iParcelado = 1;
        defineEstoque(kProduto, 100);
        abre();
        mostra();
        valida();
        id = static_cast<qint64>(dIdPreVenda);
        itemA = item(kProduto, 2, 10, 1, 2);
        defineEstoque(kProduto, 98);
        tela->Totaliza_Pedido();
        for (const char* nome : {"Cmd_excluir_item", "Cmd_Excluir", "Cmd_Gerar", "Cmd_Finalizar"})
            botao(nome)->setEnabled(true);
        // The grid follows the record set's position once the events run.
        QCoreApplication::processEvents();
    }
};

} // namespace FixturePedido
