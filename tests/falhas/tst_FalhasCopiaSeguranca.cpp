/*
 * Checks that a failed backup of the embedded database leaves the previous day's copy and the
 * database as they were. Each test first makes yesterday's copy and then makes today's copy fail
 * in one of three ways: a tmpfs too small to hold a second copy, the folder remounted read-only,
 * or a helper process that crashes at a chosen step. confereDepoisDaFalha then checks the folder
 * and the database. The mount-based tests skip without root, and every test skips when the
 * database runs on a server.
 */
#include "support/BancoTeste.h"
#include "support/Registro.h"

#include "data/BaseDados.h"
#include "data/CopiaSeguranca.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Two fixed, consecutive days, so yesterday's and today's copies get distinct day names.
const QDate kOntem(2026, 12, 16);
const QDate kHoje(2026, 12, 17);

// True only if mount ends normally within 10 seconds with exit code 0, so a missing privilege just
// yields false.
bool monta(const QStringList& argumentos) {
    QProcess mount;
    mount.start(u"mount"_s, argumentos);
    return mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit &&
           mount.exitCode() == 0;
}

// A small file system of its own for the backup folder (a USB drive that fills up, one that
// is write-protected): only root mounts it, so elsewhere the test says why it did not run.
class PastaMontada {
public:
    // The mount point must exist before mounting. If mounting fails, montada_ stays false and the
    // destructor does not call umount.
    PastaMontada(const QString& pasta, qint64 bytes) : pasta_(pasta) {
        QDir().mkpath(pasta);
        montada_ =
            monta({u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=%1"_s.arg(bytes), u"tmpfs"_s, pasta});
    }
    ~PastaMontada() {
        if (montada_)
            QProcess::execute(u"umount"_s, {pasta_});
    }
    bool montada() const { return montada_; }
    // Remounts the same tmpfs read-only in place, so any copy already on it stays readable.
    bool protegeContraGravacao() const { return monta({u"-o"_s, u"remount,ro"_s, pasta_}); }

private:
    QString pasta_;
    bool montada_ = false;
};

// Each call builds a fresh ControleCopia.
ResultadoCopia copia(const QString& banco, const QString& pasta, const QDate& dia) {
    ControleCopia controle;
    return CopiaBancoEmbutido(banco, pasta, dia, controle);
}

// What must hold after any failure of a copy: yesterday's good copy is listed alone and whole,
// and the counter saves as before.
void confereDepoisDaFalha(const BancoTeste& banco, const QString& pasta) {
    // Today's failed copy must not be listed, not even partly.
    const QList<CopiaGuardada> copias = CopiasNaPasta(pasta);
    QCOMPARE(copias.size(), 1);
    QCOMPARE(copias.first().dia, kOntem);
    QString motivo;
    QVERIFY2(ConfereCopia(copias.first().arquivo, &motivo), qPrintable(motivo));
    // The insert proves the database is still writable after the failure.
    banco.executa(
        u"INSERT INTO Tb_PreVenda (Identificacao, Data) VALUES ('DEPOIS', '2026-12-17')"_s);
    QCOMPARE(
        banco.valor(u"SELECT count(*) FROM Tb_PreVenda WHERE Identificacao = 'DEPOIS'"_s).toInt(),
        1);
}

// The recursive query counts i from 1 to 1000, adding about 16 MB of random blobs to the database
// file.
void engorda(const BancoTeste& banco) {
    banco.executa(u"CREATE TABLE Lastro (Dados BLOB)"_s);
    banco.executa(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                  u"INSERT INTO Lastro SELECT randomblob(16000) FROM n"_s);
}

} // namespace

class TesteFalhasCopiaSeguranca : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (BancoTeste::noServidor())
            QSKIP("the copies are of the embedded database");
    }

    void discoCheio() {
        BancoTeste banco;
        const QString pasta = banco.caminho(u"pendrive"_s);
        const qint64 tamanho = QFileInfo(banco.arquivo()).size();
        // Room for 1.5 times the database file: a 2 MB file gets 3 MB, enough for yesterday's copy
        // but not for a second one beside it.
        PastaMontada pendrive(pasta, tamanho + tamanho / 2);
        if (!pendrive.montada())
            QSKIP("mounting a small file system needs root");
        QCOMPARE(int(copia(banco.arquivo(), pasta, kOntem).situacao),
                 int(ResultadoCopia::Situacao::Feita));
        const ResultadoCopia r = copia(banco.arquivo(), pasta, kHoje);
        QCOMPARE(int(r.situacao), int(ResultadoCopia::Situacao::Falhou));
        QVERIFY2(r.motivo.contains(u"Não há espaço"_s), qPrintable(r.motivo));
        // Only yesterday's file may remain, with no leftover partial file from today.
        QCOMPARE(QDir(pasta).entryList(QDir::Files), QStringList{NomeCopiaDoDia(kOntem)});
        confereDepoisDaFalha(banco, pasta);
    }

    void pastaSomenteLeitura() {
        BancoTeste banco;
        const QString pasta = banco.caminho(u"pendrive"_s);
        PastaMontada pendrive(pasta, 4 * QFileInfo(banco.arquivo()).size());
        if (!pendrive.montada())
            QSKIP("mounting a small file system needs root");
        QCOMPARE(int(copia(banco.arquivo(), pasta, kOntem).situacao),
                 int(ResultadoCopia::Situacao::Feita));
        // The remount comes after yesterday's copy, so that copy is on the read-only drive.
        QVERIFY(pendrive.protegeContraGravacao());
        const ResultadoCopia r = copia(banco.arquivo(), pasta, kHoje);
        QCOMPARE(int(r.situacao), int(ResultadoCopia::Situacao::Falhou));
        QVERIFY2(r.motivo.contains(u"não permite gravar"_s), qPrintable(r.motivo));
        confereDepoisDaFalha(banco, pasta);
        // A copy on a write-protected drive is put back from where it lies.
        FechaTodasConexoes();
        const ResultadoRestauracao restauracao =
            RestauraCopia(CopiasNaPasta(pasta).first().arquivo, banco.arquivo());
        QVERIFY2(restauracao.situacao == ResultadoRestauracao::Situacao::Feita,
                 qPrintable(restauracao.motivo));
        QCOMPARE(banco.valor(u"SELECT count(*) FROM Tb_PreVenda WHERE Identificacao = 'DEPOIS'"_s)
                     .toInt(),
                 0);
    }

    // The program killed between any two steps of the copy: nothing under the day's name, and
    // the next copy of the day is made whole.
    void mortoDuranteACopia_data() {
        QTest::addColumn<int>("passo");
        // The step number goes to the helper to choose where it crashes.
        for (int passo : {1, 2, 3})
            QTest::addRow("passo %d", passo) << passo;
    }
    void mortoDuranteACopia() {
        QFETCH(int, passo);
        BancoTeste banco;
        engorda(banco);
        const QString pasta = banco.caminho(u"backup"_s);
        QCOMPARE(int(copia(banco.arquivo(), pasta, kOntem).situacao),
                 int(ResultadoCopia::Situacao::Feita));
        QProcess copiaMorta;
        // The helper receives the database file, the folder, today's ISO date and the step.
        copiaMorta.start(
            QStringLiteral(ZENTARA_COPIA_INTERROMPIDA),
            {banco.arquivo(), pasta, kHoje.toString(Qt::ISODate), QString::number(passo)});
        QVERIFY(copiaMorta.waitForFinished(60000));
        // The helper must crash, not exit cleanly.
        QCOMPARE(copiaMorta.exitStatus(), QProcess::CrashExit);
        confereDepoisDaFalha(banco, pasta);
        // A retry for the same day must succeed, and ConfereCopia must accept its file as whole.
        const ResultadoCopia r = copia(banco.arquivo(), pasta, kHoje);
        QCOMPARE(int(r.situacao), int(ResultadoCopia::Situacao::Feita));
        QString motivo;
        QVERIFY2(ConfereCopia(r.copia.arquivo, &motivo), qPrintable(motivo));
    }
};

ZENTARA_REGISTRA_TESTE(TesteFalhasCopiaSeguranca)
#include "tst_FalhasCopiaSeguranca.moc"
