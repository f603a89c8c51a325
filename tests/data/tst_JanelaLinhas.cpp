#include "support/BancoTeste.h"
#include "support/Registro.h"

#include "data/CargaListas.h"
#include "data/Dialeto.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"
#include "data/RecordSet.h"
#include "data/Transacao.h"

#include <QMap>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kClientes = 4500;

// Customers enough for dozens of pages, with names that repeat (the key breaks the tie), that
// are NULL (sorted first), and that hold accents and the characters a LIKE would trip on.
void insereClientes(const BancoTeste& banco) {
    QSqlDatabase db = banco.db();
    db.transaction();
    QSqlQuery insere(db);
    insere.prepare(u"INSERT INTO CLIENTES (NOME, CPF) VALUES (?, '000')"_s);
    const QStringList especiais = {u"JOSÉ DA CONCEIÇÃO"_s, u"D'ÁVILA 100% MATERIAIS"_s,
                                   u"ANA_MARIA"_s,         u"ANA MARIA SOUZA"_s,
                                   u"MARIA SILVA"_s,       u"ZÉ DO 100"_s};
    for (int i = 0; i < kClientes; ++i) {
        QVariant nome;
        if (i % 97 == 5)
            nome = QVariant(QMetaType::fromType<QString>());
        else if (i < especiais.size())
            nome = especiais[i];
        else
            nome = u"CLIENTE %1"_s.arg(i % 1500, 4, 10, QLatin1Char('0'));
        insere.addBindValue(nome);
        insere.exec();
    }
    db.commit();
}

ConsultaJanela consultaClientes() {
    ConsultaJanela consulta;
    consulta.origem = u"CLIENTES"_s;
    consulta.ordem = {{u"NOME"_s, u"NOME"_s}, {u"ID_CODIGO"_s, u"ID_CODIGO"_s}};
    return consulta;
}

// The same rows, all read at once, as the reference.
QVector<qlonglong> codigosEmOrdem(const BancoTeste& banco) {
    QSqlQuery consulta(banco.db());
    // Each database puts NULLs on its own side; the program asks for them first everywhere.
    consulta.exec(u"SELECT ID_CODIGO FROM CLIENTES ORDER BY "_s + Dialeto::ordem(u"NOME"_s, false) +
                  u", ID_CODIGO"_s);
    QVector<qlonglong> codigos;
    while (consulta.next())
        codigos.append(consulta.value(0).toLongLong());
    return codigos;
}

struct Janela {
    BancoTeste banco;
    RecordSource& fonte = Ado().Ado_Clientes;
    RecordSet* rs = fonte.recordset();
    QVector<qlonglong> esperado;
    Janela() {
        insereClientes(banco);
        esperado = codigosEmOrdem(banco);
        fonte.executaJanela(consultaClientes(), u"CLIENTES"_s);
    }
    qlonglong codigo() const { return rs->value(u"ID_CODIGO"_s).toLongLong(); }
    QStringList nomes() const {
        QStringList lista;
        for (int i = 0; i < rs->recordCount(); ++i)
            lista.append(rs->valorNaLinha(i, rs->indiceColuna(u"NOME"_s)).toString());
        return lista;
    }
};

// The register as the customer search opens it: its names read in the background, with a few
// names more whose first letter is accented or small, or that hold wildcards of GLOB.
struct JanelaComBusca {
    BancoTeste banco;
    RecordSource& fonte = Ado().Ado_Clientes;
    RecordSet* rs = fonte.recordset();
    JanelaComBusca() {
        insereClientes(banco);
        for (const QString& nome :
             {u"ágata lima"_s, u"Ágata Souza"_s, u"élcio d'ávila"_s, u"ZECA [10]"_s, u"ana*b"_s})
            banco.executa(u"INSERT INTO CLIENTES (NOME, CPF) VALUES (?, '111')"_s, {nome});
    }
    bool abre() {
        ConsultaJanela consulta = consultaClientes();
        consulta.colunasBusca = {u"NOME"_s};
        return fonte.executaJanela(consulta, u"CLIENTES"_s);
    }
    // The rows known now, in their order.
    QStringList nomesConhecidos() const {
        QStringList lista;
        for (int i = 0; i < rs->linhasConhecidas(); ++i)
            lista.append(rs->valorNaLinha(i, rs->indiceColuna(u"NOME"_s)).toString());
        return lista;
    }
};

