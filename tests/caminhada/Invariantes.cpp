/*
 * Checks the test database, the documents printed and the order screen against rules the walk
 * derives itself. Each check returns the first Violacao found, made of a code from 1 to 8, a
 * detailed text and a short class text. confereBanco chains the stock, totals and receivables
 * checks and stops at the first failure, while confereImpressao, confereTela and confereSemItens
 * are called on their own. All SQL goes through le, and values are compared as rounded integers or
 * as text formatted the way the program shows them. conferidas_ counts the checks made.
 */
#include "Invariantes.h"

#include "common/CamposEntrada.h"
#include "common/Formatos.h"
#include "customers/ReceptorCliente.h"
#include "data/Dialeto.h"
#include "orders/Frm_Pedido.h"
#include "orders/Parcelamento.h"
#include "printing/LayoutRelatorio.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Caminhada {

namespace {

using Linhas = QList<QSqlRecord>;

// Every matching row as a record. A failing query stops the whole run with qFatal instead of
// looking like a pass.
Linhas le(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    consulta.prepare(sql);
    for (const QVariant& v : valores)
        consulta.addBindValue(v);
    Linhas linhas;
    if (!consulta.exec())
        qFatal("walk check failed: %s: %s", qPrintable(sql),
               qPrintable(consulta.lastError().text()));
    while (consulta.next())
        linhas.append(consulta.record());
    return linhas;
}

// Money as whole cents after rounding to two decimals, so comparisons are exact: 12.3 gives 1230,
// and a null value gives 0.
qint64 centavos(const QVariant& valor) {
    return std::llround(ArredondaDecimal(valor.toDouble(), 2) * 100);
}
// Quantities as whole thousandths, since stock and items hold three decimals: 2.5 gives 2500.
qint64 milesimos(double valor) {
    return std::llround(ArredondaDecimal(valor, 3) * 1000);
}
// Money as text with two decimals, for violation texts and for comparing with screen labels.
QString dinheiro(const QVariant& valor) {
    return FormataNumero(valor.toDouble(), 2);
}
// Column text with surrounding blanks removed, so stored values with trailing blanks still match.
QString aparado(const QSqlRecord& r, const QString& coluna) {
    return r.value(coluna).toString().trimmed();
}

struct Parcelas {
    QVector<Parcelamento::Parcela> lista;
    // 0 when no receivable names a blocked customer; otherwise the code of the last such
    // receivable read.
    qint64 clienteBloqueado = 0; // a receivable that names a blocked customer
};

// The stored receivables of every order, in the order of their series.
QHash<qint64, Parcelas> parcelasPorPedido(const QSqlDatabase& db) {
    QHash<qint64, Parcelas> porPedido;
    // The LEFT JOIN keeps receivables whose customer is not in CLIENTES; their Status comes back
    // null.
    for (const QSqlRecord& r :
         le(db, u"SELECT d.ID_PreVenda, d.Numero_Duplicata, d.Data_Vencimento, d.Valor, "
                "d.Codigo_Cliente, c.Status FROM Tb_Duplicatas_NFe d "
                "LEFT JOIN CLIENTES c ON c.ID_CODIGO = d.Codigo_Cliente"_s)) {
        Parcelamento::Parcela p;
        p.numeroDuplicata = aparado(r, u"Numero_Duplicata"_s);
        p.vencimento = Dialeto::dataLida(r.value(u"Data_Vencimento"_s));
        p.valor = r.value(u"Valor"_s).toDouble();
        // operator[] creates an order's entry on its first receivable, so only orders with
        // receivables appear.
        Parcelas& doPedido = porPedido[r.value(u"ID_PreVenda"_s).toLongLong()];
        doPedido.lista.append(p);
        if (ClienteBloqueado(r.value(u"Status"_s).toString()))
            doPedido.clienteBloqueado = r.value(u"Codigo_Cliente"_s).toLongLong();
    }
    for (Parcelas& p : porPedido)
        std::stable_sort(p.lista.begin(), p.lista.end(), [](const auto& a, const auto& b) {
            return Parcelamento::PosicaoNaSerie(a.numeroDuplicata) <
                   Parcelamento::PosicaoNaSerie(b.numeroDuplicata);
        });
    return porPedido;
}

// One "number value date" entry per receivable, joined by semicolons, used in violation texts.
QString descreveParcelas(const QVector<Parcelamento::Parcela>& lista) {
    QStringList partes;
    for (const Parcelamento::Parcela& p : lista)
        partes.append(u"%1 %2 %3"_s.arg(p.numeroDuplicata, FormataNumero(p.valor, 2),
                                        p.vencimento.toString(Qt::ISODate)));
    return partes.join(u"; "_s);
}

// An item as both the database and the printed detail row give it.
QString assinaturaItem(const QVariant& codigo, const QVariant& qd, const QVariant& unitario,
                       const QVariant& desconto, const QVariant& total) {
    // The same string is built from a stored item and from a printed detail row, so the two can be
    // compared as text. Quantity keeps three decimals and money two.
    return u"%1 qd %2 x %3 - %4 = %5"_s.arg(codigo.toLongLong())
        .arg(FormataNumero(qd.toDouble(), 3), dinheiro(unitario), dinheiro(desconto),
             dinheiro(total));
}

// A caption, whichever band of the layout holds the control.
QString legenda(const Relatorio& relatorio, const QString& controle) {
    // The first band, in this order, that holds the control gives the caption. The result is empty
    // when no band does, which ends the installment loop in confereImpressao.
    for (const QString& secao :
         {kCabecalhoRelatorio, kCabecalhoPagina, kDetalhe, kRodapePagina, kRodapeRelatorio})
        if (relatorio.layout.controle(secao, controle))
            return relatorio.layout.legenda(secao, controle);
    return {};
}

std::optional<QSqlRecord> cabecalho(const QSqlDatabase& db, qint64 pedido) {
    // nullopt when the order is not stored, which both callers report as a violation.
    const Linhas linhas = le(db, u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s, {pedido});
    if (linhas.isEmpty())
        return std::nullopt;
    return linhas.first();
}

} // namespace

