#include "FixtureProdutos.h"
#include "support/Registro.h"

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixtureProdutos;

namespace {

struct ItemDigitado {
    qint64 codigo;
    QString teclasQuantidade;
    double quantidade;
};

} // namespace

class TesteInclusaoTeclado : public QObject {
    Q_OBJECT
private slots:
    // Ten items from "Incluir" to the totals without the mouse: each code read as a scanner
    // sends it, the quantity typed, Enter to store, and Escape to go back to the order.
    void dezItensSoComTeclado() {
        Pedido p;
        bEstoquePedido = true;
        p.abre();
        p.mostra();
        p.valida();
        QCOMPARE(focado(), u"Cmd_Produto"_s);
        const QList<ItemDigitado> itens = {
            {7898345100010, u"1000"_s, 1},     {7898345100027, u"2000"_s, 2},
            {7898345100041, u"500"_s, 0.5},    {7898345100089, u"48000"_s, 48},
            {7898345100096, u"3000"_s, 3},     {7898345100119, u"12000"_s, 12},
            {7898345100171, u"25500"_s, 25.5}, {7898345100249, u"1255"_s, 1.255},
            {7898345100331, u"1000"_s, 1},     {7898345100386, u"10000"_s, 10}};
        QList<double> estoques;
        for (const ItemDigitado& i : itens)
            estoques.append(p.estoque(i.codigo));

        QStringList naTela;
        AoAbrirTelaModal([&](QDialog* entrada) {
            if (!ativa(entrada)) {
                entrada->reject();
                QFAIL("the item entry is not active");
                return;
            }
            QCoreApplication::processEvents();
            for (const ItemDigitado& i : itens) {
                digita(QString::number(i.codigo));
                tecla(Qt::Key_Return);
                digita(i.teclasQuantidade);
                naTela.append(texto(entrada, "Txt_Qd"));
                tecla(Qt::Key_Return);
            }
            tecla(Qt::Key_Escape);
        });
        // Space on "Incluir": the item entry opens as the key comes up.
        QTest::keyClick(p.botao("Cmd_Produto"), Qt::Key_Space);
        devolveAtivacao(p.tela.get());

        QVERIFY2(p.mensagens.textos().isEmpty(), qPrintable(p.mensagens.textos().join(u'|')));
        QCOMPARE(naTela,
                 (QStringList{u"1,000"_s, u"2,000"_s, u"0,500"_s, u"48,000"_s, u"3,000"_s,
                              u"12,000"_s, u"25,500"_s, u"1,255"_s, u"1,000"_s, u"10,000"_s}));
        // 25,5 x 2,79 = 71,145 and 1,255 x 21,90 = 27,4845 are rounded as they show.
        QCOMPARE(p.totais(), (QStringList{u"400,36"_s, u"0,00"_s, u"400,36"_s}));
        QCOMPARE(p.cabecalho().value(u"Total_NF"_s).toDouble(), 400.36);
        QCOMPARE(p.banco
                     .valor(u"SELECT count(*) FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s,
                            {static_cast<qint64>(dIdPreVenda)})
                     .toInt(),
                 10);
        for (qsizetype n = 0; n < itens.size(); ++n)
            QCOMPARE(p.estoque(itens[n].codigo),
                     ArredondaDecimal(estoques[n] - itens[n].quantidade, 3));
        QCOMPARE(p.c<QTableView>("Dtg_itens")->model()->rowCount(), 10);
        QCOMPARE(focado(), u"Cmd_Produto"_s);
    }
};

ZENTARA_REGISTRA_TESTE(TesteInclusaoTeclado)
#include "tst_InclusaoTeclado.moc"
