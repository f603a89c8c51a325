/*
 * Makes the daily copy of the embedded SQLite database on a worker thread created for each copy,
 * and keeps its outcomes in section COPIA of an INI file in the application folder. iniciaDoDia
 * warns at most once a day when the last good copy is too old, then calls copiaAgora unless
 * today's file exists. inicia builds the thread; its finished signal is handled on this object's
 * thread, which runs registra and then emits concluida. A cancelled or failed copy arms a
 * single-shot 15-minute timer that calls copiaAgora again. A global pointer lets screens and
 * restauraEEncerra reach the instance.
 */
#include "app/CopiaDiaria.h"

#include "app/Atualizador.h"
#include "common/Encerramento.h"
#include "common/Ini.h"
#include "common/Mensagem.h"
#include "common/PastaAplicacao.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// Set by the most recent constructor and cleared only by that same object's destructor.
CopiaDiaria* g_instancia = nullptr;

// A busy database or a folder that failed is tried again within the same day.
constexpr int kTentarDeNovoMs = 15 * 60 * 1000;
// How long a program that ends waits for its copy to stop.
constexpr int kEsperaInterrupcaoMs = 10000;
// Older than this, the last good copy is told at every first start of a day.
constexpr int kDiasSemCopiaAceitos = 3;

const QString kSecao = u"COPIA"_s;

QString arquivoEstado() {
    return CaminhoNaPastaAplicacao(u"copia-seguranca.ini"_s);
}

QString leEstado(const QString& chave) {
    return Le_INI(arquivoEstado(), kSecao, chave);
}

void gravaEstado(const QString& chave, const QString& valor) {
    Grava_INI(arquivoEstado(), kSecao, chave, valor);
}

QDate dataDoEstado(const QString& chave) {
    return QDate::fromString(leEstado(chave), Qt::ISODate);
}

