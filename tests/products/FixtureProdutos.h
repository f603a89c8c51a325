#pragma once

#include "orders/FixturePedido.h"
#include "support/Teclado.h"

#include "products/Frm_Pedido_Produto.h"
#include "products/ModeloProdutos.h"
#include "products/frmMostraProdutos.h"

#include <QHeaderView>
#include <QRadioButton>
#include <functional>

namespace FixtureProdutos {

using namespace FixturePedido;

inline const QString kNaoHaProduto = u"Não há produto selecionado"_s;
inline const QString kPrecoZero =
    u"Não é possivel incluir no pedido itens com preço R$ 0,00! Refaça a operação!"_s;
inline const QString kTodos = u"40 produtos encontrados!"_s;
inline const QString kCimento = u"7898345100010"_s;

// From the focused payment box, with the keys: BOLETO, the condition PARCELADO typed, and three
// installments; the focus is left on the installments box.
inline void escolheBoletoEmTresParcelas(CaixaLista* pagamento) {
    while (pagamento->texto() != u"BOLETO"_s && pagamento->currentIndex() < 4)
        tecla(Qt::Key_Down);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digita(u"PARCELADO"_s);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
}

template <typename T> T* em(QWidget* tela, const char* nome) {
    T* controle = Controle<T>(tela, nome);
    if (!controle)
        qFatal("no control %s", nome);
    return controle;
}

inline QString texto(QWidget* tela, const char* nome) {
    if (auto* caixa = Controle<QLineEdit>(tela, nome))
        return caixa->text();
    return em<QLabel>(tela, nome)->text();
}

// The lookup over the sample shop (40 products with a stock row), opened as the globals set
// before abre() say.
struct Consulta {
    BancoTeste banco;
    GravadorMensagens mensagens;
    std::unique_ptr<frmMostraProdutos> tela;

    void abre() {
        tela = std::make_unique<frmMostraProdutos>();
        QVERIFY(ativa(tela.get()));
        // The caption follows the count, which comes right after the first screen.
        QCoreApplication::processEvents();
    }
    QStringList produto() const {
        return {texto(tela.get(), "COD"), texto(tela.get(), "DESC"), texto(tela.get(), "VALOR")};
    }
    RecordSet* rs() const { return Ado().Ado_Produtos.recordset(); }
    QTableView* grade() const { return em<QTableView>(tela.get(), "DataGrid1"); }
};

// The order screen with a validated order, and its item entry open over it.
struct Inclusao : Pedido {
    std::unique_ptr<Frm_Pedido_Produto> entrada;

    Inclusao() {
        abre();
        mostra();
        valida();
    }
    void abreEntrada() {
        entrada = std::make_unique<Frm_Pedido_Produto>(tela.get());
        QVERIFY(ativa(entrada.get()));
        QCoreApplication::processEvents();
    }
    QString daEntrada(const char* nome) const {
        return FixtureProdutos::texto(entrada.get(), nome);
    }
    QToolButton* confirmar() const { return em<QToolButton>(entrada.get(), "Cmd_Confirma_Venda"); }
    // The code typed and Enter, as a barcode scanner sends it.
    void leCodigo(const QString& codigo) {
        em<QLineEdit>(entrada.get(), "Txt_Codigo")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        digita(codigo);
        tecla(Qt::Key_Return);
    }
    // Opens the lookup with "Pesquisar" and acts on it from inside its loop; the lookup is
    // left with Sair when the action did not close it.
    void naConsulta(const std::function<void(frmMostraProdutos*)>& acao) {
        AoAbrirTelaModal([acao](QDialog* t) {
            auto* consulta = qobject_cast<frmMostraProdutos*>(t);
            if (!consulta || !ativa(consulta)) {
                t->reject();
                QFAIL("the product lookup did not open");
                return;
            }
            QCoreApplication::processEvents();
            acao(consulta);
            if (consulta->isVisible())
                consulta->reject();
        });
        QTest::mouseClick(em<QToolButton>(entrada.get(), "Cmd_Consultar_Prod"), Qt::LeftButton);
        devolveAtivacao(entrada.get());
    }
    int itens() const {
        return banco
            .valor(u"SELECT count(*) FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s,
                   {static_cast<qint64>(dIdPreVenda)})
            .toInt();
    }
};

} // namespace FixtureProdutos