Invariantes::Invariantes(QSqlDatabase db, QHash<qint64, double> estoqueInicial, int diasRotativo)
    : db_(std::move(db)), estoqueInicial_(std::move(estoqueInicial)), diasRotativo_(diasRotativo) {}

std::optional<Violacao> Invariantes::confereBanco() {
    // Stock first, then totals, then receivables; a failure ends the chain, so the later checks
    // neither run nor count.
    if (auto v = confereEstoque())
        return v;
    if (auto v = confereTotais())
        return v;
    return confereParcelas();
}

std::optional<Violacao> Invariantes::confereSemItens(qint64 aberto) {
    ++conferidas_;
    // aberto is written into the SQL. Any other order with no item rows is a violation, and only
    // the first is reported; aberto is 0 when no screen is open.
    const Linhas vazios =
        le(db_,
           u"SELECT ID_PreVenda FROM Tb_PreVenda p WHERE ID_PreVenda <> %1 AND NOT EXISTS "
           "(SELECT 1 FROM Tb_PrevendaXItem i WHERE i.ID_Prevenda = p.ID_PreVenda)"_s.arg(aberto));
    if (vazios.isEmpty())
        return std::nullopt;
    return Violacao{8,
                    u"pedido %1 ficou gravado sem itens depois que sua tela fechou"_s.arg(
                        vazios.first().value(0).toLongLong()),
                    u"pedido sem itens deixado gravado"_s};
}

std::optional<Violacao> Invariantes::confereEstoque() {
    ++conferidas_;
    for (const QSqlRecord& r :
         le(db_, u"SELECT e.Codigo, e.QD, (SELECT SUM(i.Qd) FROM Tb_PrevendaXItem i "
                 "WHERE i.Codigo = e.Codigo) AS Vendido FROM Tb_Estoque e"_s)) {
        const qint64 codigo = r.value(0).toLongLong();
        // Example: an initial 10 with items of 2.5 and 1 gives 6.5, so QD must be 6.5 to three
        // decimals. A code missing from the snapshot starts at 0.
        const double esperado = estoqueInicial_.value(codigo) - r.value(2).toDouble();
        if (milesimos(r.value(1).toDouble()) != milesimos(esperado))
            return Violacao{1,
                            u"produto %1: estoque %2, esperado %3 (inicial %4 menos %5 "
                            "nos itens gravados)"_s.arg(codigo)
                                .arg(FormataNumero(r.value(1).toDouble(), 3),
                                     FormataNumero(esperado, 3),
                                     FormataNumero(estoqueInicial_.value(codigo), 3),
                                     FormataNumero(r.value(2).toDouble(), 3)),
                            u"estoque diferente do que os itens tiraram"_s};
    }
    return std::nullopt;
}

