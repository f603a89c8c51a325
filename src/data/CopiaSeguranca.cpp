#include "data/CopiaSeguranca.h"

#include "data/AtualizacaoBase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// 4 MB at SQLite's usual page size: a step takes a few milliseconds, and between two steps the
// counters' saves have the disk to themselves.
constexpr int kPaginasPorPasso = 1024;
constexpr unsigned long kPausaEntrePassosMs = 2;
// A database SQLite is recovering or checkpointing answers "busy" for a moment.
constexpr int kTentativasOcupado = 50;
constexpr unsigned long kPausaOcupadoMs = 20;
constexpr int kInstrucoesEntreConferencias = 100000;
// The copies of the days a copy of this name holds; what follows is written for this program.
const QString kPrefixoCopia = u"Norq-"_s;
const QString kSufixoParcial = u".parcial"_s;

// Owns an SQLite connection opened by this file.
class Conexao {
public:
    Conexao(const QString& arquivo, int modo) {
        if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db_, modo, nullptr) !=
            SQLITE_OK)
            erro_ = mensagem();
    }
    ~Conexao() { sqlite3_close_v2(db_); }
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    sqlite3* get() const { return db_; }
    bool aberta() const { return erro_.isEmpty(); }
    QString erro() const { return erro_; }
    QString mensagem() const {
        return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : u"sem memória"_s;
    }
    int codigo() const { return db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM; }

    bool executa(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        erro_ = mensagem();
        return false;
    }
    // The first column of each row, as text; ok false, with erro(), when the statement failed.
    QStringList linhas(const QString& sql, bool* ok) {
        QStringList resultado;
        sqlite3_stmt* comando = nullptr;
        *ok = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &comando, nullptr) == SQLITE_OK;
        int rc = SQLITE_ROW;
        while (*ok && (rc = sqlite3_step(comando)) == SQLITE_ROW)
            resultado.append(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(comando, 0))));
        *ok = *ok && rc == SQLITE_DONE;
        if (!*ok)
            erro_ = mensagem();
        sqlite3_finalize(comando);
        return resultado;
    }

private:
    sqlite3* db_ = nullptr;
    QString erro_;
};

bool ocupado(int codigo) {
    const int primario = codigo & 0xFF;
    return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

// What the shop owner is told, by what the destination's file system answered.
QString motivoDaFalha(int codigo, const QString& mensagem, const QString& pasta) {
    switch (codigo & 0xFF) {
    case SQLITE_FULL:
        return u"Não há espaço na pasta das cópias de segurança (%1)."_s.arg(pasta);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return u"A pasta das cópias de segurança (%1) não permite gravar."_s.arg(pasta);
    case SQLITE_IOERR:
        return u"A pasta das cópias de segurança (%1) deixou de responder durante a cópia: %2"_s
            .arg(pasta, mensagem);
    default:
        return u"Não foi possível copiar o banco de dados para %1: %2"_s.arg(pasta, mensagem);
    }
}

// The rename that gives the checked copy its name survives a power cut only once the folder
// itself reached the disk.
void gravaPastaNoDisco(const QString& pasta) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(pasta);
#endif
}

bool integra(Conexao& db, QString* motivo) {
    bool ok = false;
    const QStringList resposta = db.linhas(u"PRAGMA integrity_check"_s, &ok);
    if (ok && resposta == QStringList{u"ok"_s})
        return true;
    *motivo = ok ? u"a verificação de integridade encontrou: "_s + resposta.mid(0, 3).join(u"; "_s)
                 : db.erro();
    return false;
}

// Sends what a step wrote to the disk at once. Left to pile up in the system's cache, a copy's
// hundreds of megabytes go to the disk together, and the counter's next save, which waits for
// its own write to reach the disk, waits behind them for as long (half a second, measured).
void descarregaNoDisco(Conexao& destino) {
    sqlite3_file* arquivo = nullptr;
    if (sqlite3_file_control(destino.get(), "main", SQLITE_FCNTL_FILE_POINTER, &arquivo) ==
            SQLITE_OK &&
        arquivo && arquivo->pMethods)
        arquivo->pMethods->xSync(arquivo, SQLITE_SYNC_NORMAL);
}

