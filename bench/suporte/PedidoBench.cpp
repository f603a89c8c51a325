/*
 * Builds a benchmark order directly in the database, then drives the real order screen to reopen
 * and save it. CriaPedidoBench writes the header and its items and hands back the new id.
 * PosicionaComoAPesquisa loads that order into the shared record set and sets bModoConsultaPedido.
 * ReabrePedido shows the screen and checks it. GravaPedido clicks the save button repeatedly and
 * times each save through the message handler. Each failure goes through NaoMediu, so the function
 * returns false with its line already written.
 */
#include "suporte/PedidoBench.h"

#include "suporte/Medicao.h"

#include "common/Mensagem.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"
#include "orders/Frm_Pedido.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Exact text of the save-success message; GravaPedido compares each message against it both to
// record a time and to decide whether to go on.
const QString kGravado = u"Dados gravados com sucesso!"_s;

bool falhaAoCriar(const QString& motivo) {
    return NaoMediu(u"creating the order"_s, motivo);
}

} // namespace

bool CriaPedidoBench(int itens, qint64* idPedido) {
    QSqlDatabase db = AbreConexao(Variaveis_Globais::sConexao, kConexaoPadrao, nullptr);
    QSqlError erro;
    if (!Executa(db,
                 u"INSERT INTO Tb_PreVenda (Identificacao, Data, Codigo_Cliente, Nome, Status, "
                 "Vendedor, Forma_Pgto, Condicao_Pgto, Parcelas_Pgto) VALUES ('BENCH', ?, 3, "
                 "'ANTÔNIO CARLOS PEREIRA', 0, 'ANA PAULA FERREIRA', 'DINHEIRO', 'A VISTA', "
                 "'01')"_s,
                 {QDate::currentDate()}, &erro))
        return falhaAoCriar(erro.text());
    QSqlQuery consulta(db);
    // Takes the largest id as the order just inserted.
    if (!consulta.exec(u"SELECT max(ID_PreVenda) FROM Tb_PreVenda"_s) || !consulta.next())
        return falhaAoCriar(consulta.lastError().text());
    *idPedido = consulta.value(0).toLongLong();
    consulta.finish();
    QVector<qint64> produtos;
    if (!consulta.exec(u"SELECT Codigo FROM Tb_Estoque"_s))
        return falhaAoCriar(consulta.lastError().text());
    while (consulta.next())
        produtos.append(consulta.value(0).toLongLong());
    consulta.finish();
    // Items cycle over these codes, so any non-empty stock is enough, however many items are asked
    // for.
    if (produtos.isEmpty())
        return falhaAoCriar(u"no stock rows"_s);
    db.transaction();
    QSqlQuery insere(db);
    insere.prepare(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, "
                   "Valor_Unitario, Valor_Total, Desconto_Item, Total_Item, bEstoque, "
                   "Estoque_baixado, Data) VALUES (?, ?, 'ITEM', ?, 2.5, ?, 0, ?, 1, ?, ?)"_s);
    for (int i = 0; i < itens; ++i) {
        // Quantities repeat every 7 items: i = 3 gives 1 + 3 × 0.25 = 1.75, so both totals are
        // 1.75 × 2.5 = 4.375.
        const double qd = 1 + (i % 7) * 0.25;
        // Values go in the placeholders' order: order id, code, Qd, Valor_Total, Total_Item,
        // Estoque_baixado, Data.
        for (const QVariant& v : QVariantList{*idPedido, produtos[i % produtos.size()], qd,
                                              qd * 2.5, qd * 2.5, qd, QDate::currentDate()})
            insere.addBindValue(v);
        if (!insere.exec())
            return falhaAoCriar(insere.lastError().text());
    }
    // True when the commit succeeds; otherwise records the driver's error and returns false.
    return db.commit() || falhaAoCriar(db.lastError().text());
}

void PosicionaComoAPesquisa(qint64 idPedido) {
    Ado().Ado_Pedido.executa(u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = "_s +
                             QString::number(idPedido));
    Variaveis_Globais::bModoConsultaPedido = 1;
}

bool ReabrePedido(Frm_Pedido& tela, qint64 idPedido, int itens) {
    tela.show();
    // One pass of the event loop lets the screen load the positioned order before its id and rows
    // are checked.
    QCoreApplication::processEvents();
    if (Variaveis_Globais::dIdPreVenda != idPedido)
        return NaoMediu(u"reopening the order"_s, u"another order is on the screen"_s);
    const int linhas = tela.modeloItens()->rowCount();
    return linhas == itens ||
           NaoMediu(u"reopening the order"_s, u"the grid shows %1 items"_s.arg(linhas));
}

bool GravaPedido(Frm_Pedido& tela, int vezes, std::vector<double>* tempos) {
    auto* gravar = tela.findChild<QToolButton*>(u"Cmd_Finalizar"_s);
    QElapsedTimer relogio;
    QString mensagem;
    // The handler runs inside click(), so mensagem and the time are set before click() returns.
    // The queued reject closes the dialog that follows a save.
    DefineTratadorMensagem([&](const Mensagem& m) {
        mensagem = m.texto;
        if (mensagem == kGravado)
            tempos->push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        QTimer::singleShot(0, [] {
            if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialogo->reject();
        });
        return QMessageBox::Ok;
    });
    for (int i = 0; i < vezes; ++i) {
        mensagem.clear();
        relogio.start();
        gravar->click();
        if (mensagem != kGravado)
            break;
    }
    // From here on, message boxes go to RecusaMensagens, since the handler above refers to this
    // function's locals.
    RecusaMensagens();
    if (mensagem == kGravado)
        return true;
    return NaoMediu(u"saving the order"_s, mensagem.isEmpty()
                                               ? u"no message after Cmd_Finalizar"_s
                                               : u"the program said \"%1\""_s.arg(mensagem));
}
