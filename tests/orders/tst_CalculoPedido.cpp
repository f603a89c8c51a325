/*
 * Checks order arithmetic and command states without opening a screen. A line's gross and net come
 * from CalculaLinha and are compared with what the user sees after rounding. Lines past the
 * quantity and value limits must be refused. BotoesDoMomento is checked for which commands each
 * moment of an order enables.
 */
#include "support/Registro.h"

#include "common/Formatos.h"
#include "orders/CalculoPedido.h"
#include "products/LinhaItem.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TesteCalculoPedido : public QObject {
    Q_OBJECT
private slots:
    void linhaArredondaComoOUsuarioVe_data() {
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("unitario");
        QTest::addColumn<double>("desconto");
        QTest::addColumn<double>("bruto");
        QTest::addColumn<double>("liquido");
        // 2.5 × 3.99 = 9.975, which the line rounds up to 9.98; with no discount the net equals
        // the gross.
        QTest::newRow("9,975 sobe para 9,98") << 2.5 << 3.99 << 0.0 << 9.98 << 9.98;
        // The discount is taken from the rounded gross: 9.98 − 1.00 = 8.98.
        QTest::newRow("com desconto") << 2.5 << 3.99 << 1.0 << 9.98 << 8.98;
        // A discount larger than the item is not limited: 5.00 − 7.50 leaves a net of −2.50.
        QTest::newRow("desconto maior que o item") << 1.0 << 5.0 << 7.5 << 5.0 << -2.5;
        // 9999999.999 × 99.99 = 999899999.90001, which still yields a line, rounded to
        // 999899999.90.
        QTest::newRow("no limite") << 9999999.999 << 99.99 << 0.0 << 999899999.9 << 999899999.9;
    }
    void linhaArredondaComoOUsuarioVe() {
        QFETCH(double, quantidade);
        QFETCH(double, unitario);
        QFETCH(double, desconto);
        QFETCH(double, bruto);
        QFETCH(double, liquido);
        const auto linha = LinhaItem::CalculaLinha(quantidade, unitario, desconto);
        QVERIFY(linha);
        QCOMPARE(linha->bruto, bruto);
        QCOMPARE(linha->liquido, liquido);
    }

    void linhaAlemDoLimiteERecusada() {
        // Past the limits CalculaLinha gives an empty result instead of a line, so the test only
        // checks its falsity.
        QVERIFY(!LinhaItem::CalculaLinha(100, kMaiorValor, 0));
        QVERIFY(!LinhaItem::CalculaLinha(kMaiorQuantidade, kMaiorValor, 0));
    }

    void botoesPorMomento() {
        using namespace CalculoPedido;
        // With a customer, a loaded order can't search customers or validate, but prints and
        // deletes items; without one, the customer search comes back.
        const Botoes carregadoComCliente = BotoesDoMomento(Momento::Carregado, true);
        QVERIFY(!carregadoComCliente.pesquisarCliente && !carregadoComCliente.validar);
        QVERIFY(carregadoComCliente.imprimir && carregadoComCliente.excluirItem);
        QVERIFY(BotoesDoMomento(Momento::Carregado, false).pesquisarCliente);
        // Called without the customer flag, a new order offers validation and none of adding,
        // saving/deleting/receiving or printing.
        const Botoes novo = BotoesDoMomento(Momento::Novo);
        QVERIFY(novo.validar && !novo.incluir && !novo.gravarExcluirReceber && !novo.imprimir);
    }
};

ZENTARA_REGISTRA_TESTE(TesteCalculoPedido)
#include "tst_CalculoPedido.moc"
