#include "orders/MovimentoEstoque.h"

#include "common/Formatos.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/Dialeto.h"
#include "data/RecordSource.h"
#include "data/Transacao.h"
#include "products/PedidoAberto.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kColunaCodigo = u"Codigo"_s;
const QString kColunaQuantidade = u"QD"_s;
const QString kColunaBaixado = u"Estoque_baixado"_s;
const QString kColunaMarca = u"bEstoque"_s;

// Quantities are kept to three decimals; comparing them unrounded would move 0,000 for a
// quantity read back as 2.0000000001.
double tresCasas(double valor) {
    // Adding 0.0 turns a negative zero into zero, so a full give-back stores a plain 0.
    return ArredondaDecimal(valor, 3) + 0.0;
}

QSqlError erroProprio(const QString& texto) {
    return QSqlError(texto, {}, QSqlError::UnknownError);
}

} // namespace

MovimentoEstoque::MovimentoEstoque(RecordSource& itens, RecordSource& estoque)
    : itens_(itens), estoque_(estoque) {
    Q_ASSERT_X(itens.nomeConexao() == estoque.nomeConexao(), "MovimentoEstoque",
               "the item and stock sources must share their connection");
}

void MovimentoEstoque::zeraValoresDeTrabalho() {
    Variaveis_Globais::dCodigoProduto = 0;
    dQuantidadeItem_ = 0;
    dEstoqueBaixado_ = 0;
}

bool MovimentoEstoque::percorreItens(const std::function<bool(const RecordSet&)>& moveItem) {
    erro_ = QSqlError();
    if (!itens_.refresh()) {
        erro_ = itens_.lastError();
        return false;
    }
    RecordSet* rs = itens_.recordset();
    const int total = rs->recordCount();
    // The stock rows are taken in the order of their product codes, whatever the order of the
    // items: two counters moving the same products for two orders then never wait for each
    // other in a circle, which the server ends by refusing one of them.
    QList<std::pair<double, int>> ordem;
    for (int i = 0; i < total; ++i) {
        rs->move(i);
        ordem.append({rs->numero(kColunaCodigo), i});
    }
    std::stable_sort(ordem.begin(), ordem.end());
    bool ok = true;
    for (const auto& [codigo, linha] : ordem) {
        rs->move(linha);
        Variaveis_Globais::dCodigoProduto = codigo;
        ok = moveItem(*rs);
        zeraValoresDeTrabalho();
        // A failing item stays current, so the screen can show which one it was.
        if (!ok)
            return false;
    }
    rs->move(total);
    return true;
}

bool MovimentoEstoque::movimentaEstoque() {
    return percorreItens([this](const RecordSet& rs) {
        dQuantidadeItem_ = tresCasas(rs.numero(kColunaQuantidade));
        dEstoqueBaixado_ = tresCasas(rs.numero(kColunaBaixado));
        if (dQuantidadeItem_ > dEstoqueBaixado_)
            return baixaEstoque(Variaveis_Globais::dCodigoProduto,
                                dQuantidadeItem_ - dEstoqueBaixado_);
        if (dQuantidadeItem_ < dEstoqueBaixado_)
            return estornaEstoque(Variaveis_Globais::dCodigoProduto,
                                  dEstoqueBaixado_ - dQuantidadeItem_);
        return true;
    });
}

bool MovimentoEstoque::baixaEstoque(double codigo, double quantidade) {
    return movimenta(Sentido::Baixa, codigo, quantidade);
}

bool MovimentoEstoque::estornaEstoque(double codigo, double quantidade) {
    return movimenta(Sentido::Estorno, codigo, quantidade);
}

bool MovimentoEstoque::estornaItemAtual() {
    const RecordSet* rs = itens_.recordset();
    defineEstoqueBaixado(rs->numero(kColunaBaixado));
    return estornaEstoque(rs->numero(kColunaCodigo), rs->numero(kColunaBaixado));
}

bool MovimentoEstoque::estornaEstoquePedido() {
    return percorreItens([this](const RecordSet& rs) {
        dEstoqueBaixado_ = rs.numero(kColunaBaixado);
        // Also for an item holding nothing: its product gets today's Dt_Venda all the same.
        return estornaEstoque(Variaveis_Globais::dCodigoProduto, dEstoqueBaixado_);
    });
}

