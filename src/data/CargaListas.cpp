#include "data/CargaListas.h"

#include "data/BaseDados.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

struct CargaListas::Estado {
    // The program's connection, and how it was made when the reading was asked for: the
    // reading's own connection is made again when it changed.
    QString conexaoOriginal;
    QString assinatura;
    Passos passos;
    std::shared_ptr<Sinais> sinais = std::make_shared<Sinais>();
    std::atomic_bool concluida = false;
    std::mutex mutex;
    // Under the mutex: the screen's side lets go of the avisos before it goes away.
    Avisos avisos;
    std::optional<int> contagem;
    std::shared_ptr<const ListaDobrada> lista;

    void avisa(std::function<void()> Avisos::*qual) {
        const std::lock_guard trava(mutex);
        if (avisos.contexto && avisos.*qual)
            QMetaObject::invokeMethod(avisos.contexto, avisos.*qual, Qt::QueuedConnection);
    }
    bool le(QSqlDatabase db);
    void conclui();
};

// The thread that runs the readings of one connection of the program, in the order asked,
// with the connection it keeps between them.
class CargaListas::Leitor {
public:
    static void agenda(std::shared_ptr<Estado> estado);
    static bool abandona(const QStringList& originais,
                         std::chrono::steady_clock::time_point limite);
    static void encerraTodos();

private:
    explicit Leitor(QString original);
    ~Leitor();
    static std::map<QString, Leitor*>& todos();
    std::shared_ptr<Estado> proxima();
    bool abandonaTudo(std::chrono::steady_clock::time_point limite);
    void executa();
    bool conecta(const Estado& estado);
    bool vaiConectar(const Estado& estado);
    void desconecta();

    const QString original_;
    const QString nome_;
    QThread* linha_ = nullptr;
    std::mutex mutex_;
    std::condition_variable chegou_;
    std::condition_variable desconectou_;
    std::deque<std::shared_ptr<Estado>> fila_;
    std::shared_ptr<Estado> atual_;
    bool encerrando_ = false;
    // Set before the reading's connection is made, cleared once it is closed.
    bool conectado_ = false;
    // Only on the reading's thread.
    QString assinaturaConectada_;
};

namespace {

QString nomeConexao() {
    static std::atomic_int proxima = 0;
    return u"zentara-listas-%1"_s.arg(++proxima);
}

// Everything that makes a connection what it is: a reading made for another database, or
// another login, must not run on a connection kept from before.
QString assinatura(const QSqlDatabase& db) {
    return QStringList{
        db.driverName(), db.databaseName(), db.hostName(),      QString::number(db.port()),
        db.userName(),   db.password(),     db.connectOptions()}
        .join(QChar(0));
}

bool embutido(const QSqlDatabase& db) {
    return db.driverName() == u"QSQLITE"_s;
}

} // namespace

void CargaListas::Leitor::agenda(std::shared_ptr<Estado> estado) {
    static const bool encerraNoFim = [] {
        qAddPostRoutine(encerraTodos);
        return true;
    }();
    Q_UNUSED(encerraNoFim);
    Leitor*& leitor = todos()[estado->conexaoOriginal];
    if (!leitor)
        leitor = new Leitor(estado->conexaoOriginal);
    {
        const std::lock_guard trava(leitor->mutex_);
        leitor->fila_.push_back(std::move(estado));
    }
    leitor->chegou_.notify_one();
}

CargaListas::Leitor::Leitor(QString original)
    : original_(std::move(original)), nome_(nomeConexao()) {
    linha_ = QThread::create([this] { executa(); });
    linha_->start(QThread::LowPriority);
}

// What still runs is abandoned and waited for: no thread outlives the application object.
CargaListas::Leitor::~Leitor() {
    {
        const std::lock_guard trava(mutex_);
        encerrando_ = true;
        for (const auto& estado : fila_)
            estado->sinais->cancelada = true;
        if (atual_)
            atual_->sinais->cancelada = true;
    }
    chegou_.notify_one();
    linha_->wait();
    delete linha_;
}

std::map<QString, CargaListas::Leitor*>& CargaListas::Leitor::todos() {
    static std::map<QString, Leitor*> leitores;
    return leitores;
}

void CargaListas::Leitor::encerraTodos() {
    for (auto& [nome, leitor] : std::exchange(todos(), {}))
        delete leitor;
}

bool CargaListas::Leitor::abandona(const QStringList& originais,
                                   std::chrono::steady_clock::time_point limite) {
    bool fechadas = true;
    for (const QString& original : originais) {
        const auto leitor = todos().find(original);
        if (leitor != todos().end())
            fechadas = leitor->second->abandonaTudo(limite) && fechadas;
    }
    return fechadas;
}

bool CargaListas::Leitor::abandonaTudo(std::chrono::steady_clock::time_point limite) {
    std::unique_lock trava(mutex_);
    for (const auto& estado : fila_)
        estado->sinais->cancelada = true;
    if (atual_)
        atual_->sinais->cancelada = true;
    return desconectou_.wait_until(trava, limite, [this] { return !conectado_; });
}

std::shared_ptr<CargaListas::Estado> CargaListas::Leitor::proxima() {
    std::unique_lock trava(mutex_);
    atual_.reset();
    chegou_.wait(trava, [this] { return encerrando_ || !fila_.empty(); });
    if (encerrando_)
        return {};
    atual_ = std::move(fila_.front());
    fila_.pop_front();
    return atual_;
}

