// Seeded random mutations of the seed files, checked with the same properties as the libFuzzer
// target. It runs, bounded, with the other tests, and stands in for libFuzzer where clang's is
// missing. The seed is printed so that a failure can be run again:
//   fuzz_ini_laco --semente 1234 --execucoes 5000 [--segundos 60] [--sementes DIR]
//                 [--dicionario ini.dict]
// Given files, it checks just those (an input a failure kept, or one libFuzzer found).

#include "PropriedadesIni.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <array>
#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Files larger than this add time, not cases.
constexpr qsizetype kTamanhoMaximo = 64 * 1024;

// Command-line settings filled in by leOpcoes; an execucoes or segundos of 0 means that limit is
// not applied by the loop in main.
struct Opcoes {
    quint64 semente = 0;
    qint64 execucoes = 0;
    qint64 segundos = 0;
    QString pastaSementes;
    QString dicionario;
    QStringList arquivos;
};

Opcoes leOpcoes(const QCoreApplication& app) {
    QCommandLineParser p;
    p.addOptions({{u"semente"_s, u"Semente do gerador; sem ela, uma ao acaso."_s, u"n"_s},
                  {u"execucoes"_s, u"Entradas a verificar; 0 = sem limite."_s, u"n"_s, u"3000"_s},
                  {u"segundos"_s, u"Tempo máximo; 0 = sem limite."_s, u"n"_s, u"0"_s},
                  {u"sementes"_s, u"Pasta dos arquivos semente."_s, u"pasta"_s,
                   QStringLiteral(ZENTARA_SEMENTES_INI)},
                  {u"dicionario"_s, u"Dicionário do libFuzzer com as peças a inserir."_s,
                   u"arquivo"_s, QStringLiteral(ZENTARA_DICIONARIO_INI)}});
    p.addPositionalArgument(u"arquivos"_s, u"Arquivos a verificar, em vez do laço."_s);
    p.process(app);
    Opcoes o;
    // Without --semente a 64-bit seed is drawn from the system generator; main prints it so that
    // the same run can be repeated with --semente.
    o.semente = p.isSet(u"semente"_s) ? p.value(u"semente"_s).toULongLong()
                                      : QRandomGenerator::system()->generate64();
    o.execucoes = p.value(u"execucoes"_s).toLongLong();
    o.segundos = p.value(u"segundos"_s).toLongLong();
    o.pastaSementes = p.value(u"sementes"_s);
    o.dicionario = p.value(u"dicionario"_s);
    o.arquivos = p.positionalArguments();
    return o;
}

QList<QByteArray> leSementes(const QString& pasta) {
    QList<QByteArray> sementes;
    const QDir dir(pasta);
    // Files are taken in name order, so a given folder always feeds the same seed to the same
    // execution index; files that fail to open are skipped.
    for (const QString& nome : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            sementes.append(f.readAll());
    }
    return sementes;
}

// A backslash followed by x reads the next two characters as hex, so the text \x0a yields the byte
// 10 and i moves past them. Any other escaped character is kept as it is, and a lone backslash at
// the end is kept.
QByteArray desfazEscapes(const QByteArray& texto) {
    QByteArray bytes;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\\' || i + 1 == texto.size()) {
            bytes.append(texto[i]);
        } else if (texto[i + 1] == 'x' && i + 3 < texto.size()) {
            bytes.append(static_cast<char>(texto.mid(i + 2, 2).toInt(nullptr, 16)));
            i += 3;
        } else {
            bytes.append(texto[++i]);
        }
    }
    return bytes;
}

// The pieces of the libFuzzer dictionary, so that both drivers splice in the same ones: one
// quoted string a line, with \xNN, \\ and \" escapes.
QList<QByteArray> lePecas(const QString& arquivo) {
    QFile f(arquivo);
    QList<QByteArray> pecas;
    if (!f.open(QIODevice::ReadOnly))
        return pecas;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        // Only the text between the first and the last quote of a line is kept, so lines without a
        // pair of quotes and lines starting with # add nothing.
        const qsizetype abre = linha.indexOf('"');
        const qsizetype fecha = linha.lastIndexOf('"');
        if (!linha.trimmed().startsWith('#') && abre >= 0 && fecha > abre)
            pecas.append(desfazEscapes(linha.mid(abre + 1, fecha - abre - 1)));
    }
    return pecas;
}

class Mutador {
public:
    // The seed list must not be empty, since sementeQualquer indexes it; main returns before
    // building a Mutador when no seed was read.
    Mutador(quint64 semente, QList<QByteArray> sementes, QList<QByteArray> pecas)
        : gerador_(semente), sementes_(std::move(sementes)), pecas_(std::move(pecas)) {}

    // A seed changed in one to four places, or, half the time, the last input changed further.
    QByteArray proxima() {
        // On the first call, or when ate(2) gives 0, the input restarts from a random seed;
        // otherwise the previous input is mutated again and changes pile up.
        if (ultima_.isEmpty() || ate(2) == 0)
            ultima_ = sementeQualquer();
        const int vezes = 1 + ate(4);
        for (int i = 0; i < vezes; ++i)
            muta(ultima_);
        // Cut after mutating, because the long-line case alone can add about 20 KB per mutation.
        ultima_.truncate(kTamanhoMaximo);
        return ultima_;
    }

private:
    // The result is the generator's output modulo n, in [0, n); an n of 0 or less gives 0, so an
    // empty buffer or list never divides by zero.
    qsizetype ate(qsizetype n) {
        return n <= 0 ? 0 : static_cast<qsizetype>(gerador_() % static_cast<quint64>(n));
    }

