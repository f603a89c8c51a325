// Start-up to the main menu on the embedded database, measured as the user waits for it: a
// whole new process each time. After the first start the median must stay under 300 ms; the
// first start, which creates the database with every municipality, under 2 s.

#include "suporte/Medicao.h"

#include "app/Frm_PreVenda.h"
#include "common/Idioma.h"
#include "common/PastaAplicacao.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// One start in this very process: the program's own start-up, shown, then gone. The exit
// status tells the measuring process whether the main menu was reached.
int umInicio(int argc, char* argv[], const QString& pasta) {
    QApplication app(argc, argv);
    DefineIdiomaPortugues();
    DefinePastaAplicacao(pasta);
    RecusaMensagens();
    Frm_PreVenda principal;
    if (!principal.Form_Load()) {
        NaoMediu(u"start-up"_s, u"Form_Load failed"_s);
    } else {
        principal.show();
        QCoreApplication::processEvents();
        if (!principal.isVisible())
            NaoMediu(u"start-up"_s, u"the main menu was not shown"_s);
    }
    return ResultadoBench();
}

// A start in a process of its own, from the command to its end.
bool inicia(const QTemporaryDir& pasta) {
    if (!pasta.isValid())
        return NaoMediu(u"the application folder"_s, pasta.errorString());
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(QCoreApplication::applicationFilePath(), {u"--um-inicio"_s, pasta.path()});
    processo.waitForFinished(-1);
    return processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
}

void mede() {
    MedeMediana(u"first start (creates the database)"_s, 5, 2000, [] {
        const QTemporaryDir pasta;
        return inicia(pasta);
    });
    const QTemporaryDir pasta;
    if (!inicia(pasta)) {
        NaoMediu(u"later starts"_s, u"the first start in their folder failed"_s);
        return;
    }
    MedeMediana(u"later starts"_s, 11, 300, [&] { return inicia(pasta); });
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("ZENTARA_DB_DRIVER");
    qunsetenv("ZENTARA_DB_FILE");
    if (argc == 3 && QByteArray(argv[1]) == "--um-inicio")
        return umInicio(1, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    mede();
    return ResultadoBench();
}