// Copies every page of origem into destino a step at a time. The source's read transaction is
// held from the first step to the last, so the copy is one moment of the database whatever the
// counters write meanwhile (with the write-ahead log their saves never wait for a reader).
int copiaPaginas(Conexao& origem, Conexao& destino, ControleCopia& controle) {
    if (!origem.executa("BEGIN") || !origem.executa("SELECT count(*) FROM sqlite_master"))
        return origem.codigo();
    sqlite3_backup* copia = sqlite3_backup_init(destino.get(), "main", origem.get(), "main");
    if (!copia) {
        origem.executa("ROLLBACK");
        return destino.codigo();
    }
    int rc = SQLITE_OK;
    int passos = 0;
    int ocupadoSeguidos = 0;
    while (rc == SQLITE_OK || ocupado(rc)) {
        rc = sqlite3_backup_step(copia, kPaginasPorPasso);
        ocupadoSeguidos = ocupado(rc) ? ocupadoSeguidos + 1 : 0;
        if (ocupadoSeguidos > kTentativasOcupado)
            break;
        const qint64 total = sqlite3_backup_pagecount(copia);
        if (controle.progresso)
            controle.progresso(total - sqlite3_backup_remaining(copia), total);
        if (rc == SQLITE_DONE)
            break;
        descarregaNoDisco(destino);
        if (controle.entrePassos)
            controle.entrePassos(++passos);
        if (controle.cancelada) {
            rc = SQLITE_INTERRUPT;
            break;
        }
        QThread::msleep(ocupado(rc) ? kPausaOcupadoMs : kPausaEntrePassosMs);
    }
    const int fim = sqlite3_backup_finish(copia);
    origem.executa("ROLLBACK");
    if (rc == SQLITE_DONE && fim != SQLITE_OK)
        rc = fim;
    return rc;
}

QString caminho(const QString& pasta, const QString& nome) {
    return QDir(pasta).filePath(nome);
}

// Copies left by a copy that was killed or lost its folder: never a good copy. One written
// a moment ago may be another counter's copy of the same folder, still going on.
void apagaParciais(const QString& pasta) {
    constexpr int kIdadeAbandonadaS = 3600;
    const QDateTime limite = QDateTime::currentDateTime().addSecs(-kIdadeAbandonadaS);
    const QDir dir(pasta);
    for (const QFileInfo& arquivo :
         dir.entryInfoList({kPrefixoCopia + u"*"_s + kSufixoParcial + u"*"_s}, QDir::Files))
        if (arquivo.lastModified() < limite)
            QFile::remove(arquivo.absoluteFilePath());
}

QStringList apagaSobras(const QString& pasta, const QDate& hoje) {
    const QList<CopiaGuardada> copias = CopiasNaPasta(pasta);
    QList<QDate> dias;
    for (const CopiaGuardada& c : copias)
        dias.append(c.dia);
    QStringList apagadas;
    for (const QDate& dia : CopiasQueSobram(dias, hoje)) {
        const QString arquivo = caminho(pasta, NomeCopiaDoDia(dia));
        if (QFile::remove(arquivo))
            apagadas.append(arquivo);
    }
    return apagadas;
}

QString caminhoLimpo(const QString& arquivo) {
    return QDir::cleanPath(QFileInfo(arquivo).absoluteFilePath());
}

// The copies running in this process, by the database they read.
struct CopiasEmAndamento {
    std::mutex mutex;
    std::condition_variable terminou;
    std::list<std::pair<QString, ControleCopia*>> copias;
};

CopiasEmAndamento& emAndamento() {
    static CopiasEmAndamento todas;
    return todas;
}

// Known from its start to its end, with its connection on the database.
class RegistroCopia {
public:
    RegistroCopia(const QString& banco, ControleCopia* controle) {
        const std::lock_guard trava(emAndamento().mutex);
        emAndamento().copias.emplace_back(caminhoLimpo(banco), controle);
        posicao_ = std::prev(emAndamento().copias.end());
    }
    ~RegistroCopia() {
        {
            const std::lock_guard trava(emAndamento().mutex);
            emAndamento().copias.erase(posicao_);
        }
        emAndamento().terminou.notify_all();
    }
    RegistroCopia(const RegistroCopia&) = delete;
    RegistroCopia& operator=(const RegistroCopia&) = delete;

private:
    std::list<std::pair<QString, ControleCopia*>>::iterator posicao_;
};