bool MovimentoEstoque::movimenta(Sentido sentido, double codigo, double quantidade) {
    erro_ = QSqlError();
    if (!itens_.recordset()->temLinhaAtual()) {
        dEstoqueBaixado_ = 0;
        erro_ = erroProprio(u"Nenhum item atual para registrar o movimento de estoque"_s);
        return false;
    }
    // Thirteen-digit codes do not fit an int.
    const qint64 produto = std::llround(codigo);
    quantidade = tresCasas(quantidade);

    Variaveis_Globais::sSQL =
        u"SELECT * FROM Tb_Estoque Where Codigo = "_s + QString::number(produto);
    bool ok = estoque_.executa(Variaveis_Globais::sSQL);
    if (!ok) {
        erro_ = estoque_.lastError();
    } else if (estoque_.recordset()->recordCount() > 0) {
        // The database counts from its own current quantity, not from the one read here.
        QSqlDatabase db = itens_.conexao(&erro_);
        ok = !erro_.isValid() && gravaMovimento(db, sentido, produto, quantidade);
    }
    estoque_.recordset()->fecha();
    Variaveis_Globais::sSQL.clear();
    dEstoqueBaixado_ = 0;
    return ok;
}

bool MovimentoEstoque::gravaMovimento(QSqlDatabase& db, Sentido sentido, qint64 codigo,
                                      double quantidade) {
    RecordSet* rs = itens_.recordset();
    const double baixado = tresCasas(sentido == Sentido::Baixa ? dEstoqueBaixado_ + quantidade
                                                               : dEstoqueBaixado_ - quantidade);
    const int marca = sentido == Sentido::Estorno && baixado == 0.0 ? 0 : 1;
    const QVariant marcaAntes = rs->value(kColunaMarca);
    const QVariant baixadoAntes = rs->value(kColunaBaixado);

    Transacao transacao(db);
    if (!transacao.ativa()) {
        erro_ = transacao.erro();
        return false;
    }
    // The order first, as every write to its items: a movement then never waits for a counter
    // that holds the item and waits for the stock row this one holds.
    if (!TravaPedido(db, rs->numero(u"ID_Prevenda"_s), &erro_))
        return false;
    // The stock row goes first: while the item row is not stored yet, cancelUpdate puts it
    // back in memory exactly as it was. Inside the transaction the order is not visible.
    QSqlQuery estoque(db);
    estoque.setForwardOnly(true);
    const QString novaQuantidade = Dialeto::arredonda(
        sentido == Sentido::Baixa ? u"COALESCE(QD, 0) - ?"_s : u"COALESCE(QD, 0) + ?"_s, 3);
    estoque.prepare(u"UPDATE Tb_Estoque SET QD = "_s + novaQuantidade +
                    u", Dt_Venda = ? WHERE Codigo = ?"_s);
    estoque.addBindValue(quantidade);
    estoque.addBindValue(QDate::currentDate());
    estoque.addBindValue(codigo);
    bool ok = estoque.exec();
    if (!ok) {
        erro_ = estoque.lastError();
        RegistraFalha(db, erro_);
    }
    // Another terminal may have removed the row since it was looked up; the item must not
    // then record stock it never took.
    else if (estoque.numRowsAffected() != 1) {
        erro_ = erroProprio(u"Produto sem linha de estoque: "_s + QString::number(codigo));
        ok = false;
    }
    estoque.finish();

    bool itemGravado = false;
    if (ok) {
        rs->setValue(kColunaMarca, marca);
        rs->setValue(kColunaBaixado, baixado);
        // The movement was counted from what this terminal read the item to hold; when another
        // terminal moved the same item since, both would move the difference and the stock
        // would lose one of them. The item is then stored by nobody here, and all is undone.
        ok = itemGravado = rs->updateSeInalterada();
        if (!ok)
            erro_ = rs->lastError();
    }
    if (ok && !transacao.confirma()) {
        erro_ = transacao.erro();
        ok = false;
    }
    if (ok)
        return true;

    transacao.desfaz();
    rs->cancelUpdate();
    // A stored row already took the new values as its own; only writing the old ones back in
    // memory makes it match the rolled-back database again.
    if (itemGravado) {
        rs->setValue(kColunaMarca, marcaAntes);
        rs->setValue(kColunaBaixado, baixadoAntes);
    }
    return false;
}
