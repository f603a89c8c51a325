#include "data/Dialeto.h"

#include "common/Texto.h"
#include "data/BaseDados.h"

#include <QDateTime>
#include <QHash>
#include <QLibrary>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Dialeto {

namespace {
bool sqlServer() {
    return DriverConfigurado() == Driver::SqlServer;
}
bool postgreSql() {
    return DriverConfigurado() == Driver::PostgreSQL;
}
} // namespace

namespace {

QString deOrigem(const PartesConsulta& partes, const QString& condicao) {
    return u" FROM "_s + partes.origem + (condicao.isEmpty() ? QString() : u" WHERE "_s + condicao);
}

// The rows are numbered by their key alone: the columns of a join may repeat a name, which a
// derived table refuses.
Comando paginaNumerada(const PartesConsulta& partes, qint64 linhas, qint64 salto) {
    const QString numeradas = u"SELECT "_s + partes.chave +
                              u" AS zentara_chave, ROW_NUMBER() OVER (ORDER BY "_s + partes.ordem +
                              u") AS zentara_linha"_s + deOrigem(partes, partes.condicao);
    const QString naPagina =
        partes.chave + u" IN (SELECT zentara_chave FROM ("_s + numeradas +
        u") AS zentara_numeradas WHERE zentara_linha > %1 AND zentara_linha <= %2)"_s.arg(salto)
            .arg(salto + linhas);
    const QString condicao =
        partes.condicao.isEmpty() ? naPagina : u'(' + partes.condicao + u") AND "_s + naPagina;
    return {u"SELECT "_s + partes.colunas + deOrigem(partes, condicao) + u" ORDER BY "_s +
                partes.ordem,
            partes.valores + partes.valores};
}

} // namespace

Comando pagina(const PartesConsulta& partes, qint64 linhas, qint64 salto, Driver driver) {
    const QString ordenada = deOrigem(partes, partes.condicao) + u" ORDER BY "_s + partes.ordem;
    if (driver != Driver::SqlServer)
        return {u"SELECT "_s + partes.colunas + ordenada +
                    u" LIMIT %1 OFFSET %2"_s.arg(linhas).arg(salto),
                partes.valores};
    if (salto > 0)
        return paginaNumerada(partes, linhas, salto);
    return {u"SELECT TOP (%1) "_s.arg(linhas) + partes.colunas + ordenada, partes.valores};
}

