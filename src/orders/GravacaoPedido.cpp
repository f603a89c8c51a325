/*
 * Saves and deletes pre-sale orders with their items and installments, each attempt in its own
 * transaction. The public calls hand one attempt to RepeteSeVitimaDeImpasse, which reads erro_ to
 * judge it. Every attempt first takes the order header with TravaPedido, so other terminals wait
 * on the same order. A header save compares a signature of the header columns with the one the
 * screen read, recomputes the totals from the stored items and checks the installments before
 * writing. Deletion gives back stock and removes items, installments and header, and excluiSeVazio
 * deletes only an order left without items.
 */
#include "orders/GravacaoPedido.h"

#include "common/Formatos.h"
#include "common/Texto.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/Dialeto.h"
#include "data/RecordSource.h"
#include "data/Transacao.h"
#include "orders/MovimentoEstoque.h"
#include "orders/ParcelasGravadas.h"
#include "products/PedidoAberto.h"

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Rounds to the nearest integer before formatting, so 15.0 gives "15" and 14.9999 also gives "15",
// never "15.0"; both the SQL text and the signature rely on this form.
QString numero(double id) {
    return QString::number(std::llround(id));
}

// A blank text leaves the column as it was, so a field cleared on screen does not erase what is
// stored.
void defineSeHouver(RecordSet& rs, const QString& coluna, const QString& texto) {
    if (!texto.trimmed().isEmpty())
        rs.setValue(coluna, texto.trimmed());
}

// The customer's columns are written only when there is a customer code; the payment and seller
// fields are always written, even empty, and an empty note is stored as a null string.
void escreveCabecalho(RecordSet& rs, const GravacaoPedido::Cabecalho& c) {
    const QString doCliente =
        GravacaoPedido::IdentificacaoDoCliente(c.codigoCliente, c.nomeCliente);
    rs.setValue(u"Identificacao"_s,
                doCliente.isEmpty() ? CortaTexto(c.identificacao, 50).trimmed() : doCliente);
    if (c.codigoCliente > 0) {
        rs.setValue(u"Codigo_Cliente"_s, c.codigoCliente);
        defineSeHouver(rs, u"Nome"_s, CortaTexto(c.nomeCliente, 50));
        defineSeHouver(rs, u"Doc"_s, c.doc);
        defineSeHouver(rs, u"IE"_s, c.ie);
        defineSeHouver(rs, u"Telefone"_s, c.telefone);
        defineSeHouver(rs, u"Endereco"_s, c.endereco);
        defineSeHouver(rs, u"Cidade"_s, c.cidade);
        defineSeHouver(rs, u"UF"_s, c.uf);
    }
    rs.setValue(u"Forma_Pgto"_s, c.pagamento.trimmed());
    rs.setValue(u"Condicao_Pgto"_s, c.condicao.trimmed());
    rs.setValue(u"Parcelas_Pgto"_s, c.parcelas.trimmed());
    rs.setValue(u"Vendedor"_s, c.vendedor.trimmed());
    const QString obs = CortaTexto(c.obs.trimmed(), 255);
    rs.setValue(u"Obs"_s, obs.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : obs);
}

// Total_NF and Total_Venda both receive the same total.
void escreveTotais(RecordSet& rs, const CalculoPedido::Totais& t) {
    rs.setValue(u"Total_Produtos"_s, t.produtos);
    rs.setValue(u"Desconto"_s, t.desconto);
    rs.setValue(u"Total_NF"_s, t.total);
    rs.setValue(u"Total_Venda"_s, t.total);
}

} // namespace

GravacaoPedido::GravacaoPedido(RecordSource& pedido, RecordSource& itens, MovimentoEstoque& estoque)
    : pedido_(pedido), itens_(itens), estoque_(estoque) {}

// Built once; the order matters, because Assinatura yields values in this order and signatures are
// compared position by position.
const QStringList& GravacaoPedido::ColunasDaAssinatura() {
    static const QStringList colunas{
        u"Identificacao"_s, u"Codigo_Cliente"_s, u"Forma_Pgto"_s, u"Condicao_Pgto"_s,
        u"Parcelas_Pgto"_s, u"Vendedor"_s,       u"Obs"_s};
    return colunas;
}

