/*
 * Checks the report that MontaRelatorioPedido builds from DadosImpressaoPedido before any PDF is
 * written, in both the detailed and the summary layout. It covers header and footer captions,
 * their visibility, the output file name and the item rows. Captions are read through the layout
 * by section and control name, and rodapeDe picks the footer section each layout uses. It also
 * covers the cases PedidoPodeSerImpresso refuses and how LinhasDosItens turns a RecordSet into
 * report rows.
 */
#include "PedidoExemplo.h"
#include "support/GravadorMensagens.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"

#include "data/RecordSet.h"
#include "printing/ImpressaoPedido.h"

#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

using AjustePedido = std::function<void(DadosImpressaoPedido&)>;
// Lets a std::function that adjusts the order serve as a QTest data column.
Q_DECLARE_METATYPE(AjustePedido)

namespace {

QString rodapeDe(const Relatorio& r) {
    // The layout named Dtr_PedidoVenda, the detailed one, keeps its totals and payment in the page
    // footer; any other layout uses the report footer.
    return r.layout.nome() == u"Dtr_PedidoVenda"_s ? kRodapePagina : kRodapeRelatorio;
}
QString cabecalho(const Relatorio& r, const QString& controle) {
    return r.layout.legenda(kCabecalhoRelatorio, controle);
}
QString rodape(const Relatorio& r, const QString& controle) {
    return r.layout.legenda(rodapeDe(r), controle);
}

// Shared data rows, one per layout, for tests that need no other column.
void adicionaLayouts() {
    QTest::addColumn<bool>("resumida");
    QTest::newRow("detalhado") << false;
    QTest::newRow("resumido") << true;
}

} // namespace

class TstImpressaoPedido : public QObject {
    Q_OBJECT
private slots:
    void init() {
        pasta_ = std::make_unique<PastaTemporaria>();
        DefineEmpresaExemplo();
    }
    void cleanup() { pasta_.reset(); }

    void semTotalOuIdentificacaoNaoImprime_data() {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("identificacao");
        QTest::addColumn<bool>("imprime");
        QTest::addColumn<QString>("motivo"); // what the user is told to change
        // A zero total or an empty identification is refused with a message that tells the user
        // what to change; a complete order passes with no message at all.
        QTest::newRow("total zero") << u"0,00"_s << u"MARIA"_s << false
                                    << u"O pedido está gravado com total R$ 0,00: inclua itens ou "
                                       "reduza os descontos e grave o pedido."_s;
        QTest::newRow("sem identificação")
            << u"15,00"_s << QString() << false << u"O pedido não tem identificação."_s;
        QTest::newRow("pedido completo") << u"15,00"_s << u"MARIA"_s << true << QString();
    }
    void semTotalOuIdentificacaoNaoImprime() {
        QFETCH(QString, total);
        QFETCH(QString, identificacao);
        QFETCH(bool, imprime);
        QFETCH(QString, motivo);
        GravadorMensagens mensagens;
        QCOMPARE(PedidoPodeSerImpresso(total, identificacao), imprime);
        // The message is a fixed first line, then CR LF, then the reason.
        QCOMPARE(mensagens.textos(),
                 imprime ? QStringList()
                         : QStringList{u"Erro ao Imprimir Pedido de Venda!\r\n"_s + motivo});
        if (!imprime) {
            // Refusals show as a critical box with right-aligned text.
            QCOMPARE(mensagens.ultima().icone, QMessageBox::Critical);
            QVERIFY(mensagens.ultima().alinhadaDireita);
        }
    }

    void cabecalhoComDataNumeroEVendedor_data() { adicionaLayouts(); }
    void cabecalhoComDataNumeroEVendedor() {
        QFETCH(bool, resumida);
        const Relatorio r = MontaRelatorioPedido(PedidoExemplo(resumida));
        QCOMPARE(cabecalho(r, u"Lbl_Data"_s), u"SANTOS, 05 de Julho de 2023"_s);
        QCOMPARE(cabecalho(r, u"Lbl_Nome_Fantasia"_s), u"LOJA BOA VISTA"_s);
        QCOMPARE(cabecalho(r, u"Lbl_PedidoNumero"_s), u"0000123"_s);
        QCOMPARE(cabecalho(r, u"Lbl_Vendedor"_s), u"ANA PAULA FERREIRA"_s);
        // The file name is Pedido_ followed by the order number as printed in the header.
        QCOMPARE(r.nomeArquivoPdf, u"Pedido_0000123.pdf"_s);
        // One row per sample item, three in all.
        QCOMPARE(r.linhas.size(), 3);
    }