QString tamanhoLegivel(qint64 bytes) {
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

CopiaDiaria::CopiaDiaria(QObject* pai) : QObject(pai) {
    // Registered so ResultadoCopia can be carried by queued signal connections.
    qRegisterMetaType<ResultadoCopia>();
    g_instancia = this;
    novaTentativa_.setSingleShot(true);
    novaTentativa_.setInterval(kTentarDeNovoMs);
    // Each failure starts one retry; copiaAgora stops a pending retry before copying.
    connect(&novaTentativa_, &QTimer::timeout, this, [this] { copiaAgora(); });
}

CopiaDiaria::~CopiaDiaria() {
    // A running copy is stopped before the global pointer is cleared.
    interrompe();
    if (g_instancia == this)
        g_instancia = nullptr;
}

CopiaDiaria* CopiaDiaria::instancia() {
    return g_instancia;
}

QString CopiaDiaria::pasta() {
    const QString configurada = Le_INI(CaminhoServerIni(), u"BACKUP"_s, u"PASTA"_s).trimmed();
    // A relative setting is resolved against the application folder and an absolute one is kept.
    // An empty setting gives the backup folder there.
    const QString pasta = configurada.isEmpty() ? u"backup"_s : configurada;
    return QDir::cleanPath(QDir(PastaAplicacao()).absoluteFilePath(pasta));
}

CopiaGuardada CopiaDiaria::ultimaCopia() {
    const QList<CopiaGuardada> naPasta = CopiasNaPasta(pasta());
    const QDate registrada = dataDoEstado(u"ULTIMA_DATA"_s);
    // The folder's first entry is used unless the recorded date is newer. For example, a folder
    // copy of day 10 against a record of day 12 returns the recorded file. With neither, an empty
    // copy with an invalid date is returned.
    if (!naPasta.isEmpty() && (!registrada.isValid() || naPasta.first().dia >= registrada))
        return naPasta.first();
    if (!registrada.isValid())
        return {};
    return {registrada, leEstado(u"ULTIMA_ARQUIVO"_s), leEstado(u"ULTIMA_TAMANHO"_s).toLongLong()};
}

QString CopiaDiaria::ultimaFalha() {
    return falhaDepoisDe(ultimaCopia().dia);
}

QString CopiaDiaria::falhaDepoisDe(const QDate& ultima) {
    const QDate falha = dataDoEstado(u"FALHA_DATA"_s);
    // A failure on the same day as the last good copy is still reported. Only a good copy dated
    // after the failure hides it.
    if (!falha.isValid() || (ultima.isValid() && ultima > falha))
        return {};
    return leEstado(u"FALHA_MOTIVO"_s);
}

// Only what this program recorded: the start of the day never waits for a backup folder on a
// share that stopped answering.
QString CopiaDiaria::avisoDoDia(const QDate& hoje) {
    // AVISO_DATA equal to today means the warning was already given.
    if (DriverConfigurado() != Driver::SQLite || dataDoEstado(u"AVISO_DATA"_s) == hoje)
        return {};
    const QDate ultima = dataDoEstado(u"ULTIMA_DATA"_s);
    // With no good copy ever, the count runs from the first attempt. A first attempt 4 days ago
    // warns; 3 days ago does not.
    const QDate desde = ultima.isValid() ? ultima : dataDoEstado(u"PRIMEIRA_TENTATIVA"_s);
    if (!desde.isValid() || desde.daysTo(hoje) <= kDiasSemCopiaAceitos)
        return {};
    QString texto = ultima.isValid()
                        ? u"A última cópia de segurança do banco de dados é de %1, há %2 dias."_s
                              .arg(ultima.toString(u"dd/MM/yyyy"_s))
                              .arg(ultima.daysTo(hoje))
                        : u"Nenhuma cópia de segurança do banco de dados foi feita desde %1."_s.arg(
                              desde.toString(u"dd/MM/yyyy"_s));
    const QString falha = falhaDepoisDe(ultima);
    if (!falha.isEmpty())
        texto += kQuebraLinha + u"Motivo da última falha: "_s + falha;
    return texto + kQuebraLinha + u"Verifique a pasta das cópias: "_s + pasta() + kQuebraLinha +
           u"Veja em Configurações > Cópia de segurança."_s;
}

void CopiaDiaria::iniciaDoDia() {
    if (DriverConfigurado() != Driver::SQLite)
        return;
    const QDate hoje = QDate::currentDate();
    const QString aviso = avisoDoDia(hoje);
    if (!aviso.isEmpty()) {
        // The day is recorded before the modal box opens, so the warning is not repeated today.
        gravaEstado(u"AVISO_DATA"_s, hoje.toString(Qt::ISODate));
        MsgBox(aviso, QMessageBox::Warning);
    }
    // Only the file name of the day is checked. A folder that does not exist also leads to a copy
    // attempt.
    if (!QFileInfo::exists(QDir(pasta()).filePath(NomeCopiaDoDia(hoje))))
        copiaAgora();
}

bool CopiaDiaria::copiaAgora() {
    if (emAndamento() || DriverConfigurado() != Driver::SQLite)
        return false;
    novaTentativa_.stop();
    // Written once, at the first attempt ever. avisoDoDia counts from it until a copy succeeds.
    if (!dataDoEstado(u"PRIMEIRA_TENTATIVA"_s).isValid())
        gravaEstado(u"PRIMEIRA_TENTATIVA"_s, QDate::currentDate().toString(Qt::ISODate));
    inicia();
    return true;
}

bool CopiaDiaria::emAndamento() const {
    return linha_ != nullptr;
}

void CopiaDiaria::inicia() {
    // A new control for each copy. A thread left behind by interrompe keeps its own shared control
    // and result.
    controle_ = std::make_shared<ControleCopia>();
    auto resultado = std::make_shared<ResultadoCopia>();
    controle_->progresso = [this](qint64 feitas, qint64 total) {
        // The callback runs on the worker thread. The queued call emits progresso on this object's
        // thread.
        QMetaObject::invokeMethod(
            this, [this, feitas, total] { emit progresso(feitas, total); }, Qt::QueuedConnection);
    };
    // The database file, folder and date are captured when the copy starts and do not change while
    // it runs.
    linha_ = QThread::create([controle = controle_, resultado, banco = ArquivoBancoEmbutido(),
                              destino = pasta(), dia = QDate::currentDate()] {
        *resultado = CopiaBancoEmbutido(banco, destino, dia, *controle);
    });
    connect(linha_, &QThread::finished, this, [this, resultado] {
        linha_->deleteLater();
        linha_ = nullptr;
        registra(*resultado);
        emit concluida(*resultado);
    });
    // The counter's own work comes first.
    linha_->start(QThread::LowPriority);
}

void CopiaDiaria::interrompe() {
    if (!linha_)
        return;
    // The flag is read by the copy between its steps.
    controle_->cancelada = true;
    // A copy stops within a step; one stuck on a share that stopped answering is left behind
    // rather than keeping the program from ending. Its temporary file never takes a day's name.
    if (!linha_->wait(QDeadlineTimer(kEsperaInterrupcaoMs))) {
        Grava_Log(u"[ZENTARA] Cópia de segurança abandonada: a pasta "_s + pasta() +
                  u" não respondeu."_s);
        // Disconnected, so the abandoned thread's finished signal never reaches registra or
        // touches linha_. The thread object is left running.
        linha_->disconnect(this);
        linha_ = nullptr;
        return;
    }
    // The copy ended here, not in the event loop: the same ending, told at once.
    QCoreApplication::sendPostedEvents(this);
    delete linha_;
    linha_ = nullptr;
}

void CopiaDiaria::registra(const ResultadoCopia& resultado) {
    using S = ResultadoCopia::Situacao;
    // A failure is dated today; a good copy is dated by its own day.
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    switch (resultado.situacao) {
    case S::Feita:
        gravaEstado(u"ULTIMA_DATA"_s, resultado.copia.dia.toString(Qt::ISODate));
        gravaEstado(u"ULTIMA_ARQUIVO"_s, resultado.copia.arquivo);
        gravaEstado(u"ULTIMA_TAMANHO"_s, QString::number(resultado.copia.tamanho));
        Grava_Log(u"[ZENTARA] Cópia de segurança feita: "_s + resultado.copia.arquivo + u" ("_s +
                  tamanhoLegivel(resultado.copia.tamanho) + u')');
        for (const QString& apagada : resultado.apagadas)
            Grava_Log(u"[ZENTARA] Cópia de segurança antiga apagada: "_s + apagada);
        break;
    case S::JaExistia:
        // The day's copy was already there, so nothing is recorded and no retry is needed.
        break;
    case S::Cancelada:
        // Stopped because the database's file went away or changed under the program.
        novaTentativa_.start();
        break;
    case S::Ocupado:
    // A busy database and a failure are recorded alike. FALHA_MOTIVO is what ultimaFalha and
    // avisoDoDia show.
    case S::Falhou:
        gravaEstado(u"FALHA_DATA"_s, hoje);
        gravaEstado(u"FALHA_MOTIVO"_s, resultado.motivo);
        Grava_Log(u"[ZENTARA] Cópia de segurança não feita: "_s + resultado.motivo);
        novaTentativa_.start();
        break;
    }
}

bool CopiaDiaria::restaura(const QString& copia) {
    using S = ResultadoRestauracao::Situacao;
    const ResultadoRestauracao r = RestauraCopia(copia, ArquivoBancoEmbutido());
    // On refusal the database is left as it was, and the reason goes both to the log and to the
    // user.
    if (r.situacao != S::Feita) {
        Grava_Log(u"[ZENTARA] Restauração recusada: "_s + r.motivo);
        MsgBox(u"A cópia não foi restaurada."_s + kQuebraLinha + r.motivo, QMessageBox::Critical);
        return false;
    }
    QString texto = u"Cópia restaurada: "_s + QDir::toNativeSeparators(copia);
    if (!r.guardado.isEmpty())
        texto += kQuebraLinha + u"O banco de dados anterior foi guardado em "_s +
                 QDir::toNativeSeparators(r.guardado);
    // Line breaks become blanks, so the log entry stays on one line.
    Grava_Log(u"[ZENTARA] "_s + QString(texto).replace(kQuebraLinha, u" "_s));
    MsgBox(texto, QMessageBox::Information);
    return true;
}

void CopiaDiaria::restauraEEncerra(const QString& copia) {
    if (CopiaDiaria* diaria = instancia())
        diaria->interrompe();
    FechaTodasConexoes();
    // The program ends only when the copy is in place; after a refusal it keeps running.
    if (restaura(copia))
        EncerraPrograma();
}

bool CopiaDiaria::restauraDaLinhaDeComando(const QString& copia) {
    // The title is built from SERVIDOR/NOME in SERVER.INI plus the current year, before any
    // message box is shown.
    Variaveis_Globais::sTituloSistema = Le_INI(CaminhoServerIni(), u"SERVIDOR"_s, u"NOME"_s) +
                                        u' ' + QString::number(QDate::currentDate().year());
    if (DriverConfigurado() != Driver::SQLite) {
        MsgBox(u"A restauração de uma cópia vale só para o banco de dados embutido; o banco de "
               u"dados do servidor é restaurado pelo próprio servidor."_s,
               QMessageBox::Critical);
        return false;
    }
    // A relative path is taken from the working directory of the command line.
    return restaura(QDir(QDir::currentPath()).absoluteFilePath(copia));
}
