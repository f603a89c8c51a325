/*
 * Drives the order search screen over a sample database seeded with six stored orders. The tests
 * check filtering by date range, identification and logged-in function, the total label, the
 * messages for bad dates or empty results, and which grid row stays highlighted. Consulta inserts
 * the rows, opens and activates the screen. preenche types the dates and identification key by
 * key, pesquisa presses Enter, and listados reads the names from the record set behind the grid.
 * Opening an order goes through a modal order screen handled by AoAbrirTelaModal callbacks.
 */
#include "FixturePedido.h"
#include "support/Registro.h"
#include "support/Teclado.h"

#include "orders/Frm_Consulta_Pedido.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixturePedido;

namespace {

// Taken once, so the seeded rows, the typed dates and the expected results all use the same day.
const QDate kHoje = QDate::currentDate();

// One stored order; its total is written to both Total_NF and Total_Venda.
struct PedidoGuardado {
    QString identificacao;
    QString data; // as stored
    // 1 marks an order the searches leave out: MARIA CANCELADA, dated today, is never listed.
    int status;
    QString vendedor;
    double total;
};

// Orders of several days, salespeople and states, stored as the shop's database holds them.
const QList<PedidoGuardado> kPedidos = {
    {u"MARIA DA SILVA"_s, kHoje.toString(Qt::ISODate), 0, kAna, 100.0},
    {u"JOAO SILVA"_s, kHoje.toString(Qt::ISODate), 0, kJose, 50.5},
    {u"JOSÉ DA CONCEIÇÃO"_s, kHoje.toString(Qt::ISODate) + u" 23:59:59"_s, 0, kAna, 10.0},
    {u"MARIA DA SILVA"_s, kHoje.addDays(-1).toString(Qt::ISODate), 0, kAna, 1000.0},
    {u"MARIA CANCELADA"_s, kHoje.toString(Qt::ISODate), 1, kAna, 5.0},
    {u"SEM VALOR"_s, u"2023-03-01"_s, 0, kAna, 0.0},
};

struct Consulta {
    BancoTeste banco;
    GravadorMensagens mensagens;
    std::unique_ptr<Frm_Consulta_Pedido> tela;
    QHash<QString, qint64> ids;

    // All rows are inserted before the screen exists.
    Consulta() {
        for (const PedidoGuardado& p : kPedidos) {
            banco.executa(u"INSERT INTO Tb_PreVenda (Identificacao, Data, Status, Vendedor, "
                          "Total_NF, Total_Venda) VALUES (?, ?, ?, ?, ?, ?)"_s,
                          {p.identificacao, p.data, p.status, p.vendedor, p.total, p.total});
            // Keyed by identification plus stored date, because MARIA DA SILVA appears on two
            // days; the id is the largest ID_PreVenda read right after each insert.
            ids.insert(p.identificacao + p.data,
                       banco.valor(u"SELECT max(ID_PreVenda) FROM Tb_PreVenda"_s).toLongLong());
        }
        tela = std::make_unique<Frm_Consulta_Pedido>();
        tela->show();
        QApplication::setActiveWindow(tela.get());
        // Activation matters because tests compare QApplication::focusWidget(); a failure here
        // only warns.
        if (!QTest::qWaitForWindowActive(tela.get()))
            qWarning("the order search did not become active");
    }
    template <typename T> T* c(const char* nome) const { return Controle<T>(tela.get(), nome); }
    // Typed as a user types them: the date boxes are selected on entry.
    void preenche(const QString& inicio, const QString& fim, const QString& identificacao) {
        // Each date box is focused, selected and cleared with Delete, then the digits are typed
        // without slashes. "31/02/2023" goes in as "31022023", leaving the separators to the box's
        // mask. "__/__/____" goes in as eight underscores.
        for (auto [caixa, texto] : {std::pair{c<QLineEdit>("Msk_Dt_Inicial"), inicio},
                                    std::pair{c<QLineEdit>("Msk_Dt_Final"), fim}}) {
            caixa->setFocus(Qt::TabFocusReason);
            caixa->selectAll();
            QTest::keyClick(caixa, Qt::Key_Delete);
            caixa->setCursorPosition(0);
            QTest::keyClicks(caixa, QString(texto).remove(u'/'));
        }
        auto* ident = c<QLineEdit>("Txt_Pesquisar");
        ident->setFocus(Qt::TabFocusReason);
        ident->clear();
        // Each character goes as event text with no key code, so accented letters such as É reach
        // the box as typed text.
        for (QChar letra : identificacao)
            QTest::sendKeyEvent(QTest::Click, ident, Qt::Key_unknown, QString(letra),
                                Qt::NoModifier);
    }
    // Enter in the identification box starts the search; setasEscolhemOPedidoAberto uses the
    // Pesquisar button instead.
    void pesquisa() { QTest::keyClick(c<QLineEdit>("Txt_Pesquisar"), Qt::Key_Return); }
    // Names come from Ado().Ado_Pedido's record set in record order, not from the grid's cells.
    QStringList listados() const {
        QStringList nomes;
        const RecordSet* rs = Ado().Ado_Pedido.recordset();
        for (int i = 0; i < rs->recordCount(); ++i)
            nomes.append(rs->valorNaLinha(i, rs->indiceColuna(u"Identificacao"_s)).toString());
        return nomes;
    }
    QString total() const { return c<QLabel>("Lbl_Total")->text(); }
};

// Dates in the form the user types them into the boxes.
QString dia(const QDate& d) {
    return d.toString(u"dd/MM/yyyy"_s);
}

} // namespace

