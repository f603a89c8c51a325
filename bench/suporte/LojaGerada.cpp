/*
 * Gives the benchmarks a shop-sized database and points the program at it as its start-up would.
 * ArquivoLojaGerada finds the shop file or generates it first. LojaEmUso sets sIPServidor,
 * sConexao and ZENTARA_DB_FILE, then repoints every shared record source before opening the
 * default connection, and its destructor undoes these steps. LojaExemplo does the same for the
 * sample database, created in a temporary application folder.
 */
#include "suporte/LojaGerada.h"

#include "suporte/GeradorLoja.h"

#include "common/PastaAplicacao.h"
#include "common/Variaveis_Globais.h"
#include "data/AtualizacaoBase.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Each recordset is closed before its connection string changes, so no source keeps a query open
// on the connection being replaced.
void apontaFontes(const QString& conexao) {
    for (RecordSource* fonte : Ado().todas()) {
        fonte->recordset()->fecha();
        fonte->setConnectionString(conexao);
    }
}

} // namespace

QString ArquivoLojaGerada(QString* motivo) {
    QString arquivo = qEnvironmentVariable("ZENTARA_BENCH_DB");
    if (arquivo.isEmpty())
        arquivo = QStringLiteral(ZENTARA_PASTA_BENCH) + u"/loja.db"_s;
    if (QFileInfo::exists(arquivo))
        return arquivo;
    std::printf("generating the shop database %s (about a minute and a half)...\n",
                qPrintable(arquivo));
    std::fflush(stdout);
    QElapsedTimer relogio;
    relogio.start();
    // The default size gives 200000 products, 100000 customers and 1000000 orders with seed 1,
    // ending today.
    if (!GeraLoja(arquivo, TamanhoLoja{}, motivo))
        return {};
    std::printf("generated in %.0f s\n", static_cast<double>(relogio.elapsed()) / 1000.0);
    return arquivo;
}

LojaEmUso::LojaEmUso(Modo modo) : arquivoAntes_(qgetenv("ZENTARA_DB_FILE")) {
    // The same shop on a PostgreSQL server, copied there by tools/carrega-loja-postgresql.sh:
    // the connection settings are the installation's own (ZENTARA_DB_*).
    if (DriverConfigurado() == Driver::PostgreSQL) {
        // The database name, not a file path, becomes arquivo_, so ok() holds for the server too.
        abre(qEnvironmentVariable("ZENTARA_BENCH_PG_HOST", u"127.0.0.1"_s), NomeBancoServidor());
        return;
    }
    QString motivo;
    QString arquivo = ArquivoLojaGerada(&motivo);
    // An empty path means generation failed, and motivo already holds the reason.
    if (arquivo.isEmpty()) {
        motivo_ = u"not generated: "_s + motivo;
        return;
    }
    if (modo == Modo::Copia) {
        // Beside the original, on the disk the user chose for a file this size.
        copia_ =
            std::make_unique<QTemporaryDir>(QFileInfo(arquivo).absolutePath() + u"/copia-XXXXXX"_s);
        const QString copia = copia_->filePath(u"loja.db"_s);
        // The temporary folder is new, so the copy only fails on the folder or the disk; copia_
        // removes the folder and the copy when this object is destroyed.
        if (!copia_->isValid() || !QFile::copy(arquivo, copia)) {
            motivo_ = u"not copied to "_s + copia;
            return;
        }
        arquivo = copia;
    }
    // Clearing any driver choice makes the connection built in abre one for the file named just
    // below.
    qunsetenv("ZENTARA_DB_DRIVER");
    qputenv("ZENTARA_DB_FILE", QFile::encodeName(arquivo));
    abre(u"127.0.0.1"_s, arquivo);
}

// arquivo_ is set only after the connection opens, so on any failure ok() stays false and motivo_
// says why.
void LojaEmUso::abre(const QString& servidor, const QString& nome) {
    Variaveis_Globais::sIPServidor = servidor;
    Variaveis_Globais::sConexao = MontaConexao(Variaveis_Globais::sIPServidor);
    apontaFontes(Variaveis_Globais::sConexao);
    QSqlError erro;
    AbreConexao(Variaveis_Globais::sConexao, kConexaoPadrao, &erro);
    if (erro.isValid()) {
        motivo_ = u"not opened: "_s + erro.text();
        return;
    }
    arquivo_ = nome;
}

// The sources are emptied before the default connection closes, so none is left on a closed
// connection. ZENTARA_DB_FILE then gets its earlier value back, and it is unset when that value
// was empty.
LojaEmUso::~LojaEmUso() {
    apontaFontes({});
    FechaConexao(kConexaoPadrao);
    Variaveis_Globais::sConexao.clear();
    Variaveis_Globais::sIPServidor.clear();
    qputenv("ZENTARA_DB_FILE", arquivoAntes_);
    if (arquivoAntes_.isEmpty())
        qunsetenv("ZENTARA_DB_FILE");
}

// The temporary folder becomes the application folder, and both database variables are cleared, so
// Atualiza_BaseDados creates and upgrades the embedded database there.
LojaExemplo::LojaExemplo() {
    if (!pasta_.isValid()) {
        motivo_ = u"no temporary application folder: "_s + pasta_.errorString();
        return;
    }
    qunsetenv("ZENTARA_DB_DRIVER");
    qunsetenv("ZENTARA_DB_FILE");
    DefinePastaAplicacao(pasta_.path());
    Variaveis_Globais::sConexao = MontaConexao(u"127.0.0.1"_s);
    apontaFontes(Variaveis_Globais::sConexao);
    if (Atualiza_BaseDados() != ResultadoBanco::Ok)
        motivo_ = u"the sample database was not created or not upgraded"_s;
}

LojaExemplo::~LojaExemplo() {
    apontaFontes({});
    FechaConexao(kConexaoPadrao);
    Variaveis_Globais::sConexao.clear();
}