const QString kProcessoDoServidor = u"SELECT pg_backend_pid()"_s;

// A background reading whose count is the first value of the given query, run on the
// reading's own connection; nullopt when it failed or never ended.
std::optional<int> contadoNaLeitura(const BancoTeste& banco, const QString& sql) {
    CargaListas::Passos passos;
    passos.conta = [sql](QSqlDatabase& db) -> std::optional<int> {
        QSqlQuery consulta(db);
        if (!consulta.exec(sql) || !consulta.next())
            return std::nullopt;
        return consulta.value(0).toInt();
    };
    passos.le = [](QSqlDatabase&, const CargaListas::Sinais&, ListaDobrada&) { return true; };
    QObject contexto;
    bool lida = false;
    CargaListas carga(banco.db(), passos, {&contexto, {}, [&lida] { lida = true; }});
    if (!QTest::qWaitFor([&lida] { return lida; }))
        return std::nullopt;
    return carga.contagem();
}

} // namespace

class TesteJanelaLinhas : public QObject {
    Q_OBJECT
private slots:
    // Every row where it belongs, read forward, backward and by jumps, whatever pages the
    // cache still holds.
    void linhasNaOrdemEmQualquerPercurso() {
        Janela j;
        QCOMPARE(j.rs->recordCount(), j.esperado.size());
        QCOMPARE(j.rs->chave().toUpper(), u"ID_CODIGO"_s);
        for (j.rs->moveFirst(); !j.rs->eof(); j.rs->moveNext())
            QCOMPARE(j.codigo(), j.esperado[j.rs->posicao()]);
        for (j.rs->moveLast(); !j.rs->bof(); j.rs->movePrevious())
            QCOMPARE(j.codigo(), j.esperado[j.rs->posicao()]);
        QRandomGenerator sorteio(7);
        for (int i = 0; i < 200; ++i) {
            const int posicao = sorteio.bounded(j.rs->recordCount());
            j.rs->move(posicao);
            QCOMPARE(j.codigo(), j.esperado[posicao]);
        }
    }