    void dataDoPedidoComoOBancoDevolve_data() {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<QString>("linha");
        // The date may arrive as ISO text with or without a time, or as a QDate or QDateTime. A
        // time of 23:59 must not move the day, and a null date leaves only the city.
        QTest::newRow("texto ISO do SQLite")
            << QVariant(u"2023-12-01"_s) << u"SANTOS, 01 de Dezembro de 2023"_s;
        QTest::newRow("texto ISO com hora")
            << QVariant(u"2023-03-09T10:05:07"_s) << u"SANTOS, 09 de Março de 2023"_s;
        QTest::newRow("QDate") << QVariant(QDate(2024, 1, 31))
                               << u"SANTOS, 31 de Janeiro de 2024"_s;
        QTest::newRow("QDateTime") << QVariant(QDateTime(QDate(2023, 7, 5), QTime(23, 59)))
                                   << u"SANTOS, 05 de Julho de 2023"_s;
        QTest::newRow("nula: só a cidade") << QVariant() << u"SANTOS"_s;
    }
    void dataDoPedidoComoOBancoDevolve() {
        QFETCH(QVariant, data);
        QFETCH(QString, linha);
        DadosImpressaoPedido d = PedidoExemplo(false);
        d.Data = data;
        QCOMPARE(cabecalho(MontaRelatorioPedido(d), u"Lbl_Data"_s), linha);
    }

    void blocoDoCliente_data() {
        QTest::addColumn<AjustePedido>("ajuste");
        QTest::addColumn<QStringList>("esperado"); // Label7, Razao, CNPJ, IE, End., Cid., UF,
                                                   // Tel., Resp.
        QTest::newRow("cliente cadastrado") << AjustePedido([](DadosImpressaoPedido&) {})
                                            << QStringList{u"RAZÃO SOCIAL:"_s,
                                                           u"JOÃO DA SILVA MATERIAIS ME"_s,
                                                           u"98.765.432/0001-10"_s,
                                                           u"123.456.789.110"_s,
                                                           u"AV. ANA COSTA, 250 - GONZAGA"_s,
                                                           u"SANTOS"_s,
                                                           u"SP"_s,
                                                           u"(13) 99876-5432"_s,
                                                           u"JOÃO"_s};
        // Missing IE, contact, address and phone print as empty captions; the name, CNPJ, city and
        // state stay.
        QTest::newRow("cliente sem IE, contato nem endereço")
            << AjustePedido([](DadosImpressaoPedido& d) {
                   d.IE = d.Contato = d.Endereco = d.Telefone = QVariant();
               })
            << QStringList{u"RAZÃO SOCIAL:"_s,
                           u"JOÃO DA SILVA MATERIAIS ME"_s,
                           u"98.765.432/0001-10"_s,
                           QString(),
                           QString(),
                           u"SANTOS"_s,
                           u"SP"_s,
                           QString(),
                           QString()};
        // Without a customer code the block switches to the typed identification, trimmed at both
        // ends, and every other customer field prints empty even though the sample still holds
        // them.
        QTest::newRow("sem cliente cadastrado") << AjustePedido([](DadosImpressaoPedido& d) {
            d.Codigo_Cliente = QVariant();
            d.Identificacao = u"  MARIA DO BALCÃO "_s;
        })
                                                << QStringList{u"IDENTIFICAÇÃO: "_s,
                                                               u"MARIA DO BALCÃO"_s,
                                                               QString(),
                                                               QString(),
                                                               QString(),
                                                               QString(),
                                                               QString(),
                                                               QString(),
                                                               QString()};
    }
    void blocoDoCliente() {
        QFETCH(AjustePedido, ajuste);
        QFETCH(QStringList, esperado);
        // Both layouts must fill the block the same way, each from a fresh sample with the same
        // adjustment.
        for (bool resumida : {false, true}) {
            DadosImpressaoPedido d = PedidoExemplo(resumida);
            ajuste(d);
            const Relatorio r = MontaRelatorioPedido(d);
            QStringList lido;
            for (const QString& c :
                 {u"Label7"_s, u"Lbl_Razao_Social"_s, u"Lbl_CNPJ"_s, u"Lbl_IE"_s, u"Lbl_Endereco"_s,
                  u"Lbl_Cidade"_s, u"Lbl_UF"_s, u"Lbl_Telefone"_s, u"Lbl_Responsavel"_s})
                lido.append(cabecalho(r, c));
            QCOMPARE(lido, esperado);
        }
    }