std::optional<Violacao> Invariantes::confereTotais() {
    ++conferidas_;
    // One row per order with the sums of its items. An order with no items has null sums, read as
    // 0, so its header totals must be zero.
    for (const QSqlRecord& r :
         le(db_, u"SELECT p.ID_PreVenda, p.Total_Produtos, p.Desconto, p.Total_NF, "
                 "(SELECT SUM(i.Valor_Total) FROM Tb_PrevendaXItem i "
                 "WHERE i.ID_Prevenda = p.ID_PreVenda) AS Soma_Produtos, "
                 "(SELECT SUM(i.Desconto_Item) FROM Tb_PrevendaXItem i "
                 "WHERE i.ID_Prevenda = p.ID_PreVenda) AS Soma_Descontos "
                 "FROM Tb_PreVenda p"_s)) {
        const qint64 id = r.value(0).toLongLong();
        const QVariant produtos = r.value(1), desconto = r.value(2), total = r.value(3);
        const auto falha = [&](const QString& oQue) {
            return Violacao{2,
                            u"pedido %1: %2 (Total_Produtos %3, Desconto %4, Total_NF %5, "
                            "itens somam %6 e descontos %7)"_s.arg(id)
                                .arg(oQue, dinheiro(produtos), dinheiro(desconto), dinheiro(total),
                                     dinheiro(r.value(4)), dinheiro(r.value(5))),
                            oQue};
        };
        // The four rules are tried in this order, and only the first broken rule of the first
        // failing order is reported. Example: items of 100.00 and 50.00 with item discounts of
        // 5.00 need Total_Produtos 150.00, Desconto 5.00 and Total_NF 145.00.
        if (centavos(produtos) != centavos(r.value(4)))
            return falha(u"Total_Produtos não é a soma dos itens"_s);
        if (centavos(desconto) != centavos(r.value(5)))
            return falha(u"Desconto não é a soma dos descontos dos itens"_s);
        if (centavos(total) != centavos(produtos) - centavos(desconto))
            return falha(u"Total_NF não é Total_Produtos - Desconto"_s);
        if (centavos(produtos) < 0 || centavos(desconto) < 0 || centavos(total) < 0)
            return falha(u"total negativo"_s);
    }
    // After the headers, any item with a negative quantity or amount; the first is reported with
    // its signature.
    const Linhas negativos =
        le(db_, u"SELECT ID_Item, ID_Prevenda, Codigo, Qd, Valor_Unitario, Valor_Total, "
                "Total_Item, Desconto_Item FROM Tb_PrevendaXItem WHERE Qd < 0 OR "
                "Valor_Unitario < 0 OR Valor_Total < 0 OR Total_Item < 0 OR "
                "Desconto_Item < 0"_s);
    if (!negativos.isEmpty()) {
        const QSqlRecord& r = negativos.first();
        return Violacao{
            2,
            u"item %1 do pedido %2 com valor negativo: %3"_s.arg(r.value(0).toLongLong())
                .arg(r.value(1).toLongLong())
                .arg(assinaturaItem(r.value(2), r.value(3), r.value(4), r.value(7), r.value(6))),
            u"item com valor negativo"_s};
    }
    return std::nullopt;
}

