/*
 * Finds the updater program, prepares the INI hand-off file it shares with this program, and runs
 * the updater while this program waits. The updater is looked for first in the application folder,
 * then in a fixed folder, which DefinePastaFixaAtualizador can override before the search.
 * Verifica_Atualizador creates the hand-off file when it is absent and lets
 * PreparaArquivoAtualizador decide whether to launch. If that file reports a finished run, it is
 * reset and the updater is skipped. Grava_Log appends timestamped lines, encoded as Windows-1252
 * with CRLF endings, to one file per day in the log subfolder.
 */
#include "app/Atualizador.h"

#include "common/Ini.h"
#include "common/PastaAplicacao.h"
#include "common/Windows1252.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

// A function-local static holds the override; while it is empty, PastaFixaAtualizador returns the
// platform default.
QString& pastaFixaDefinida() {
    static QString pasta;
    return pasta;
}

QString caminho(const QString& pasta, const QString& nome) {
    return QDir::toNativeSeparators(pasta + u'/' + nome);
}

QString arquivoHandoff(const QString& pastaAtualizador) {
    return caminho(pastaAtualizador, u"atualizador.ini"_s);
}

const QString kSecao = u"MODULO"_s;

QString caminhoLog(const QDate& dia) {
    return caminho(caminho(PastaAplicacao(), u"log"_s), dia.toString(u"ddMMyyyy"_s) + u".txt"_s);
}

} // namespace

QString NomeExecutavelAtualizador() {
#ifdef Q_OS_WIN
    return u"Atualizador.exe"_s;
#else
    return u"Atualizador"_s;
#endif
}

QString NomeExecutavelPrograma() {
#ifdef Q_OS_WIN
    return u"Zentara.exe"_s;
#else
    return u"Zentara"_s;
#endif
}

QString PastaFixaAtualizador() {
    if (!pastaFixaDefinida().isEmpty())
        return pastaFixaDefinida();
#ifdef Q_OS_WIN
    return u"C:\\Quedrano"_s;
#else
    return u"/opt/Quedrano"_s;
#endif
}

void DefinePastaFixaAtualizador(const QString& pasta) {
    pastaFixaDefinida() = pasta;
}

QString PastaAtualizador() {
    // The application folder is checked first, so an updater beside the program wins over one in
    // the fixed folder.
    for (const QString& pasta : {PastaAplicacao(), PastaFixaAtualizador()}) {
        if (QFile::exists(caminho(pasta, NomeExecutavelAtualizador())))
            return pasta;
    }
    return {};
}

void Verifica_Atualizador() {
    const QString pasta = PastaAtualizador();
    if (pasta.isEmpty()) {
        Grava_Log(u"[ZENTARA] Atualizador.exe não localizado"_s);
        return;
    }
    const QString ini = arquivoHandoff(pasta);
    // A new file starts with an empty WHO and DONE=0, so the check below reads it as not done and
    // the updater runs.
    if (!QFile::exists(ini))
        Grava_AtualizadorIni(pasta);
    if (PreparaArquivoAtualizador(ini))
        ExecutaEAguarda(caminho(pasta, NomeExecutavelAtualizador()));
}

bool PreparaArquivoAtualizador(const QString& arquivo) {
    Grava_INI(arquivo, kSecao, u"WHO"_s, kTagPrograma);
    // A missing or non-numeric DONE counts as not done.
    const int feito = Le_INI(arquivo, kSecao, u"DONE"_s).toInt();
    const QString quem = Le_INI(arquivo, kSecao, u"WHO"_s);
    // For example, the updater leaves DONE=1. The file is then cleared to WHO and PATH empty and
    // DONE=0, and false is returned, so the updater is skipped this time and runs again at the
    // next start.
    if (feito == 1 && quem == kTagPrograma) {
        Grava_INI(arquivo, kSecao, u"WHO"_s, QString());
        Grava_INI(arquivo, kSecao, u"PATH"_s, QString());
        Grava_INI(arquivo, kSecao, u"DONE"_s, u"0"_s);
        return false;
    }
    Grava_INI(arquivo, kSecao, u"WHO"_s, kTagPrograma);
    // Tells the updater which executable to restart: this program's file in the application
    // folder.
    Grava_INI(arquivo, kSecao, u"PATH"_s, CaminhoNaPastaAplicacao(NomeExecutavelPrograma()));
    return true;
}

void Grava_AtualizadorIni(const QString& pastaAtualizador) {
    QFile f(arquivoHandoff(pastaAtualizador));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write("[MODULO]\r\nWHO=\r\nDONE=0\r\nPATH=");
}

void ExecutaEAguarda(const QString& linhaComando) {
    // splitCommand splits on blanks and respects quotes, so an unquoted path with a blank comes
    // back as several parts.
    QStringList partes = QProcess::splitCommand(linhaComando);
    // A path with blanks and no quotes is still one program.
    if (partes.size() > 1 && QFile::exists(linhaComando))
        partes = {linhaComando};
    if (partes.isEmpty())
        return;
    QProcess processo;
    // The child's output goes straight to this program's standard output and error.
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start(partes.takeFirst(), partes);
    // A timeout of -1 waits without limit, both to start and to finish.
    if (!processo.waitForStarted(-1))
        return;
    processo.waitForFinished(-1);
}

QString CaminhoLogDoDia() {
    return caminhoLog(QDate::currentDate());
}

void Grava_Log(const QString& mensagem) {
    // One reading of the clock, so a line written at midnight lands in the file of its own day.
    const QDateTime agora = QDateTime::currentDateTime();
    // Creates the log folder on each call; this does nothing when the folder already exists.
    QDir().mkpath(caminho(PastaAplicacao(), u"log"_s));
    QFile f(caminhoLog(agora.date()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // Each line reads "dd/MM/yyyy HH:mm:ss - message" and ends in CRLF.
    f.write(ParaWindows1252(agora.toString(u"dd/MM/yyyy HH:mm:ss"_s) + u" - "_s + mensagem) +
            "\r\n");
}