class TesteConsultaPedido : public QObject {
    Q_OBJECT
private slots:
    // Before any search both dates show today, the total is R$ 0,00 and Confirmar is off.
    void abreComHojeETotalZero() {
        Consulta c;
        QCOMPARE(c.c<CaixaMascarada>("Msk_Dt_Inicial")->Texto(), dia(kHoje));
        QCOMPARE(c.c<CaixaMascarada>("Msk_Dt_Final")->Texto(), dia(kHoje));
        QCOMPARE(c.total(), u"R$ 0,00"_s);
        QVERIFY(!c.c<QToolButton>("Cmd_Confirmar")->isEnabled());
        QCOMPARE(c.tela->windowTitle(), u" Consulta Pedido de Vendas"_s);
    }

    void pesquisa_data() {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("identificacao");
        // The function of the collaborator logged in; empty: no login required.
        QTest::addColumn<QString>("funcaoLogada");
        QTest::addColumn<QStringList>("listados");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("mensagem");

        const QString hoje = dia(kHoje);
        const QString ontem = dia(kHoje.addDays(-1));
        // The three status-0 orders of today, including the one stored with 23:59:59, so the end
        // date covers the whole day: 100 + 50.50 + 10 = 160.50.
        QTest::newRow("só hoje, até o fim do dia")
            << hoje << hoje << QString() << QString()
            << QStringList{u"MARIA DA SILVA"_s, u"JOAO SILVA"_s, u"JOSÉ DA CONCEIÇÃO"_s}
            << u"R$ 160,50"_s << QString();
        // Both MARIA DA SILVA orders, yesterday's and today's: 1000 + 100 = 1.100,00; MARIA
        // CANCELADA stays out by status.
        QTest::newRow("dois dias, por data")
            << ontem << hoje << u"MARIA"_s << QString()
            << QStringList{u"MARIA DA SILVA"_s, u"MARIA DA SILVA"_s} << u"R$ 1.100,00"_s
            << QString();
        // SILVA is only matched at the start of the identification, so neither SILVA order is
        // found and the empty-search message appears.
        QTest::newRow("só o começo da identificação")
            << hoje << hoje << u"SILVA"_s << QString() << QStringList{} << u"R$ 0,00"_s
            << u"Não foram localizados pedidos!"_s;
        QTest::newRow("sem acento acha com acento")
            << hoje << hoje << u"JOSE DA"_s << QString() << QStringList{u"JOSÉ DA CONCEIÇÃO"_s}
            << u"R$ 10,00"_s << QString();
        // Blank spaces don't filter, so yesterday's only order is listed.
        QTest::newRow("identificação em branco é ignorada")
            << ontem << ontem << u"   "_s << QString() << QStringList{u"MARIA DA SILVA"_s}
            << u"R$ 1.000,00"_s << QString();
        // A VENDEDOR sees only orders whose salesperson is the logged-in name, kJose (set below),
        // which among today's orders is only JOAO SILVA's.
        QTest::newRow("com login, só os pedidos do vendedor")
            << hoje << hoje << QString() << u"VENDEDOR"_s << QStringList{u"JOAO SILVA"_s}
            << u"R$ 50,50"_s << QString();
        QTest::newRow("com login, o gerente vê os de todos")
            << hoje << hoje << QString() << u"GERENTE"_s
            << QStringList{u"MARIA DA SILVA"_s, u"JOAO SILVA"_s, u"JOSÉ DA CONCEIÇÃO"_s}
            << u"R$ 160,50"_s << QString();
        // An order worth zero is still listed, with no empty-search message.
        QTest::newRow("total zero") << u"01/03/2023"_s << u"01/03/2023"_s << QString() << QString()
                                    << QStringList{u"SEM VALOR"_s} << u"R$ 0,00"_s << QString();
        QTest::newRow("data inexistente")
            << u"31/02/2023"_s << hoje << QString() << QString() << QStringList{} << u"R$ 0,00"_s
            << u"Data de inicio inválida!"_s;
        // The end date is left as the bare mask.
        QTest::newRow("fim inválido")
            << hoje << u"__/__/____"_s << QString() << QString() << QStringList{} << u"R$ 0,00"_s
            << u"Data de termino inválida!"_s;
        // The start date lies after the end date; focus must return to the start box.
        QTest::newRow("fim antes do início")
            << hoje << ontem << QString() << QString() << QStringList{} << u"R$ 0,00"_s
            << u"Data de inicio maior que data de término!"_s;
    }
    void pesquisa() {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, identificacao);
        QFETCH(QString, funcaoLogada);
        QFETCH(QStringList, listados);
        QFETCH(QString, total);
        QFETCH(QString, mensagem);
        Consulta c;
        // Access control is on only for rows with a function. The guard clears both globals even
        // when a failed QCOMPARE returns early, so later tests start without a login.
        iControleAcesso = funcaoLogada.isEmpty() ? 0 : 1;
        sUsuarioFuncao = funcaoLogada;
        const auto semLogin = qScopeGuard([] {
            iControleAcesso = 0;
            sUsuarioFuncao.clear();
        });
        sUsuarioNome = kJose;
        c.preenche(inicio, fim, identificacao);
        c.pesquisa();
        // Each row expects either no message or exactly the one given.
        QCOMPARE(c.mensagens.textos(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        if (mensagem.startsWith(u"Data de inicio maior"))
            QCOMPARE(QApplication::focusWidget(), c.c<QWidget>("Msk_Dt_Inicial"));
        // For date errors only the message and focus are checked.
        if (mensagem.startsWith(u"Data"))
            return;
        QCOMPARE(c.listados(), listados);
        QCOMPARE(c.total(), total);
        QCOMPARE(c.c<QToolButton>("Cmd_Confirmar")->isEnabled(), !listados.isEmpty());
        // The row Confirmar and Enter act on is the one highlighted.
        QCoreApplication::processEvents();
        const auto* grade = c.c<QTableView>("Dtg_Pedidos");
        // After a search the first row is current and selected; with nothing listed there is no
        // current row.
        QCOMPARE(grade->currentIndex().row(), listados.isEmpty() ? -1 : 0);
        QCOMPARE(grade->selectionModel()->isRowSelected(0, {}), !listados.isEmpty());
    }

    // The total is always the sum of the list beside it, an empty one included.
    void pesquisaSemResultadoZeraOTotal() {
        // The first search sets the label to 160,50, so the second, empty one must bring it back
        // to zero rather than keep it. The message is recorded as critical and right-aligned.
        Consulta c;
        c.preenche(dia(kHoje), dia(kHoje), QString());
        c.pesquisa();
        QCOMPARE(c.total(), u"R$ 160,50"_s);
        c.preenche(dia(kHoje), dia(kHoje), u"NINGUEM"_s);
        c.pesquisa();
        QCOMPARE(c.mensagens.ultima().texto, u"Não foram localizados pedidos!"_s);
        QCOMPARE(c.mensagens.ultima().icone, QMessageBox::Critical);
        QVERIFY(c.mensagens.ultima().alinhadaDireita);
        QCOMPARE(c.total(), u"R$ 0,00"_s);
        QCOMPARE(c.listados(), QStringList{});
    }

    // A double-click on the grid before any search answers as the button would.
    void confirmarAntesDePesquisar() {
        Consulta c;
        QVERIFY(!c.c<QToolButton>("Cmd_Confirmar")->isEnabled());
        // The double-click falls on the empty grid's viewport while Confirmar is still disabled.
        QTest::mouseDClick(c.c<QTableView>("Dtg_Pedidos")->viewport(), Qt::LeftButton);
        QCOMPARE(c.mensagens.textos(), QStringList{u"Favor realizar a pesquisa de pedidos!"_s});
        QCOMPARE(c.mensagens.ultima().icone, QMessageBox::Critical);
    }

    // The chosen order opens on the order screen, the search underneath; an order deleted
    // there leaves the list and its total at once, without a word about an empty search.
    void confirmarReabreEExcluirPesquisaDeNovo() {
        Consulta c;
        c.preenche(dia(kHoje), dia(kHoje), u"JOAO"_s);
        c.pesquisa();
        QString identificacao;
        QString totalAposExcluir;
        // Yes is the answer given to the question the delete on the order screen raises.
        c.mensagens.responde(QMessageBox::Yes);
        // Runs while the order screen is open: reads its identification, deletes the order, reads
        // the search's total before that screen closes, then closes it.
        AoAbrirTelaModal([&](QDialog* tela) {
            identificacao = Controle<QLineEdit>(tela, "Txt_Identificacao")->text();
            QTest::mouseClick(Controle<QToolButton>(tela, "Cmd_Excluir"), Qt::LeftButton);
            totalAposExcluir = c.total();
            tela->reject();
        });
        QTest::mouseClick(c.c<QToolButton>("Cmd_Confirmar"), Qt::LeftButton);
        QCOMPARE(identificacao, u"JOAO SILVA"_s);
        QCOMPARE(c.banco
                     .valor(u"SELECT count(*) FROM Tb_PreVenda WHERE Identificacao = "
                            "'JOAO SILVA'"_s)
                     .toInt(),
                 0);
        // Read inside the callback, so the total is already refreshed while the order screen is
        // still open.
        QCOMPARE(totalAposExcluir, u"R$ 0,00"_s);
        QCOMPARE(c.total(), u"R$ 0,00"_s);
        QCOMPARE(c.listados(), QStringList{});
        // The now empty list must not bring the "não foram localizados" message.
        QCOMPARE(c.mensagens.textos().filter(u"localizados"_s), QStringList{});
        QVERIFY(!c.c<QToolButton>("Cmd_Confirmar")->isEnabled());
        QVERIFY(c.tela->isVisible());
    }

    // An order changed on the order screen shows in the list and the total once that screen
    // closes, the reopened order still the highlighted row.
    void totalRefeitoAoVoltarDoPedido() {
        Consulta c;
        c.preenche(dia(kHoje), dia(kHoje), QString());
        c.pesquisa();
        const QStringList antes = c.listados();
        QVERIFY(antes.size() > 1);
        auto* grade = c.c<QTableView>("Dtg_Pedidos");
        // Clicking the second row makes it the one Confirmar opens.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(1, 0)).center());
        AoAbrirTelaModal([&c](QDialog* tela) {
            // What a save there ends with: a header whose total grew by R$ 100,00.
            c.banco.executa(u"UPDATE Tb_PreVenda SET Total_NF = Total_NF + 100 "
                            "WHERE ID_PreVenda = ?"_s,
                            {static_cast<qint64>(dIdPreVenda)});
            tela->reject();
        });
        QTest::mouseClick(c.c<QToolButton>("Cmd_Confirmar"), Qt::LeftButton);
        QCoreApplication::processEvents();

        // Expected total from the database: today's status-0 orders, the changed one included.
        const double hoje = c.banco
                                .valor(u"SELECT SUM(Total_NF) FROM Tb_PreVenda WHERE Status = 0 "
                                       "AND Data >= ?"_s,
                                       {kHoje})
                                .toDouble();
        // Above 160,50 only if the update hit one of today's orders.
        QVERIFY(hoje > 160.5);
        QCOMPARE(c.total(), FormataMoeda(hoje));
        QCOMPARE(c.listados(), antes);
        // The reopened order is still the current, selected row after the list is reloaded.
        QCOMPARE(grade->currentIndex().row(), 1);
        QVERIFY(grade->selectionModel()->isRowSelected(1, {}));
    }

    // A search that found orders leaves the focus on the list, so the arrows move the highlight,
    // and the command, clicked or given by Enter, opens the highlighted order.
    void setasEscolhemOPedidoAberto_data() {
        QTest::addColumn<QString>("comando");
        QTest::newRow("clique em Confirmar") << u"clique"_s;
        QTest::newRow("Enter na lista") << u"Enter"_s;
    }
    void setasEscolhemOPedidoAberto() {
        QFETCH(QString, comando);
        Consulta c;
        c.preenche(dia(kHoje), dia(kHoje), QString());
        // Searching by the button rather than Enter; the focus must still end on the grid.
        QTest::mouseClick(c.c<QToolButton>("Cmd_Pesquisar"), Qt::LeftButton);
        QCoreApplication::processEvents();
        auto* grade = c.c<QTableView>("Dtg_Pedidos");
        QCOMPARE(QApplication::focusWidget(), grade);
        QCOMPARE(c.listados().size(), 3);
        // Two presses of Down from the first row reach the third.
        tecla(Qt::Key_Down);
        tecla(Qt::Key_Down);
        QCOMPARE(grade->currentIndex().row(), 2);
        QVERIFY(grade->selectionModel()->isRowSelected(2, {}));

        QString aberto;
        AoAbrirTelaModal([&aberto](QDialog* tela) {
            aberto = Controle<QLineEdit>(tela, "Txt_Identificacao")->text();
            tela->reject();
        });
        if (comando == u"Enter"_s)
            tecla(Qt::Key_Return);
        else
            QTest::mouseClick(c.c<QToolButton>("Cmd_Confirmar"), Qt::LeftButton);
        // QTRY_COMPARE keeps processing events until the opened order's identification equals the
        // third listed name or it times out.
        QTRY_COMPARE(aberto, c.listados().value(2));
    }
};

ZENTARA_REGISTRA_TESTE(TesteConsultaPedido)
#include "tst_ConsultaPedido.moc"