namespace {

// A LIKE pattern that matches the text literally.
QString padraoLike(const QString& texto, bool noInicio) {
    QString padrao;
    padrao.reserve(texto.size() + 4);
    for (QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_' || c == u'[')
            padrao += u'\\';
        padrao += c;
    }
    return (noInicio ? QString() : u"%"_s) + padrao + u'%';
}

// Every character that folds to the given one ("C" gives "CcÇç"), among the letters a shop's
// texts use.
QString variantes(QChar dobrado) {
    static const QHash<QChar, QString> tabela = [] {
        QHash<QChar, QString> mapa;
        for (char16_t c = 0x20; c < 0x0180; ++c) {
            const QChar letra(c);
            if (letra.isPrint())
                mapa[DobraTexto(QStringView(&letra, 1)).at(0)] += letra;
        }
        return mapa;
    }();
    return tabela.value(dobrado, QString(dobrado));
}

// The spellings of a typed character the search takes for it. Beyond the Latin letters of the
// table, only case counts: the stored text is not folded, so a character that folded to another
// (an Arabic alef with hamza to the bare alef) would no longer find itself.
QString grafiasDe(QChar digitado) {
    if (digitado.unicode() < 0x0180 || digitado.isSurrogate())
        return variantes(DobraTexto(QStringView(&digitado, 1)).at(0));
    QString grafias(digitado);
    for (QChar outra : {digitado.toUpper(), digitado.toLower()})
        if (!grafias.contains(outra))
            grafias += outra;
    return grafias;
}

// The embedded database folds only ASCII letters, in LIKE alone: a GLOB with a class of every
// spelling of each letter ignores case and accents, and takes every other character literally.
QString padraoGlob(const QString& texto, bool noInicio) {
    QString padrao = noInicio ? QString() : u"*"_s;
    for (QChar digitado : texto) {
        const QString grafias = grafiasDe(digitado);
        const QChar c = grafias.at(0);
        if (grafias.size() == 1 && c != u'*' && c != u'?' && c != u'[' && c != u']')
            padrao += c;
        else if (c == u']')
            padrao += u"[]]"_s;
        else
            padrao += u'[' + grafias + u']';
    }
    return padrao + u'*';
}

// The smallest text, in the embedded database's byte order, that the pattern of a beginning
// can match: each typed character's smallest spelling. Every text that begins with the typed one
// sorts at or after it, so the database starts reading its index there instead of at the top.
QString menorGrafia(const QString& texto) {
    QString menor;
    menor.reserve(texto.size());
    for (QChar digitado : texto) {
        const QString grafias = grafiasDe(digitado);
        menor += *std::min_element(grafias.begin(), grafias.end());
    }
    return menor;
}

} // namespace

QString textoParecido(const QString& expressao, const QString& texto, bool noInicio,
                      QVariantList& valores, bool comLimite) {
    if (comLimite && noInicio) {
        valores.append(menorGrafia(texto));
        return u"("_s + expressao + u" >= ? AND "_s +
               textoParecido(expressao, texto, noInicio, valores) + u')';
    }
    if (postgreSql()) {
        // The typed text is folded by the server's zentara_dobra too: the same function on both
        // sides finds every text as typed, whatever letters the function leaves unfolded.
        valores.append(padraoLike(texto, noInicio));
        return u"zentara_dobra("_s + expressao + u") LIKE zentara_dobra(?) ESCAPE '\\'"_s;
    }
    if (sqlServer()) {
        valores.append(padraoLike(texto, noInicio));
        return expressao + u" COLLATE Latin1_General_CI_AI LIKE ? ESCAPE '\\'"_s;
    }
    valores.append(padraoGlob(texto, noInicio));
    return expressao + u" GLOB ?"_s;
}

bool ordenaPorBytes(const QSqlDatabase& db) {
    switch (DriverConfigurado()) {
    case Driver::SQLite:
        return true;
    case Driver::SqlServer:
        return false;
    case Driver::PostgreSQL:
        break;
    }
    // A database's collation never changes: asked once for each connection.
    static QHash<QString, bool> porConexao;
    if (auto it = porConexao.constFind(db.connectionName()); it != porConexao.cend())
        return *it;
    QSqlQuery consulta(db);
    if (!consulta.exec(
            u"SELECT datcollate FROM pg_database WHERE datname = current_database()"_s) ||
        !consulta.next())
        return false;
    const QString ordem = consulta.value(0).toString();
    const bool porBytes = ordem == u"C"_s || ordem == u"POSIX"_s || ordem.startsWith(u"C."_s);
    porConexao.insert(db.connectionName(), porBytes);
    return porBytes;
}

namespace {

// A number may come from a driver that passes it as text: its last binary digits are not taken
// for a change. A cent in a billion is still a change.
constexpr double kFolgaRelativa = 1e-12;

// A time is read to the millisecond, a SQL Server datetime kept in 1/300 of a second: the
// value read is the stored one within a millisecond either way.
constexpr qint64 kFolgaMilissegundos = 1;

// The embedded database compares names ignoring the case of ASCII letters, and a shop's SQL
// Server usually ignores case too: a change of case alone is still a change. The ODBC driver
// sends a text longer than about 127 characters as NTEXT, which SQL Server refuses to compare
// (error 402), and a shop's column may be TEXT itself: both sides are compared as NVARCHAR(MAX).
QString textoIgual(const QString& coluna, Driver driver) {
    switch (driver) {
    case Driver::SqlServer:
        return u"CAST("_s + coluna +
               u" AS NVARCHAR(MAX)) COLLATE Latin1_General_BIN2 = CAST(? AS NVARCHAR(MAX))"_s;
    case Driver::PostgreSQL:
        return coluna + u" = ?"_s;
    case Driver::SQLite:
        break;
    }
    return coluna + u" = ? COLLATE BINARY"_s;
}

} // namespace

QString igualAoLido(const QString& coluna, const QVariant& lido, QVariantList& valores,
                    Driver driver) {
    if (lido.isNull())
        return coluna + u" IS NULL"_s;
    switch (lido.typeId()) {
    case QMetaType::Double: {
        const double numero = lido.toDouble();
        valores << numero << std::abs(numero) * kFolgaRelativa;
        return u"ABS("_s + coluna + u" - ?) <= ?"_s;
    }
    case QMetaType::QDateTime: {
        const QDateTime momento = lido.toDateTime();
        valores << momento.addMSecs(-kFolgaMilissegundos) << momento.addMSecs(kFolgaMilissegundos);
        return coluna + u" BETWEEN ? AND ?"_s;
    }
    case QMetaType::QString:
        valores << lido;
        return textoIgual(coluna, driver);
    default:
        valores << lido;
        return coluna + u" = ?"_s;
    }
}

QVariant valorLido(const QSqlQuery& consulta, int indice) {
    QVariant valor = consulta.value(indice);
    if (valor.typeId() != QMetaType::QDateTime || valor.isNull())
        return valor;
    const QDateTime momento = valor.toDateTime();
    if (momento.time() == QTime(0, 0))
        return momento.date();
    return valor;
}

QDate dataLida(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QString)
        return QDate::fromString(valor.toString().left(10), Qt::ISODate);
    return valor.toDate();
}