void CargaListas::Leitor::executa() {
    while (const std::shared_ptr<Estado> estado = proxima()) {
        const bool lida = !estado->sinais->cancelada && conecta(*estado) &&
                          estado->le(QSqlDatabase::database(nome_, false));
        // The embedded database's file is let go between readings; a server's connection that
        // failed is made anew for the next one.
        if (!lida || embutido(QSqlDatabase::database(nome_, false)))
            desconecta();
        estado->conclui();
    }
    desconecta();
}

// Made as every connection of the program is, and waiting for a row another counter holds no
// longer than they do. The embedded database is only read here: a connection that cannot write
// never takes a lock that another counter or this program's own connection would wait for.
// PostgreSQL would count a large list with a worker on every core, taking them from the answers
// the screen waits for. A server's connection kept from an earlier reading is asked once
// whether it still answers.
bool CargaListas::Leitor::conecta(const Estado& estado) {
    if (assinaturaConectada_ == estado.assinatura) {
        QSqlQuery ping(QSqlDatabase::database(nome_, false));
        if (ping.exec(u"SELECT 1"_s))
            return true;
    }
    desconecta();
    if (!vaiConectar(estado))
        return false;
    QSqlDatabase db = QSqlDatabase::cloneDatabase(original_, nome_);
    if (embutido(db)) {
        const QString opcoes = db.connectOptions();
        db.setConnectOptions(opcoes + (opcoes.isEmpty() ? QString() : u";"_s) +
                             u"QSQLITE_OPEN_READONLY"_s);
    }
    QSqlError erro;
    if (!db.open() || !PreparaConexao(db, &erro))
        return false;
    if (db.driverName() == u"QPSQL"_s)
        QSqlQuery(u"SET max_parallel_workers_per_gather = 0"_s, db);
    assinaturaConectada_ = estado.assinatura;
    return true;
}

// Checked under the same lock as abandonaTudo sets it: a reading abandoned meanwhile makes no
// connection, and one that makes it is waited for.
bool CargaListas::Leitor::vaiConectar(const Estado& estado) {
    const std::lock_guard trava(mutex_);
    conectado_ = !estado.sinais->cancelada;
    return conectado_;
}

void CargaListas::Leitor::desconecta() {
    if (QSqlDatabase::contains(nome_)) {
        QSqlDatabase::database(nome_, false).close();
        QSqlDatabase::removeDatabase(nome_);
    }
    assinaturaConectada_.clear();
    {
        const std::lock_guard trava(mutex_);
        conectado_ = false;
    }
    desconectou_.notify_all();
}

// False when the database failed.
bool CargaListas::Estado::le(QSqlDatabase db) {
    std::optional<int> contada;
    if (sinais->prossegue()) {
        contada = passos.conta(db);
        const std::lock_guard trava(mutex);
        contagem = contada;
    }
    avisa(&Avisos::contada);
    auto nova = std::make_shared<ListaDobrada>(passos.colunas);
    const bool lidas = sinais->prossegue() && passos.le(db, *sinais, *nova);
    if (lidas && sinais->prossegue()) {
        nova->conclui();
        lista = std::move(nova);
    }
    return sinais->cancelada || (contada && lidas);
}

void CargaListas::Estado::conclui() {
#ifdef __GLIBC__
    // What the reading held while the lists grew (the driver's rows, the buffers before their
    // last size) goes back to the system: the terminal keeps only the lists.
    malloc_trim(0);
#endif
    concluida = true;
    avisa(&Avisos::lida);
}

CargaListas::CargaListas(const QSqlDatabase& db, Passos passos, Avisos avisos)
    : estado_(std::make_shared<Estado>()) {
    estado_->conexaoOriginal = db.connectionName();
    estado_->assinatura = assinatura(db);
    estado_->passos = std::move(passos);
    estado_->avisos = std::move(avisos);
    Leitor::agenda(estado_);
}

bool CargaListas::abandonaLeituras(const QStringList& conexoes, std::chrono::milliseconds prazo) {
    return Leitor::abandona(conexoes, std::chrono::steady_clock::now() + prazo);
}

void CargaListas::encerraTodas() {
    Leitor::encerraTodos();
}

CargaListas::~CargaListas() {
    estado_->sinais->cancelada = true;
    const std::lock_guard trava(estado_->mutex);
    estado_->avisos = {};
}

bool CargaListas::Sinais::prossegue() const {
    while (primeiroPlano.load(std::memory_order_relaxed) > 0 && !cancelada)
        QThread::usleep(200);
    return !cancelada;
}

CargaListas::PrimeiroPlano::PrimeiroPlano(const CargaListas* carga)
    : sinais_(carga ? carga->estado_->sinais : nullptr) {
    if (sinais_)
        ++sinais_->primeiroPlano;
}

CargaListas::PrimeiroPlano::~PrimeiroPlano() {
    if (sinais_)
        --sinais_->primeiroPlano;
}

std::optional<int> CargaListas::contagem() const {
    const std::lock_guard trava(estado_->mutex);
    return estado_->contagem;
}

bool CargaListas::emAndamento() const {
    return !estado_->concluida;
}

std::shared_ptr<const ListaDobrada> CargaListas::lista() const {
    if (!estado_->concluida)
        return {};
    return estado_->lista;
}
