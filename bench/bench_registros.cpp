// The large lists on a shop-sized database (200,000 products, 100,000 customers, 1,000,000
// orders, or the larger shop): opening them, each keystroke of a search (filter, count, the rows a
// grid shows), the order search of a day and of a year with its total, and the memory a terminal
// holds with the product list open.

#include "suporte/LojaGerada.h"
#include "suporte/Medicao.h"

#include "common/Variaveis_Globais.h"
#include "customers/ConsultaClientes.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"
#include "orders/ConsultaPedidos.h"
#include "products/ConsultaProdutos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLinhasNaTela = 25;

// What a grid shows after a change: the visible rows (a filter also counts its rows for the
// caption).
bool leTela(RecordSet* rs) {
    const int linhas = std::min(rs->linhasConhecidas(), kLinhasNaTela);
    for (int i = 0; i < linhas; ++i)
        if (!rs->valorNaLinha(i, 1).isValid() && rs->recordCount() > 0)
            return false;
    return true;
}

// The keystrokes of someone typing the words, each one a search of what is typed so far.
QStringList teclas(const QStringList& palavras) {
    QStringList buscas;
    for (const QString& palavra : palavras)
        for (int i = 1; i <= palavra.size(); ++i)
            buscas.append(palavra.left(i));
    return buscas;
}

// Typed once the search lists, read in the background from the opening, are in.
void medeDigitacao(const char* nome, RecordSource& fonte, const QString& coluna,
                   const QStringList& palavras, RecordSet::ModoFiltro modo) {
    RecordSet* rs = fonte.recordset();
    if (!EsperaEventos([rs] { return !rs->listasACaminho(); })) {
        NaoMediu(nome, u"the search lists were not read"_s);
        return;
    }
    const QStringList buscas = teclas(palavras);
    int i = 0;
    MedeMediana(nome, static_cast<int>(buscas.size()), 16,
                [&] { return rs->filtra(coluna, buscas[i++], modo) && leTela(rs); });
}

void medeLista(const char* abertura, const char* inicio, const char* contem, RecordSource& fonte,
               const ConsultaJanela& consulta, const QString& coluna, const QStringList& palavras) {
    MedeMediana(abertura, 9, 50,
                [&] { return fonte.executaJanela(consulta) && leTela(fonte.recordset()); });
    // The count comes from the background, as a screen's caption receives it.
    MedeMediana(QString::fromUtf8(abertura) + u", then its count for the caption"_s, 9, 100, [&] {
        return fonte.executaJanela(consulta) && leTela(fonte.recordset()) &&
               EsperaEventos([&] { return !fonte.recordset()->contagemPendente(); });
    });
    medeDigitacao(inicio, fonte, coluna, palavras, RecordSet::ModoFiltro::Inicio);
    medeDigitacao(contem, fonte, coluna, palavras, RecordSet::ModoFiltro::Contem);
}

QDate ultimoPedido() {
    QSqlQuery consulta(AbreConexao(Variaveis_Globais::sConexao, kConexaoPadrao, nullptr));
    if (!consulta.exec(u"SELECT MAX(Data) FROM Tb_PreVenda"_s) || !consulta.next()) {
        NaoMediu(u"the day of the last order"_s, consulta.lastError().text());
        return {};
    }
    const QDate dia = QDate::fromString(consulta.value(0).toString().left(10), Qt::ISODate);
    if (!dia.isValid())
        NaoMediu(u"the day of the last order"_s, u"no orders"_s);
    return dia;
}

bool buscaPedidos(const FiltroPedidos& filtro) {
    if (!Ado().Ado_Pedido.executaJanela(ConsultaPedidosPeriodo(filtro)) ||
        !leTela(Ado().Ado_Pedido.recordset()))
        return false;
    QVariantList valores;
    return Ado().Ado_Geral1.executa(SqlTotalPedidos(filtro, valores), valores);
}

void medePedidos() {
    const QDate fim = ultimoPedido();
    if (!fim.isValid())
        return;
    MedeMediana("order search, one day, with its total", 9, 50, [&] {
        return buscaPedidos({fim, fim, {}, {}});
    });
    MedeMediana("order search, one year, with its total", 5, 300, [&] {
        return buscaPedidos({fim.addYears(-1), fim, {}, {}});
    });
    const double memoria = MemoriaResidenteMb();
    ConfereMeta(QString::asprintf(
                    "order search, one year: resident memory %.1f MB (target < 100 MB)", memoria),
                memoria < 100);
    MedeMediana("order search, one year, identification beginning with MARIA", 5, 300, [&] {
        return buscaPedidos({fim.addYears(-1), fim, u"maria"_s, {}});
    });
}

// The product lookup as a user sees it: the list in a grid, a search typed, the grid painted.
void medeMemoriaComProdutos() {
    const char* nome = "resident memory with the product list open";
    RecordSource& produtos = Ado().Ado_Produtos;
    if (!produtos.executaJanela(ConsultaListaProdutos())) {
        NaoMediu(nome, produtos.lastError().text());
        return;
    }
    QTableView grade;
    auto* modelo = new ModeloRecordSet(
        produtos.recordset(),
        {{u"CODIGO"_s, u"Codigo"_s}, {u"DESCRICAO"_s, u"Descricao"_s}, {u"ESTOQUE"_s, u"QD"_s, 3}},
        &grade);
    VinculaGrade(&grade, modelo);
    grade.resize(900, 600);
    grade.show();
    QCoreApplication::processEvents();
    if (!EsperaEventos([&] { return !produtos.recordset()->listasACaminho(); })) {
        NaoMediu(nome, u"the search lists were not read"_s);
        return;
    }
    if (!produtos.recordset()->filtra(u"Descricao"_s, u"tubo"_s, RecordSet::ModoFiltro::Contem)) {
        NaoMediu(nome, u"the search for TUBO failed"_s);
        return;
    }
    QCoreApplication::processEvents();
    produtos.recordset()->limpaFiltro();
    grade.scrollToBottom();
    QCoreApplication::processEvents();
    const double memoria = MemoriaResidenteMb();
    // The target grows with the catalogue, by far less than its lists would take.
    const int linhas = produtos.recordset()->recordCount();
    const double meta = linhas > 500000 ? 120 : 80;
    ConfereMeta(QString::asprintf("%s (%d products): %.1f MB (target < %.0f MB)", nome, linhas,
                                  memoria, meta),
                memoria < meta);
}

void mede() {
    medeMemoriaComProdutos();
    medeLista("products: opening the list to its first screen",
              "products: description keystroke, begins with",
              "products: description keystroke, contains", Ado().Ado_Produtos,
              ConsultaListaProdutos(), u"Descricao"_s,
              {u"TUBO PVC"_s, u"CONEXAO"_s, u"ARGAMASSA"_s});
    medeLista("customers: opening the list to its first screen",
              "customers: name keystroke, begins with", "customers: name keystroke, contains",
              Ado().Ado_Clientes, ConsultaListaClientes(), u"NOME"_s,
              {u"MARIA"_s, u"JOSE DA"_s, u"CONCEICAO"_s});
    medePedidos();
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const LojaEmUso loja;
    if (!loja.ok())
        NaoMediu(u"the shop database"_s, loja.motivo());
    else
        mede();
    return ResultadoBench();
}