ResultadoCopia falha(ResultadoCopia::Situacao situacao, const QString& motivo) {
    ResultadoCopia r;
    r.situacao = situacao;
    r.motivo = motivo;
    return r;
}

// The copy under its temporary name, checked; the reason when it is not good.
ResultadoCopia escreveParcial(const QString& banco, const QString& parcial, const QString& pasta,
                              ControleCopia& controle) {
    using S = ResultadoCopia::Situacao;
    const RegistroCopia registro(banco, &controle);
    Conexao origem(banco, SQLITE_OPEN_READONLY);
    if (!origem.aberta())
        return falha(S::Falhou, u"O banco de dados não pode ser lido: "_s + origem.erro());
    sqlite3_busy_timeout(origem.get(), int(kPausaOcupadoMs));
    ResultadoCopia r;
    {
        Conexao destino(parcial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!destino.aberta())
            return falha(S::Falhou, motivoDaFalha(destino.codigo(), destino.erro(), pasta));
        // The temporary copy needs no journal of its own: a copy cut short is thrown away.
        destino.executa("PRAGMA journal_mode = OFF");
        // Each step's pages go to the file as they are copied, not at the end.
        destino.executa("PRAGMA cache_size = -1024");
        // The check of a large copy takes a while: a program that ends does not wait for it.
        sqlite3_progress_handler(
            destino.get(), kInstrucoesEntreConferencias,
            [](void* c) { return static_cast<ControleCopia*>(c)->cancelada ? 1 : 0; }, &controle);
        const int rc = copiaPaginas(origem, destino, controle);
        if (rc == SQLITE_INTERRUPT)
            return falha(S::Cancelada, u"A cópia foi interrompida."_s);
        if (ocupado(rc))
            return falha(S::Ocupado, u"O banco de dados estava ocupado; a cópia será tentada "
                                     u"de novo mais tarde."_s);
        if (rc != SQLITE_DONE) {
            const int codigo = destino.codigo() != SQLITE_OK ? destino.codigo() : rc;
            return falha(S::Falhou,
                         motivoDaFalha(codigo, QString::fromUtf8(sqlite3_errstr(rc)), pasta));
        }
        // A copy that needs no log nor shared memory beside it opens on a write-protected
        // drive and restores from anywhere.
        if (!destino.executa("PRAGMA journal_mode = DELETE"))
            return falha(S::Falhou, motivoDaFalha(destino.codigo(), destino.erro(), pasta));
        QString motivo;
        if (!integra(destino, &motivo) && destino.codigo() == SQLITE_INTERRUPT)
            return falha(S::Cancelada, u"A cópia foi interrompida."_s);
        if (!motivo.isEmpty())
            return falha(S::Falhou, u"A cópia feita em %1 não é íntegra (%2); a anterior foi "
                                    u"mantida."_s.arg(pasta, motivo));
    }
    r.situacao = S::Feita;
    return r;
}

} // namespace

QString NomeCopiaDoDia(const QDate& dia) {
    return kPrefixoCopia + dia.toString(u"yyyy-MM-dd"_s) + u".db"_s;
}

QList<CopiaGuardada> CopiasNaPasta(const QString& pasta) {
    static const QRegularExpression nome(u"^Norq-(\\d{4}-\\d{2}-\\d{2})\\.db$"_s);
    QList<CopiaGuardada> copias;
    const QDir dir(pasta);
    for (const QFileInfo& arquivo : dir.entryInfoList({kPrefixoCopia + u"*.db"_s}, QDir::Files)) {
        const QRegularExpressionMatch m = nome.match(arquivo.fileName());
        const QDate dia =
            m.hasMatch() ? QDate::fromString(m.captured(1), u"yyyy-MM-dd"_s) : QDate();
        if (dia.isValid())
            copias.append({dia, arquivo.absoluteFilePath(), arquivo.size()});
    }
    std::sort(copias.begin(), copias.end(),
              [](const CopiaGuardada& a, const CopiaGuardada& b) { return a.dia > b.dia; });
    return copias;
}