QString ordem(const QString& expressao, bool decrescente) {
    if (postgreSql())
        return expressao + (decrescente ? u" DESC NULLS LAST"_s : u" NULLS FIRST"_s);
    return expressao + (decrescente ? u" DESC"_s : QString());
}

QString semIndiceNoEmbutido(const QString& coluna) {
    return DriverConfigurado() == Driver::SQLite ? u"+"_s + coluna : coluna;
}

QString arredonda(const QString& expressao, int casas) {
    const QString valor = postgreSql() ? u"CAST("_s + expressao + u" AS NUMERIC)"_s : expressao;
    return u"ROUND("_s + valor + u", "_s + QString::number(casas) + u')';
}

QString retornaChave(const QString& insert, const QString& chave) {
    if (sqlServer())
        return u"SET NOCOUNT ON; "_s + insert + u"; SELECT CAST(SCOPE_IDENTITY() AS bigint)"_s;
    if (postgreSql())
        return insert + u" RETURNING "_s + chave;
    return insert;
}

bool chaveNoResultado() {
    return DriverConfigurado() != Driver::SQLite;
}

// The embedded database's write transaction already holds the whole file.
QString travaLinha(const QString& tabela, const QString& chave) {
    const QString condicao = u" WHERE "_s + chave + u" = ?"_s;
    const QString selecao = u"SELECT "_s + chave + u" FROM "_s + tabela;
    if (sqlServer())
        return selecao + u" WITH (UPDLOCK, ROWLOCK)"_s + condicao;
    if (postgreSql())
        return selecao + condicao + u" FOR UPDATE"_s;
    return selecao + condicao;
}

QStringList comandosAtualizacao() {
    if (postgreSql())
        return {u"ALTER TABLE Tb_Prevenda ALTER COLUMN Endereco TYPE varchar(150)"_s,
                u"ALTER TABLE TB_PrevendaXItem ADD bEstoque smallint"_s,
                u"ALTER TABLE TB_PrevendaXItem ADD Desconto_Item double precision"_s,
                u"ALTER TABLE TB_PrevendaXItem ADD Total_Item double precision"_s,
                u"ALTER TABLE TB_PrevendaXItem ADD Estoque_baixado double precision NOT NULL "
                u"DEFAULT 0"_s,
                u"UPDATE TB_PrevendaXItem SET Estoque_baixado = QD WHERE bEstoque = 1 and "
                u"Estoque_baixado = 0"_s,
                u"UPDATE TB_Usuario SET Versao_Dados_Zentara = '1'"_s};
    return {u"ALTER TABLE Tb_Prevenda ALTER COLUMN Endereco nvarchar(150)"_s,
            u"ALTER TABLE TB_PrevendaXItem ADD bEstoque tinyint"_s,
            u"ALTER TABLE TB_PrevendaXItem ADD Desconto_Item Float"_s,
            u"ALTER TABLE TB_PrevendaXItem ADD Total_Item Float"_s,
            u"ALTER TABLE TB_PrevendaXItem ADD Estoque_baixado FLOAT NOT NULL DEFAULT 0"_s,
            u"UPDATE TB_PrevendaXItem SET Estoque_baixado = QD WHERE bEstoque = 1 and "
            u"Estoque_baixado = 0"_s,
            u"UPDATE TB_Usuario SET Versao_Dados_Zentara = '1'"_s};
}

