/*
 * Reads and rewrites an order's rows in Tb_Duplicatas_NFe on the caller's connection, and leaves
 * the transaction to the caller. A failing query is logged by RegistraFalha and reported through
 * erro; it gives no partial result. AcompanhaTotal chains the others: Le, then
 * Parcelamento::Confere, then on a divergence DivideOsTermos, ClienteBloqueado when credit would
 * be given, and Substitui.
 */
#include "orders/ParcelasGravadas.h"

#include "common/Variaveis_Globais.h"
#include "customers/ReceptorCliente.h"
#include "data/BaseDados.h"
#include "data/Dialeto.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ParcelasGravadas {

namespace {

qint64 chave(double id) {
    return static_cast<qint64>(std::llround(id));
}

bool falhou(const QSqlDatabase& db, QSqlQuery& consulta, QSqlError* erro) {
    // The error is read before finish, so the reported failure is the query's own. The function
    // always returns false, so callers can return its result directly.
    const QSqlError falha = consulta.lastError();
    consulta.finish();
    RegistraFalha(db, falha);
    if (erro)
        *erro = falha;
    return false;
}

} // namespace

std::optional<QVector<Parcelamento::Parcela>> Le(const QSqlDatabase& db, double idPedido,
                                                 QSqlError* erro) {
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    consulta.prepare(u"SELECT Numero_Duplicata, Data_Vencimento, Valor FROM Tb_Duplicatas_NFe "
                     "WHERE ID_PreVenda = ?"_s);
    consulta.addBindValue(chave(idPedido));
    if (!consulta.exec()) {
        falhou(db, consulta, erro);
        return std::nullopt;
    }
    QVector<Parcelamento::Parcela> parcelas;
    while (consulta.next()) {
        Parcelamento::Parcela p;
        // Numbers are trimmed so the blanks around stored text do not reach PosicaoNaSerie or
        // comparisons.
        p.numeroDuplicata = consulta.value(0).toString().trimmed();
        p.vencimento = Dialeto::dataLida(consulta.value(1));
        p.valor = consulta.value(2).toDouble();
        parcelas.append(p);
    }
    consulta.finish();
    // The SELECT has no ORDER BY, so the split order comes from the number itself. The sort is
    // stable, so numbers without a position (0) come first and keep the order the database
    // returned.
    std::stable_sort(parcelas.begin(), parcelas.end(), [](const auto& a, const auto& b) {
        return Parcelamento::PosicaoNaSerie(a.numeroDuplicata) <
               Parcelamento::PosicaoNaSerie(b.numeroDuplicata);
    });
    return parcelas;
}

bool Substitui(const QSqlDatabase& db, const Origem& origem,
               const QVector<Parcelamento::Parcela>& parcelas, QSqlError* erro) {
    // The old rows go before the new ones are inserted. When an insert fails after this delete,
    // only the caller's rollback brings the old rows back.
    if (!Executa(db, u"DELETE FROM Tb_Duplicatas_NFe WHERE ID_PreVenda = ?"_s,
                 {chave(origem.idPedido)}, erro))
        return false;
    QSqlQuery insere(db);
    insere.setForwardOnly(true);
    if (!insere.prepare(
            u"INSERT INTO Tb_Duplicatas_NFe (ID_PreVenda, Numero_Duplicata, "
            "Codigo_Cliente, DATA, Data_Vencimento, Valor) VALUES (?, ?, ?, ?, ?, ?)"_s))
        return falhou(db, insere, erro);
    for (const Parcelamento::Parcela& p : parcelas) {
        insere.addBindValue(chave(origem.idPedido));
        insere.addBindValue(p.numeroDuplicata);
        insere.addBindValue(origem.codigoCliente);
        insere.addBindValue(origem.dataVenda);
        insere.addBindValue(p.vencimento);
        insere.addBindValue(p.valor);
        if (!insere.exec())
            return falhou(db, insere, erro);
    }
    insere.finish();
    return true;
}

QVector<Parcelamento::Parcela> DivideOsTermos(double idPedido, const Parcelamento::Termos& termos,
                                              const QDate& calculo) {
    // The negated comparison also rejects a NaN total, along with zero and negative totals.
    if (!Parcelamento::FormaGeraParcelas(termos.forma) || !(termos.total > 0))
        return {};
    Parcelamento::Condicoes condicoes;
    condicoes.idPedido = chave(idPedido);
    condicoes.total = termos.total;
    condicoes.parcelas = termos.parcelas;
    condicoes.condicao = termos.condicao;
    condicoes.calculo = calculo;
    condicoes.diasRotativo = Variaveis_Globais::iDiasRotativo;
    condicoes.mesesParcelado = Variaveis_Globais::iParcelado;
    return Parcelamento::Calcula(condicoes);
}

std::optional<bool> ClienteBloqueado(const QSqlDatabase& db, double codigoCliente,
                                     QSqlError* erro) {
    // No customer code (0, negative or NaN) means no lookup and no block.
    if (!(codigoCliente > 0))
        return false;
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    consulta.prepare(u"SELECT Status FROM CLIENTES WHERE ID_CODIGO = ?"_s);
    consulta.addBindValue(chave(codigoCliente));
    if (!consulta.exec()) {
        falhou(db, consulta, erro);
        return std::nullopt;
    }
    // A code with no row in CLIENTES reads as not blocked; the stored status itself is judged by
    // the global ::ClienteBloqueado.
    const bool bloqueado = consulta.next() && ::ClienteBloqueado(consulta.value(0).toString());
    consulta.finish();
    return bloqueado;
}

std::optional<Ajuste> AcompanhaTotal(const QSqlDatabase& db, const Origem& origem,
                                     const Parcelamento::Termos& termosGravados, QSqlError* erro) {
    std::optional<QVector<Parcelamento::Parcela>> gravadas = Le(db, origem.idPedido, erro);
    if (!gravadas)
        return std::nullopt;
    Ajuste ajuste{false, *gravadas};
    // When nothing is stored, Confere reports no divergence. So an order without installments gets
    // none here, and the stored rows are returned with mudou false.
    if (Parcelamento::Confere(Parcelamento::Resume(*gravadas), termosGravados) ==
        Parcelamento::Divergencia::Nenhuma)
        return ajuste;
    // The new split is calculated on today's date. Example: 3 stored installments adding up to 100
    // against a new total of 120 diverge by Valor, and are split again as 40.00 each.
    QVector<Parcelamento::Parcela> novas =
        DivideOsTermos(origem.idPedido, termosGravados, QDate::currentDate());
    // The customer is looked up only when some due date lies after the sale date. A failed lookup
    // returns before anything is written.
    if (Parcelamento::VenceDepois(novas, origem.dataVenda)) {
        const std::optional<bool> bloqueado = ClienteBloqueado(db, origem.codigoCliente, erro);
        if (!bloqueado)
            return std::nullopt;
        if (*bloqueado)
            novas.clear();
    }
    // An empty list, whether from terms that make no installments, a total of nothing or a blocked
    // customer, deletes every stored installment.
    if (!Substitui(db, origem, novas, erro))
        return std::nullopt;
    return Ajuste{true, novas};
}

} // namespace ParcelasGravadas