QList<QDate> CopiasQueSobram(QList<QDate> dias, const QDate& hoje) {
    constexpr int kDiarias = 7;
    constexpr int kDiasDasSemanais = 8 * 7;
    std::sort(dias.begin(), dias.end(), std::greater<>());
    // Weeks from Monday to Sunday; the eighth ends with the current one.
    const auto inicioDaSemana = [](const QDate& dia) { return dia.addDays(1 - dia.dayOfWeek()); };
    const QDate primeiraSemana = inicioDaSemana(hoje).addDays(7 - kDiasDasSemanais);
    QSet<QDate> semanasGuardadas;
    QList<QDate> sobram;
    for (qsizetype i = 0; i < dias.size(); ++i) {
        const QDate semana = inicioDaSemana(dias[i]);
        const bool semanal = semana >= primeiraSemana && !semanasGuardadas.contains(semana);
        if (semanal)
            semanasGuardadas.insert(semana);
        if (i >= kDiarias && !semanal)
            sobram.append(dias[i]);
    }
    return sobram;
}

bool AbandonaCopias(const QString& banco, std::chrono::milliseconds espera) {
    const QString arquivo = caminhoLimpo(banco);
    const auto nenhumaNoArquivo = [&arquivo] {
        return std::none_of(emAndamento().copias.begin(), emAndamento().copias.end(),
                            [&arquivo](const auto& copia) { return copia.first == arquivo; });
    };
    std::unique_lock trava(emAndamento().mutex);
    for (auto& [lido, controle] : emAndamento().copias)
        if (lido == arquivo)
            controle->cancelada = true;
    return emAndamento().terminou.wait_for(trava, espera, nenhumaNoArquivo);
}

ResultadoCopia CopiaBancoEmbutido(const QString& banco, const QString& pasta, const QDate& dia,
                                  ControleCopia& controle) {
    using S = ResultadoCopia::Situacao;
    if (!QDir().mkpath(pasta))
        return falha(
            S::Falhou,
            u"A pasta das cópias de segurança (%1) não existe e não pode ser criada."_s.arg(pasta));
    const QString final = caminho(pasta, NomeCopiaDoDia(dia));
    if (QFileInfo::exists(final))
        return falha(S::JaExistia, {});
    apagaParciais(pasta);
    const QString parcial =
        final + kSufixoParcial + u'-' + QString::number(QCoreApplication::applicationPid());
    ResultadoCopia r = escreveParcial(banco, parcial, pasta, controle);
    if (r.situacao == S::Feita && !QFile::rename(parcial, final)) {
        r = QFileInfo::exists(final) ? falha(S::JaExistia, {})
                                     : falha(S::Falhou, motivoDaFalha(SQLITE_CANTOPEN, {}, pasta));
    }
    if (r.situacao != S::Feita) {
        QFile::remove(parcial);
        return r;
    }
    gravaPastaNoDisco(pasta);
    r.copia = {dia, QFileInfo(final).absoluteFilePath(), QFileInfo(final).size()};
    r.apagadas = apagaSobras(pasta, dia);
    return r;
}