QString comandoColunaVersao() {
    if (postgreSql())
        return u"ALTER TABLE Tb_Usuario ADD Versao_Dados_Zentara varchar(50) NOT NULL DEFAULT '0'"_s;
    return u"ALTER TABLE Tb_Usuario ADD Versao_Dados_Zentara NVARCHAR(50) NOT NULL DEFAULT '0'"_s;
}

// SQLite's plain BEGIN takes the write lock only at the first write: a transaction that read
// first then finds that another terminal wrote meanwhile and fails at once ("database is
// locked"), whatever the busy timeout. Taking the lock at the start makes it wait its turn.
QString iniciaTransacao() {
    return DriverConfigurado() == Driver::SQLite ? u"BEGIN IMMEDIATE"_s : QString();
}

QString criaPontoSalvamento(const QString& nome) {
    return (sqlServer() ? u"SAVE TRANSACTION "_s : u"SAVEPOINT "_s) + nome;
}

QString liberaPontoSalvamento(const QString& nome) {
    return sqlServer() ? QString() : u"RELEASE SAVEPOINT "_s + nome;
}

QString voltaAoPontoSalvamento(const QString& nome) {
    return (sqlServer() ? u"ROLLBACK TRANSACTION "_s : u"ROLLBACK TO SAVEPOINT "_s) + nome;
}

namespace {

// A function of a client library the driver in use has already loaded.
QFunctionPointer funcaoDoCliente(const QString& biblioteca, int versao, const char* nome) {
    QLibrary cliente(biblioteca, versao);
    return cliente.load() ? cliente.resolve(nome) : nullptr;
}

void interrompePostgresql(void* conexao) {
#ifdef Q_OS_WIN
    const QString biblioteca = u"libpq"_s;
#else
    const QString biblioteca = u"pq"_s;
#endif
    using ObtemCancelamento = void* (*)(void*);
    using Cancela = int (*)(void*, char*, int);
    using LiberaCancelamento = void (*)(void*);
    static const auto obtem =
        reinterpret_cast<ObtemCancelamento>(funcaoDoCliente(biblioteca, 5, "PQgetCancel"));
    static const auto cancela =
        reinterpret_cast<Cancela>(funcaoDoCliente(biblioteca, 5, "PQcancel"));
    static const auto libera =
        reinterpret_cast<LiberaCancelamento>(funcaoDoCliente(biblioteca, 5, "PQfreeCancel"));
    if (!obtem || !cancela || !libera)
        return;
    if (void* cancelamento = obtem(conexao)) {
        char erro[256];
        cancela(cancelamento, erro, sizeof erro);
        libera(cancelamento);
    }
}

void interrompeOdbc(void* comando) {
#ifdef Q_OS_WIN
    static const auto cancela =
        reinterpret_cast<short(__stdcall*)(void*)>(funcaoDoCliente(u"odbc32"_s, -1, "SQLCancel"));
#else
    static const auto cancela =
        reinterpret_cast<short (*)(void*)>(funcaoDoCliente(u"odbc"_s, 2, "SQLCancel"));
#endif
    if (cancela)
        cancela(comando);
}

void* ponteiro(const QVariant& valor) {
    return valor.isValid() ? *static_cast<void* const*>(valor.constData()) : nullptr;
}

} // namespace

void interrompeLeitura(const QSqlQuery& consulta) {
    if (!consulta.isActive() || !consulta.driver() || !consulta.result())
        return;
    const char* driver = consulta.driver()->metaObject()->className();
    if (qstrcmp(driver, "QPSQLDriver") == 0) {
        if (void* conexao = ponteiro(consulta.driver()->handle()))
            interrompePostgresql(conexao);
    } else if (qstrcmp(driver, "QODBCDriver") == 0) {
        if (void* comando = ponteiro(consulta.result()->handle()))
            interrompeOdbc(comando);
    }
}

} // namespace Dialeto