    void pagamentoMostraParcelasSoNoParcelado_data() {
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<bool>("parcelas");
        // Only PARCELADO, compared after trimming, shows the count and Label18; the count " 03 "
        // prints as 03, and the payment form is BOLETO in every case.
        QTest::newRow("parcelado") << u"PARCELADO"_s << true;
        QTest::newRow("parcelado com brancos") << u" PARCELADO "_s << true;
        QTest::newRow("à vista") << u"A VISTA"_s << false;
        QTest::newRow("rotativo") << u"ROTATIVO"_s << false;
    }
    void pagamentoMostraParcelasSoNoParcelado() {
        QFETCH(QString, condicao);
        QFETCH(bool, parcelas);
        for (bool resumida : {false, true}) {
            DadosImpressaoPedido d = PedidoExemplo(resumida);
            d.Cmb_TipoPagamento = condicao;
            d.Cmb_Parcelas = u" 03 "_s;
            const Relatorio r = MontaRelatorioPedido(d);
            QCOMPARE(rodape(r, u"Lbl_Forma_Pgto"_s), u"BOLETO"_s);
            QCOMPARE(rodape(r, u"Lbl_Condicoes_Pgto"_s), condicao.trimmed());
            QCOMPARE(r.layout.visivel(rodapeDe(r), u"Lbl_N_Parcelas"_s), parcelas);
            QCOMPARE(r.layout.visivel(rodapeDe(r), u"Label18"_s), parcelas);
            QCOMPARE(rodape(r, u"Lbl_N_Parcelas"_s), parcelas ? u"03"_s : QString());
        }
    }

    void totaisEmReais_data() { adicionaLayouts(); }
    void totaisEmReais() {
        QFETCH(bool, resumida);
        DadosImpressaoPedido d = PedidoExemplo(resumida);
        d.Lbl_Desconto = u"0,00"_s;
        // With the discount at 0,00 and Label2 at 1234,5, typed with a comma decimal, all three
        // amounts come out with R$, a thousands dot and two decimals.
        d.Label2 = u"1234,5"_s;
        const Relatorio r = MontaRelatorioPedido(d);
        QCOMPARE(rodape(r, u"Lbl_TotalProdutos"_s), u"R$ 1.234,50"_s);
        QCOMPARE(rodape(r, u"Lbl_Desconto"_s), u"R$ 0,00"_s);
        QCOMPARE(rodape(r, u"Lbl_TotalPedido"_s), u"R$ 1.234,50"_s);
    }

    // The remarks box holds the remarks alone; the installments are a table of their own, the
    // header's readable list of them never printed.
    void observacoesEParcelasEmLinhasProprias_data() {
        QTest::addColumn<QVariant>("obs");
        QTest::addColumn<bool>("comParcelas");
        QTest::addColumn<QString>("texto");
        // Remarks are trimmed, and null or blank remarks print nothing, with or without
        // installments.
        QTest::newRow("as duas") << QVariant(u" ENTREGAR "_s) << true << u"ENTREGAR"_s;
        QTest::newRow("só observação") << QVariant(u"ENTREGAR"_s) << false << u"ENTREGAR"_s;
        QTest::newRow("observação nula, parcelas") << QVariant() << true << QString();
        QTest::newRow("observação em branco, parcelas") << QVariant(u"   "_s) << true << QString();
        QTest::newRow("nada") << QVariant() << false << QString();
    }
    void observacoesEParcelasEmLinhasProprias() {
        QFETCH(QVariant, obs);
        QFETCH(bool, comParcelas);
        QFETCH(QString, texto);
        for (bool resumida : {false, true}) {
            DadosImpressaoPedido d = PedidoExemplo(resumida);
            d.Obs = obs;
            if (!comParcelas)
                d.parcelas.clear();
            const Relatorio r = MontaRelatorioPedido(d);
            QCOMPARE(rodape(r, u"Lbl_Obs"_s), texto);
            QStringList parcelas;
            for (int i = 1; i <= 3; ++i)
                parcelas.append(rodape(r, u"Lbl_Parcela%1"_s.arg(i)) + u' ' +
                                rodape(r, u"Lbl_Vencimento%1"_s.arg(i)) + u' ' +
                                rodape(r, u"Lbl_ValorParcela%1"_s.arg(i)));
            // Three slots filled from the sample's installments; their amounts add up to the order
            // total of R$ 1.224,50.
            const QStringList esperadas{u"123-1/3 05/08/2023 R$ 408,16"_s,
                                        u"123-2/3 05/09/2023 R$ 408,17"_s,
                                        u"123-3/3 05/10/2023 R$ 408,17"_s};
            // With no installments each slot joins three empty captions with two spaces, hence "
            // ".
            QCOMPARE(parcelas, comParcelas ? esperadas : QStringList(3, u"  "_s));
        }
    }

