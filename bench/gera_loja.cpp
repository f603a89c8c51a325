// Builds the shop-sized database the benchmarks run on:
//   gera_loja [--produtos N] [--clientes N] [--pedidos N] [--semente S] [--ate AAAA-MM-DD]
//   ARQUIVO.db
// The benchmarks find it through ZENTARA_BENCH_DB, or generate it themselves when it is missing.

#include "suporte/GeradorLoja.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

using namespace Qt::StringLiterals;

// The defaults come from TamanhoLoja, so the help text shows the sizes the generator would use on
// its own.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const TamanhoLoja padrao;
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(u"Generates a shop-sized Zentara database for benchmarks."_s);
    opcoes.addHelpOption();
    const QCommandLineOption produtos(u"produtos"_s, u"Products, each with a stock row."_s, u"N"_s,
                                      QString::number(padrao.produtos));
    const QCommandLineOption clientes(u"clientes"_s, u"Customers."_s, u"N"_s,
                                      QString::number(padrao.clientes));
    const QCommandLineOption pedidos(u"pedidos"_s, u"Orders over two years."_s, u"N"_s,
                                     QString::number(padrao.pedidos));
    const QCommandLineOption semente(u"semente"_s, u"Seed: the same seed gives the same shop."_s,
                                     u"S"_s, QString::number(padrao.semente));
    const QCommandLineOption ate(u"ate"_s, u"Last day of orders (default: today)."_s,
                                 u"AAAA-MM-DD"_s);
    opcoes.addOptions({produtos, clientes, pedidos, semente, ate});
    opcoes.addPositionalArgument(u"ARQUIVO.db"_s, u"Database file to create or replace."_s);
    // process() handles --help and rejects unknown options before any value below is read.
    opcoes.process(app);

    TamanhoLoja tamanho;
    // ok collects every check: exactly one positional file, and each numeric option must parse. A
    // malformed --ate fails here. An absent --ate leaves tamanho.ate invalid, which Gerador takes
    // as today.
    bool ok = opcoes.positionalArguments().size() == 1;
    bool lido = false;
    tamanho.produtos = opcoes.value(produtos).toInt(&lido);
    ok = ok && lido;
    tamanho.clientes = opcoes.value(clientes).toInt(&lido);
    ok = ok && lido;
    tamanho.pedidos = opcoes.value(pedidos).toInt(&lido);
    ok = ok && lido;
    tamanho.semente = opcoes.value(semente).toULongLong(&lido);
    ok = ok && lido;
    if (opcoes.isSet(ate)) {
        tamanho.ate = QDate::fromString(opcoes.value(ate), Qt::ISODate);
        ok = ok && tamanho.ate.isValid();
    }
    // Exit code 2 marks a usage error and 1 a failed generation, so a script can tell them apart.
    if (!ok) {
        std::fprintf(stderr, "%s", qPrintable(opcoes.helpText()));
        return 2;
    }

    const QString arquivo = opcoes.positionalArguments().constFirst();
    QElapsedTimer relogio;
    relogio.start();
    qint64 antes = 0;
    QString motivo;
    // The callback prints the time since the previous stage, not the running total. Stages
    // reported at 3.0 s and 10.5 s print 3.0 and 7.5.
    const bool gerado = GeraLoja(arquivo, tamanho, &motivo, [&](const QString& etapa) {
        const qint64 agora = relogio.elapsed();
        std::printf("%-18s %7.1f s\n", qPrintable(etapa),
                    static_cast<double>(agora - antes) / 1000.0);
        std::fflush(stdout);
        antes = agora;
    });
    if (!gerado) {
        std::fprintf(stderr, "gera_loja: %s\n", qPrintable(motivo));
        return 1;
    }
    // The size is reported in units of 10^6 bytes, and the total time is measured over every
    // stage.
    std::printf("%s: %d products, %d customers, %d orders in %.1f s, %.0f MB\n",
                qPrintable(arquivo), tamanho.produtos, tamanho.clientes, tamanho.pedidos,
                static_cast<double>(relogio.elapsed()) / 1000.0,
                static_cast<double>(QFileInfo(arquivo).size()) / 1e6);
    return 0;
}
