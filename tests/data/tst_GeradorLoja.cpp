/*
 * Tests GeraLoja, which adds a generated store of a given size on top of the sample embedded
 * database. initTestCase generates loja.db from kPequena and a fresh sample exemplo.db with
 * CriaBancoEmbutido, both in a temporary folder, and opens a Banco on each; every later test reads
 * these two shared connections. Count tests compare the two files, rule tests run SQL that counts
 * rows breaking one invariant and expect zero, and the remaining tests check proportions, document
 * numbers, repeatability by seed, cleanup after a failure, and LojaEmUso's copy mode.
 * cleanupTestCase releases both connections before the temporary folder goes away.
 */
#include "Documentos.h"
#include "support/BancoTeste.h"
#include "support/Registro.h"
#include "support/VariavelAmbiente.h"

#include "suporte/GeradorLoja.h"
#include "suporte/LojaGerada.h"

#include "data/BancoEmbutido.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Orders end on 2025-03-31, so the two years start on 2023-04-01.
const TamanhoLoja kPequena{500, 200, 1000, 7, QDate(2025, 3, 31)};

// The test's own connection to one database file.
class Banco {
public:
    // The connection name is "teste-" plus the path, so each file has its own named connection.
    // loja_, exemplo_ and the repeatability test's Banco can therefore be open together.
    explicit Banco(const QString& arquivo) : nome_(u"teste-"_s + arquivo) {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, nome_);
        db.setDatabaseName(arquivo);
        db.open();
    }
    // database(nome_, false) looks the connection up without reopening it. No QSqlDatabase is kept
    // as a member, so removeDatabase finds no handle still in use.
    ~Banco() {
        QSqlDatabase::database(nome_, false).close();
        QSqlDatabase::removeDatabase(nome_);
    }
    // Copies are deleted because two objects would close and remove the same named connection.
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;

    // First column of the first row; -1 when the query fails.
    qint64 conta(const QString& sql) const {
        QSqlQuery q(QSqlDatabase::database(nome_, false));
        // Counts are never negative, so -1 stands apart from any real count.
        return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
    }
    // Every row, its columns joined by '|'.
    QStringList linhas(const QString& sql) const {
        QSqlQuery q(QSqlDatabase::database(nome_, false));
        QStringList resultado;
        if (!q.exec(sql))
            return {u"erro: "_s + sql};
        while (q.next()) {
            QStringList colunas;
            for (int i = 0; i < q.record().count(); ++i)
                colunas.append(q.value(i).toString());
            resultado.append(colunas.join(u'|'));
        }
        return resultado;
    }

private:
    QString nome_;
};

} // namespace

class TesteGeradorLoja : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    std::unique_ptr<Banco> loja_;
    std::unique_ptr<Banco> exemplo_;

    // Paths live inside the temporary folder; the default is the generated store.
    QString arquivo(const QString& nome = u"loja.db"_s) const { return pasta_.filePath(nome); }

