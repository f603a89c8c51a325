#pragma once

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>

struct Relatorio;
class Frm_Pedido;

// What must hold of the orders' money after every step, read from the database through the
// test's own connection, never from the screen that wrote it.
namespace Caminhada {

struct Violacao {
    int invariante = 0;
    QString texto;
    // Which rule of the invariant broke, without the values: the same fault found by two
    // sequences has the same kind.
    QString tipo;
};

class Invariantes {
public:
    // The stock of every product when the sequence starts, and the day the receivables count
    // from.
    Invariantes(QSqlDatabase db, QHash<qint64, double> estoqueInicial, int diasRotativo);

    // 1 stock, 2 totals, 3 receivables, 4 a blocked customer's receivables.
    std::optional<Violacao> confereBanco();
    // 5: the document a print run built shows the stored order.
    std::optional<Violacao> confereImpressao(const Relatorio& relatorio, qint64 pedido);
    // 6: after a save, the screen shows what was stored.
    std::optional<Violacao> confereTela(const Frm_Pedido& tela, qint64 pedido);
    // 8: an order without items sold nothing and is not left stored once its screen closed;
    // aberto is the order on the open screen (0: none).
    std::optional<Violacao> confereSemItens(qint64 aberto);

    // How many invariants were checked, each order's counting once.
    qint64 conferidas() const { return conferidas_; }

private:
    std::optional<Violacao> confereEstoque();
    std::optional<Violacao> confereTotais();
    std::optional<Violacao> confereParcelas();

    QSqlDatabase db_;
    QHash<qint64, double> estoqueInicial_;
    int diasRotativo_;
    qint64 conferidas_ = 0;
};

} // namespace Caminhada
