#include "support/BancoTeste.h"
#include "support/Registro.h"
#include "support/SalvarPdf.h"
#include "support/VariavelAmbiente.h"

#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <cmath>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kTerminal = QStringLiteral(ZENTARA_TERMINAL_PEDIDOS);
constexpr qint64 kClienteComum = 2;
constexpr qint64 kClienteDoPdf = 3;

// Stock is kept to three decimals, money to cents.
constexpr double kFolgaQuantidade = 0.0005;
constexpr double kFolgaDinheiro = 0.005 + 1e-9;

QList<QVariantList> linhas(const QSqlDatabase& db, const QString& sql) {
    QList<QVariantList> resultado;
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    if (!consulta.exec(sql)) {
        resultado.append({u"ERRO: "_s + consulta.lastError().text()});
        return resultado;
    }
    while (consulta.next()) {
        QVariantList linha;
        for (int i = 0; i < consulta.record().count(); ++i)
            linha.append(consulta.value(i));
        resultado.append(linha);
    }
    return resultado;
}

// What each product's stock and the items holding it add up to: it never changes, whatever
// the counters do, as long as every item remembers what it took.
QHash<qint64, double> estoqueMaisBaixado(const QSqlDatabase& db) {
    QHash<qint64, double> somas;
    for (const QVariantList& l :
         linhas(db, u"SELECT e.Codigo, COALESCE(e.QD, 0), (SELECT COALESCE(SUM(i.Estoque_baixado), "
                    "0) FROM Tb_PrevendaXItem i WHERE i.Codigo = e.Codigo AND i.bEstoque <> 0) "
                    "FROM Tb_Estoque e"_s))
        somas.insert(l.value(0).toLongLong(), l.value(1).toDouble() + l.value(2).toDouble());
    return somas;
}

// Every rule the shop's data must keep, whatever the counters did and wherever one died;
// each broken one is told.
QStringList violacoes(const QSqlDatabase& db, const QHash<qint64, double>& inicial) {
    QStringList erros;
    const QHash<qint64, double> agora = estoqueMaisBaixado(db);
    for (auto it = inicial.cbegin(); it != inicial.cend(); ++it)
        if (std::fabs(agora.value(it.key()) - it.value()) > kFolgaQuantidade)
            erros.append(u"produto %1: estoque + baixado = %2, era %3"_s.arg(it.key())
                             .arg(agora.value(it.key()), 0, 'f', 4)
                             .arg(it.value(), 0, 'f', 4));
    for (const QVariantList& l :
         linhas(db, u"SELECT ID_Item, Estoque_baixado FROM Tb_PrevendaXItem "
                    "WHERE COALESCE(bEstoque, 0) = 0 AND COALESCE(Estoque_baixado, 0) <> 0"_s))
        erros.append(u"item %1 sem marca de estoque guarda %2"_s.arg(l.value(0).toString(),
                                                                     l.value(1).toString()));
    for (const QVariantList& l :
         linhas(db, u"SELECT ID_Item, QD, Valor_Unitario, Valor_Total, Desconto_Item, Total_Item "
                    "FROM Tb_PrevendaXItem"_s)) {
        const double bruto = std::round(l.value(1).toDouble() * l.value(2).toDouble() * 100) / 100;
        if (std::fabs(l.value(3).toDouble() - bruto) > kFolgaDinheiro + 0.005 ||
            std::fabs(l.value(5).toDouble() - (l.value(3).toDouble() - l.value(4).toDouble())) >
                kFolgaDinheiro)
            erros.append(u"item %1: linha incoerente (qd %2, unit %3, total %4, desc %5, "
                         "valor %6)"_s.arg(l.value(0).toString(), l.value(1).toString(),
                                           l.value(2).toString(), l.value(3).toString(),
                                           l.value(4).toString(), l.value(5).toString()));
    }
    for (const QVariantList& l : linhas(
             db, u"SELECT p.ID_PreVenda, p.Total_Produtos, p.Desconto, p.Total_NF, p.Total_Venda, "
                 "COALESCE(SUM(i.Valor_Total), 0), COALESCE(SUM(i.Desconto_Item), 0), "
                 "COALESCE(SUM(i.Total_Item), 0) FROM Tb_PreVenda p LEFT JOIN Tb_PrevendaXItem i "
                 "ON i.ID_Prevenda = p.ID_PreVenda GROUP BY p.ID_PreVenda, p.Total_Produtos, "
                 "p.Desconto, p.Total_NF, p.Total_Venda"_s)) {
        const double produtos = l.value(5).toDouble();
        const double desconto = l.value(6).toDouble();
        const double total = l.value(7).toDouble();
        if (std::fabs(l.value(1).toDouble() - produtos) > kFolgaDinheiro ||
            std::fabs(l.value(2).toDouble() - desconto) > kFolgaDinheiro ||
            std::fabs(l.value(3).toDouble() - total) > kFolgaDinheiro ||
            std::fabs(l.value(4).toDouble() - total) > kFolgaDinheiro)
            erros.append(u"pedido %1: totais %2 / %3 / %4 / %5, itens somam %6 / %7 / %8"_s
                             .arg(l.value(0).toString(), l.value(1).toString(),
                                  l.value(2).toString(), l.value(3).toString(),
                                  l.value(4).toString())
                             .arg(produtos)
                             .arg(desconto)
                             .arg(total));
    }
    const auto orfaos = [&](const QString& tabela, const QString& chave) {
        for (const QVariantList& l :
             linhas(db, u"SELECT "_s + chave + u", ID_PreVenda FROM "_s + tabela +
                            u" x WHERE NOT EXISTS (SELECT 1 FROM Tb_PreVenda p "
                            "WHERE p.ID_PreVenda = x.ID_PreVenda)"_s))
            erros.append(u"%1 %2 sem o pedido %3"_s.arg(tabela, l.value(0).toString(),
                                                        l.value(1).toString()));
    };
    orfaos(u"Tb_PrevendaXItem"_s, u"ID_Item"_s);
    orfaos(u"Tb_Duplicatas_NFe"_s, u"Numero_Duplicata"_s);
    return erros;
}