std::optional<Violacao> Invariantes::confereParcelas() {
    ++conferidas_;
    // Each order takes its own receivables out of this hash, so whatever remains at the end
    // belongs to no stored order.
    QHash<qint64, Parcelas> porPedido = parcelasPorPedido(db_);
    const QDate hoje = QDate::currentDate();
    // Holds the first blocked-customer violation while the loop goes on, so a code 3 on any later
    // order still wins.
    std::optional<Violacao> bloqueado;
    for (const QSqlRecord& r :
         le(db_, u"SELECT p.ID_PreVenda, p.Forma_Pgto, p.Condicao_Pgto, p.Parcelas_Pgto, "
                 "p.Total_NF, p.sN_Doc, p.Data, c.Status FROM Tb_PreVenda p "
                 "LEFT JOIN CLIENTES c ON c.ID_CODIGO = p.Codigo_Cliente"_s)) {
        const qint64 id = r.value(0).toLongLong();
        const Parcelas parcelas = porPedido.take(id);
        const QString forma = aparado(r, u"Forma_Pgto"_s);
        const QString condicao = r.value(u"Condicao_Pgto"_s).toString();
        const QString numero = aparado(r, u"Parcelas_Pgto"_s);
        const QString sNDoc = r.value(u"sN_Doc"_s).toString();
        // The class text replaces each run of digits with N, so "3 parcelas gravadas, a condição
        // pede 2" and "2 parcelas gravadas, a condição pede 1" fall in the same class.
        const auto falha = [&](const QString& oQue) {
            return Violacao{3,
                            u"pedido %1 (%2 '%3' %4, Total_NF %5): %6; parcelas: [%7]; "
                            "sN_Doc: '%8'"_s.arg(id)
                                .arg(forma, condicao, numero, dinheiro(r.value(u"Total_NF"_s)),
                                     oQue, descreveParcelas(parcelas.lista), sNDoc),
                            QString(oQue).replace(QRegularExpression(u"[0-9]+"_s), u"N"_s)};
        };
        // An order without receivables passes unless sN_Doc still lists duplicates.
        if (parcelas.lista.isEmpty()) {
            if (sNDoc.contains(u"N. Duplicada"_s))
                return falha(u"sN_Doc lista parcelas que não estão gravadas"_s);
            continue;
        }
        // Only BOLETO and OUTROS may have receivables stored.
        if (forma != u"BOLETO"_s && forma != u"OUTROS"_s)
            return falha(u"parcelas gravadas numa forma de pagamento que não as gera"_s);
        double soma = 0;
        for (const Parcelamento::Parcela& p : parcelas.lista)
            soma += p.valor;
        // Compared in cents: receivables of 33.33, 33.33 and 33.34 fit a Total_NF of 100.00.
        if (centavos(soma) != centavos(r.value(u"Total_NF"_s)))
            return falha(u"as parcelas somam %1"_s.arg(FormataNumero(soma, 2)));
        // The walk's own reading of the rule, so that a fault in the program's is not shared.
        const bool rotativo = condicao.trimmed() == u"ROTATIVO"_s;
        // ROTATIVO expects one receivable; otherwise the count is Parcelas_Pgto as a number. Text
        // that is not a number gives 0, which no stored list matches.
        const int previstas = rotativo ? 1 : numero.toInt();
        if (parcelas.lista.size() != previstas)
            return falha(u"%1 parcelas gravadas, a condição pede %2"_s.arg(parcelas.lista.size())
                             .arg(previstas));
        // The single ROTATIVO receivable must fall due diasRotativo_ days after the day the check
        // runs, not after the order's date.
        if (rotativo && parcelas.lista.first().vencimento != hoje.addDays(diasRotativo_))
            return falha(u"ROTATIVO vence em %1 dias"_s.arg(diasRotativo_));
        // sN_Doc must be exactly the text the program builds from the receivables in series order.
        if (sNDoc != Parcelamento::TextoDuplicatas(parcelas.lista))
            return falha(u"sN_Doc não é a lista das parcelas gravadas"_s);
        // Checked after the receivables themselves, so that the lower number is reported first.
        const QDate data = Dialeto::dataLida(r.value(u"Data"_s));
        // Blocked when the order's own customer is blocked, or when any of its receivables names a
        // blocked customer.
        const bool doBloqueado =
            ClienteBloqueado(r.value(u"Status"_s).toString()) || parcelas.clienteBloqueado;
        if (doBloqueado && !bloqueado)
            for (const Parcelamento::Parcela& p : parcelas.lista)
                if (p.vencimento > data) {
                    bloqueado = Violacao{
                        4,
                        u"pedido %1 de cliente BLOQUEADO, de %2, com parcela "
                        "a prazo: %3"_s.arg(id)
                            .arg(data.toString(Qt::ISODate), descreveParcelas(parcelas.lista)),
                        u"parcela a prazo de cliente BLOQUEADO"_s};
                    break;
                }
    }
    if (!porPedido.isEmpty()) {
        // Hash order is not fixed, so when several orphan orders exist, which one is named can
        // vary.
        const qint64 id = porPedido.begin().key();
        return Violacao{3,
                        u"parcelas do pedido %1, que não existe: %2"_s.arg(id).arg(
                            descreveParcelas(porPedido.begin()->lista)),
                        u"parcelas de pedido que não existe"_s};
    }
    // Counts the blocked-customer rule as a check of its own, reached only once every order's
    // receivables passed.
    ++conferidas_;
    return bloqueado;
}

