#include "data/CargaListas.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <mutex>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

struct CargaListas::Estado {
    QString conexaoOriginal;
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
    void le();
    bool abre(QSqlDatabase& db) const;
};

namespace {

// Readings abandoned while they still ran: waited for when the program ends, so that no thread
// outlives the application object.
QSet<QThread*>& abandonadas() {
    static QSet<QThread*> linhas;
    return linhas;
}

void esperaAbandonadas() {
    const QSet<QThread*> linhas = std::exchange(abandonadas(), {});
    for (QThread* linha : linhas) {
        linha->wait();
        delete linha;
    }
}

QString nomeConexao() {
    static std::atomic_int proxima = 0;
    return u"zentara-listas-%1"_s.arg(++proxima);
}

} // namespace

// The embedded database is only read here: a connection that cannot write never takes a lock
// that another counter or this program's own connection would wait for. PostgreSQL would count
// a large list with a worker on every core, taking them from the answers the screen waits for.
bool CargaListas::Estado::abre(QSqlDatabase& db) const {
    if (db.driverName() == u"QSQLITE"_s) {
        const QString opcoes = db.connectOptions();
        db.setConnectOptions(opcoes + (opcoes.isEmpty() ? QString() : u";"_s) +
                             u"QSQLITE_OPEN_READONLY"_s);
    }
    if (!db.open())
        return false;
    if (db.driverName() == u"QPSQL"_s)
        QSqlQuery(u"SET max_parallel_workers_per_gather = 0"_s, db);
    return true;
}

void CargaListas::Estado::le() {
    const QString nome = nomeConexao();
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(conexaoOriginal, nome);
        const bool aberta = abre(db);
        if (aberta && sinais->prossegue()) {
            const std::optional<int> contada = passos.conta(db);
            const std::lock_guard trava(mutex);
            contagem = contada;
        }
        avisa(&Avisos::contada);
        auto nova = std::make_shared<ListaDobrada>(passos.colunas);
        if (aberta && sinais->prossegue() && passos.le(db, *sinais, *nova) && sinais->prossegue()) {
            nova->conclui();
            lista = std::move(nova);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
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
    estado_->passos = std::move(passos);
    estado_->avisos = std::move(avisos);
    static const bool esperaNoFim = [] {
        qAddPostRoutine(esperaAbandonadas);
        return true;
    }();
    Q_UNUSED(esperaNoFim);
    linha_ = QThread::create([estado = estado_] { estado->le(); });
    linha_->start(QThread::LowPriority);
}

CargaListas::~CargaListas() {
    estado_->sinais->cancelada = true;
    {
        const std::lock_guard trava(estado_->mutex);
        estado_->avisos = {};
    }
    if (linha_->isFinished()) {
        linha_->wait();
        delete linha_;
        return;
    }
    abandonadas().insert(linha_);
    QObject::connect(linha_, &QThread::finished, linha_, [linha = linha_] {
        if (abandonadas().remove(linha))
            linha->deleteLater();
    });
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
