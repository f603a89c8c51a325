#include "orders/GravacaoPedido.h"

#include "common/Formatos.h"
#include "common/Texto.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/RecordSource.h"
#include "data/Transacao.h"
#include "orders/MovimentoEstoque.h"
#include "orders/ParcelasGravadas.h"
#include "products/PedidoAberto.h"

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString numero(double id) {
    return QString::number(std::llround(id));
}

void defineSeHouver(RecordSet& rs, const QString& coluna, const QString& texto) {
    if (!texto.trimmed().isEmpty())
        rs.setValue(coluna, texto.trimmed());
}

void escreveCabecalho(RecordSet& rs, const GravacaoPedido::Cabecalho& c) {
    if (c.codigoCliente > 0) {
        // The customer's name, not the typed identification, identifies a customer's order.
        rs.setValue(u"Identificacao"_s, CortaTexto(c.nomeCliente, 50).trimmed());
        rs.setValue(u"Codigo_Cliente"_s, c.codigoCliente);
        defineSeHouver(rs, u"Nome"_s, CortaTexto(c.nomeCliente, 50));
        defineSeHouver(rs, u"Doc"_s, c.doc);
        defineSeHouver(rs, u"IE"_s, c.ie);
        defineSeHouver(rs, u"Telefone"_s, c.telefone);
        defineSeHouver(rs, u"Endereco"_s, c.endereco);
        defineSeHouver(rs, u"Cidade"_s, c.cidade);
        defineSeHouver(rs, u"UF"_s, c.uf);
    } else {
        rs.setValue(u"Identificacao"_s, CortaTexto(c.identificacao, 50).trimmed());
    }
    rs.setValue(u"Forma_Pgto"_s, c.pagamento.trimmed());
    rs.setValue(u"Condicao_Pgto"_s, c.condicao.trimmed());
    rs.setValue(u"Parcelas_Pgto"_s, c.parcelas.trimmed());
    rs.setValue(u"Vendedor"_s, c.vendedor.trimmed());
    const QString obs = CortaTexto(c.obs.trimmed(), 255);
    rs.setValue(u"Obs"_s, obs.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : obs);
}

void escreveTotais(RecordSet& rs, const CalculoPedido::Totais& t) {
    rs.setValue(u"Total_Produtos"_s, t.produtos);
    rs.setValue(u"Desconto"_s, t.desconto);
    rs.setValue(u"Total_NF"_s, t.total);
    rs.setValue(u"Total_Venda"_s, t.total);
}

} // namespace

GravacaoPedido::GravacaoPedido(RecordSource& pedido, RecordSource& itens, MovimentoEstoque& estoque)
    : pedido_(pedido), itens_(itens), estoque_(estoque) {}

GravacaoPedido::Resultado GravacaoPedido::gravaCabecalho(double idPedido,
                                                         const Cabecalho& cabecalho,
                                                         CalculoPedido::Totais& totais,
                                                         bool ajustaParcelas) {
    return RepeteSeVitimaDeImpasse(
        [&] { return tentaGravarCabecalho(idPedido, cabecalho, totais, ajustaParcelas); },
        [this] { return erro_; });
}