std::optional<Violacao> Invariantes::confereImpressao(const Relatorio& relatorio, qint64 pedido) {
    ++conferidas_;
    // Code 5 covers both a document for an order that is not stored and one that differs from the
    // stored order. Differences are gathered rather than stopped at the first.
    const std::optional<QSqlRecord> r = cabecalho(db_, pedido);
    if (!r)
        return Violacao{5, u"impresso o pedido %1, que não está gravado"_s.arg(pedido),
                        u"impresso pedido que não está gravado"_s};
    QStringList diferencas, campos;
    // Records the control and both texts when they differ; campos feeds the class text, so it
    // names fields without their values.
    const auto compara = [&](const QString& controle, const QString& impresso,
                             const QString& gravado) {
        if (impresso == gravado)
            return;
        diferencas.append(u"%1 impresso '%2', gravado '%3'"_s.arg(controle, impresso, gravado));
        campos.append(controle);
    };
    const QString condicao = aparado(*r, u"Condicao_Pgto"_s);
    compara(u"forma"_s, legenda(relatorio, u"Lbl_Forma_Pgto"_s), aparado(*r, u"Forma_Pgto"_s));
    compara(u"condição"_s, legenda(relatorio, u"Lbl_Condicoes_Pgto"_s), condicao);
    // The installment count label is checked only for PARCELADO orders; condicao was trimmed
    // before this test.
    if (condicao == u"PARCELADO"_s)
        compara(u"parcelas"_s, legenda(relatorio, u"Lbl_N_Parcelas"_s),
                aparado(*r, u"Parcelas_Pgto"_s));
    compara(u"vendedor"_s, legenda(relatorio, u"Lbl_Vendedor"_s), aparado(*r, u"Vendedor"_s));
    // Stored amounts go through FormataMoeda, so a label must match that format exactly.
    compara(u"total dos produtos"_s, legenda(relatorio, u"Lbl_TotalProdutos"_s),
            FormataMoeda(r->value(u"Total_Produtos"_s).toDouble()));
    compara(u"desconto"_s, legenda(relatorio, u"Lbl_Desconto"_s),
            FormataMoeda(r->value(u"Desconto"_s).toDouble()));
    compara(u"total"_s, legenda(relatorio, u"Lbl_TotalPedido"_s),
            FormataMoeda(r->value(u"Total_NF"_s).toDouble()));

    QStringList impressos, gravados;
    for (const LinhaRelatorio& l : relatorio.linhas)
        impressos.append(assinaturaItem(l.value(u"Codigo"_s), l.value(u"Qd"_s),
                                        l.value(u"Valor_Unitario"_s), l.value(u"Desconto_Item"_s),
                                        l.value(u"Total_Item"_s)));
    for (const QSqlRecord& i : le(db_,
                                  u"SELECT Codigo, Qd, Valor_Unitario, Desconto_Item, Total_Item "
                                  "FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s,
                                  {pedido}))
        gravados.append(assinaturaItem(i.value(0), i.value(1), i.value(2), i.value(3), i.value(4)));
    // Both sides are sorted, so detail rows printed in any order still match the stored items.
    impressos.sort();
    gravados.sort();
    compara(u"itens"_s, impressos.join(u" | "_s), gravados.join(u" | "_s));

    QStringList parcelasGravadas;
    // Stored receivables in series order, each as number, date and value formatted as the document
    // shows them.
    for (const Parcelamento::Parcela& p : parcelasPorPedido(db_).value(pedido).lista)
        parcelasGravadas.append(
            u"%1 %2 %3"_s.arg(p.numeroDuplicata, FormataData(p.vencimento), FormataMoeda(p.valor)));
    // Each installment printed is a line of three labels numbered from 1.
    QStringList parcelasImpressas;
    // Reads Lbl_Parcela1, Lbl_Parcela2 and so on until a number caption is empty. A document with
    // no installments yields an empty list, which matches an order with none stored.
    for (int i = 1;; ++i) {
        const QString n = QString::number(i);
        const QString numero = legenda(relatorio, u"Lbl_Parcela"_s + n);
        if (numero.isEmpty())
            break;
        parcelasImpressas.append(u"%1 %2 %3"_s.arg(numero,
                                                   legenda(relatorio, u"Lbl_Vencimento"_s + n),
                                                   legenda(relatorio, u"Lbl_ValorParcela"_s + n)));
    }
    compara(u"lista das parcelas"_s, parcelasImpressas.join(u" | "_s),
            parcelasGravadas.join(u" | "_s));
    if (diferencas.isEmpty())
        return std::nullopt;
    return Violacao{5, u"documento do pedido %1: %2"_s.arg(pedido).arg(diferencas.join(u"; "_s)),
                    u"impresso diferente do gravado: "_s + campos.join(u", "_s)};
}