namespace {

bool temTabela(Conexao& db, const QString& tabela) {
    bool ok = false;
    const QStringList n = db.linhas(
        u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '%1' COLLATE NOCASE"_s
            .arg(tabela),
        &ok);
    return ok && n.value(0).toInt() > 0;
}

// The version of the tables a database holds, as the upgrade reads it: no column, no row or a
// value that is not a number is version 0.
int versaoDasTabelas(Conexao& db) {
    bool ok = false;
    const QStringList valores = db.linhas(u"SELECT Versao_Dados_Zentara FROM Tb_Usuario"_s, &ok);
    return ok ? valores.value(0).trimmed().toInt() : 0;
}

// A copy is read where it lies, a write-protected drive included. One made by another
// program in write-ahead-log mode needs its shared memory beside it; nobody writes a copy, so
// it is then read as a file that does not change.
std::unique_ptr<Conexao> abreCopia(const QString& arquivo) {
    auto db = std::make_unique<Conexao>(arquivo, SQLITE_OPEN_READONLY);
    if (db->aberta() || (db->codigo() & 0xFF) != SQLITE_CANTOPEN)
        return db;
    const QByteArray imutavel = QUrl::fromLocalFile(arquivo).toEncoded() + "?immutable=1";
    return std::make_unique<Conexao>(QString::fromUtf8(imutavel),
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

QString nomeGuardado(const QString& banco) {
    return QFileInfo(banco).dir().filePath(
        u"Norq-antes-da-restauracao-"_s +
        QDateTime::currentDateTime().toString(u"yyyy-MM-dd-HHmmss"_s) + u".db"_s);
}

// Copies every page of origem into destino at once, in the destination's own transaction.
int copiaInteira(Conexao& origem, Conexao& destino) {
    sqlite3_backup* copia = sqlite3_backup_init(destino.get(), "main", origem.get(), "main");
    if (!copia)
        return destino.codigo();
    const int rc = sqlite3_backup_step(copia, -1);
    const int fim = sqlite3_backup_finish(copia);
    return rc == SQLITE_DONE ? fim : rc;
}

ResultadoRestauracao restauracao(ResultadoRestauracao::Situacao situacao, const QString& motivo) {
    ResultadoRestauracao r;
    r.situacao = situacao;
    r.motivo = motivo;
    return r;
}

} // namespace

bool ConfereCopia(const QString& arquivo, QString* motivo) {
    if (!QFileInfo(arquivo).isFile()) {
        *motivo = u"O arquivo %1 não existe."_s.arg(arquivo);
        return false;
    }
    const std::unique_ptr<Conexao> copia = abreCopia(arquivo);
    Conexao& db = *copia;
    QString falha;
    if (!db.aberta() || !integra(db, &falha)) {
        *motivo = u"O arquivo %1 não é um banco de dados íntegro: %2"_s.arg(
            arquivo, db.aberta() ? falha : db.erro());
        return false;
    }
    for (const QString& tabela : TabelasDoPrograma()) {
        if (!temTabela(db, tabela)) {
            *motivo = u"O arquivo %1 não é um banco de dados do Zentara: falta a tabela %2."_s.arg(
                arquivo, tabela);
            return false;
        }
    }
    if (versaoDasTabelas(db) > VersaoDoPrograma()) {
        *motivo = u"O arquivo %1 foi gravado por uma versão mais nova do Zentara; atualize o "
                  u"programa antes de restaurá-lo."_s.arg(arquivo);
        return false;
    }
    return true;
}

ResultadoRestauracao RestauraCopia(const QString& copia, const QString& banco) {
    using S = ResultadoRestauracao::Situacao;
    QString motivo;
    if (!ConfereCopia(copia, &motivo))
        return restauracao(S::CopiaInvalida, motivo);
    const bool existia = QFileInfo::exists(banco);
    Conexao atual(banco, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Held from here to the end: no counter opens the database while it is being replaced, and
    // one that has it open already keeps the lock from being had at all.
    if (!atual.aberta() || !atual.executa("PRAGMA locking_mode = EXCLUSIVE") ||
        !atual.executa("BEGIN EXCLUSIVE") || !atual.executa("COMMIT")) {
        if (ocupado(atual.codigo()))
            return restauracao(S::EmUso, u"O banco de dados está aberto em algum terminal. Feche "
                                         u"o Zentara em todos os terminais e tente de novo."_s);
        return restauracao(
            S::Falhou, u"O banco de dados %1 não pode ser aberto: %2"_s.arg(banco, atual.erro()));
    }
    ResultadoRestauracao r;
    if (existia) {
        r.guardado = nomeGuardado(banco);
        Conexao guardado(r.guardado, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!guardado.aberta() || copiaInteira(atual, guardado) != SQLITE_OK)
            return restauracao(S::Falhou,
                               u"Não foi possível guardar o banco de dados atual em %1: %2"_s.arg(
                                   r.guardado, guardado.mensagem()));
    }
    const std::unique_ptr<Conexao> origem = abreCopia(copia);
    if (!origem->aberta() || copiaInteira(*origem, atual) != SQLITE_OK)
        return restauracao(S::Falhou,
                           u"Não foi possível restaurar a cópia: %1"_s.arg(atual.mensagem()));
    r.situacao = S::Feita;
    return r;
}