private slots:
    void initTestCase() {
        QString motivo;
        // When generation fails, GeraLoja fills motivo, which is printed as the failure message.
        QVERIFY2(GeraLoja(arquivo(), kPequena, &motivo), qPrintable(motivo));
        QVERIFY2(CriaBancoEmbutido(arquivo(u"exemplo.db"_s), &motivo), qPrintable(motivo));
        loja_ = std::make_unique<Banco>(arquivo());
        exemplo_ = std::make_unique<Banco>(arquivo(u"exemplo.db"_s));
        // conta returns the first column of the first row, so this checks that the
        // Versao_Dados_Zentara value is 1, not a row count.
        QCOMPARE(loja_->conta(u"SELECT Versao_Dados_Zentara FROM Tb_Usuario"_s), 1);
    }

    void cleanupTestCase() {
        loja_.reset();
        exemplo_.reset();
    }

    // Counted against a fresh sample database: the generator adds rows and changes none.
    void acrescentaAoExemplo_data() {
        // acrescimo matches kPequena: 500 products, 200 clients and 1000 orders. Zero for
        // municipalities and staff means those tables keep the sample's row count.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("acrescimo");
        QTest::newRow("produtos") << u"SELECT count(*) FROM PRODUTOS"_s << 500;
        QTest::newRow("uma linha de estoque por produto novo")
            << u"SELECT count(*) FROM Tb_Estoque"_s << 500;
        // Expecting zero added rows means every new product got a stock row, while sample products
        // without stock stayed without.
        QTest::newRow("só os produtos do exemplo sem estoque")
            << u"SELECT count(*) FROM PRODUTOS p "
               "WHERE NOT EXISTS (SELECT 1 FROM Tb_Estoque e WHERE e.Codigo = p.Codigo)"_s
            << 0;
        QTest::newRow("clientes") << u"SELECT count(*) FROM CLIENTES"_s << 200;
        QTest::newRow("pedidos") << u"SELECT count(*) FROM Tb_PreVenda"_s << 1000;
        QTest::newRow("municípios") << u"SELECT count(*) FROM Tb_Cidade"_s << 0;
        QTest::newRow("colaboradores") << u"SELECT count(*) FROM TB_COLABORADOR"_s << 0;
    }
    void acrescentaAoExemplo() {
        QFETCH(QString, sql);
        QFETCH(int, acrescimo);
        QCOMPARE(loja_->conta(sql), exemplo_->conta(sql) + acrescimo);
    }

    // Each query counts the rows that break one rule the benchmarks rely on.
    void nenhumaLinhaQuebraARegra_data() {
        QTest::addColumn<QString>("sql");
        // Money is compared to within half a cent (0.005), since the values are floating point.
        QTest::newRow("total do pedido é a soma dos itens, ao centavo")
            << u"SELECT count(*) FROM Tb_PreVenda p LEFT JOIN (SELECT ID_Prevenda, "
               "sum(Valor_Total) AS vt, sum(Desconto_Item) AS d, sum(Total_Item) AS ti "
               "FROM Tb_PrevendaXItem GROUP BY ID_Prevenda) i ON i.ID_Prevenda = p.ID_PreVenda "
               "WHERE i.ID_Prevenda IS NULL OR abs(p.Total_NF - i.ti) >= 0.005 "
               "OR p.Total_Venda <> p.Total_NF OR abs(p.Total_Produtos - i.vt) >= 0.005 "
               "OR abs(p.Desconto - i.d) >= 0.005"_s;
        // The bound is slightly above half a cent, so a product rounded exactly at half a cent
        // passes. Quantities must be positive whole multiples of 0.001.
        QTest::newRow("item: valor é quantidade vezes preço, ao centavo")
            << u"SELECT count(*) FROM Tb_PrevendaXItem "
               "WHERE abs(Valor_Total - Qd * Valor_Unitario) > 0.0050001 OR Qd <= 0 "
               "OR abs(Qd * 1000 - round(Qd * 1000)) > 1e-6"_s;
        QTest::newRow("item: total é valor menos desconto")
            << u"SELECT count(*) FROM Tb_PrevendaXItem WHERE Desconto_Item < 0 "
               "OR Desconto_Item > Valor_Total "
               "OR abs(Total_Item - (Valor_Total - Desconto_Item)) >= 0.005"_s;
        QTest::newRow("item: estoque baixado de acordo com bEstoque")
            << u"SELECT count(*) FROM Tb_PrevendaXItem WHERE NOT ((bEstoque = 1 AND "
               "Estoque_baixado = Qd) OR (bEstoque = 0 AND Estoque_baixado = 0))"_s;
        QTest::newRow("item de pedido ou produto inexistente")
            << u"SELECT count(*) FROM Tb_PrevendaXItem i "
               "WHERE NOT EXISTS (SELECT 1 FROM Tb_PreVenda p WHERE p.ID_PreVenda = i.ID_Prevenda) "
               "OR NOT EXISTS (SELECT 1 FROM PRODUTOS p WHERE p.Codigo = i.Codigo "
               "AND p.Descricao = i.Descricao AND p.DEP = i.DEP)"_s;
        QTest::newRow("item com data de outro dia que o pedido")
            << u"SELECT count(*) FROM Tb_PrevendaXItem i JOIN Tb_PreVenda p "
               "ON p.ID_PreVenda = i.ID_Prevenda WHERE i.Data <> p.Data"_s;
        // The installment number must match the order id, a dash, anything, a slash and the
        // installment count, through LIKE. The due date must fall after the order date.
        QTest::newRow("parcela de pedido inexistente ou de outro cliente")
            << u"SELECT count(*) FROM Tb_Duplicatas_NFe d WHERE NOT EXISTS (SELECT 1 FROM "
               "Tb_PreVenda p WHERE p.ID_PreVenda = d.ID_PreVenda "
               "AND p.Codigo_Cliente = d.Codigo_Cliente AND p.Data = d.DATA "
               "AND d.Numero_Duplicata LIKE p.ID_PreVenda || '-%/' || "
               "CAST(p.Parcelas_Pgto AS INTEGER) AND d.Data_Vencimento > p.Data)"_s;
        QTest::newRow("parcelas somam o total do pedido")
            << u"SELECT count(*) FROM Tb_PreVenda p JOIN (SELECT ID_PreVenda, sum(Valor) AS v, "
               "count(*) AS n FROM Tb_Duplicatas_NFe GROUP BY ID_PreVenda) d "
               "ON d.ID_PreVenda = p.ID_PreVenda "
               "WHERE abs(d.v - p.Total_NF) >= 0.005 OR d.n <> CAST(p.Parcelas_Pgto AS INTEGER)"_s;
        // Text dates compare correctly only in YYYY-MM-DD form, which the GLOB enforces. The range
        // is the two years ending on kPequena's end date.
        QTest::newRow("data fora dos dois anos ou fora do formato")
            << u"SELECT count(*) FROM Tb_PreVenda WHERE Data < '2023-04-01' "
               "OR Data > '2025-03-31' "
               "OR Data NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'"_s;
        QTest::newRow("vendedor que não é VENDEDOR")
            << u"SELECT count(*) FROM Tb_PreVenda WHERE Vendedor NOT IN "
               "(SELECT NOME FROM TB_COLABORADOR WHERE Funcao = 'VENDEDOR')"_s;
        QTest::newRow("pagamento fora das listas")
            << u"SELECT count(*) FROM Tb_PreVenda WHERE Forma_Pgto NOT IN ('DINHEIRO', "
               "'CHEQUE', 'CARTAO', 'BOLETO', 'OUTROS') "
               "OR Condicao_Pgto NOT IN ('A VISTA', 'ROTATIVO', 'PARCELADO') "
               "OR Parcelas_Pgto NOT GLOB '[01][0-9]' OR CAST(Parcelas_Pgto AS INTEGER) "
               "NOT BETWEEN 1 AND 12 OR (Condicao_Pgto = 'ROTATIVO' AND Parcelas_Pgto <> '01')"_s;
        // An order has a client exactly when Emissao is 1. The name must equal the client's name
        // cut to 50 characters and trimmed.
        QTest::newRow("pedido de cliente inexistente ou com outro nome")
            << u"SELECT count(*) FROM Tb_PreVenda p LEFT JOIN CLIENTES c "
               "ON c.ID_CODIGO = p.Codigo_Cliente WHERE (p.Codigo_Cliente <> 0) <> (Emissao = 1) "
               "OR (p.Codigo_Cliente <> 0 AND (c.ID_CODIGO IS NULL OR p.Nome <> "
               "trim(substr(c.NOME, 1, 50)) OR p.Identificacao <> p.Nome OR p.Doc <> c.CPF))"_s;
        QTest::newRow("textos maiores que as colunas")
            << u"SELECT (SELECT count(*) FROM PRODUTOS WHERE length(Descricao) > 40 "
               "OR length(ABREVIACAO) > 20 OR length(REFERENCIA) > 30) + "
               "(SELECT count(*) FROM CLIENTES WHERE length(NOME) > 80 OR length(Endereco) > 34 "
               "OR length(Bairro) > 34 OR length(email) > 28 OR length(TELEFONE) > 14) + "
               "(SELECT count(*) FROM Tb_PreVenda WHERE length(Identificacao) > 50)"_s;
        QTest::newRow("código de 13 dígitos, atacado abaixo do varejo")
            << u"SELECT count(*) FROM PRODUTOS WHERE Codigo NOT BETWEEN 1000000000000 AND "
               "9999999999999 OR (PRECO > 0 AND Preco_Atacado >= PRECO) "
               "OR (PRECO = 0 AND Preco_Atacado <> 0) "
               "OR abs(PRECO * 100 - round(PRECO * 100)) > 1e-6"_s;
        // Total minus distinct values gives the number of repeated documents.
        QTest::newRow("documento repetido")
            << u"SELECT count(*) - count(DISTINCT CPF) FROM CLIENTES"_s;
        QTest::newRow("cidade que não é do estado do cliente")
            << u"SELECT count(*) FROM CLIENTES c WHERE NOT EXISTS (SELECT 1 FROM Tb_Cidade m "
               "JOIN Tb_UF u ON u.Cod_UF = m.Cod_UF WHERE m.Cod_Cidade = c.Cod_Cidade "
               "AND m.Nome_Cidade = c.CIDADE AND u.Cod_UF = c.Cod_UF AND u.Nome_UF = c.UF)"_s;
        // Only the last 200 IDs are checked, the clients kPequena adds, so sample data is left
        // out. A phone must be empty or fit either mask: a landline starting 2 to 5, or a mobile
        // starting with 9.
        QTest::newRow("telefone fora da máscara, entre os clientes gerados")
            << u"SELECT count(*) FROM CLIENTES WHERE ID_CODIGO > (SELECT max(ID_CODIGO) - 200 "
               "FROM CLIENTES) AND NOT (TELEFONE IS NULL OR TELEFONE GLOB "
               "'([0-9][0-9]) [2-5][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9]' OR TELEFONE GLOB "
               "'([0-9][0-9])9[0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9]')"_s;
        QTest::newRow("situação do cliente")
            << u"SELECT count(*) FROM CLIENTES WHERE Status NOT IN ('ATIVO', 'BLOQUEADO') "
               "OR tipo_preco NOT IN (0, 1)"_s;
    }
    void nenhumaLinhaQuebraARegra() {
        QFETCH(QString, sql);
        QCOMPARE(loja_->conta(sql), 0);
    }

    // With 1000 orders, 2500 to 3500 items means about three items per order. Between 50 and 500
    // orders have installments; some orders have a non-zero status, at most 10 products cost
    // nothing, and at least one client is blocked.
    void proporcoesDeUmaLoja() {
        const qint64 itens = loja_->conta(u"SELECT count(*) FROM Tb_PrevendaXItem"_s);
        QVERIFY2(itens > 2500 && itens < 3500, qPrintable(QString::number(itens)));
        const qint64 parcelados =
            loja_->conta(u"SELECT count(DISTINCT ID_PreVenda) FROM Tb_Duplicatas_NFe"_s);
        QVERIFY2(parcelados > 50 && parcelados < 500, qPrintable(QString::number(parcelados)));
        QVERIFY(loja_->conta(u"SELECT count(*) FROM Tb_PreVenda WHERE Status <> 0"_s) > 0);
        QVERIFY(loja_->conta(u"SELECT count(*) FROM PRODUTOS WHERE PRECO = 0"_s) <= 10);
        QVERIFY(loja_->conta(u"SELECT count(*) FROM CLIENTES WHERE Status = 'BLOQUEADO'"_s) > 0);
    }

    void documentosComMascaraEDigitosValidos() {
        static const QRegularExpression cpf(u"^\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2}$"_s);
        static const QRegularExpression cnpj(u"^\\d{2}\\.\\d{3}\\.\\d{3}/\\d{4}-\\d{2}$"_s);
        int empresas = 0;
        const QStringList linhas = loja_->linhas(u"SELECT Tipo_Cli, CPF FROM CLIENTES"_s);
        for (const QString& linha : linhas) {
            // Tipo_Cli 1 marks a company, which needs the CNPJ mask; anyone else needs the CPF
            // mask. DocumentoValido also checks the check digits.
            const bool empresa = linha.section(u'|', 0, 0) == u"1"_s;
            const QString documento = linha.section(u'|', 1);
            QVERIFY2((empresa ? cnpj : cpf).match(documento).hasMatch(), qPrintable(linha));
            QVERIFY2(DocumentoValido(documento), qPrintable(linha));
            empresas += empresa ? 1 : 0;
        }
        // Companies must be more than 20 but fewer than half of all clients.
        QVERIFY(empresas > 20 && empresas < linhas.size() / 2);
    }

    void mesmaSementeMesmaLoja() {
        // A snapshot is every row of the generated tables, ordered by the first column. A failed
        // generation yields just its reason, which cannot equal a real snapshot.
        const auto retrato = [this](const TamanhoLoja& tamanho, const QString& nome) {
            QString motivo;
            if (!GeraLoja(arquivo(nome), tamanho, &motivo))
                return QStringList{motivo};
            const Banco banco(arquivo(nome));
            QStringList linhas;
            for (const char* tabela : {"PRODUTOS", "Tb_Estoque", "CLIENTES", "Tb_PreVenda",
                                       "Tb_PrevendaXItem", "Tb_Duplicatas_NFe"})
                linhas += banco.linhas(u"SELECT * FROM "_s + QLatin1StringView(tabela) +
                                       u" ORDER BY 1"_s);
            return linhas;
        };
        TamanhoLoja tamanho{30, 20, 60, 11, QDate(2024, 6, 30)};
        const QStringList primeira = retrato(tamanho, u"a.db"_s);
        // More than 200 lines shows the snapshot holds real data rather than a lone reason or
        // "erro:" line.
        QVERIFY2(primeira.size() > 200, qPrintable(primeira.join(u'\n')));
        QCOMPARE(retrato(tamanho, u"b.db"_s), primeira);
        tamanho.semente = 12;
        // Only the seed changes, from 11 to 12, and that alone must change the data.
        QVERIFY(retrato(tamanho, u"c.db"_s) != primeira);
    }

    void falhaNaoDeixaArquivo() {
        QString motivo;
        // The folder "falta" does not exist, so generation must fail with a reason and leave
        // nothing behind there.
        QVERIFY(!GeraLoja(arquivo(u"falta/loja.db"_s), {10, 10, 10, 1, {}}, &motivo));
        QVERIFY(!motivo.isEmpty());
        QVERIFY(QDir(arquivo(u"falta"_s)).isEmpty());
    }

    // A benchmark that writes works on a copy, which goes away with it.
    void copiaParaOProgramaEscrever() {
        if (BancoTeste::noServidor())
            QSKIP("a copy of the generated file; on a server the benchmarks use its database");
        // Points the benchmark store at the generated file; the copy is taken from it.
        const VariavelAmbiente loja("ZENTARA_BENCH_DB", QFile::encodeName(arquivo()));
        const qint64 pedidos = loja_->conta(u"SELECT count(*) FROM Tb_PreVenda"_s);
        QString copia;
        {
            // The inner block bounds LojaEmUso, so the copy is removed before the checks below
            // run. The DELETE inside touches only the copy.
            const LojaEmUso loja(LojaEmUso::Modo::Copia);
            QVERIFY2(loja.ok(), qPrintable(loja.motivo()));
            copia = loja.arquivo();
            QVERIFY(copia != arquivo());
            RecordSource& fonte = Ado().Ado_Geral;
            QVERIFY(fonte.executa(u"SELECT count(*) AS n FROM Tb_PreVenda"_s));
            QCOMPARE(fonte.recordset()->value(u"n"_s).toLongLong(), pedidos);
            QVERIFY(Executa(fonte.conexao(), u"DELETE FROM Tb_PreVenda"_s));
        }
        QVERIFY(!QFile::exists(copia));
        // The original file still holds every order after the copy's DELETE.
        QCOMPARE(loja_->conta(u"SELECT count(*) FROM Tb_PreVenda"_s), pedidos);
    }
};

ZENTARA_REGISTRA_TESTE(TesteGeradorLoja)
#include "tst_GeradorLoja.moc"