    // A server's DATETIME holding a date alone, on the day daylight saving began (04/11/2018 in
    // São Paulo, the tests' time zone), is a local midnight that does not exist: pages that end
    // on that day still go on right after it, and the value reads as that day. PostgreSQL reads
    // a TIMESTAMP as the ODBC driver reads a DATETIME; the embedded database keeps dates as text.
    void paginaTerminaNoDiaEmQueComecaOHorarioDeVerao() {
        BancoTeste banco;
        QSqlDatabase db = banco.db();
        db.transaction();
        QSqlQuery insere(db);
        insere.prepare(u"INSERT INTO Tb_PreVenda (Vendedor, Data) VALUES ('VERÃO', ?)"_s);
        constexpr int kPorDia = JanelaLinhas::kLinhasPorPagina;
        const QDate vespera(2018, 11, 3);
        // A page ends on the day, and the next one, far from the end, is read after it.
        for (int i = 0; i < 5 * kPorDia; ++i) {
            insere.addBindValue(vespera.addDays(std::min(i / kPorDia, 2)));
            QVERIFY(insere.exec());
        }
        db.commit();
        const QString quando = BancoTeste::noServidor() ? u"CAST(Data AS TIMESTAMP)"_s : u"Data"_s;
        ConsultaJanela consulta;
        consulta.colunas = u"ID_PreVenda, "_s + quando + u" AS Quando"_s;
        consulta.origem = u"Tb_PreVenda"_s;
        consulta.filtro = u"Vendedor = 'VERÃO'"_s;
        consulta.ordem = {{quando, u"Quando"_s}, {u"ID_PreVenda"_s, u"ID_PreVenda"_s}};
        RecordSource& fonte = Ado().Ado_Pedido;
        QVERIFY(fonte.executaJanela(consulta, u"Tb_PreVenda"_s));
        RecordSet* rs = fonte.recordset();

        QMap<QDate, int> porDia;
        qlonglong anterior = 0;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QVERIFY(rs->value(u"ID_PreVenda"_s).toLongLong() > anterior);
            anterior = rs->value(u"ID_PreVenda"_s).toLongLong();
            ++porDia[Dialeto::dataLida(rs->value(u"Quando"_s))];
        }
        const QMap<QDate, int> esperado = {
            {vespera, kPorDia}, {vespera.addDays(1), kPorDia}, {vespera.addDays(2), 3 * kPorDia}};
        QCOMPARE(porDia, esperado);
    }

    // SQL Server 2008 has no OFFSET: its pages, the jumps numbered by ROW_NUMBER, hold the same
    // rows as the pages of the database here, also on a join whose columns repeat a name.
    void paginasSemOffsetNoSqlServer_data() {
        QTest::addColumn<qint64>("salto");
        QTest::addColumn<bool>("decrescente");
        QTest::newRow("segunda página") << qint64(100) << false;
        QTest::newRow("salto no meio") << qint64(2217) << false;
        QTest::newRow("do fim para trás") << qint64(350) << true;
        QTest::newRow("além da última") << qint64(4490) << false;
    }
    void paginasSemOffsetNoSqlServer() {
        QFETCH(qint64, salto);
        QFETCH(bool, decrescente);
        BancoTeste banco;
        insereClientes(banco);
        const auto ordem = [decrescente](const QString& coluna) {
            return Dialeto::ordem(coluna, decrescente);
        };
        const Dialeto::PartesConsulta partes{u"a.ID_CODIGO, b.ID_CODIGO, a.NOME"_s,
                                             u"CLIENTES a, CLIENTES b"_s,
                                             u"a.ID_CODIGO = b.ID_CODIGO AND a.CPF = ?"_s,
                                             {u"000"_s},
                                             ordem(u"a.NOME"_s) + u", "_s + ordem(u"a.ID_CODIGO"_s),
                                             u"a.ID_CODIGO"_s};
        const auto linhas = [&banco](const Dialeto::Comando& comando) {
            QSqlQuery consulta(banco.db());
            consulta.prepare(comando.sql);
            for (const QVariant& v : comando.valores)
                consulta.addBindValue(v);
            if (!consulta.exec())
                qWarning() << consulta.lastError().text();
            QVector<qlonglong> codigos;
            while (consulta.next())
                codigos.append(consulta.value(0).toLongLong());
            return codigos;
        };
        const Dialeto::Comando sqlServer = Dialeto::pagina(partes, 100, salto, Driver::SqlServer);
        QVERIFY2(!sqlServer.sql.contains(u"OFFSET"_s) && !sqlServer.sql.contains(u"FETCH"_s),
                 qPrintable(sqlServer.sql));
        const QVector<qlonglong> esperado = linhas(Dialeto::pagina(partes, 100, salto));
        QCOMPARE(esperado.size(), std::min<qint64>(100, kClientes - salto));
        QCOMPARE(linhas(sqlServer), esperado);
        // The page that starts at the first row, or right after a row read, is a TOP.
        QVERIFY(Dialeto::pagina(partes, 100, 0, Driver::SqlServer)
                    .sql.startsWith(u"SELECT TOP (100) a.ID_CODIGO"_s));
    }

    void achaAPartirDaLinhaAtual() {
        Janela j;
        const qlonglong alvo = j.esperado[3333];
        QVERIFY(j.rs->find(u"ID_CODIGO"_s, alvo));
        QCOMPARE(j.rs->posicao(), 3333);
        j.rs->moveNext();
        QVERIFY(!j.rs->find(u"ID_CODIGO"_s, alvo));
        QVERIFY(j.rs->eof());
        j.rs->move(10);
        QVERIFY(j.rs->find(u"NOME"_s, u"CLIENTE 0020"_s));
        QCOMPARE(j.rs->value(u"NOME"_s).toString(), u"CLIENTE 0020"_s);
        QCOMPARE(j.codigo(), j.esperado[j.rs->posicao()]);
    }

    // A typed text is matched literally, without regard to case or accents.
    void filtroLiteralSemCasoNemAcento_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("noInicio");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("começa com MARIA S")
            << u"maria s"_s << true << QStringList{u"MARIA SILVA"_s};
        QTest::newRow("contém MARIA S")
            << u"maria s"_s << false << QStringList{u"ANA MARIA SOUZA"_s, u"MARIA SILVA"_s};
        QTest::newRow("sem acento acha com acento")
            << u"jose da conceicao"_s << true << QStringList{u"JOSÉ DA CONCEIÇÃO"_s};
        QTest::newRow("aspas") << u"d'avila"_s << true << QStringList{u"D'ÁVILA 100% MATERIAIS"_s};
        QTest::newRow("por cento não é curinga")
            << u"100%"_s << false << QStringList{u"D'ÁVILA 100% MATERIAIS"_s};
        QTest::newRow("sublinhado não é curinga")
            << u"ANA_"_s << true << QStringList{u"ANA_MARIA"_s};
        QTest::newRow("nada") << u"XYZ"_s << false << QStringList{};
    }
    void filtroLiteralSemCasoNemAcento() {
        QFETCH(QString, texto);
        QFETCH(bool, noInicio);
        QFETCH(QStringList, nomes);
        Janela j;
        QVERIFY(
            j.rs->filtra(u"NOME"_s, texto,
                         noInicio ? RecordSet::ModoFiltro::Inicio : RecordSet::ModoFiltro::Contem));
        QCOMPARE(j.nomes(), nomes);
        QCOMPARE(j.rs->temLinhaAtual(), !nomes.isEmpty());

        j.rs->limpaFiltro();
        QCOMPARE(j.rs->recordCount(), j.esperado.size());
        j.rs->move(4000);
        QCOMPARE(j.codigo(), j.esperado[4000]);
    }

    // A search typed before the names are read in the background is answered by the database,
    // and once they are in, by the lists: the same rows in the same order either way, the text
    // taken literally and without regard to case or accents.
    void buscaAntesEDepoisDasListas_data() {
        filtroLiteralSemCasoNemAcento_data();
        QTest::newRow("começo acentuado ou minúsculo")
            << u"AGATA"_s << true << QStringList{u"Ágata Souza"_s, u"ágata lima"_s};
        QTest::newRow("acento digitado") << u"ÉLCIO"_s << true << QStringList{u"élcio d'ávila"_s};
        QTest::newRow("aspas no meio")
            << u"d'avila"_s << false
            << QStringList{u"D'ÁVILA 100% MATERIAIS"_s, u"élcio d'ávila"_s};
        QTest::newRow("asterisco não é curinga") << u"ANA*"_s << true << QStringList{u"ana*b"_s};
        QTest::newRow("colchete") << u"[1"_s << false << QStringList{u"ZECA [10]"_s};
    }
    void buscaAntesEDepoisDasListas() {
        QFETCH(QString, texto);
        QFETCH(bool, noInicio);
        QFETCH(QStringList, nomes);
        const auto modo = noInicio ? RecordSet::ModoFiltro::Inicio : RecordSet::ModoFiltro::Contem;
        JanelaComBusca j;
        QVERIFY(j.abre());
        QVERIFY(j.rs->listasACaminho());
        QVERIFY(j.rs->filtra(u"NOME"_s, texto, modo));
        QStringList achados = j.nomesConhecidos();
        QCOMPARE(j.rs->temLinhaAtual(), !nomes.isEmpty());
        QTRY_VERIFY(!j.rs->listasACaminho());
        QCOMPARE(j.nomesConhecidos(), achados);
        QVERIFY(j.rs->filtra(u"NOME"_s, texto, modo));
        QCOMPARE(j.nomesConhecidos(), achados);
        QCOMPARE(j.rs->recordCount(), nomes.size());
        // Each database sorts case and accents its own way: the order is checked above.
        std::sort(achados.begin(), achados.end());
        std::sort(nomes.begin(), nomes.end());
        QCOMPARE(achados, nomes);
    }

    // A long result found by the database shows its first page at once; its count, and the rows
    // after that page, come with the lists, the first rows where they were.
    void contagemDaBuscaVemComAsListas() {
        JanelaComBusca j;
        QVERIFY(j.abre());
        QTableView grade;
        auto* modelo = new ModeloRecordSet(j.rs, {{u"Nome"_s, u"NOME"_s}}, &grade);
        VinculaGrade(&grade, modelo);
        QVERIFY(j.rs->filtra(u"NOME"_s, u"cliente 1"_s, RecordSet::ModoFiltro::Inicio));
        QVERIFY(j.rs->contagemPendente());
        QCOMPARE(modelo->rowCount(), JanelaLinhas::kLinhasPorPagina);
        const QStringList primeiras = j.nomesConhecidos();
        QSignalSpy contagem(j.rs, &RecordSet::contagemConcluida);
        QTRY_COMPARE(contagem.size(), 1);
        const int esperadas =
            j.banco.valor(u"SELECT COUNT(*) FROM CLIENTES WHERE NOME LIKE 'CLIENTE 1%'"_s).toInt();
        QCOMPARE(j.rs->recordCount(), esperadas);
        QCOMPARE(modelo->rowCount(), esperadas);
        QCOMPARE(j.nomesConhecidos().mid(0, primeiras.size()), primeiras);
        j.rs->move(esperadas - 1);
        QVERIFY(j.rs->value(u"NOME"_s).toString().startsWith(u"CLIENTE 1"_s));
    }

    // Lists opened again and again while their names are being read: every reading abandoned
    // goes away without touching what replaced it.
    void leiturasAbandonadasNaoAtrapalham() {
        JanelaComBusca j;
        for (int i = 0; i < 5; ++i)
            QVERIFY(j.abre());
        QTRY_VERIFY(!j.rs->listasACaminho());
        QVERIFY(j.rs->filtra(u"NOME"_s, u"maria silva"_s, RecordSet::ModoFiltro::Inicio));
        QCOMPARE(j.nomesConhecidos(), QStringList{u"MARIA SILVA"_s});
        j.rs->fecha();
    }

    // A reading abandoned on a server stops there: the rows not yet sent are never sent (Qt's
    // driver would read every one of them when the query goes away, and the server send them).
    void leituraInterrompidaNoServidor() {
        if (DriverConfigurado() != Driver::PostgreSQL)
            QSKIP("the embedded database computes a row only when it is asked for");
        BancoTeste banco;
        const int total = 2000000;
        QSqlQuery consulta(banco.db());
        consulta.setForwardOnly(true);
        QVERIFY(consulta.exec(
            u"SELECT g, repeat('x', 100) FROM generate_series(1, %1) g"_s.arg(total)));
        QVERIFY(consulta.next());
        Dialeto::interrompeLeitura(consulta);
        int lidas = 1;
        while (consulta.next())
            ++lidas;
        QVERIFY2(lidas < total, qPrintable(QString::number(lidas)));
        QVERIFY(consulta.lastError().isValid());
    }

    // On a server the readings keep their connection from one to the next, and one that the
    // server dropped meanwhile is made anew: the reading after it still counts.
    void leiturasGuardamAConexaoDoServidor() {
        if (DriverConfigurado() != Driver::PostgreSQL)
            QSKIP("the embedded database's file is opened for each reading");
        BancoTeste banco;
        const std::optional<int> primeiro = contadoNaLeitura(banco, kProcessoDoServidor);
        QVERIFY(primeiro);
        QCOMPARE(contadoNaLeitura(banco, kProcessoDoServidor), primeiro);
        banco.executa(u"SELECT pg_terminate_backend(?)"_s, {*primeiro});
        const std::optional<int> depois = contadoNaLeitura(banco, kProcessoDoServidor);
        QVERIFY(depois);
        QVERIFY(*depois != *primeiro);
    }

    // A reading waits for a table another counter holds no longer than the program's own
    // commands do, on its first connection as on one made anew after the server dropped it; it
    // still counts on a single core.
    void leituraEsperaOutroTerminalComoOPrograma() {
        if (DriverConfigurado() != Driver::PostgreSQL)
            QSKIP("settings of a server's connection");
        BancoTeste banco;
        const QString espera =
            u"SELECT setting::int FROM pg_settings WHERE name = 'lock_timeout'"_s;
        QCOMPARE(contadoNaLeitura(banco, espera), std::optional<int>(5000));
        QCOMPARE(contadoNaLeitura(banco, u"SELECT setting::int FROM pg_settings WHERE name = "
                                         "'max_parallel_workers_per_gather'"_s),
                 std::optional<int>(0));
        const std::optional<int> processo = contadoNaLeitura(banco, kProcessoDoServidor);
        QVERIFY(processo);
        banco.executa(u"SELECT pg_terminate_backend(?)"_s, {*processo});
        QCOMPARE(contadoNaLeitura(banco, espera), std::optional<int>(5000));
    }

    void gravaEExcluiPelaChave() {
        Janela j;
        j.rs->move(2500);
        const qlonglong alterado = j.codigo();
        j.rs->setValue(u"OBS"_s, u"CLIENTE DESDE 2019"_s);
        QVERIFY(j.rs->update());
        QCOMPARE(
            j.banco.valor(u"SELECT OBS FROM CLIENTES WHERE ID_CODIGO = ?"_s, {alterado}).toString(),
            u"CLIENTE DESDE 2019"_s);

        j.rs->move(1200);
        const qlonglong excluido = j.codigo();
        QVERIFY(j.rs->deleteAtual());
        QCOMPARE(j.rs->recordCount(), j.esperado.size() - 1);
        QCOMPARE(j.rs->posicao(), 1200);
        QCOMPARE(j.codigo(), j.esperado[1201]);
        j.rs->move(1199);
        QCOMPARE(j.codigo(), j.esperado[1199]);
        QVERIFY(
            j.banco.valor(u"SELECT NOME FROM CLIENTES WHERE ID_CODIGO = ?"_s, {excluido}).isNull());
    }

    // Filters on two columns and their clearing keep each row with its key: the rows shown
    // after a search of the other column, and after clearing, are those of the order.
    void filtrosEmDuasColunas() {
        Janela j;
        QVERIFY(j.rs->filtra(u"NOME"_s, u"maria"_s, RecordSet::ModoFiltro::Contem));
        QCOMPARE(j.nomes(), (QStringList{u"ANA MARIA SOUZA"_s, u"ANA_MARIA"_s,
                                         u"MARIA APARECIDA DOS SANTOS"_s, u"MARIA SILVA"_s}));
        QVERIFY(j.rs->filtra(u"CPF"_s, u"000"_s, RecordSet::ModoFiltro::Inicio));
        QSqlQuery consulta(j.banco.db());
        QVERIFY(consulta.exec(u"SELECT ID_CODIGO FROM CLIENTES WHERE CPF LIKE '000%' ORDER BY "_s +
                              Dialeto::ordem(u"NOME"_s, false) + u", ID_CODIGO"_s));
        QVector<qlonglong> comCpf;
        while (consulta.next())
            comCpf.append(consulta.value(0).toLongLong());
        QCOMPARE(j.rs->recordCount(), comCpf.size());
        for (const int posicao : {0, 1, 2345, 4499}) {
            j.rs->move(posicao);
            QCOMPARE(j.codigo(), comCpf[posicao]);
        }
        j.rs->limpaFiltro();
        QCOMPARE(j.rs->recordCount(), j.esperado.size());
        j.rs->move(3001);
        QCOMPARE(j.codigo(), j.esperado[3001]);
    }

    // A grid just opened shows its first screen before the count of a long list is taken; the
    // rest of the rows come after the first painting.
    void contagemDepoisDaPrimeiraTela() {
        Janela j;
        QVERIFY(j.fonte.executaJanela(consultaClientes(), u"CLIENTES"_s));
        QTableView grade;
        auto* modelo = new ModeloRecordSet(j.rs, {{u"Nome"_s, u"NOME"_s}}, &grade);
        VinculaGrade(&grade, modelo);
        j.rs->contaDepoisDePintar(grade.viewport());
        QSignalSpy contagem(j.rs, &RecordSet::contagemConcluida);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(contagem.size(), 0);
        QCOMPARE(modelo->rowCount(), JanelaLinhas::kLinhasPorPagina);

        grade.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grade));
        QTRY_COMPARE(contagem.size(), 1);
        QCOMPARE(modelo->rowCount(), j.esperado.size());
    }

    // The condition the order search puts on a typed identification: literal, beginning only,
    // without regard to case or accents.
    void condicaoParecidaNoBanco_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("achados");
        QTest::newRow("sem acento") << u"jose"_s << QStringList{u"JOSÉ"_s, u"JOSEFA"_s, u"josé"_s};
        QTest::newRow("com acento") << u"JOSÉ"_s << QStringList{u"JOSÉ"_s, u"JOSEFA"_s, u"josé"_s};
        QTest::newRow("só o começo") << u"SILVA"_s << QStringList{};
        QTest::newRow("curingas literais") << u"A*"_s << QStringList{u"A*B"_s};
        QTest::newRow("colchete") << u"[x"_s << QStringList{u"[X]"_s};
        QTest::newRow("por cento e sublinhado") << u"100%_"_s << QStringList{u"100%_1"_s};
        QTest::newRow("interrogação") << u"?"_s << QStringList{u"?"_s};
        // A character that folds to another outside the Latin letters is taken as typed.
        QTest::newRow("árabe com hamza")
            << u"\u0623\u062D"_s << QStringList{u"\u0623\u062D\u0645\u062F"_s};
        QTest::newRow("grego minúsculo") << u"\u03C9"_s << QStringList{u"\u03A9"_s, u"\u03C9"_s};
        QTest::newRow("latina com caron")
            << u"\u0158\u00CDHA"_s << QStringList{u"\u0158\u00CDHA"_s};
    }
    void condicaoParecidaNoBanco() {
        QFETCH(QString, texto);
        QFETCH(QStringList, achados);
        BancoTeste banco;
        for (const QString& nome :
             {u"JOSÉ"_s, u"josé"_s, u"JOSEFA"_s, u"JOAO SILVA"_s, u"A*B"_s, u"AB"_s, u"[X]"_s,
              u"100%_1"_s, u"1000"_s, u"?"_s, u"X"_s, u"\u0623\u062D\u0645\u062F"_s,
              u"\u0627\u062D\u0645\u062F"_s, u"\u03A9"_s, u"\u03C9"_s, u"\u0158\u00CDHA"_s})
            banco.executa(u"INSERT INTO Tb_PreVenda (Identificacao, Status) VALUES (?, 0)"_s,
                          {nome});
        QVariantList valores;
        const QString condicao = Dialeto::textoParecido(u"Identificacao"_s, texto, true, valores);
        QSqlQuery consulta(banco.db());
        consulta.prepare(u"SELECT Identificacao FROM Tb_PreVenda WHERE "_s + condicao +
                         u" ORDER BY Identificacao"_s);
        for (const QVariant& v : valores)
            consulta.addBindValue(v);
        QVERIFY2(consulta.exec(), qPrintable(consulta.lastError().text()));
        QStringList nomes;
        while (consulta.next())
            nomes.append(consulta.value(0).toString());
        std::sort(nomes.begin(), nomes.end());
        std::sort(achados.begin(), achados.end());
        QCOMPARE(nomes, achados);
    }

    // A grid shows its own record source only; when its source is queried again for a single
    // row, it follows with that row current.
    void gradeSegueSoASuaFonte() {
        Janela j;
        QTableView grade;
        auto* modelo = new ModeloRecordSet(j.rs, {{u"Nome"_s, u"NOME"_s}}, &grade);
        VinculaGrade(&grade, modelo);
        QCoreApplication::processEvents();
        const int linhas = modelo->rowCount();
        QVERIFY(linhas > 0);
        QVERIFY(Ado().Ado_Pedido.executa(u"SELECT * FROM Tb_PreVenda"_s));
        QVERIFY(Ado().Ado_Geral1.executa(u"SELECT * FROM Tb_Cidade"_s));
        QCOMPARE(modelo->rowCount(), linhas);

        const qlonglong codigo = j.esperado[2222];
        QVERIFY(j.fonte.executa(u"SELECT * FROM CLIENTES WHERE ID_CODIGO = "_s +
                                QString::number(codigo)));
        QCoreApplication::processEvents();
        QCOMPARE(modelo->rowCount(), 1);
        QCOMPARE(grade.currentIndex().row(), 0);
        QCOMPARE(j.codigo(), codigo);
    }

    // An inner transaction undone leaves the outer one's writes; the outer one undone leaves
    // nothing; both confirmed keep everything.
    void transacoesAninhadas_data() {
        QTest::addColumn<bool>("confirmaDentro");
        QTest::addColumn<bool>("confirmaFora");
        QTest::addColumn<int>("ficam");
        QTest::newRow("as duas confirmadas") << true << true << 2;
        QTest::newRow("só a de dentro desfeita") << false << true << 1;
        QTest::newRow("a de fora desfeita") << true << false << 0;
    }
    void transacoesAninhadas() {
        QFETCH(bool, confirmaDentro);
        QFETCH(bool, confirmaFora);
        QFETCH(int, ficam);
        BancoTeste banco;
        QSqlDatabase db = banco.db();
        const auto insere = [&db](const QString& nome) {
            QSqlQuery q(db);
            q.prepare(u"INSERT INTO CLIENTES (NOME) VALUES (?)"_s);
            q.addBindValue(nome);
            return q.exec();
        };
        {
            Transacao fora(db);
            QVERIFY(fora.ativa());
            QVERIFY(insere(u"FORA"_s));
            {
                Transacao dentro(db);
                QVERIFY(dentro.ativa());
                QVERIFY(insere(u"DENTRO"_s));
                if (confirmaDentro)
                    QVERIFY(dentro.confirma());
            }
            if (confirmaFora)
                QVERIFY(fora.confirma());
        }
        QCOMPARE(banco.valor(u"SELECT count(*) FROM CLIENTES WHERE NOME IN ('FORA', 'DENTRO')"_s)
                     .toInt(),
                 ficam);
        // Nothing is left open: a new transaction starts from the top.
        Transacao seguinte(db);
        QVERIFY(seguinte.ativa());
        QVERIFY(seguinte.confirma());
    }
};

ZENTARA_REGISTRA_TESTE(TesteJanelaLinhas)
#include "tst_JanelaLinhas.moc"
