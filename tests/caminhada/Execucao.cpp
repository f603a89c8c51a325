/*
 * Runs one generated sequence of steps against the shared test database and reports the first
 * invariant broken. The constructor adds the fixture rows, snapshots the stock and hooks report
 * output. roda resets orders, stock and session globals through reinicia, then drives each step
 * through a Condutor. After each step, confereApos asks Invariantes about the database, the
 * documents printed during the step, the screen and the messages. impressos_ and atendente_ are
 * filled by the hooks and emptied around every step, so each check sees only what that step
 * produced.
 */
#include "Execucao.h"

#include "support/BancoTeste.h"

#include "common/Variaveis_Globais.h"
#include "data/FontesCompartilhadas.h"
#include "orders/Frm_Pedido.h"
#include "printing/Imprime_Relatorio.h"

#include <QSqlQuery>
#include <cmath>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;

namespace Caminhada {

namespace {

// The success message after saving; violacaoApos compares the screen with the stored order only
// when this message was shown.
const QString kGravado = u"Dados gravados com sucesso!"_s;

// Stock quantity per product code, in code order. A failed query yields an empty list, so nothing
// is snapshotted or restored.
QList<std::pair<qint64, double>> estoques(const QSqlDatabase& db) {
    QList<std::pair<qint64, double>> lista;
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    if (consulta.exec(u"SELECT Codigo, QD FROM Tb_Estoque ORDER BY Codigo"_s))
        while (consulta.next())
            lista.append({consulta.value(0).toLongLong(), consulta.value(1).toDouble()});
    return lista;
}

// The collaborator the sequence runs as: the manager, who types prices and gives discounts, or
// a salesperson who may do neither.
void entraComo(bool gerente) {
    iControleAcesso = 1;
    sUsuarioNome = gerente ? u"CARLOS EDUARDO SOUZA"_s : u"JOSÉ ROBERTO ALMEIDA"_s;
    sUsuarioFuncao = gerente ? u"GERENTE"_s : u"VENDEDOR"_s;
    bPermiteDesconto = gerente ? 1 : 0;
    bPermiteAtacado = gerente;
}

} // namespace

Execucao::Execucao(BancoTeste& banco) : banco_(banco) {
    // A customer abroad, as other programs of the shop register them: no CPF or CNPJ.
    banco_.executa(u"INSERT INTO CLIENTES (NOME, Tipo_Cli, tipo_preco, Endereco, Numero, CIDADE, "
                   "UF, Pais, Status) VALUES ('IMPORTADORA DEL PLATA S.A.', 2, 0, "
                   "'AVENIDA CORRIENTES', '1234', 'BUENOS AIRES', 'EX', 'ARGENTINA', 'ATIVO')"_s);
    // Leaves blocked every customer the pattern matches, so the receivables checks have a
    // BLOQUEADO customer to catch installments for.
    banco_.executa(u"UPDATE CLIENTES SET Status = 'BLOQUEADO' WHERE NOME LIKE 'PAULO HENRIQUE%'"_s);
    QSqlQuery consulta(banco_.db());
    consulta.setForwardOnly(true);
    // Only products present in both the stock and the product table are handed to the Condutor.
    if (consulta.exec(u"SELECT e.Codigo FROM Tb_Estoque e JOIN PRODUTOS p "
                      "ON p.Codigo = e.Codigo ORDER BY e.Codigo"_s))
        while (consulta.next())
            produtos_.append(consulta.value(0).toLongLong());
    for (const auto& [codigo, qd] : estoques(banco_.db()))
        estoqueInicial_.insert(codigo, qd);
    // 30 is the same number of days reinicia puts in iDiasRotativo; the ROTATIVO due-date check
    // counts that many days from today.
    invariantes_ = std::make_unique<Invariantes>(banco_.db(), estoqueInicial_, 30);
    // Each report built during a step is kept with the order id held in dIdPreVenda when it
    // printed, rounded to an integer, for confereImpressao.
    DefineSaidaRelatorio([this](QPrinter&, const Relatorio& relatorio, qint16, bool) {
        impressos_.append({std::llround(dIdPreVenda), relatorio});
    });
}

Execucao::~Execucao() {
    // Clears the hook so a later print cannot call into this destroyed object.
    DefineSaidaRelatorio({});
}

// Cheaper than a new database: the orders go and the stock comes back.
void Execucao::reinicia(quint64 semente) {
    // Closes each shared recordset before the rows under it are deleted.
    for (RecordSource* fonte : Ado().todas())
        fonte->recordset()->fecha();
    QSqlDatabase db = banco_.db();
    db.transaction();
    // Receivables and items are deleted before the orders they belong to.
    for (const QString& tabela : {u"Tb_Duplicatas_NFe"_s, u"Tb_PrevendaXItem"_s, u"Tb_PreVenda"_s})
        QSqlQuery(db).exec(u"DELETE FROM "_s + tabela);
    // Only the stock rows that moved are written back, to the quantity snapshotted in the
    // constructor.
    for (const auto& [codigo, qd] : estoques(db))
        if (qd != estoqueInicial_.value(codigo))
            banco_.executa(u"UPDATE Tb_Estoque SET QD = ? WHERE Codigo = ?"_s,
                           {estoqueInicial_.value(codigo), codigo});
    db.commit();

    // The seed picks manager or salesperson; the globals after it restart the session with no
    // order or customer selected.
    entraComo(ComoGerente(semente));
    bEstoquePedido = true;
    iDiasRotativo = 30;
    iParcelado = 1;
    dIdPreVenda = 0;
    dCodigoCliente = 0;
    bModoConsultaPedido = 0;
    bPrecoAtacado = false;
}

Resultado Execucao::roda(quint64 semente, const Sequencia& passos) {
    reinicia(semente);
    passos_ = passos;
    resultado_ = {};
    // A fresh Condutor for each sequence, destroyed before returning so no screen outlives the
    // run.
    condutor_ = std::make_unique<Condutor>(produtos_, inesperadas_);
    rodaDesde(0);
    condutor_.reset();
    return resultado_;
}

// A step that reopens an order runs the steps after it on the reopened screen, inside the
// screen's loop; they come back here once a step closed that screen.
int Execucao::rodaDesde(int inicio) {
    // Returns the index the caller goes on from. This is fim when the sequence ended or a
    // violation stopped it; otherwise it is the step after one that closed the reopened screen, or
    // the step to run again.
    const int fim = static_cast<int>(passos_.size());
    int i = inicio;
    while (i < fim) {
        const Passo& passo = passos_[i];
        atendente_.limpa();
        impressos_.clear();
        // Each step carries its own answer for the questions asked while it runs.
        atendente_.defineResposta(passo.sim);
        bool continuou = false;
        int proximo = i + 1;
        // If the step reopens an order, the callback checks this step and then runs the following
        // steps nested, inside the reopened screen's loop; proximo becomes where that nested run
        // stopped. Example: step 2 reopens and step 4 closes the screen with FechouReaberta. The
        // nested call checks 2, runs 3 and 4, and returns 5, so this level resumes at 5.
        const Condutor::Fim comoTerminou = condutor_->executa(passo, [&, i] {
            continuou = true;
            proximo = confereApos(i) ? rodaDesde(i + 1) : fim;
        });
        // The step was already checked inside the callback; the nested run may also have recorded
        // a violation.
        if (continuou) {
            if (resultado_.violacao)
                return fim;
            i = proximo;
            continue;
        }
        // Left unchecked: the caller runs this same step again after the reopened screen is gone.
        if (comoTerminou == Condutor::Fim::RepeteSemReaberta)
            return i;
        if (!confereApos(i))
            return fim;
        ++i;
        // Hands control back to the level that opened the reopened screen.
        if (comoTerminou == Condutor::Fim::FechouReaberta)
            return i;
    }
    return fim;
}

bool Execucao::confereApos(int indice) {
    // Counted even when the step breaks an invariant, so passos includes the failing step.
    ++resultado_.passos;
    const std::optional<Violacao> violacao = violacaoApos(passos_[indice]);
    if (diario_) {
        std::fputs(qPrintable(u"    %1. %2\n"_s.arg(indice + 1).arg(Descreve(passos_[indice]))),
                   stdout);
        // The diary shows the open order's item count and Total_NF as the database holds them
        // after the step.
        const QVariant itens =
            banco_.valor(u"SELECT count(*) FROM Tb_PrevendaXItem WHERE ID_Prevenda = ?"_s,
                         {std::llround(dIdPreVenda)});
        std::fputs(
            qPrintable(
                u"         pedido %1: %2 itens, Total_NF %3\n"_s.arg(std::llround(dIdPreVenda))
                    .arg(itens.toInt())
                    .arg(banco_
                             .valor(u"SELECT Total_NF FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s,
                                    {std::llround(dIdPreVenda)})
                             .toString())),
            stdout);
        for (const QString& texto : atendente_.textos())
            std::fputs(
                qPrintable(u"         | "_s + QString(texto).replace(u"\r\n"_s, u" / "_s) + u'\n'),
                stdout);
    }
    // Emptied after the check, so messages and prints already judged are not judged again by a
    // later check.
    atendente_.limpa();
    impressos_.clear();
    if (!violacao)
        return true;
    resultado_.violacao = violacao;
    resultado_.passo = indice;
    return false;
}

std::optional<Violacao> Execucao::violacaoApos(const Passo& passo) {
    // The first violation wins, in this order: database, each printed document, the screen, empty
    // orders, then open transactions.
    if (auto v = invariantes_->confereBanco())
        return v;
    for (const auto& [pedido, relatorio] : impressos_)
        if (auto v = invariantes_->confereImpressao(relatorio, pedido))
            return v;
    // The screen is compared only after a save that showed the success message while a screen was
    // still open.
    if (passo.acao == Acao::Gravar && atendente_.textos().contains(kGravado) && condutor_->tela())
        if (auto v = invariantes_->confereTela(*condutor_->tela(), std::llround(dIdPreVenda)))
            return v;
    // The order open on screen is exempt from the no-items rule. With no screen, 0 is passed and
    // every order is checked.
    const qint64 aberto = condutor_->tela() ? std::llround(dIdPreVenda) : 0;
    if (auto v = invariantes_->confereSemItens(aberto))
        return v;
    // Code 7: a screen or message came up while a transaction was open; the text comes from the
    // Atendente.
    if (atendente_.comTransacao())
        return Violacao{7, *atendente_.comTransacao(), u"tela ou mensagem com transação aberta"_s};
    return std::nullopt;
}

} // namespace Caminhada