GravacaoPedido::Resultado GravacaoPedido::tentaGravarCabecalho(double idPedido,
                                                               const Cabecalho& cabecalho,
                                                               CalculoPedido::Totais& totais,
                                                               bool ajustaParcelas) {
    erro_ = QSqlError();
    divergencia_ = Parcelamento::Divergencia::Nenhuma;
    if (!pedido_.executa(u"SELECT * FROM Tb_PreVenda Where ID_Prevenda = "_s + numero(idPedido))) {
        erro_ = pedido_.lastError();
        return Resultado::Falha;
    }
    RecordSet* rs = pedido_.recordset();
    if (rs->recordCount() == 0)
        return Resultado::SemPedido;
    QSqlDatabase db = pedido_.conexao(&erro_);
    Transacao transacao(db);
    if (!transacao.ativa()) {
        erro_ = transacao.erro();
        return Resultado::Falha;
    }
    // The totals of the items as stored when the header is taken, to the cent as the document
    // prints them: another terminal may have changed the order since this screen summed it.
    std::optional<CalculoPedido::Totais> somas;
    if (TravaPedido(db, idPedido, &erro_))
        somas = CalculoPedido::SomaItensGravados(db, idPedido, &erro_);
    bool ok = somas.has_value();
    if (ok) {
        totais.produtos = ArredondaDecimal(somas->produtos, 2) + 0.0;
        totais.desconto = ArredondaDecimal(somas->desconto, 2) + 0.0;
        totais.total = ArredondaDecimal(somas->total, 2) + 0.0;
        ok = confereParcelas(db, idPedido, cabecalho, totais, ajustaParcelas, *rs);
    }
    if (ok && divergencia_ != Parcelamento::Divergencia::Nenhuma && !ajustaParcelas) {
        transacao.desfaz();
        return Resultado::ParcelasDivergentes;
    }
    if (ok) {
        escreveCabecalho(*rs, cabecalho);
        ok = rs->update();
    }
    if (ok) {
        escreveTotais(*rs, totais);
        ok = rs->update();
    }
    if (ok && transacao.confirma())
        return Resultado::Gravado;
    if (!erro_.isValid())
        erro_ = rs->lastError().isValid() ? rs->lastError() : transacao.erro();
    transacao.desfaz();
    // The row in memory must match the database again.
    pedido_.refresh();
    return Resultado::Falha;
}

// False only when the database failed. A divergence is noted; when the user agreed, the
// installments follow the order's terms and total, and so does their list in the header.
bool GravacaoPedido::confereParcelas(const QSqlDatabase& db, double idPedido,
                                     const Cabecalho& cabecalho,
                                     const CalculoPedido::Totais& totais, bool ajustaParcelas,
                                     RecordSet& rs) {
    const auto gravadas = ParcelasGravadas::Le(db, idPedido, &erro_);
    if (!gravadas)
        return false;
    parcelasGravadas_ = Parcelamento::Resume(*gravadas);
    const Parcelamento::Termos termos{cabecalho.pagamento.trimmed(), cabecalho.condicao.trimmed(),
                                      cabecalho.parcelas.trimmed().toInt(), totais.total};
    divergencia_ = Parcelamento::Confere(parcelasGravadas_, termos);
    if (divergencia_ == Parcelamento::Divergencia::Nenhuma || !ajustaParcelas)
        return true;
    QVector<Parcelamento::Parcela> novas;
    if (Parcelamento::FormaGeraParcelas(termos.forma)) {
        Parcelamento::Condicoes condicoes;
        condicoes.idPedido = std::llround(idPedido);
        condicoes.total = totais.total;
        condicoes.parcelas = termos.parcelas;
        condicoes.condicao = termos.condicao;
        condicoes.calculo = QDate::currentDate();
        condicoes.diasRotativo = Variaveis_Globais::iDiasRotativo;
        condicoes.mesesParcelado = Variaveis_Globais::iParcelado;
        novas = Parcelamento::Calcula(condicoes);
    }
    const ParcelasGravadas::Origem origem{idPedido, cabecalho.codigoCliente, cabecalho.data};
    if (!ParcelasGravadas::Substitui(db, origem, novas, &erro_))
        return false;
    rs.setValue(u"sN_Doc"_s, novas.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                             : QVariant(Parcelamento::TextoDuplicatas(novas)));
    return true;
}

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
        ok = estoque_.estornaEstoquePedido();
        if (!ok)
            erro_ = estoque_.lastError();
    }
    for (const QString& tabela :
         {u"Tb_PrevendaXItem"_s, u"Tb_Duplicatas_NFe"_s, u"Tb_PreVenda"_s}) {
        if (!ok)
            break;
        ok = Executa(db, u"DELETE FROM "_s + tabela + u" Where ID_Prevenda = "_s + id, {}, &erro_);
    }
    if (ok && transacao.confirma())
        return true;
    if (!erro_.isValid())
        erro_ = transacao.erro();
    transacao.desfaz();
    // The items in memory took the give-back that was undone: read them as stored again.
    itens_.refresh();
    return false;
}