struct Resumo {
    int operacoes = 0;
    int falhas = 0;
    int recusasCliente = 0;
    QStringList clientesGravados;
    QMap<QString, int> mensagens;
};

Resumo leResumo(const QByteArray& saida) {
    Resumo r;
    static const QRegularExpression padrao(
        u"resumo operacoes=(\\d+) falhas=(\\d+) recusas_cliente=(\\d+)"_s);
    for (const QByteArray& linha : saida.split('\n')) {
        const QString texto = QString::fromUtf8(linha).trimmed();
        if (texto.startsWith(u"cliente_gravado "_s))
            r.clientesGravados.append(texto.mid(16));
        if (texto.startsWith(u"falha "_s))
            ++r.mensagens[texto.mid(6)];
        const QRegularExpressionMatch m = padrao.match(texto);
        if (m.hasMatch()) {
            r.operacoes = m.captured(1).toInt();
            r.falhas = m.captured(2).toInt();
            r.recusasCliente = m.captured(3).toInt();
        }
    }
    return r;
}

std::unique_ptr<QProcess> iniciaTerminal(int numero, quint64 semente, const QStringList& extra) {
    auto processo = std::make_unique<QProcess>();
    processo->setProcessChannelMode(QProcess::SeparateChannels);
    processo->start(kTerminal, QStringList{u"--terminal"_s, QString::number(numero), u"--semente"_s,
                                           QString::number(semente)} +
                                   extra);
    return processo;
}

// True once the counter has its screens up and begins working.
bool esperaPronto(QProcess& processo, QByteArray& saida) {
    QElapsedTimer relogio;
    relogio.start();
    while (!saida.contains("pronto\n") && relogio.elapsed() < 30000) {
        if (processo.state() == QProcess::NotRunning)
            return false;
        processo.waitForReadyRead(50);
        saida += processo.readAllStandardOutput();
    }
    return saida.contains("pronto\n");
}

QString nomeCliente(const BancoTeste& banco, qint64 cliente = kClienteComum) {
    return banco.valor(u"SELECT NOME FROM CLIENTES WHERE ID_CODIGO = ?"_s, {cliente})
        .toString()
        .trimmed();
}