    const QByteArray& sementeQualquer() { return sementes_[ate(sementes_.size())]; }

    void muta(QByteArray& b) {
        // pos ranges over 0 to size inclusive, so insertions can also append at the end.
        const qsizetype pos = ate(b.size() + 1);
        switch (ate(9)) {
        case 0:
            if (!b.isEmpty()) {
                const qsizetype i = ate(b.size());
                // Flips one of the eight bits of one byte chosen at random.
                b[i] = static_cast<char>(b[i] ^ (1 << ate(8)));
            }
            break;
        case 1:
            b.insert(pos, static_cast<char>(ate(256)));
            break;
        case 2:
            if (!pecas_.isEmpty())
                b.insert(pos, pecas_[ate(pecas_.size())]);
            break;
        case 3:
            // Removes 1 to 16 bytes at pos; QByteArray::remove clamps a count that runs past the
            // end.
            b.remove(pos, 1 + ate(16));
            break;
        case 4:
            // Copies up to 64 bytes from a random offset of the same buffer into pos.
            b.insert(pos, b.mid(ate(b.size()), 1 + ate(64)));
            break;
        case 5: {
            const QByteArray& outra = sementeQualquer();
            // Crossover: keeps the bytes before pos and appends another seed's tail, taken from a
            // random offset.
            b = b.left(pos) + outra.mid(ate(outra.size()));
            break;
        }
        case 6:
            b.truncate(pos);
            break;
        case 7: {
            static const std::array<QByteArray, 3> kFins = {"\r", "\n", "\n\r"};
            // Turns every CR LF into a lone CR, a lone LF or LF CR, so the checks meet mixed line
            // ends.
            b.replace("\r\n", kFins[ate(kFins.size())]);
            break;
        }
        default:
            // Inserts a key line whose value is 200 to 20199 bytes long, well past the 254
            // characters the properties allow a value to be read with.
            b.insert(pos, "\r\nLONGA=" + QByteArray(200 + ate(20000), 'x') + "\r\n");
            break;
        }
    }

    std::mt19937_64 gerador_;
    QList<QByteArray> sementes_;
    QList<QByteArray> pecas_;
    QByteArray ultima_;
};

QString guardaFalha(const QByteArray& entrada, quint64 semente, qint64 execucao) {
    // With seed 1234 and execution 57 the file is falha-ini-1234-57.ini in the current folder; the
    // path is returned even if the write failed.
    const QString nome =
        u"falha-ini-%1-%2.ini"_s.arg(QString::number(semente), QString::number(execucao));
    QFile f(QDir::current().filePath(nome));
    if (f.open(QIODevice::WriteOnly))
        f.write(entrada);
    return f.fileName();
}

int verificaArquivos(const QStringList& arquivos) {
    int falhas = 0;
    for (const QString& nome : arquivos) {
        QFile f(nome);
        const QString falha =
            f.open(QIODevice::ReadOnly) ? VerificaPropriedadesIni(f.readAll()) : u"não abre"_s;
        std::printf("%s: %s\n", qUtf8Printable(nome),
                    falha.isEmpty() ? "ok" : qUtf8Printable(falha));
        falhas += falha.isEmpty() ? 0 : 1;
    }
    // A file that cannot be opened counts as a failure; the exit code is 1 if any file failed.
    return falhas == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const Opcoes o = leOpcoes(app);
    // Files given on the command line replace the loop entirely.
    if (!o.arquivos.isEmpty())
        return verificaArquivos(o.arquivos);
    QList<QByteArray> sementes = leSementes(o.pastaSementes);
    if (sementes.isEmpty()) {
        std::fprintf(stderr, "Nenhuma semente em %s\n", qUtf8Printable(o.pastaSementes));
        // Exit code 2 tells a missing seed folder apart from a property failure, which exits with
        // 1.
        return 2;
    }
    const QList<QByteArray> pecas = lePecas(o.dicionario);
    std::printf("semente %llu, %d arquivos semente, %d peças\n",
                static_cast<unsigned long long>(o.semente), static_cast<int>(sementes.size()),
                static_cast<int>(pecas.size()));
    // Flushed so the seed is already shown if a check crashes the process.
    std::fflush(stdout);
    Mutador mutador(o.semente, sementes, pecas);
    QElapsedTimer relogio;
    relogio.start();
    qint64 execucao = 0;
    for (; o.execucoes == 0 || execucao < o.execucoes; ++execucao) {
        // The clock is read only before each input, so one slow input can run past the limit.
        if (o.segundos > 0 && relogio.elapsed() >= o.segundos * 1000)
            break;
        // The seeds themselves first, unchanged.
        const QByteArray entrada =
            execucao < sementes.size() ? sementes[execucao] : mutador.proxima();
        const QString falha = VerificaPropriedadesIni(entrada);
        if (!falha.isEmpty()) {
            std::printf("FALHA na execução %lld (semente %llu): %s\nentrada guardada em %s\n",
                        static_cast<long long>(execucao),
                        static_cast<unsigned long long>(o.semente), qUtf8Printable(falha),
                        qUtf8Printable(guardaFalha(entrada, o.semente, execucao)));
            // Stops at the first failure; the saved input can then be passed back as a positional
            // argument.
            return 1;
        }
    }
    std::printf("%lld execuções em %.1f s, nenhuma falha (semente %llu)\n",
                static_cast<long long>(execucao), relogio.elapsed() / 1000.0,
                static_cast<unsigned long long>(o.semente));
    return 0;
}
