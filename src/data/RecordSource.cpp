#include "data/RecordSource.h"

#include "data/BaseDados.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

RecordSource::RecordSource(const QString& nome, QObject* pai, const QString& nomeConexao)
    : QObject(pai), nomeConexao_(nomeConexao.isEmpty() ? kConexaoPadrao : nomeConexao) {
    setObjectName(nome);
}

void RecordSource::setRecordSource(const QString& sql, const QVariantList& valores) {
    sql_ = sql;
    valores_ = valores;
}

QSqlDatabase RecordSource::conexao(QSqlError* erro) {
    return AbreConexao(conexao_, nomeConexao_, erro);
}

bool RecordSource::refresh() {
    erro_ = QSqlError();
    QSqlDatabase db = conexao(&erro_);
    if (!erro_.isValid() && sql_.trimmed().isEmpty())
        erro_ = QSqlError(u"Consulta vazia"_s, {}, QSqlError::StatementError);
    QSqlQuery consulta(db);
    if (!erro_.isValid()) {
        consulta.setForwardOnly(true);
        bool ok = consulta.prepare(sql_);
        for (const QVariant& v : valores_)
            consulta.addBindValue(v);
        if (!ok || !consulta.exec())
            erro_ = consulta.lastError();
    }
    if (erro_.isValid()) {
        rs_.fecha();
        emit erro(erro_);
        return false;
    }
    const QSqlRecord registro = consulta.record();
    QStringList colunas;
    for (int i = 0; i < registro.count(); ++i)
        colunas.append(registro.fieldName(i));
    QVector<QVector<QVariant>> linhas;
    while (consulta.next()) {
        QVector<QVariant> valores(registro.count());
        for (int i = 0; i < registro.count(); ++i)
            valores[i] = consulta.value(i);
        linhas.append(std::move(valores));
    }
    const QString tabela = TabelaDaConsulta(sql_);
    rs_.carrega(db, colunas, std::move(linhas), tabela, ChaveDaTabela(tabela));
    return true;
}

bool RecordSource::executa(const QString& sql, const QVariantList& valores) {
    setRecordSource(sql, valores);
    return refresh();
}

QString TabelaDaConsulta(const QString& sql) {
    static const QRegularExpression de(u"\\bFROM\\s+([A-Za-z_][A-Za-z0-9_]*)"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = de.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString ChaveDaTabela(const QString& tabela) {
    static const QList<std::pair<QString, QString>> chaves = {
        {u"Tb_PreVenda"_s, u"ID_PreVenda"_s},
        {u"Tb_PrevendaXItem"_s, u"ID_Item"_s},
        {u"CLIENTES"_s, u"ID_CODIGO"_s},
        {u"Tb_Duplicatas_NFe"_s, u"ID_Duplicata"_s},
        {u"Tb_Estoque"_s, u"Codigo"_s},
        {u"PRODUTOS"_s, u"Codigo"_s},
        {u"TB_COLABORADOR"_s, u"ID_Colaborador"_s}};
    for (const auto& [nome, chave] : chaves)
        if (nome.compare(tabela, Qt::CaseInsensitive) == 0)
            return chave;
    return {};
}