// Beside the counters on an embedded database, two neighbours of its file: a counter that
// lists the database's folder in the "Salvar PDF" dialog again and again, saving a customer of
// its own after each time, and SQLite's backup taken again and again by another program.
// Neither may cost a save: what the counter of the dialog was last told saved is stored.
class VizinhosDoArquivo {
public:
    explicit VizinhosDoArquivo(const BancoTeste& banco) : banco_(banco) {
        // Nobody reads what they write on the error channel: a full pipe would stop them.
        pdf_.setStandardErrorFile(QProcess::nullDevice());
        copias_.setStandardErrorFile(QProcess::nullDevice());
        pdf_.setStandardOutputFile(banco.caminho(u"pdf.txt"_s));
        pdf_.start(kTerminal, {u"--terminal"_s, u"9"_s, u"--semente"_s, u"9"_s, u"--salvar-pdf"_s,
                               u"--sem-fim"_s});
        copias_.setWorkingDirectory(banco.caminho());
        copias_.setStandardOutputFile(banco.caminho(u"copias.txt"_s));
        copias_.start(u"sh"_s, {u"-c"_s, u"while [ ! -e parar ]; do sqlite3 Norq.db "
                                         "'.backup copia.db' && echo copia; sleep 0.3; done"_s});
    }

    qsizetype operacoesDoPdf() const { return banco_.le(u"pdf.txt"_s).count("op\n"); }

    // Stops both; what went wrong.
    QStringList para() {
        pdf_.kill();
        pdf_.waitForFinished(10000);
        banco_.grava(u"parar"_s, {});
        copias_.waitForFinished(60000);
        int listadas = 0;
        QStringList erros = errosDoPdf(listadas);
        const qsizetype copias = banco_.le(u"copias.txt"_s).count("copia\n");
        qInfo("ao lado: %d vezes o diálogo de Salvar PDF listou a pasta do banco, %lld cópias "
              "pelo sqlite3",
              listadas, copias);
        if (listadas == 0 || copias == 0)
            erros.append(u"os vizinhos do arquivo não trabalharam"_s);
        return erros;
    }

private:
    // A dialog on another folder, a message, or a save told as done and not stored. The counter
    // is killed at any moment: a save it asked for may be stored before the form told it done.
    QStringList errosDoPdf(int& listadas) const {
        QStringList erros;
        QString ultimoGravado;
        QString emCurso;
        for (const QByteArray& linha : banco_.le(u"pdf.txt"_s).split('\n')) {
            const QString texto = QString::fromUtf8(linha);
            if (texto == u"pdf_listado "_s + banco_.caminho())
                ++listadas;
            else if (texto.startsWith(u"pdf_listado "_s) || texto.startsWith(u"falha "_s))
                erros.append(u"terminal do Salvar PDF: "_s + texto);
            else if (texto.startsWith(u"cliente_gravado "_s))
                ultimoGravado = texto.mid(16);
            else if (texto.startsWith(u"cliente_gravando "_s))
                emCurso = texto.mid(17);
        }
        const QString guardado = nomeCliente(banco_, kClienteDoPdf);
        if (!ultimoGravado.isEmpty() && guardado != ultimoGravado && guardado != emCurso)
            erros.append(u"cliente do Salvar PDF: guardado %1, a última gravação foi %2"_s.arg(
                guardado, ultimoGravado));
        return erros;
    }

    const BancoTeste& banco_;
    DocumentosNaPasta documentos_{banco_.caminho()};
    QProcess pdf_;
    QProcess copias_;
};

} // namespace