    void empresaSoNoDetalhado() {
        const Relatorio detalhado = MontaRelatorioPedido(PedidoExemplo(false));
        QCOMPARE(cabecalho(detalhado, u"Lbl_RSocial"_s), u"BOA VISTA COMÉRCIO DE FERRAGENS LTDA"_s);
        QCOMPARE(cabecalho(detalhado, u"Lbl_CNPJ_Usuario"_s), u"CNPJ: 12.345.678/0001-90"_s);
        QVERIFY(detalhado.layout.visivel(kCabecalhoRelatorio, u"Label27"_s));
        QCOMPARE(rodape(detalhado, u"Lbl_Endereco_Usuario"_s),
                 u"RUA XV DE NOVEMBRO 100 SALA 2 CENTRO TELEFONE: (13) 3234-5678"_s);
        QCOMPARE(rodape(detalhado, u"Lbl_Endereco1_Usuario"_s), u"SANTOS  - SP CEP: 11010-150"_s);
        // The summary has no such controls: nothing of them may turn up elsewhere.
        const Relatorio resumido = MontaRelatorioPedido(PedidoExemplo(true));
        // Looking the controls up in the summary layout gives nothing, so no company caption can
        // surface there.
        QVERIFY(!resumido.layout.controle(kCabecalhoRelatorio, u"Lbl_RSocial"_s));
        QVERIFY(!resumido.layout.controle(kRodapeRelatorio, u"Lbl_Endereco_Usuario"_s));
    }

    // Nothing filled in at all, as a broken order row would read: a document all the same.
    void pedidoVazioNaoQuebra_data() { adicionaLayouts(); }
    void pedidoVazioNaoQuebra() {
        QFETCH(bool, resumida);
        // Reinicia runs after init has set the sample company, so the company captions below read
        // empty.
        Variaveis_Globais::Reinicia();
        DadosImpressaoPedido d;
        d.resumida = resumida;
        // One default row, so the item section still has a row to print.
        d.itens = {LinhaRelatorio{}};
        const Relatorio r = MontaRelatorioPedido(d);
        QCOMPARE(cabecalho(r, u"Lbl_PedidoNumero"_s), QString());
        // Captions keep their fixed prefixes with nothing after them, the total falls back to R$
        // 0,00, and the file name drops the number.
        QCOMPARE(cabecalho(r, u"Label7"_s), u"IDENTIFICAÇÃO: "_s);
        QCOMPARE(rodape(r, u"Lbl_TotalPedido"_s), u"R$ 0,00"_s);
        QCOMPARE(r.nomeArquivoPdf, u"Pedido.pdf"_s);
        if (!resumida)
            QCOMPARE(cabecalho(r, u"Lbl_CNPJ_Usuario"_s), u"CNPJ: "_s);
    }

    // The order screen's item set: column names in any case, the grid's current row kept.
    void itensDoRecordSet() {
        RecordSet itens;
        // Upper-case column names and a 13-digit code stored as long long.
        itens.carrega(QSqlDatabase(), {u"ID_ITEM"_s, u"CODIGO"_s, u"DESCRICAO"_s, u"QD"_s},
                      {{1, 7898345100010LL, u"TRENA"_s, 2.0}, {2, 55, u"MARTELO"_s, 1.5}}, {}, {});
        // The grid's cursor on the last row; reading the rows must leave it there, at position 1.
        itens.moveLast();
        const QVector<LinhaRelatorio> linhas = LinhasDosItens(itens);
        QCOMPARE(linhas.size(), 2);
        // Names map to Codigo, Descricao and Qd regardless of case and the values keep their
        // types; no Total_Item key appears when the set has no such column.
        QCOMPARE(linhas[0].value(u"Codigo"_s), QVariant(7898345100010LL));
        QCOMPARE(linhas[1].value(u"Descricao"_s), QVariant(u"MARTELO"_s));
        QCOMPARE(linhas[1].value(u"Qd"_s), QVariant(1.5));
        QVERIFY(!linhas[0].contains(u"Total_Item"_s));
        QCOMPARE(itens.posicao(), 1);
    }

private:
    std::unique_ptr<PastaTemporaria> pasta_;
};

ZENTARA_REGISTRA_TESTE(TstImpressaoPedido)
#include "tst_ImpressaoPedido.moc"
