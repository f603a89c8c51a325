// The large lists on a shop-sized database (200,000 products, 100,000 customers, 1,000,000
// orders): opening them, each keystroke of a search (filter, count, the rows a grid shows), the
// order search of a day and of a year with its total, and the memory a terminal holds with the
// product list open.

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
#include <QFile>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableView>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLinhasNaTela = 25;

double memoriaResidenteMb() {
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = statm.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) /
                                   (1024.0 * 1024.0)
                             : 0;
}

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

bool medeDigitacao(const char* nome, RecordSource& fonte, const QString& coluna,
                   const QStringList& palavras, RecordSet::ModoFiltro modo) {
    RecordSet* rs = fonte.recordset();
    const QStringList buscas = teclas(palavras);
    int i = 0;
    return MedeMediana(nome, static_cast<int>(buscas.size()), 16,
                       [&] { return rs->filtra(coluna, buscas[i++], modo) && leTela(rs); });
}

bool medeLista(const char* abertura, const char* inicio, const char* contem, RecordSource& fonte,
               const ConsultaJanela& consulta, const QString& coluna, const QStringList& palavras) {
    bool ok = MedeMediana(abertura, 9, 50, [&] {
        return fonte.executaJanela(consulta) && leTela(fonte.recordset());
    });
    const QByteArray comContagem = QByteArray(abertura) + ", then its count for the caption";
    ok = MedeMediana(comContagem.constData(), 9, 100,
                     [&] {
                         return fonte.executaJanela(consulta) && leTela(fonte.recordset()) &&
                                fonte.recordset()->recordCount() >= 0;
                     }) &&
         ok;
    ok = medeDigitacao(inicio, fonte, coluna, palavras, RecordSet::ModoFiltro::Inicio) && ok;
    ok = medeDigitacao(contem, fonte, coluna, palavras, RecordSet::ModoFiltro::Contem) && ok;
    return ok;
}

QDate ultimoPedido() {
    QSqlQuery consulta(AbreConexao(Variaveis_Globais::sConexao, kConexaoPadrao, nullptr));
    consulta.exec(u"SELECT MAX(Data) FROM Tb_PreVenda"_s);
    return consulta.next() ? QDate::fromString(consulta.value(0).toString().left(10), Qt::ISODate)
                           : QDate();
}

bool buscaPedidos(const FiltroPedidos& filtro) {
    if (!Ado().Ado_Pedido.executaJanela(ConsultaPedidosPeriodo(filtro)) ||
        !leTela(Ado().Ado_Pedido.recordset()))
        return false;
    QVariantList valores;
    return Ado().Ado_Geral1.executa(SqlTotalPedidos(filtro, valores), valores);
}

bool medePedidos() {
    const QDate fim = ultimoPedido();
    if (!fim.isValid())
        return false;
    bool ok = MedeMediana("order search, one day, with its total", 9, 50, [&] {
        return buscaPedidos({fim, fim, {}, {}});
    });
    const double antes = memoriaResidenteMb();
    ok = MedeMediana("order search, one year, with its total", 5, 300,
                     [&] {
                         return buscaPedidos({fim.addYears(-1), fim, {}, {}});
                     }) &&
         ok;
    const double depois = memoriaResidenteMb();
    std::printf("order search, one year: resident memory %.1f MB (target < 100 MB) %s\n", depois,
                depois < 100 ? "OK" : "FAIL");
    ok = ok && depois < 100;
    (void)antes;
    ok = MedeMediana("order search, one year, identification beginning with MARIA", 5, 300,
                     [&] {
                         return buscaPedidos({fim.addYears(-1), fim, u"maria"_s, {}});
                     }) &&
         ok;
    return ok;
}

// The product lookup as a user sees it: the list in a grid, a search typed, the grid painted.
bool medeMemoriaComProdutos() {
    RecordSource& produtos = Ado().Ado_Produtos;
    if (!produtos.executaJanela(ConsultaListaProdutos()))
        return false;
    QTableView grade;
    auto* modelo = new ModeloRecordSet(
        produtos.recordset(),
        {{u"CODIGO"_s, u"Codigo"_s}, {u"DESCRICAO"_s, u"Descricao"_s}, {u"ESTOQUE"_s, u"QD"_s, 3}},
        &grade);
    VinculaGrade(&grade, modelo);
    grade.resize(900, 600);
    grade.show();
    QCoreApplication::processEvents();
    produtos.recordset()->filtra(u"Descricao"_s, u"tubo"_s, RecordSet::ModoFiltro::Contem);
    QCoreApplication::processEvents();
    produtos.recordset()->limpaFiltro();
    grade.scrollToBottom();
    QCoreApplication::processEvents();
    const double memoria = memoriaResidenteMb();
    std::printf("resident memory with the product list open: %.1f MB (target < 80 MB) %s\n",
                memoria, memoria < 80 ? "OK" : "FAIL");
    return memoria < 80;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LojaEmUso loja;
    if (!loja.ok())
        return 1;
    bool ok = medeMemoriaComProdutos();
    ok = medeLista("products: opening the list of 200,000 to its first screen",
                   "products: description keystroke, begins with",
                   "products: description keystroke, contains", Ado().Ado_Produtos,
                   ConsultaListaProdutos(), u"Descricao"_s,
                   {u"TUBO PVC"_s, u"CONEXAO"_s, u"ARGAMASSA"_s}) &&
         ok;
    ok = medeLista("customers: opening the list of 100,000 to its first screen",
                   "customers: name keystroke, begins with", "customers: name keystroke, contains",
                   Ado().Ado_Clientes, ConsultaListaClientes(), u"NOME"_s,
                   {u"MARIA"_s, u"JOSE DA"_s, u"CONCEICAO"_s}) &&
         ok;
    ok = medePedidos() && ok;
    return ok ? 0 : 1;
}
