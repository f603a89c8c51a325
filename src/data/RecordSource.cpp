/*
 * Wraps one SQL text, or one paged window over a table, together with the connection it runs on
 * and the record set that receives its rows. The screens set a text with its bound values, and
 * refresh() runs it. refresh() either opens the window in the record set or copies every row of a
 * plain query into it, along with the table and key column found in the text. The error path
 * compares the text and values with those of the last successful plain load, so rows stay on
 * screen when the same query fails. ChaveDaTabela keeps a cache that is shared across all sources
 * and connections.
 */
#include "data/RecordSource.h"

#include "data/BaseDados.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

RecordSource::RecordSource(const QString& nome, QObject* pai, const QString& nomeConexao)
    : QObject(pai), nomeConexao_(nomeConexao.isEmpty() ? kConexaoPadrao : nomeConexao) {
    setObjectName(nome);
}

// Only stores the text and values; nothing runs until refresh(). Clearing janela_ makes the next
// refresh take the plain-query path.
void RecordSource::setRecordSource(const QString& sql, const QVariantList& valores) {
    sql_ = sql;
    valores_ = valores;
    janela_.reset();
}

void RecordSource::setRecordSourceJanela(const ConsultaJanela& consulta, const QString& tabela) {
    // sql_ gets a readable text for recordSource() without the filter. The window itself is opened
    // from janela_, and this text is not what runs.
    sql_ = u"SELECT "_s + consulta.colunas + u" FROM "_s + consulta.origem;
    valores_ = consulta.valores;
    janela_ = consulta;
    tabelaJanela_ = tabela;
}

QSqlDatabase RecordSource::conexao(QSqlError* erro) {
    return AbreConexao(conexao_, nomeConexao_, erro);
}

bool RecordSource::refresh() {
    // Cleared first so that lastError() only ever reports this run.
    erro_ = QSqlError();
    QSqlDatabase db = conexao(&erro_);
    // A connection failure skips the window branch and reaches the shared error branch below,
    // which closes or keeps the rows and emits erro.
    if (janela_ && !erro_.isValid()) {
        // The key comes from the table the rows are written back to. An empty tabelaJanela_ gives
        // an empty key, because ChaveDaTabela returns nothing for an empty name.
        if (rs_.abreJanela(db, *janela_, tabelaJanela_, ChaveDaTabela(db, tabelaJanela_)))
            return true;
        erro_ = rs_.lastError();
        RegistraFalha(db, erro_);
        emit erro(erro_);
        return false;
    }
    // A text that is only blanks, such as "   ", is rejected here before it reaches the driver.
    if (!erro_.isValid() && sql_.trimmed().isEmpty())
        erro_ = QSqlError(u"Consulta vazia"_s, {}, QSqlError::StatementError);
    QSqlQuery consulta(db);
    if (!erro_.isValid()) {
        // Forward-only because the rows are read once, in order, and copied.
        consulta.setForwardOnly(true);
        bool ok = false;
        // Without values the text runs directly. With values, each one is bound to the '?' markers
        // in list order. If prepare fails, the binding still happens, but `ok &&` skips exec and
        // the failure is reported.
        if (valores_.isEmpty()) {
            ok = consulta.exec(sql_);
        } else {
            ok = consulta.prepare(sql_);
            for (const QVariant& v : valores_)
                consulta.addBindValue(v);
            ok = ok && consulta.exec();
        }
        if (!ok) {
            erro_ = consulta.lastError();
            RegistraFalha(db, erro_);
        }
    }
    if (erro_.isValid()) {
        // The same query run again keeps the rows it showed: a screen keeps the user's work
        // through a moment without the database.
        if (sql_ != sqlCarregado_ || valores_ != valoresCarregados_)
            rs_.fecha();
        emit erro(erro_);
        return false;
    }
    // The loaded markers change only on success; they are what the error branch compares against
    // to decide whether to keep the rows on screen.
    sqlCarregado_ = sql_;
    valoresCarregados_ = valores_;
    const QSqlRecord registro = consulta.record();
    QStringList colunas;
    for (int i = 0; i < registro.count(); ++i)
        colunas.append(registro.fieldName(i));
    QVector<QVector<QVariant>> linhas;
    while (consulta.next()) {
        // Each row vector is sized to the column count, so every row has one value per column
        // name.
        QVector<QVariant> valores(registro.count());
        for (int i = 0; i < registro.count(); ++i)
            valores[i] = consulta.value(i);
        linhas.append(std::move(valores));
    }
    // Releases the statement once every row has been copied, before the record set takes them
    // over.
    consulta.finish();
    // The write-back table is the first FROM of the text. For "SELECT * FROM Tb_PreVenda WHERE
    // ..." that gives Tb_PreVenda and its key, and a text with no match gives an empty table and
    // key.
    const QString tabela = TabelaDaConsulta(sql_);
    rs_.carrega(db, colunas, std::move(linhas), tabela, ChaveDaTabela(db, tabela));
    return true;
}

