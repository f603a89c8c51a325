/*
 * Tests the installment calculation. It covers Arredonda's two-decimal rounding, how
 * Parcelamento::Calcula splits a total into amounts, and how it dates the installments from the
 * calculation date and the payment condition. It also covers the text TextoDuplicatas builds from
 * the result. Each case fills a Parcelamento::Condicoes, calls Calcula and reads the amounts or
 * due dates off the returned installments.
 */
#include "support/Registro.h"

#include "common/Formatos.h"
#include "orders/Parcelamento.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Valores = QList<double>;
using Datas = QStringList;

class TesteParcelamento : public QObject {
    Q_OBJECT
private slots:
    void arredondaCortaComARegraDe095_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("esperado");
        QTest::newRow("33,3333") << 33.3333 << 33.33;
        QTest::newRow("16,6666") << 16.6666 << 16.66;
        // 2.9996 goes up to 3.00 while 2.9994 and 33.3333 are cut, so Arredonda neither plainly
        // truncates nor rounds at the half.
        QTest::newRow("2,9996 sobe") << 2.9996 << 3.00;
        QTest::newRow("2,9994 corta") << 2.9994 << 2.99;
        QTest::newRow("exato") << 12.5 << 12.5;
    }
    void arredondaCortaComARegraDe095() {
        QFETCH(double, valor);
        QFETCH(double, esperado);
        QCOMPARE(Arredonda(valor, 2), esperado);
    }

    // The first installment takes the difference, so the amounts add up to the total.
    void divisaoSomaOTotal_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("parcelas");
        QTest::addColumn<Valores>("valores");
        // 100 / 3 gives 33.33 three times, 99.99 in all, so the first installment takes the
        // missing cent: 33.34.
        QTest::newRow("100 em 3") << 100.0 << 3 << Valores{33.34, 33.33, 33.33};
        // 16.66 × 6 = 99.96, so the first installment takes the 0.04 left over: 16.70.
        QTest::newRow("100 em 6") << 100.0 << 6
                                  << Valores{16.70, 16.66, 16.66, 16.66, 16.66, 16.66};
        // Below one cent per installment, the first keeps the whole 0.01 and the others are zero.
        QTest::newRow("um centavo em 3") << 0.01 << 3 << Valores{0.01, 0.0, 0.0};
        QTest::newRow("um milhão em 7")
            << 1000000.0 << 7
            << Valores{142857.16, 142857.14, 142857.14, 142857.14, 142857.14, 142857.14, 142857.14};
    }
    void divisaoSomaOTotal() {
        QFETCH(double, total);
        QFETCH(int, parcelas);
        QFETCH(Valores, valores);
        Parcelamento::Condicoes c;
        c.idPedido = 1234;
        c.total = total;
        c.parcelas = parcelas;
        c.condicao = u"PARCELADO"_s;
        c.calculo = QDate(2023, 7, 5);
        const auto calculadas = Parcelamento::Calcula(c);
        Valores obtidos;
        double soma = 0;
        for (const auto& p : calculadas) {
            obtidos.append(p.valor);
            soma += p.valor;
        }
        QCOMPARE(obtidos, valores);
        // The sum is rounded to two decimals before comparing, since adding doubles leaves tiny
        // errors.
        QCOMPARE(ArredondaDecimal(soma, 2), total);
    }

    void vencimentos_data() {
        QTest::addColumn<QDate>("calculo");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<int>("parcelas");
        QTest::addColumn<Datas>("vencimentos");
        QTest::newRow("mensal") << QDate(2023, 7, 5) << u"PARCELADO"_s << 3
                                << Datas{u"05/08/2023"_s, u"05/09/2023"_s, u"05/10/2023"_s};
        // A day the month lacks falls back to its last day. The next due date is again counted
        // from the calculation date, so March gets the 31st.
        QTest::newRow("31 de janeiro cai no fim de fevereiro")
            << QDate(2023, 1, 31) << u"PARCELADO"_s << 2 << Datas{u"28/02/2023"_s, u"31/03/2023"_s};
        QTest::newRow("ano bissexto")
            << QDate(2024, 1, 31) << u"BOLETO"_s << 1 << Datas{u"29/02/2024"_s};
        // ROTATIVO is counted in days, not months: 5 July + 30 days = 4 August.
        QTest::newRow("rotativo em 30 dias")
            << QDate(2023, 7, 5) << u"ROTATIVO"_s << 1 << Datas{u"04/08/2023"_s};
        // Stored trimmed: what the screen shows is what the save keeps.
        QTest::newRow("rotativo com um espaço, escolhidas doze")
            << QDate(2023, 7, 5) << u"ROTATIVO "_s << 12 << Datas{u"04/08/2023"_s};
        // The condition is matched case-sensitively, so lower case falls back to monthly.
        QTest::newRow("rotativo em minúsculas é mensal")
            << QDate(2023, 7, 5) << u"rotativo"_s << 1 << Datas{u"05/08/2023"_s};
    }
    void vencimentos() {
        QFETCH(QDate, calculo);
        QFETCH(QString, condicao);
        QFETCH(int, parcelas);
        QFETCH(Datas, vencimentos);
        Parcelamento::Condicoes c;
        c.idPedido = 1234;
        c.total = 100;
        c.parcelas = parcelas;
        c.condicao = condicao;
        c.calculo = calculo;
        Datas obtidas;
        for (const auto& p : Parcelamento::Calcula(c))
            obtidas.append(FormataData(p.vencimento));
        QCOMPARE(obtidas, vencimentos);
    }

    void textoDasDuplicatas() {
        Parcelamento::Condicoes c;
        c.idPedido = 1234;
        c.total = 100;
        c.parcelas = 3;
        c.condicao = u"PARCELADO"_s;
        c.calculo = QDate(2023, 7, 5);
        // Each installment is written as order number-position/count, a dash and the due date,
        // with the installments joined by " * ".
        QCOMPARE(Parcelamento::TextoDuplicatas(Parcelamento::Calcula(c)),
                 u"N. Duplicada - Vencimento = 1234-1/3 - 05/08/2023 * 1234-2/3 - 05/09/2023 * "
                 u"1234-3/3 - 05/10/2023"_s);
    }
};

ZENTARA_REGISTRA_TESTE(TesteParcelamento)
#include "tst_Parcelamento.moc"