// An empty result (code zero or less) tells escreveCabecalho to use the identification typed by
// the user instead.
QString GravacaoPedido::IdentificacaoDoCliente(double codigoCliente, const QString& nomeCliente) {
    return codigoCliente > 0 ? CortaTexto(nomeCliente, 50).trimmed() : QString();
}

// Null columns become empty strings, so a null and a blank value count as equal.
QStringList GravacaoPedido::Assinatura(const RecordSet& pedido) {
    QStringList valores;
    for (const QString& coluna : ColunasDaAssinatura()) {
        const QVariant valor = pedido.value(coluna);
        // The customer's code as a number: the drivers read it as an integer or a decimal.
        valores.append(coluna == u"Codigo_Cliente"_s ? numero(valor.toDouble())
                                                     : valor.toString().trimmed());
    }
    return valores;
}

GravacaoPedido::Resultado GravacaoPedido::gravaCabecalho(double idPedido,
                                                         const Cabecalho& cabecalho,
                                                         CalculoPedido::Totais& totais,
                                                         Opcoes opcoes) {
    return RepeteSeVitimaDeImpasse(
        [&] { return tentaGravarCabecalho(idPedido, cabecalho, totais, opcoes); },
        [this] { return erro_; });
}

GravacaoPedido::Resultado GravacaoPedido::tentaGravarCabecalho(double idPedido,
                                                               const Cabecalho& cabecalho,
                                                               CalculoPedido::Totais& totais,
                                                               Opcoes opcoes) {
    // Reset on every attempt, so a retry does not report the previous attempt's error or
    // divergence.
    erro_ = QSqlError();
    divergencia_ = Parcelamento::Divergencia::Nenhuma;
    QSqlDatabase db = pedido_.conexao(&erro_);
    if (erro_.isValid())
        return Resultado::Falha;
    Transacao transacao(db);
    if (!transacao.ativa()) {
        erro_ = transacao.erro();
        return Resultado::Falha;
    }
    // Every early exit after the transaction opens goes through here, so nothing stays
    // half-written.
    const auto desiste = [&](Resultado resultado) {
        transacao.desfaz();
        return resultado;
    };
    // The header is taken before it is read, so what is compared and written below is what
    // no other terminal can change until this save ends.
    if (!TravaPedido(db, idPedido, &erro_))
        return desiste(ClassificaErro(erro_) == TipoErro::RegistroExcluido ? Resultado::SemPedido
                                                                           : Resultado::Falha);
    if (!pedido_.executa(u"SELECT * FROM Tb_PreVenda Where ID_Prevenda = "_s + numero(idPedido))) {
        erro_ = pedido_.lastError();
        return desiste(Resultado::Falha);
    }
    RecordSet* rs = pedido_.recordset();
    if (rs->recordCount() == 0)
        return desiste(Resultado::SemPedido);
    // Read before the comparison and kept in assinatura_, so the caller can show what the other
    // terminal stored.
    assinatura_ = Assinatura(*rs);
    // No check when the screen read no signature or when the caller chose to override the other
    // terminal.
    if (!opcoes.sobrepoeOutroTerminal && !cabecalho.assinaturaLida.isEmpty() &&
        assinatura_ != cabecalho.assinaturaLida)
        return desiste(Resultado::AlteradoEmOutroTerminal);
    // The totals of the items as stored when the header is taken, to the cent as the document
    // prints them: another terminal may have changed the order since this screen summed it.
    const std::optional<CalculoPedido::Totais> somas =
        CalculoPedido::SomaItensGravados(db, idPedido, &erro_);
    if (!somas)
        return desiste(Resultado::Falha);
    // Adding 0.0 turns a rounded -0.0 into 0.0.
    totais.produtos = ArredondaDecimal(somas->produtos, 2) + 0.0;
    totais.desconto = ArredondaDecimal(somas->desconto, 2) + 0.0;
    totais.total = ArredondaDecimal(somas->total, 2) + 0.0;
    // Installments are settled before the header is written, so a divergence or a blocked customer
    // leaves the header untouched.
    switch (confereParcelas(db, idPedido, cabecalho, totais, opcoes.ajustaParcelas, *rs)) {
    case Parcelas::Conferem:
        break;
    case Parcelas::Divergem:
        return desiste(Resultado::ParcelasDivergentes);
    case Parcelas::Bloqueadas:
        return desiste(Resultado::ClienteBloqueado);
    case Parcelas::Falha:
        return desiste(Resultado::Falha);
    }
    escreveCabecalho(*rs, cabecalho);
    escreveTotais(*rs, totais);
    if (rs->update() && transacao.confirma()) {
        // Taken again after the write, so the next save from this screen compares against what it
        // just stored.
        assinatura_ = Assinatura(*rs);
        return Resultado::Gravado;
    }
    // The recordset's error is preferred; otherwise the failure came from the commit.
    erro_ = rs->lastError().isValid() ? rs->lastError() : transacao.erro();
    transacao.desfaz();
    // The row in memory must match the database again.
    pedido_.refresh();
    return Resultado::Falha;
}

