#include "app/Atualizador.h"

#include "app/Ini.h"
#include "app/PastaAplicacao.h"
#include "app/Windows1252.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

QString& pastaFixaDefinida() {
    static QString pasta;
    return pasta;
}

QString caminho(const QString& pasta, const QString& nome) {
    return QDir::toNativeSeparators(pasta + u'/' + nome);
}

QString arquivoHandoff(const QString& pastaAtualizador) {
    return caminho(pastaAtualizador, u"atualizador.ini"_qs);
}

const QString kSecao = u"MODULO"_qs;

QString caminhoLog(const QDate& dia) {
    return caminho(caminho(PastaAplicacao(), u"log"_qs), dia.toString(u"ddMMyyyy"_qs) + u".txt"_qs);
}

} // namespace

QString NomeExecutavelAtualizador() {
#ifdef Q_OS_WIN
    return u"Atualizador.exe"_qs;
#else
    return u"Atualizador"_qs;
#endif
}

QString NomeExecutavelPrograma() {
#ifdef Q_OS_WIN
    return u"Zentara.exe"_qs;
#else
    return u"Zentara"_qs;
#endif
}

QString PastaFixaAtualizador() {
    if (!pastaFixaDefinida().isEmpty())
        return pastaFixaDefinida();
#ifdef Q_OS_WIN
    return u"C:\\Quedrano"_qs;
#else
    return u"/opt/Quedrano"_qs;
#endif
}

void DefinePastaFixaAtualizador(const QString& pasta) {
    pastaFixaDefinida() = pasta;
}

QString PastaAtualizador() {
    for (const QString& pasta : {PastaAplicacao(), PastaFixaAtualizador()}) {
        if (QFile::exists(caminho(pasta, NomeExecutavelAtualizador())))
            return pasta;
    }
    return {};
}

void Verifica_Atualizador() {
    const QString pasta = PastaAtualizador();
    if (pasta.isEmpty()) {
        Grava_Log(u"[ZENTARA] Atualizador.exe não localizado"_qs);
        return;
    }
    const QString ini = arquivoHandoff(pasta);
    if (!QFile::exists(ini))
        Grava_AtualizadorIni(pasta);
    Grava_INI(ini, kSecao, u"WHO"_qs, kTagPrograma);
    // A missing or non-numeric DONE counts as not done.
    const int feito = Le_INI(ini, kSecao, u"DONE"_qs).toInt();
    const QString quem = Le_INI(ini, kSecao, u"WHO"_qs);
    if (feito == 1 && quem == kTagPrograma) {
        Grava_INI(ini, kSecao, u"WHO"_qs, QString());
        Grava_INI(ini, kSecao, u"PATH"_qs, QString());
        Grava_INI(ini, kSecao, u"DONE"_qs, u"0"_qs);
        return;
    }
    Grava_INI(ini, kSecao, u"WHO"_qs, kTagPrograma);
    Grava_INI(ini, kSecao, u"PATH"_qs, CaminhoNaPastaAplicacao(NomeExecutavelPrograma()));
    ExecutaEAguarda(caminho(pasta, NomeExecutavelAtualizador()));
}

void Grava_AtualizadorIni(const QString& pastaAtualizador) {
    QFile f(arquivoHandoff(pastaAtualizador));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write("[MODULO]\r\nWHO=\r\nDONE=0\r\nPATH=");
}

void ExecutaEAguarda(const QString& linhaComando) {
    QStringList partes = QProcess::splitCommand(linhaComando);
    // A path with blanks and no quotes is still one program.
    if (partes.size() > 1 && QFile::exists(linhaComando))
        partes = {linhaComando};
    if (partes.isEmpty())
        return;
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start(partes.takeFirst(), partes);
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
    QDir().mkpath(caminho(PastaAplicacao(), u"log"_qs));
    QFile f(caminhoLog(agora.date()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write(ParaWindows1252(agora.toString(u"dd/MM/yyyy HH:mm:ss"_qs) + u" - "_qs + mensagem) +
            "\r\n");
}