std::optional<Violacao> Invariantes::confereTela(const Frm_Pedido& tela, qint64 pedido) {
    ++conferidas_;
    // Code 6: after a save, the totals, payment fields and notes on screen must equal the stored
    // header.
    const std::optional<QSqlRecord> r = cabecalho(db_, pedido);
    if (!r)
        return Violacao{6, u"gravado o pedido %1, que não está no banco"_s.arg(pedido),
                        u"gravado pedido que não está no banco"_s};
    QStringList diferencas, campos;
    const auto compara = [&](const char* controle, const QString& naTela, const QString& gravado) {
        if (naTela == gravado)
            return;
        diferencas.append(
            u"%1 mostra '%2', gravado '%3'"_s.arg(QLatin1StringView(controle), naTela, gravado));
        campos.append(QLatin1StringView(controle));
    };
    // Controls are looked up by object name on the order screen. Labels are compared untrimmed
    // against two-decimal money text, while list and text controls are trimmed.
    const auto rotulo = [&tela](const char* nome) {
        return tela.findChild<QLabel*>(QLatin1StringView(nome))->text();
    };
    const auto lista = [&tela](const char* nome) {
        return tela.findChild<CaixaLista*>(QLatin1StringView(nome))->texto().trimmed();
    };
    compara("Label5", rotulo("Label5"), dinheiro(r->value(u"Total_Produtos"_s)));
    compara("Lbl_Desconto", rotulo("Lbl_Desconto"), dinheiro(r->value(u"Desconto"_s)));
    compara("Label2", rotulo("Label2"), dinheiro(r->value(u"Total_NF"_s)));
    compara("Cmb_Pagamento", lista("Cmb_Pagamento"), aparado(*r, u"Forma_Pgto"_s));
    compara("Cmb_TipoPagamento",
            tela.findChild<QComboBox*>(u"Cmb_TipoPagamento"_s)->currentText().trimmed(),
            aparado(*r, u"Condicao_Pgto"_s));
    compara("Cmb_Parcelas", lista("Cmb_Parcelas"), aparado(*r, u"Parcelas_Pgto"_s));
    compara("Txt_Obs", tela.findChild<QPlainTextEdit*>(u"Txt_Obs"_s)->toPlainText().trimmed(),
            aparado(*r, u"Obs"_s));
    if (diferencas.isEmpty())
        return std::nullopt;
    return Violacao{6, u"após gravar o pedido %1: %2"_s.arg(pedido).arg(diferencas.join(u"; "_s)),
                    u"tela diferente do gravado: "_s + campos.join(u", "_s)};
}

} // namespace Caminhada
