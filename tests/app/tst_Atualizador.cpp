#include "support/PastaTemporaria.h"
#include "support/Registro.h"

#include "app/Atualizador.h"
#include "common/Ini.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A stand-in updater that records each start and reports its work done, as the real one does.
void instalaAtualizador(const QString& pasta) {
    // The fixed folder may not exist yet. QFile::copy refuses to overwrite an existing file, so
    // any earlier copy is removed first.
    QDir().mkpath(pasta);
    const QString caminho = pasta + u'/' + NomeExecutavelAtualizador();
    QFile::remove(caminho);
    QVERIFY(QFile::copy(QStringLiteral(ZENTARA_ATUALIZADOR_FALSO), caminho));
}

// The program's own path as the program writes it for the updater.
QString executavel(const PastaTemporaria& pasta) {
    // PATH is stored with native separators, so the comparison must use the same form.
    return QDir::toNativeSeparators(pasta.caminho(NomeExecutavelPrograma()));
}

int inicios(const QString& pasta) {
    QFile f(pasta + u"/inicios.txt"_s);
    return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count('\n')) : 0;
}

} // namespace

class TesteAtualizador : public QObject {
    Q_OBJECT
private slots:
    void semAtualizadorGravaUmaLinhaDeLogPorInicio() {
        PastaTemporaria pasta;
        Verifica_Atualizador();
        Verifica_Atualizador();
        const QByteArray log =
            pasta.le(u"log/"_s + QDate::currentDate().toString(u"ddMMyyyy"_s) + u".txt"_s);
        const QList<QByteArray> linhas = log.split('\n');
        // Two starts give two lines, each ending in a newline, so the split yields 3 pieces and
        // the last one is empty.
        QCOMPARE(linhas.size(), 3);
        QVERIFY(linhas.last().isEmpty());
        const QRegularExpression formato(
            u"^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d - \\[ZENTARA\\] Atualizador.exe n\u00e3o localizado\\r$"_s);
        for (int i = 0; i < 2; ++i) {
            // The raw byte 0xE3 proves the line is written as Latin-1; in UTF-8 the same letter
            // would be two bytes.
            QVERIFY(linhas[i].contains("n\xe3o"));
            QVERIFY2(formato.match(QString::fromLatin1(linhas[i])).hasMatch(),
                     linhas[i].constData());
        }
    }

    void atualizadorRodaEmUmInicioSimOutroNao() {
        PastaTemporaria pasta;
        instalaAtualizador(pasta.caminho());
        const QString ini = pasta.caminho(u"atualizador.ini"_s);

        Verifica_Atualizador();
        QCOMPARE(inicios(pasta.caminho()), 1);
        QCOMPARE(Le_INI(ini, u"MODULO"_s, u"WHO"_s), u"ZENTARA"_s);
        QCOMPARE(Le_INI(ini, u"MODULO"_s, u"PATH"_s), executavel(pasta));
        QCOMPARE(Le_INI(ini, u"MODULO"_s, u"DONE"_s), u"1"_s);

        // This start finds DONE=1, so it does not run the updater; it resets the file to exactly
        // these bytes.
        Verifica_Atualizador();
        QCOMPARE(inicios(pasta.caminho()), 1);
        QCOMPARE(pasta.le(u"atualizador.ini"_s), QByteArray("[MODULO]\r\nWHO=\r\nDONE=0\r\nPATH="));

        // After the reset DONE is 0, so the updater runs again. Starts alternate between running
        // and resetting.
        Verifica_Atualizador();
        QCOMPARE(inicios(pasta.caminho()), 2);
    }

    void doneAusenteOuNaoNumericoContaComoZero_data() {
        QTest::addColumn<QByteArray>("arquivo");
        // Each row lacks a numeric DONE, and each must still launch the updater once.
        QTest::newRow("sem DONE") << QByteArray("[MODULO]\r\nWHO=OUTRO\r\n");
        QTest::newRow("DONE texto") << QByteArray("[MODULO]\r\nWHO=\r\nDONE=sim\r\nPATH=");
        QTest::newRow("DONE vazio") << QByteArray("[MODULO]\r\nDONE=\r\n");
    }
    void doneAusenteOuNaoNumericoContaComoZero() {
        QFETCH(QByteArray, arquivo);
        PastaTemporaria pasta;
        instalaAtualizador(pasta.caminho());
        pasta.grava(u"atualizador.ini"_s, arquivo);
        Verifica_Atualizador();
        QCOMPARE(inicios(pasta.caminho()), 1);
    }

