// Seeded random mutations of the seed files, checked with the same properties as the libFuzzer
// target. It runs, bounded, with the other tests, and stands in for libFuzzer where clang's is
// missing. The seed is printed so that a failure can be run again:
//   fuzz_ini_laco --semente 1234 --execucoes 5000 [--segundos 60] [--sementes DIR]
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

struct Opcoes {
    quint64 semente = 0;
    qint64 execucoes = 0;
    qint64 segundos = 0;
    QString pastaSementes;
    QStringList arquivos;
};

Opcoes leOpcoes(const QCoreApplication& app) {
    QCommandLineParser p;
    p.addOptions({{u"semente"_s, u"Semente do gerador; sem ela, uma ao acaso."_s, u"n"_s},
                  {u"execucoes"_s, u"Entradas a verificar."_s, u"n"_s, u"3000"_s},
                  {u"segundos"_s, u"Tempo máximo; 0 = sem limite."_s, u"n"_s, u"0"_s},
                  {u"sementes"_s, u"Pasta dos arquivos semente."_s, u"pasta"_s,
                   QStringLiteral(ZENTARA_SEMENTES_INI)}});
    p.addPositionalArgument(u"arquivos"_s, u"Arquivos a verificar, em vez do laço."_s);
    p.process(app);
    Opcoes o;
    o.semente = p.isSet(u"semente"_s) ? p.value(u"semente"_s).toULongLong()
                                      : QRandomGenerator::system()->generate64();
    o.execucoes = p.value(u"execucoes"_s).toLongLong();
    o.segundos = p.value(u"segundos"_s).toLongLong();
    o.pastaSementes = p.value(u"sementes"_s);
    o.arquivos = p.positionalArguments();
    return o;
}

QList<QByteArray> leSementes(const QString& pasta) {
    QList<QByteArray> sementes;
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            sementes.append(f.readAll());
    }
    return sementes;
}

// Pieces that INI files and their encodings are made of: line ends, section and key syntax,
// byte-order marks, accents in Windows-1252 and in UTF-8, UTF-16 units.
const std::array<QByteArray, 22> kPecas = {
    QByteArray("\r"),          QByteArray("\n"),          QByteArray("\r\n"),
    QByteArray("["),           QByteArray("]"),           QByteArray("="),
    QByteArray(";"),           QByteArray(1, '\0'),       QByteArray("\xEF\xBB\xBF"),
    QByteArray("\xFF\xFE"),    QByteArray("\xFE\xFF"),    QByteArray("\xC3\xA3"),
    QByteArray("\xE3"),        QByteArray("\x80"),        QByteArray("[MODULO]\r\n"),
    QByteArray("DONE=1"),      QByteArray("WHO=ZENTARA"), QByteArray("[SERVIDOR]\r\n"),
    QByteArray(" \t"),         QByteArray("\n\0\r\0", 4), QByteArray("=\0", 2),
    QByteArray("[\0M\0]\0", 6)};

class Mutador {
public:
    Mutador(quint64 semente, QList<QByteArray> sementes)
        : gerador_(semente), sementes_(std::move(sementes)) {}

    // A seed changed in one to four places, or, half the time, the last input changed further.
    QByteArray proxima() {
        if (ultima_.isEmpty() || ate(2) == 0)
            ultima_ = sementeQualquer();
        const int vezes = 1 + ate(4);
        for (int i = 0; i < vezes; ++i)
            muta(ultima_);
        ultima_.truncate(kTamanhoMaximo);
        return ultima_;
    }

private:
    qsizetype ate(qsizetype n) {
        return n <= 0 ? 0 : static_cast<qsizetype>(gerador_() % static_cast<quint64>(n));
    }

    const QByteArray& sementeQualquer() { return sementes_[ate(sementes_.size())]; }

    void muta(QByteArray& b) {
        const qsizetype pos = ate(b.size() + 1);
        switch (ate(9)) {
        case 0:
            if (!b.isEmpty()) {
                const qsizetype i = ate(b.size());
                b[i] = static_cast<char>(b[i] ^ (1 << ate(8)));
            }
            break;
        case 1:
            b.insert(pos, static_cast<char>(ate(256)));
            break;
        case 2:
            b.insert(pos, kPecas[ate(kPecas.size())]);
            break;
        case 3:
            b.remove(pos, 1 + ate(16));
            break;
        case 4:
            b.insert(pos, b.mid(ate(b.size()), 1 + ate(64)));
            break;
        case 5: {
            const QByteArray& outra = sementeQualquer();
            b = b.left(pos) + outra.mid(ate(outra.size()));
            break;
        }
        case 6:
            b.truncate(pos);
            break;
        case 7: {
            static const std::array<QByteArray, 3> kFins = {"\r", "\n", "\n\r"};
            b.replace("\r\n", kFins[ate(kFins.size())]);
            break;
        }
        default:
            b.insert(pos, "\r\nLONGA=" + QByteArray(200 + ate(20000), 'x') + "\r\n");
            break;
        }
    }

    std::mt19937_64 gerador_;
    QList<QByteArray> sementes_;
    QByteArray ultima_;
};

QString guardaFalha(const QByteArray& entrada, quint64 semente, qint64 execucao) {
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
    return falhas == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const Opcoes o = leOpcoes(app);
    if (!o.arquivos.isEmpty())
        return verificaArquivos(o.arquivos);
    QList<QByteArray> sementes = leSementes(o.pastaSementes);
    if (sementes.isEmpty()) {
        std::fprintf(stderr, "Nenhuma semente em %s\n", qUtf8Printable(o.pastaSementes));
        return 2;
    }
    std::printf("semente %llu, %d arquivos semente\n", static_cast<unsigned long long>(o.semente),
                static_cast<int>(sementes.size()));
    std::fflush(stdout);
    Mutador mutador(o.semente, sementes);
    QElapsedTimer relogio;
    relogio.start();
    qint64 execucao = 0;
    for (; execucao < o.execucoes; ++execucao) {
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
            return 1;
        }
    }
    std::printf("%lld execuções em %.1f s, nenhuma falha (semente %llu)\n",
                static_cast<long long>(execucao), relogio.elapsed() / 1000.0,
                static_cast<unsigned long long>(o.semente));
    return 0;
}