bool RecordSource::executa(const QString& sql, const QVariantList& valores) {
    setRecordSource(sql, valores);
    return refresh();
}

bool RecordSource::executaJanela(const ConsultaJanela& consulta, const QString& tabela) {
    setRecordSourceJanela(consulta, tabela);
    return refresh();
}

// The first FROM followed by an identifier wins. A case-insensitive match on "select a from Tb_X
// join Tb_Y" captures "Tb_X", and no match returns an empty string.
QString TabelaDaConsulta(const QString& sql) {
    static const QRegularExpression de(u"\\bFROM\\s+([A-Za-z_][A-Za-z0-9_]*)"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = de.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

namespace {

QString chavePrimaria(const QSqlDatabase& db, const QString& tabela) {
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    QStringList colunas;
    if (DriverConfigurado() == Driver::SQLite) {
        // The table name cannot be bound in a pragma; it comes from the program's own texts.
        if (!consulta.exec(u"PRAGMA table_info("_s + tabela + u')'))
            return {};
        while (consulta.next())
            if (consulta.value(u"pk"_s).toInt() > 0)
                colunas.append(consulta.value(u"name"_s).toString());
    } else {
        consulta.prepare(u"SELECT k.COLUMN_NAME FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS t "
                         "JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE k "
                         "ON k.CONSTRAINT_NAME = t.CONSTRAINT_NAME AND k.TABLE_NAME = t.TABLE_NAME "
                         "WHERE t.CONSTRAINT_TYPE = 'PRIMARY KEY' "
                         "AND UPPER(t.TABLE_NAME) = UPPER(?)"_s);
        consulta.addBindValue(tabela);
        if (!consulta.exec())
            return {};
        while (consulta.next())
            colunas.append(consulta.value(0).toString());
    }
    // A key of two or more columns, or none, returns empty, because a single column is needed to
    // address one row.
    return colunas.size() == 1 ? colunas.first() : QString();
}

// A shop's table may number its rows without declaring them its key; the numbering column then
// identifies each row as well. The embedded database's tables are the program's own, with keys.
QString colunaIdentidade(const QSqlDatabase& db, const QString& tabela) {
    QString sql;
    // Each server has its own way to mark a numbering column: the IsIdentity property on SQL
    // Server, and an identity column or a nextval default in the current schema on PostgreSQL.
    switch (DriverConfigurado()) {
    case Driver::SqlServer:
        sql = u"SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS "
              "WHERE UPPER(TABLE_NAME) = UPPER(?) AND COLUMNPROPERTY(OBJECT_ID(QUOTENAME("
              "TABLE_SCHEMA) + '.' + QUOTENAME(TABLE_NAME)), COLUMN_NAME, 'IsIdentity') = 1"_s;
        break;
    case Driver::PostgreSQL:
        sql = u"SELECT column_name FROM information_schema.columns "
              "WHERE UPPER(table_name) = UPPER(?) AND table_schema = current_schema() "
              "AND (is_identity = 'YES' OR column_default LIKE 'nextval(%')"_s;
        break;
    case Driver::SQLite:
        return {};
    }
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    consulta.prepare(sql);
    consulta.addBindValue(tabela);
    if (!consulta.exec())
        return {};
    QStringList colunas;
    while (consulta.next())
        colunas.append(consulta.value(0).toString());
    // Only a single identity column counts; zero or several give an empty result.
    return colunas.size() == 1 ? colunas.first() : QString();
}

} // namespace

// Tries the declared primary key first and falls back to the identity column.
QString ChaveDaTabela(const QSqlDatabase& db, const QString& tabela) {
    // The shop's schema does not change while the program runs: asked once per table.
    static QHash<QString, QString> chaves;
    // An empty table name or a closed connection returns empty without asking the database or
    // touching the cache.
    if (tabela.isEmpty() || !db.isOpen())
        return {};
    // Entries are keyed by database and upper-cased table, so "Tb_PreVenda" and "TB_PREVENDA"
    // share one entry, while the same table in two databases does not.
    const QString nome = db.databaseName() + u'|' + tabela.toUpper();
    auto it = chaves.find(nome);
    if (it != chaves.end())
        return it.value();
    QString chave = chavePrimaria(db, tabela);
    if (chave.isEmpty())
        chave = colunaIdentidade(db, tabela);
    // Only found keys are cached, so a table with neither kind of key is queried again on every
    // call.
    if (!chave.isEmpty())
        chaves.insert(nome, chave);
    return chave;
}