    void doneUmComOutroDonoTambemReinicia() {
        PastaTemporaria pasta;
        instalaAtualizador(pasta.caminho());
        pasta.grava(u"atualizador.ini"_s, "[MODULO]\r\nWHO=OUTRO\r\nDONE=1\r\nPATH=x");
        Verifica_Atualizador();
        // DONE=1 counts as done even when WHO names another owner: nothing starts and the file is
        // reset.
        QCOMPARE(inicios(pasta.caminho()), 0);
        QCOMPARE(pasta.le(u"atualizador.ini"_s), QByteArray("[MODULO]\r\nWHO=\r\nDONE=0\r\nPATH="));
    }

    // The updater keeps its own keys in the hand-off file, in UTF-8, beside a PATH a former
    // run wrote in Windows-1252: signing the file must leave the updater's keys as they read.
    void handoffMantemAsChavesDoAtualizador() {
        PastaTemporaria pasta;
        const QByteArray doAtualizador = "[ATUALIZACAO]\r\nMENSAGEM=Vers\xC3\xA3o nova\r\n";
        pasta.grava(u"atualizador.ini"_s,
                    "[MODULO]\r\nWHO=\r\nDONE=0\r\nPATH=C:\\S\xE3o Jo\xE3o\\Zentara.exe\r\n" +
                        doAtualizador);
        const QString ini = pasta.caminho(u"atualizador.ini"_s);
        // Read before signing to show that the UTF-8 value decodes correctly even beside a Latin-1
        // PATH.
        QCOMPARE(Le_INI(ini, u"ATUALIZACAO"_s, u"MENSAGEM"_s), u"Versão nova"_s);
        QVERIFY(PreparaArquivoAtualizador(ini));
        QCOMPARE(Le_INI(ini, u"MODULO"_s, u"WHO"_s), u"ZENTARA"_s);
        QCOMPARE(Le_INI(ini, u"MODULO"_s, u"PATH"_s), executavel(pasta));
        QCOMPARE(Le_INI(ini, u"ATUALIZACAO"_s, u"MENSAGEM"_s), u"Versão nova"_s);
        // The updater's section must survive byte for byte at the end of the file.
        QVERIFY(pasta.le(u"atualizador.ini"_s).endsWith(doAtualizador));
    }

    void pastaDaAplicacaoTemPreferenciaSobreAFixa() {
        PastaTemporaria pasta;
        const QString fixa = pasta.caminho(u"quedrano"_s);
        instalaAtualizador(fixa);
        // With the updater only in the fixed folder, that folder is chosen, and both the hand-off
        // file and the start happen there.
        QCOMPARE(QDir::fromNativeSeparators(PastaAtualizador()), fixa);
        Verifica_Atualizador();
        QCOMPARE(inicios(fixa), 1);
        QVERIFY(QFile::exists(fixa + u"/atualizador.ini"_s));
        QVERIFY(!QFile::exists(pasta.caminho(u"atualizador.ini"_s)));
        QCOMPARE(Le_INI(fixa + u"/atualizador.ini"_s, u"MODULO"_s, u"PATH"_s), executavel(pasta));

        instalaAtualizador(pasta.caminho());
        // Once the updater also sits in the program's own folder, that folder wins.
        QCOMPARE(QDir::fromNativeSeparators(PastaAtualizador()), pasta.caminho());
    }

    void atualizadorQueNaoIniciaNaoTravaOInicio() {
        PastaTemporaria pasta;
        // The file has the updater's name but cannot run; the start must still return, and the
        // file is still signed.
        pasta.grava(NomeExecutavelAtualizador(), "não é um programa");
        Verifica_Atualizador();
        QCOMPARE(Le_INI(pasta.caminho(u"atualizador.ini"_s), u"MODULO"_s, u"WHO"_s), u"ZENTARA"_s);
    }
};

ZENTARA_REGISTRA_TESTE(TesteAtualizador)
#include "tst_Atualizador.moc"
