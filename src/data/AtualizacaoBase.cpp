/*
 * Prepares and checks the database at start-up. Atualiza_BaseDados opens its own named connection,
 * reads the stored data version, adds the version column when it is missing, and runs the
 * dialect's upgrade statements only while the version reads 0. VerificaEstrutura probes every
 * table the program uses on the default connection and needs a usable key on the tables written
 * row by row. Both turn database errors into a ResultadoBanco through ResultadoDoErro, so a
 * start-up step stops only on connection, login, lock or invalid-file failures.
 */
#include "data/AtualizacaoBase.h"

#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/Dialeto.h"
#include "data/RecordSource.h"

#include <QSqlQuery>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString kConexaoAtualizacao = u"atualizacao"_s;

// Version with the error of the query that read it; an invalid error means the read worked.
struct LeituraVersao {
    int versao = 0;
    QSqlError erro;
};

// No row, NULL or a value that is not a whole number all count as version 0.
LeituraVersao leVersao(const QSqlDatabase& db) {
    QSqlQuery consulta(db);
    consulta.setForwardOnly(true);
    if (!consulta.exec(u"SELECT Versao_Dados_Zentara FROM TB_Usuario"_s))
        return {0, consulta.lastError()};
    if (!consulta.next())
        return {};
    bool ok = false;
    const int versao = consulta.value(0).toString().trimmed().toInt(&ok);
    // Values outside the 16-bit signed range also count as 0: "40000" gives version 0, so the
    // upgrade runs.
    return {ok && versao >= -32768 && versao <= 32767 ? versao : 0, {}};
}

ResultadoBanco atualiza(const QSqlDatabase& db) {
    LeituraVersao leitura = leVersao(db);
    if (ClassificaErro(leitura.erro) == TipoErro::ColunaInexistente) {
        // A database that never saw this program: the column starts at '0' and the upgrade
        // runs in this same start.
        Executa(db, Dialeto::comandoColunaVersao());
        leitura = leVersao(db);
    }
    // An error that maps to Ok leaves versao at 0, so the upgrade statements are still tried.
    if (const ResultadoBanco r = ResultadoDoErro(leitura.erro); r != ResultadoBanco::Ok)
        return r;
    // Any non-zero version, negative ones included, counts as already upgraded.
    if (leitura.versao != 0)
        return ResultadoBanco::Ok;
    for (const QString& comando : Dialeto::comandosAtualizacao()) {
        QSqlError erro;
        if (Executa(db, comando, {}, &erro))
            continue;
        // A statement whose error maps to Ok is skipped; a connection, login, lock or invalid-file
        // failure stops the upgrade with that outcome.
        if (const ResultadoBanco r = ResultadoDoErro(erro); r != ResultadoBanco::Ok)
            return r;
    }
    return ResultadoBanco::Ok;
}

} // namespace

ResultadoBanco ResultadoDoErro(const QSqlError& erro) {
    switch (ClassificaErro(erro)) {
    case TipoErro::SemConexao:
        return ResultadoBanco::SemConexao;
    case TipoErro::LoginRecusado:
        return ResultadoBanco::LoginRecusado;
    case TipoErro::Bloqueado:
    // A lock and a deadlock are both reported as Bloqueado.
    case TipoErro::Impasse:
        return ResultadoBanco::Bloqueado;
    case TipoErro::NaoEhBanco:
    case TipoErro::ArquivoInacessivel:
    case TipoErro::ServidorAntigo:
        return ResultadoBanco::Invalido;
    // Every other error is left to the step that met it.
    default:
        return ResultadoBanco::Ok;
    }
}

const QStringList& TabelasDoPrograma() {
    static const QStringList tabelas = {
        u"Tb_Usuario"_s, u"Tb_ConVendas"_s, u"TB_COLABORADOR"_s,   u"CLIENTES"_s,
        u"Tb_Pais"_s,    u"Tb_UF"_s,        u"Tb_Cidade"_s,        u"PRODUTOS"_s,
        u"Tb_Estoque"_s, u"Tb_PreVenda"_s,  u"Tb_PrevendaXItem"_s, u"Tb_Duplicatas_NFe"_s};
    return tabelas;
}

int VersaoDoPrograma() {
    return 1;
}

// motivo must not be null: it is written without a check whenever the result is not Ok.
ResultadoBanco VerificaEstrutura(QString* motivo) {
    const QStringList& tabelas = TabelasDoPrograma();
    QSqlError erro;
    QSqlDatabase db = AbreConexao(Variaveis_Globais::sConexao, kConexaoPadrao, &erro);
    if (erro.isValid()) {
        *motivo = TextoErroBanco(erro);
        return ResultadoDoErro(erro);
    }
    for (const QString& tabela : tabelas) {
        // WHERE 1 = 0 returns no rows, so the probe only shows whether the table can be queried.
        if (Executa(db, u"SELECT * FROM "_s + tabela + u" WHERE 1 = 0"_s, {}, &erro))
            continue;
        const ResultadoBanco r = ResultadoDoErro(erro);
        if (r != ResultadoBanco::Ok) {
            *motivo = TextoErroBanco(erro);
            return r;
        }
        *motivo = u"Falta a tabela "_s + tabela + u'.';
        return ResultadoBanco::Invalido;
    }
    // The rows the program changes one by one are found again by the column that identifies
    // them. An order's installments are always written and removed by the order's number.
    for (const QString& tabela : {u"CLIENTES"_s, u"Tb_PreVenda"_s, u"Tb_PrevendaXItem"_s}) {
        // An empty key name means no single-column primary key and no identity column was found.
        if (ChaveDaTabela(db, tabela).isEmpty()) {
            *motivo = u"A tabela "_s + tabela +
                      u" não tem chave primária de uma coluna nem coluna de identidade; o "
                      u"programa grava suas linhas uma a uma por essa coluna."_s;
            return ResultadoBanco::Invalido;
        }
    }
    return ResultadoBanco::Ok;
}

ResultadoBanco Atualiza_BaseDados() {
    QSqlError erro;
    ResultadoBanco resultado = ResultadoBanco::Ok;
    {
        QSqlDatabase db = AbreConexao(Variaveis_Globais::sConexao, kConexaoAtualizacao, &erro);
        resultado = erro.isValid() ? ResultadoDoErro(erro) : atualiza(db);
        // A connection that fails for any other reason leaves nothing to upgrade.
    }
    FechaConexao(kConexaoAtualizacao);
    return resultado;
}
