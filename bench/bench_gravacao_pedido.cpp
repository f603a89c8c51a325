// An order of 1,000 items with the stock switch on: saving it (totals, header, stock brought in
// line) must stay under 200 ms, and reopening it from the order search (header, customer,
// items, totals, grid) under 100 ms.

#include "suporte/Medicao.h"

#include "common/Mensagem.h"
#include "common/PastaAplicacao.h"
#include "common/Variaveis_Globais.h"
#include "data/AtualizacaoBase.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "orders/Frm_Pedido.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int kItens = 1000;

bool criaPedido(qint64* idPedido) {
    QSqlDatabase db = AbreConexao(Variaveis_Globais::sConexao, kConexaoPadrao, nullptr);
    if (!Executa(db,
                 u"INSERT INTO Tb_PreVenda (Identificacao, Data, Codigo_Cliente, Nome, Status, "
                 "Vendedor, Forma_Pgto, Condicao_Pgto, Parcelas_Pgto) VALUES ('BENCH', ?, 3, "
                 "'ANTÔNIO CARLOS PEREIRA', 0, 'ANA PAULA FERREIRA', 'DINHEIRO', 'A VISTA', "
                 "'01')"_s,
                 {QDate::currentDate()}))
        return false;
    QSqlQuery consulta(db);
    if (!consulta.exec(u"SELECT max(ID_PreVenda) FROM Tb_PreVenda"_s) || !consulta.next())
        return false;
    *idPedido = consulta.value(0).toLongLong();
    consulta.finish();
    QVector<qint64> produtos;
    consulta.exec(u"SELECT Codigo FROM Tb_Estoque"_s);
    while (consulta.next())
        produtos.append(consulta.value(0).toLongLong());
    consulta.finish();
    db.transaction();
    QSqlQuery insere(db);
    insere.prepare(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, "
                   "Valor_Unitario, Valor_Total, Desconto_Item, Total_Item, bEstoque, "
                   "Estoque_baixado, Data) VALUES (?, ?, 'ITEM', ?, 2.5, ?, 0, ?, 1, ?, ?)"_s);
    for (int i = 0; i < kItens; ++i) {
        const double qd = 1 + (i % 7) * 0.25;
        for (const QVariant& v : QVariantList{*idPedido, produtos[i % produtos.size()], qd,
                                              qd * 2.5, qd * 2.5, qd, QDate::currentDate()})
            insere.addBindValue(v);
        if (!insere.exec())
            return false;
    }
    return db.commit();
}

void posicionaComoAPesquisa(qint64 idPedido) {
    Ado().Ado_Pedido.executa(u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = "_s +
                             QString::number(idPedido));
    Variaveis_Globais::bModoConsultaPedido = 1;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    qunsetenv("ZENTARA_DB_DRIVER");
    qunsetenv("ZENTARA_DB_FILE");
    QTemporaryDir pasta;
    DefinePastaAplicacao(pasta.path());
    Variaveis_Globais::sConexao = MontaConexao(u"127.0.0.1"_s);
    for (RecordSource* fonte : Ado().todas())
        fonte->setConnectionString(Variaveis_Globais::sConexao);
    qint64 idPedido = 0;
    if (Atualiza_BaseDados() != ResultadoBanco::Ok || !criaPedido(&idPedido))
        return 1;
    Variaveis_Globais::bEstoquePedido = true;
    Variaveis_Globais::bPermiteDesconto = 1;
    Variaveis_Globais::bPermiteAtacado = true;

    bool ok = MedeMediana("reopening an order of 1,000 items (header, customer, items, grid)", 9,
                          100, [&] {
                              posicionaComoAPesquisa(idPedido);
                              Frm_Pedido tela;
                              tela.show();
                              QCoreApplication::processEvents();
                              return Variaveis_Globais::dIdPreVenda == idPedido;
                          });

    posicionaComoAPesquisa(idPedido);
    Frm_Pedido tela;
    tela.show();
    QCoreApplication::processEvents();
    auto* gravar = tela.findChild<QToolButton*>(u"Cmd_Finalizar"_s);
    QElapsedTimer relogio;
    double gravacaoMs = 0;
    bool gravado = false;
    // The time ends with the success message; the print dialog that follows is closed at once.
    DefineTratadorMensagem([&](const Mensagem& m) {
        gravado = m.texto == u"Dados gravados com sucesso!"_s;
        gravacaoMs = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
        QTimer::singleShot(0, [] {
            if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialogo->reject();
        });
        return QMessageBox::Ok;
    });
    std::vector<double> tempos;
    for (int i = 0; i < 9; ++i) {
        gravado = false;
        relogio.start();
        gravar->click();
        if (!gravado) {
            std::fprintf(stderr, "the order was not saved\n");
            return 1;
        }
        tempos.push_back(gravacaoMs);
    }
    const double mediana = Mediana(tempos);
    std::printf("saving an order of 1,000 items with the stock switch on: median %.2f ms "
                "(runs 9, target < 200 ms) %s\n",
                mediana, mediana < 200 ? "OK" : "FAIL");
    DefineTratadorMensagem({});
    return ok && mediana < 200 ? 0 : 1;
}
