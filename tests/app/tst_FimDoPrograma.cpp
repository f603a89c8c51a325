#include "support/PastaTemporaria.h"
#include "support/ProgramaSqlite3.h"
#include "support/Registro.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kPedidosDoRobo =
    u"SELECT count(*) FROM Tb_PreVenda WHERE Identificacao = 'PEDIDO DO ROBO'"_s;

// The program's executable and the folder of the robot plugin, on the systems that run it.
#ifdef ZENTARA_PROGRAMA
const QString kPrograma = QStringLiteral(ZENTARA_PROGRAMA);
const QString kPluginsTestes = QStringLiteral(ZENTARA_PLUGINS_TESTES);
#else
const QString kPrograma;
const QString kPluginsTestes;
#endif

// The program's executable copied into an empty folder, which makes a working installation
// there, and run in it with its user played by the robot (tests/app/robo).
class Instalacao {
public:
    Instalacao() { QFile::copy(kPrograma, pasta_.caminho(u"Zentara"_s)); }

    QString banco() const { return pasta_.caminho(u"Norq.db"_s); }

    // Empty when the program went through the script and ended with status 0; else what it
    // and its robot said.
    QString executa(const QString& roteiro) const {
        QProcess zentara;
        zentara.setProcessEnvironment(ambiente(roteiro));
        zentara.setProcessChannelMode(QProcess::MergedChannels);
        zentara.start(pasta_.caminho(u"Zentara"_s), {});
        const bool terminou = zentara.waitForFinished(300000);
        const QString saida = QString::fromUtf8(zentara.readAll());
        if (!terminou) {
            zentara.kill();
            zentara.waitForFinished();
            return u"não terminou: "_s + saida;
        }
        if (zentara.exitStatus() != QProcess::NormalExit || zentara.exitCode() != 0)
            return u"terminou com %1: "_s.arg(zentara.exitCode()) + saida;
        return {};
    }

    // What a backup of Norq.db alone, taken now, holds of the robot's orders.
    QString pedidosNaCopiaDoBanco() const {
        QTemporaryDir outra;
        const QString copia = outra.filePath(u"Norq.db"_s);
        if (!QFile::copy(banco(), copia))
            return u"sem cópia"_s;
        return ProgramaSqlite3::executa(copia, kPedidosDoRobo);
    }

private:
    // The embedded database in its own folder, whatever server the tests run against.
    static QProcessEnvironment ambiente(const QString& roteiro) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const QString& nome : ambiente.keys())
            if (nome.startsWith(u"ZENTARA_DB_"_s))
                ambiente.remove(nome);
        ambiente.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        ambiente.insert(u"QT_PLUGIN_PATH"_s, kPluginsTestes);
        ambiente.insert(u"QT_QPA_GENERIC_PLUGINS"_s, u"robo_zentara:"_s + roteiro);
        return ambiente;
    }

    PastaTemporaria pasta_;
};

} // namespace

// The real program, started in its folder and closed from its close box as its user does: what
// it saved is in Norq.db once it has ended, so that a copy of that file alone, the backup the
// README tells the shop to take with the program closed, loses nothing.
class TesteFimDoPrograma : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (kPrograma.isEmpty())
            QSKIP("the program is run as a Linux process");
        if (QStandardPaths::findExecutable(u"sqlite3"_s).isEmpty())
            QFAIL("the sqlite3 program (Debian package sqlite3) is needed");
    }

    void fimDoProgramaDeixaTudoNoArquivo() {
        const Instalacao zentara;
        QCOMPARE(zentara.executa(u"valida-pedido"_s), QString());
        QCOMPARE(zentara.pedidosNaCopiaDoBanco(), u"1"_s);
        QVERIFY(!QFile::exists(zentara.banco() + u"-wal"_s));
        QVERIFY(!QFile::exists(zentara.banco() + u"-shm"_s));
    }

    // Another program still on the file when the counter closes: the counter ends as always and
    // forces nothing on it; the other program reads the order, and the last one to leave the
    // file leaves everything in it.
    void outroProgramaNoArquivoAoFechar() {
        const Instalacao zentara;
        QCOMPARE(zentara.executa(u"fecha"_s), QString());
        QTemporaryDir respostas;
        ProgramaSqlite3::Aberto outro(zentara.banco(), respostas.path());
        QCOMPARE(outro.executa(kPedidosDoRobo), u"0"_s);

        QCOMPARE(zentara.executa(u"valida-pedido"_s), QString());
        QCOMPARE(outro.executa(kPedidosDoRobo), u"1"_s);
        QVERIFY(outro.encerra());
        QCOMPARE(zentara.pedidosNaCopiaDoBanco(), u"1"_s);
    }
};

ZENTARA_REGISTRA_TESTE(TesteFimDoPrograma)
#include "tst_FimDoPrograma.moc"