// The installments this save stores: the new split, else those stored. They must fit the order
// as it is saved, and a blocked customer (the one the header will carry) gets none due after the
// order's date; when the user agreed, a split that does not fit is made again by the terms.
GravacaoPedido::Parcelas GravacaoPedido::confereParcelas(const QSqlDatabase& db, double idPedido,
                                                         const Cabecalho& cabecalho,
                                                         const CalculoPedido::Totais& totais,
                                                         bool ajustaParcelas, RecordSet& rs) {
    const auto gravadas = ParcelasGravadas::Le(db, idPedido, &erro_);
    if (!gravadas)
        return Parcelas::Falha;
    // A split sent by the screen always replaces the stored installments in this check.
    parcelas_ = cabecalho.parcelasNovas ? *cabecalho.parcelasNovas : *gravadas;
    const Parcelamento::Termos termos{cabecalho.pagamento.trimmed(), cabecalho.condicao.trimmed(),
                                      cabecalho.parcelas.trimmed().toInt(), totais.total};
    divergencia_ = Parcelamento::Confere(Parcelamento::Resume(parcelas_), termos);
    // A split that fits is still treated as diverging when the screen made it under other terms.
    if (divergencia_ == Parcelamento::Divergencia::Nenhuma && cabecalho.parcelasNovas &&
        cabecalho.parcelasNovasDeOutrosTermos)
        divergencia_ = Parcelamento::Divergencia::Termos;
    if (divergencia_ != Parcelamento::Divergencia::Nenhuma) {
        if (!ajustaParcelas)
            return Parcelas::Divergem;
        // Remade from the terms with today's date as the start.
        parcelas_ = ParcelasGravadas::DivideOsTermos(idPedido, termos, QDate::currentDate());
    }
    // The customer the header will carry: the new code, else the one already stored.
    const double cliente =
        cabecalho.codigoCliente > 0 ? cabecalho.codigoCliente : rs.numero(u"Codigo_Cliente"_s);
    // The date stored when the order was validated is the one its invariants are held to.
    const QDate lida = Dialeto::dataLida(rs.value(u"Data"_s));
    const QDate data = lida.isValid() ? lida : cabecalho.data;
    // The block lookup runs only when some installment falls due after the order's date; if the
    // lookup fails, the whole save fails.
    if (Parcelamento::VenceDepois(parcelas_, data)) {
        const std::optional<bool> bloqueado =
            ParcelasGravadas::ClienteBloqueado(db, cliente, &erro_);
        if (!bloqueado)
            return Parcelas::Falha;
        if (*bloqueado)
            return Parcelas::Bloqueadas;
    }
    // Stored installments that fit are left as they are, without rewriting them.
    if (!cabecalho.parcelasNovas && divergencia_ == Parcelamento::Divergencia::Nenhuma)
        return Parcelas::Conferem;
    const ParcelasGravadas::Origem origem{idPedido, cliente, data};
    if (!ParcelasGravadas::Substitui(db, origem, parcelas_, &erro_))
        return Parcelas::Falha;
    // With no installments the column becomes a null string.
    rs.setValue(u"sN_Doc"_s, parcelas_.isEmpty()
                                 ? QVariant(QMetaType::fromType<QString>())
                                 : QVariant(Parcelamento::TextoDuplicatas(parcelas_)));
    return Parcelas::Conferem;
}

