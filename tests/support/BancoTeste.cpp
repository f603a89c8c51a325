#include "BancoTeste.h"

#include "common/Variaveis_Globais.h"
#include "data/AtualizacaoBase.h"
#include "data/BancoEmbutido.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Built once per run and copied for each test: creating the municipalities takes a while.
QString modelo() {
    static QTemporaryDir pasta;
    static QString arquivo;
    if (arquivo.isEmpty()) {
        arquivo = pasta.path() + u"/modelo.db"_s;
        QString motivo;
        if (!CriaBancoEmbutido(arquivo, &motivo))
            qFatal("embedded database not created: %s", qPrintable(motivo));
    }
    return arquivo;
}

} // namespace

BancoTeste::BancoTeste(bool atualizado) {
    QFile::copy(modelo(), arquivo());
    Variaveis_Globais::sIPServidor = u"127.0.0.1"_s;
    Variaveis_Globais::sConexao = MontaConexao(Variaveis_Globais::sIPServidor);
    for (RecordSource* f : Ado().todas())
        f->setConnectionString(Variaveis_Globais::sConexao);
    if (atualizado)
        Atualiza_BaseDados();
}

QString BancoTeste::arquivo() const {
    return caminho(u"Norq.db"_s);
}

QSqlDatabase BancoTeste::db() const {
    return AbreConexao(Variaveis_Globais::sConexao, kConexaoPadrao, nullptr);
}

void BancoTeste::executa(const QString& sql, const QVariantList& valores) const {
    QSqlError erro;
    if (!Executa(db(), sql, valores, &erro))
        QTest::qFail(qPrintable(sql + u": "_s + erro.text()), __FILE__, __LINE__);
}

QVariant BancoTeste::valor(const QString& sql, const QVariantList& valores) const {
    QSqlQuery consulta(db());
    consulta.prepare(sql);
    for (const QVariant& v : valores)
        consulta.addBindValue(v);
    if (!consulta.exec() || !consulta.next())
        return {};
    return consulta.value(0);
}