// Several counters on one database, and counters that die half way through: whatever they did,
// the stock, the items, the order totals and the installments agree.
class TesteTerminais : public QObject {
    Q_OBJECT
private slots:
    void variosTerminais_data() {
        QTest::addColumn<int>("terminais");
        QTest::addColumn<int>("operacoes");
        QTest::newRow("dois terminais") << 2 << 400;
        QTest::newRow("quatro terminais") << 4 << 250;
    }
    void variosTerminais() {
        QFETCH(int, terminais);
        QFETCH(int, operacoes);
        BancoTeste banco;
        std::optional<VariavelAmbiente> arquivo;
        if (!BancoTeste::noServidor())
            arquivo.emplace("ZENTARA_DB_FILE", banco.arquivo().toUtf8());
        const QHash<qint64, double> inicial = estoqueMaisBaixado(banco.db());
        QVERIFY(!inicial.isEmpty());
        const QString clienteAntes = nomeCliente(banco);
        // A shop's counters come and go: the test's own connection would hold the file for
        // them all along, and hide what the moment with one counter alone on it risks.
        FechaConexao(kConexaoPadrao);
        std::optional<VizinhosDoArquivo> vizinhos;
        if (!BancoTeste::noServidor())
            vizinhos.emplace(banco);

        QElapsedTimer relogio;
        relogio.start();
        std::vector<std::unique_ptr<QProcess>> processos;
        for (int t = 1; t <= terminais; ++t)
            processos.push_back(
                iniciaTerminal(t, 1000 + t, {u"--operacoes"_s, QString::number(operacoes)}));
        Resumo soma;
        QStringList gravados{clienteAntes};
        for (auto& p : processos) {
            QVERIFY(p->waitForFinished(300000));
            const QByteArray erros = p->readAllStandardError();
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     erros.constData());
            const Resumo r = leResumo(p->readAllStandardOutput());
            QCOMPARE(r.operacoes, operacoes);
            soma.operacoes += r.operacoes;
            soma.falhas += r.falhas;
            soma.recusasCliente += r.recusasCliente;
            gravados += r.clientesGravados;
            for (auto it = r.mensagens.cbegin(); it != r.mensagens.cend(); ++it)
                soma.mensagens[it.key()] += it.value();
        }
        QStringList erros;
        if (vizinhos) {
            // The counter of the dialog goes on a while alone on the file.
            const qsizetype feitas = vizinhos->operacoesDoPdf();
            QTRY_VERIFY_WITH_TIMEOUT(vizinhos->operacoesDoPdf() >= feitas + 10, 120000);
            erros += vizinhos->para();
        }
        // Refusals are allowed (another terminal changed or deleted what this one had read);
        // the log tells which, so a new kind stands out.
        for (auto it = soma.mensagens.cbegin(); it != soma.mensagens.cend(); ++it)
            qInfo("%5d x %s", it.value(), qPrintable(it.key()));
        erros += violacoes(banco.db(), inicial);
        qInfo("%d terminais, %d operações em %lld ms (%d recusadas com mensagem, %d gravações do "
              "cliente recusadas por outro terminal), violações: %lld",
              terminais, soma.operacoes, relogio.elapsed(), soma.falhas, soma.recusasCliente,
              erros.size());
        QVERIFY2(erros.isEmpty(), qPrintable(erros.mid(0, 20).join(u'\n')));
        // A refusal tells what another counter changed; counters never wait for each other in
        // a circle (a deadlock the server breaks) nor give up waiting for a lock.
        for (auto it = soma.mensagens.cbegin(); it != soma.mensagens.cend(); ++it)
            QVERIFY2(!it.key().contains(u"bloqueado"_s), qPrintable(it.key()));
        // The stored customer is what one of the accepted saves wrote: nothing was written
        // over it unseen.
        QVERIFY2(gravados.contains(nomeCliente(banco)), qPrintable(nomeCliente(banco)));
        QVERIFY(banco.valor(u"SELECT count(*) FROM Tb_PrevendaXItem"_s).toInt() > 0);
    }

    // A counter killed at a seeded moment while it enters items, moves stock, saves, deletes
    // and splits installments leaves the data whole; the next counter works on from there.
    void quedas() {
        constexpr int kQuedas = 200;
        constexpr quint64 kSemente = 20261216;
        BancoTeste banco;
        std::optional<VariavelAmbiente> arquivo;
        if (!BancoTeste::noServidor())
            arquivo.emplace("ZENTARA_DB_FILE", banco.arquivo().toUtf8());
        const QHash<qint64, double> inicial = estoqueMaisBaixado(banco.db());
        QRandomGenerator sorteio(kSemente);

        QElapsedTimer relogio;
        relogio.start();
        // Another counter works all along on the same orders: the crashes happen beside it, and
        // it must neither give up on what a dead counter held nor leave anything half done.
        auto vizinho = std::make_unique<QProcess>();
        vizinho->setStandardOutputFile(banco.caminho(u"vizinho.txt"_s));
        vizinho->start(kTerminal, {u"--terminal"_s, u"3"_s, u"--semente"_s,
                                   QString::number(kSemente - 1), u"--sem-fim"_s});
        QVERIFY(vizinho->waitForStarted(30000));
        std::optional<VizinhosDoArquivo> vizinhosDoArquivo;
        if (!BancoTeste::noServidor())
            vizinhosDoArquivo.emplace(banco);
        qint64 atrasoTotal = 0;
        qint64 partidaTotal = 0;
        qint64 operacoes = 0;
        QMap<QString, int> interrompidas;
        for (int queda = 1; queda <= kQuedas; ++queda) {
            QElapsedTimer partida;
            partida.start();
            auto processo = iniciaTerminal(1, kSemente + queda, {u"--sem-fim"_s});
            QByteArray saida;
            QVERIFY2(esperaPronto(*processo, saida), processo->readAllStandardError().constData());
            partidaTotal += partida.elapsed();
            const auto atraso = static_cast<unsigned long>(sorteio.bounded(250000));
            atrasoTotal += atraso;
            QThread::usleep(atraso);
            processo->kill();
            QVERIFY(processo->waitForFinished(10000));
            QCOMPARE(processo->exitStatus(), QProcess::CrashExit);
            saida += processo->readAllStandardOutput();
            operacoes += saida.count("op\n");
            // What it was doing when it died: the last operation begun and not done.
            const qsizetype inicio = saida.lastIndexOf("inicio ");
            if (inicio >= 0 && saida.indexOf("op\n", inicio) < 0)
                ++interrompidas[QString::fromUtf8(saida.mid(inicio + 7)).section(u'\n', 0, 0)];
            const QStringList erros = violacoes(banco.db(), inicial);
            QVERIFY2(erros.isEmpty(),
                     qPrintable(u"após a queda %1 (%2 us): "_s.arg(queda).arg(atraso) +
                                erros.mid(0, 20).join(u'\n')));
        }
        vizinho->kill();
        QVERIFY(vizinho->waitForFinished(10000));
        if (vizinhosDoArquivo) {
            const QStringList erros = vizinhosDoArquivo->para();
            QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u'\n')));
        }
        const QByteArray saidaVizinho = banco.le(u"vizinho.txt"_s);
        QVERIFY2(saidaVizinho.contains("op\n"), "the counter beside the crashes did no work");
        QVERIFY2(!saidaVizinho.contains("bloqueado"), saidaVizinho.constData());
        QVERIFY2(violacoes(banco.db(), inicial).isEmpty(), "after the counter beside them stopped");

        // A counter started after the last crash works normally on what the others left.
        auto processo = iniciaTerminal(2, kSemente, {u"--operacoes"_s, u"40"_s});
        QVERIFY(processo->waitForFinished(120000));
        QCOMPARE(processo->exitCode(), 0);
        const Resumo r = leResumo(processo->readAllStandardOutput());
        QCOMPARE(r.operacoes, 40);
        const QStringList erros = violacoes(banco.db(), inicial);
        qInfo(
            "%d quedas (SIGKILL) em %lld ms: partida de um terminal %lld ms em média, %lld ms de "
            "trabalho antes das quedas, %lld operações concluídas entre elas e %lld de um terminal "
            "ao lado o tempo todo; %d pedidos, %d itens restantes; violações: %lld",
            kQuedas, relogio.elapsed(), partidaTotal / kQuedas, atrasoTotal / 1000, operacoes,
            static_cast<qint64>(saidaVizinho.count("op\n")),
            banco.valor(u"SELECT count(*) FROM Tb_PreVenda"_s).toInt(),
            banco.valor(u"SELECT count(*) FROM Tb_PrevendaXItem"_s).toInt(), erros.size());
        QStringList pontos;
        for (auto it = interrompidas.cbegin(); it != interrompidas.cend(); ++it)
            pontos.append(u"%1 %2"_s.arg(it.key()).arg(it.value()));
        qInfo("interrompidas em: %s", qPrintable(pontos.join(u", "_s)));
        QVERIFY2(erros.isEmpty(), qPrintable(erros.mid(0, 20).join(u'\n')));
    }
};

ZENTARA_REGISTRA_TESTE(TesteTerminais)
#include "tst_Terminais.moc"