// True only when the order was deleted and the transaction committed.
bool GravacaoPedido::exclui(double idPedido) {
    return RepeteSeVitimaDeImpasse([&] { return tentaExcluir(idPedido); },
                                   [this] { return erro_; });
}

bool GravacaoPedido::tentaExcluir(double idPedido) {
    erro_ = QSqlError();
    QSqlDatabase db = itens_.conexao(&erro_);
    if (erro_.isValid())
        return false;
    Transacao transacao(db);
    if (!transacao.ativa()) {
        erro_ = transacao.erro();
        return false;
    }
    const QString id = numero(idPedido);
    // The header first: a terminal adding an item or installments to this order meanwhile
    // waits, and then finds the order gone, instead of leaving them without it.
    bool ok = TravaPedido(db, idPedido, &erro_);
    if (ok) {
        // The stock is given back under the header lock, before any row is deleted.
        ok = estoque_.estornaEstoquePedido();
        if (!ok)
            erro_ = estoque_.lastError();
    }
    // Items, then installments, then the header; the loop stops at the first failed delete.
    for (const QString& tabela :
         {u"Tb_PrevendaXItem"_s, u"Tb_Duplicatas_NFe"_s, u"Tb_PreVenda"_s}) {
        if (!ok)
            break;
        ok = Executa(db, u"DELETE FROM "_s + tabela + u" Where ID_Prevenda = "_s + id, {}, &erro_);
    }
    if (ok && transacao.confirma())
        return true;
    // With no statement error, the failure was the commit.
    if (!erro_.isValid())
        erro_ = transacao.erro();
    transacao.desfaz();
    // The items in memory took the give-back that was undone: read them as stored again.
    itens_.refresh();
    return false;
}

GravacaoPedido::Vazio GravacaoPedido::excluiSeVazio(double idPedido) {
    return RepeteSeVitimaDeImpasse([&] { return tentaExcluirSeVazio(idPedido); },
                                   [this] { return erro_; });
}

// Deletes the order only when it has no items, and reports an order already gone as deleted.
GravacaoPedido::Vazio GravacaoPedido::tentaExcluirSeVazio(double idPedido) {
    erro_ = QSqlError();
    QSqlDatabase db = itens_.conexao(&erro_);
    if (erro_.isValid())
        return Vazio::Falha;
    Transacao transacao(db);
    if (!transacao.ativa()) {
        erro_ = transacao.erro();
        return Vazio::Falha;
    }
    if (!TravaPedido(db, idPedido, &erro_)) {
        // Already gone: another terminal deleted it.
        if (ClassificaErro(erro_) != TipoErro::RegistroExcluido)
            return Vazio::Falha;
        erro_ = QSqlError();
        return Vazio::Excluido;
    }
    const QString id = numero(idPedido);
    QSqlQuery itens(db);
    // Forward-only, since the count is read once.
    itens.setForwardOnly(true);
    if (!itens.exec(u"SELECT count(*) FROM Tb_PrevendaXItem WHERE ID_Prevenda = "_s + id) ||
        !itens.next()) {
        erro_ = itens.lastError();
        RegistraFalha(db, erro_);
        return Vazio::Falha;
    }
    // Any count above zero keeps the order.
    const bool temItens = itens.value(0).toLongLong() > 0;
    // The count query is released before the deletes run on the same connection.
    itens.finish();
    if (temItens)
        return Vazio::TemItens;
    bool ok = true;
    // The && stops at the first failed delete, leaving erro_ with its error.
    for (const QString& tabela : {u"Tb_Duplicatas_NFe"_s, u"Tb_PreVenda"_s})
        ok = ok &&
             Executa(db, u"DELETE FROM "_s + tabela + u" Where ID_Prevenda = "_s + id, {}, &erro_);
    if (ok && transacao.confirma())
        return Vazio::Excluido;
    // With no statement error, the failure was the commit.
    if (!erro_.isValid())
        erro_ = transacao.erro();
    return Vazio::Falha;
}
