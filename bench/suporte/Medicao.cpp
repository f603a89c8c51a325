/*
 * Times benchmark runs and reports the results. The median is compared with a target, OK or FAIL
 * goes to stdout, and each problem gets one line on stderr. Two process-wide flags record whether
 * any measurement failed or any target was missed. ResultadoBench turns them into the exit code.
 * Other helpers read resident memory on each platform, answer the program's message boxes and wait
 * on the event loop.
 */
#include "suporte/Medicao.h"

#include "common/Mensagem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <limits>
#ifdef Q_OS_WIN
// psapi.h needs the types windows.h declares first.
#include <windows.h>

#include <psapi.h>
#else
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The flags are never reset, so one failure anywhere in the process decides the result.
bool naoMediu = false;
bool foraDaMeta = false;

// One line on stderr, named after the benchmark, so that tools/bench.sh can quote it.
void informaProblema(const QString& problema) {
    // Flushing stdout first keeps the stderr line after the results already printed when both
    // streams go to one place.
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(problema));
    std::fflush(stderr);
}

} // namespace

// The copy is sorted and the upper middle is taken, so for {3,1,4,2} the median is 3. An empty
// list gives 0.
double Mediana(std::vector<double> tempos) {
    if (tempos.empty())
        return 0;
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

bool NaoMediu(const QString& etapa, const QString& motivo) {
    naoMediu = true;
    informaProblema(u"could not measure: "_s + etapa + u": "_s + motivo);
    // Returning false lets callers write `return NaoMediu(...)`.
    return false;
}

bool ConfereMeta(const QString& medida, bool dentro) {
    std::printf("%s %s\n", qPrintable(medida), dentro ? "OK" : "FAIL");
    std::fflush(stdout);
    if (!dentro) {
        foraDaMeta = true;
        informaProblema(u"missed its target: "_s + medida);
    }
    return dentro;
}

bool ConfereMediana(const QString& nome, const std::vector<double>& tempos, double metaMs) {
    const double mediana = Mediana(tempos);
    // The comparison is strict, so a median of 50.00 ms against a 50 ms target prints FAIL.
    return ConfereMeta(QString::asprintf("%s: median %.2f ms (runs %zu, target < %.0f ms)",
                                         qPrintable(nome), mediana, tempos.size(), metaMs),
                       mediana < metaMs);
}

bool MedeMediana(const QString& nome, int rodadas, double metaMs,
                 const std::function<bool()>& passo) {
    std::vector<double> tempos;
    // When rodadas is zero or less, no run happens and the empty list's median, 0, is compared
    // with the target.
    for (int i = 0; i < rodadas; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        const bool ok = passo();
        // Nanoseconds become fractional milliseconds, so 2500000 ns is 2.5 ms. Failed runs are
        // timed too.
        tempos.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        // The first failed run stops the loop with, for example, "run 3 of 10 failed", and no
        // median is reported.
        if (!ok)
            return NaoMediu(nome, u"run %1 of %2 failed"_s.arg(i + 1).arg(rodadas));
    }
    return ConfereMediana(nome, tempos, metaMs);
}

#ifdef Q_OS_WIN
double MemoriaResidenteMb() {
    PROCESS_MEMORY_COUNTERS contadores{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &contadores, sizeof contadores)) {
        NaoMediu(u"reading the resident memory"_s, u"GetProcessMemoryInfo failed"_s);
        // NaN makes any comparison false, so a later memory check cannot pass by accident.
        return std::numeric_limits<double>::quiet_NaN();
    }
    return static_cast<double>(contadores.WorkingSetSize) / (1024.0 * 1024.0);
}
#else
double MemoriaResidenteMb() {
    QFile statm(u"/proc/self/statm"_s);
    const QList<QByteArray> campos =
        statm.open(QIODevice::ReadOnly) ? statm.readAll().split(' ') : QList<QByteArray>();
    bool lido = false;
    // The second field is the number of resident pages. A missing field leaves lido false. 25600
    // pages of 4096 bytes give 100 MB.
    const double paginas = campos.size() > 1 ? campos[1].toDouble(&lido) : 0;
    if (!lido) {
        NaoMediu(u"reading the resident memory"_s, u"/proc/self/statm gave no page count"_s);
        return std::numeric_limits<double>::quiet_NaN();
    }
    return paginas * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
#endif

void RecusaMensagens(const QStringList& esperadas) {
    DefineTratadorMensagem([esperadas](const Mensagem& m) {
        // Only exact texts count as expected. Any other message marks the benchmark as not
        // measured.
        if (!esperadas.contains(m.texto))
            NaoMediu(u"the program showed a message"_s, m.texto);
        // Every message is still answered, No when offered and otherwise Ok, so the program does
        // not stay blocked.
        return m.botoes.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    });
}

int ResultadoBench() {
    // A failed measurement (1) outranks a missed target (2).
    if (naoMediu)
        return 1;
    return foraDaMeta ? 2 : 0;
}

bool EsperaEventos(const std::function<bool()>& condicao) {
    QElapsedTimer relogio;
    relogio.start();
    // The loop waits at most 120 s, and each wait for events lasts at most 5 ms. Testing condicao
    // once more after the loop catches a condition met at the last moment.
    while (!condicao() && relogio.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return condicao();
}
