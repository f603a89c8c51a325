// The random-sales walk: random sequences of what a user does on the order screen, played with
// real clicks and keys, and after every step the order's money checked in the database.
//
//   ZENTARA_CAMINHADA_SEQUENCIAS  how many sequences (300)
//   ZENTARA_CAMINHADA_SEMENTE     the first sequence's seed (1); sequence k has seed S + k
//   ZENTARA_CAMINHADA_TODAS=1     goes on after a violation, to find the others
//   ZENTARA_CAMINHADA_DIARIO=1    writes each step and the messages it met
//
// tools/caminhada.sh sets them from its options.

#include "Execucao.h"
#include "Reducao.h"
#include "support/BancoTeste.h"
#include "support/Registro.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace Caminhada;

namespace {

void escreve(const QString& linha) {
    std::fputs(qPrintable(linha + u'\n'), stdout);
    std::fflush(stdout);
}

void escrevePassos(const Sequencia& passos, int marcado) {
    for (qsizetype i = 0; i < passos.size(); ++i)
        escreve(u"  %1%2. %3"_s.arg(i == marcado ? u"> "_s : u"  "_s)
                    .arg(i + 1, 2)
                    .arg(Descreve(passos[i])));
}

QString perfil(quint64 semente) {
    return ComoGerente(semente) ? u"como gerente"_s : u"como vendedor sem descontos"_s;
}

QString chave(const Violacao& v) {
    return u"invariante %1: %2"_s.arg(v.invariante).arg(v.tipo);
}

qint64 variavel(const char* nome, qint64 padrao) {
    bool ok = false;
    const qint64 valor = qEnvironmentVariable(nome).toLongLong(&ok);
    return ok ? valor : padrao;
}

} // namespace

class TesteCaminhada : public QObject {
    Q_OBJECT
public:
    // The walk is one test function, and Qt Test stops a function after 5 minutes: a longer run
    // asked for gets its time, about a second a sequence and ample room for a slow machine.
    TesteCaminhada() {
        if (qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            return;
        const qint64 sequencias = variavel("ZENTARA_CAMINHADA_SEQUENCIAS", 300);
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number(std::max<qint64>(600'000, sequencias * 5'000)));
    }

private slots:
    void vendasAoAcaso() {
        const qint64 sequencias = variavel("ZENTARA_CAMINHADA_SEQUENCIAS", 300);
        const auto primeira = static_cast<quint64>(variavel("ZENTARA_CAMINHADA_SEMENTE", 1));
        const bool todas = variavel("ZENTARA_CAMINHADA_TODAS", 0) != 0;
        BancoTeste banco;
        Execucao execucao(banco);
        execucao.escreveDiario(variavel("ZENTARA_CAMINHADA_DIARIO", 0) != 0);
        QElapsedTimer relogio;
        relogio.start();
        qint64 passos = 0;
        QStringList violadas;
        QStringList sementesQueFalharam;
        for (qint64 k = 0; k < sequencias; ++k) {
            const quint64 semente = primeira + static_cast<quint64>(k);
            const Sequencia sequencia = GeraSequencia(semente, 20, 40);
            const Resultado r = execucao.roda(semente, sequencia);
            if (variavel("ZENTARA_CAMINHADA_DIARIO", 0) != 0)
                escreve(u"  (sequência de semente %1, %2)"_s.arg(semente).arg(perfil(semente)));
            passos += r.passos;
            if (!r.violacao)
                continue;
            sementesQueFalharam.append(QString::number(semente));
            // Each kind of fault is shrunk once: the others of a long run only name their seed.
            const QString tipo = chave(*r.violacao);
            relata(execucao, semente, sequencia, r, !violadas.contains(tipo));
            violadas.append(tipo);
            if (!todas)
                break;
        }
        escreve(u"caminhada (%1): %2 sequências a partir da semente %3, %4 passos, %5 "
                "invariantes conferidos, %6 violações, %7 s"_s
                    .arg(BancoTeste::noServidor() ? u"PostgreSQL"_s : u"SQLite"_s)
                    .arg(sementesQueFalharam.isEmpty() || todas
                             ? sequencias
                             : sementesQueFalharam.last().toLongLong() - qint64(primeira) + 1)
                    .arg(primeira)
                    .arg(passos)
                    .arg(execucao.conferidas())
                    .arg(sementesQueFalharam.size())
                    .arg(relogio.elapsed() / 1000.0, 0, 'f', 1));
        if (!execucao.telasInesperadas().isEmpty())
            escreve(u"telas inesperadas, deixadas: "_s + execucao.telasInesperadas().join(u", "_s));
        violadas.removeDuplicates();
        for (const QString& tipo : violadas)
            escreve(u"  quebrado: "_s + tipo);
        QVERIFY2(violadas.isEmpty(), qPrintable(u"invariantes quebrados nas sementes "_s +
                                                sementesQueFalharam.join(u", "_s)));
    }

private:
    void relata(Execucao& execucao, quint64 semente, const Sequencia& sequencia, const Resultado& r,
                bool reduz) {
        const QString tipo = chave(*r.violacao);
        escreve(u"\nVIOLAÇÃO do %1 na sequência de semente %2 (%3), após o passo "
                "%4: %5"_s.arg(tipo)
                    .arg(semente)
                    .arg(perfil(semente))
                    .arg(r.passo + 1)
                    .arg(r.violacao->texto));
        escrevePassos(sequencia, r.passo);
        if (!reduz)
            return;
        // Nothing after the step that broke it is needed.
        const Sequencia ate = sequencia.mid(0, r.passo + 1);
        const std::function<bool(const Sequencia&)> aindaFalha = [&](const Sequencia& candidata) {
            const Resultado de = execucao.roda(semente, candidata);
            return de.violacao && chave(*de.violacao) == tipo;
        };
        const Sequencia curta = Reduz(ate, aindaFalha);
        const Resultado daCurta = execucao.roda(semente, curta);
        escreve(u"sequência mais curta que ainda quebra o %1 (%2 passos, %3):"_s.arg(tipo)
                    .arg(curta.size())
                    .arg(perfil(semente)));
        escrevePassos(curta, daCurta.passo);
        if (daCurta.violacao)
            escreve(u"  violação: "_s + daCurta.violacao->texto);
    }
};

ZENTARA_REGISTRA_TESTE(TesteCaminhada)
#include "tst_Caminhada.moc"
