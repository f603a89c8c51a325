#include "support/BancoTeste.h"
#include "support/Registro.h"
#include "support/VariavelAmbiente.h"

#include "common/Variaveis_Globais.h"
#include "data/AtualizacaoBase.h"
#include "data/BaseDados.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

bool temColuna(const BancoTeste& banco, const QString& tabela, const QString& coluna) {
    QSqlQuery consulta(banco.db());
    return consulta.exec(u"SELECT * FROM "_s + tabela + u" WHERE 1 = 0"_s) &&
           consulta.record().indexOf(coluna) >= 0;
}

const QStringList kColunasItem = {u"bEstoque"_s, u"Desconto_Item"_s, u"Total_Item"_s,
                                  u"Estoque_baixado"_s};

} // namespace

class TesteAtualizacao : public QObject {
    Q_OBJECT
private slots:
    void baseSemVersaoRecebeTudoEFicaNaVersaoUm() {
        BancoTeste banco(false);
        QVERIFY(!temColuna(banco, u"Tb_Usuario"_s, u"Versao_Dados_Zentara"_s));
        QCOMPARE(Atualiza_BaseDados(), ResultadoBanco::Ok);
        QCOMPARE(banco.valor(u"SELECT Versao_Dados_Zentara FROM Tb_Usuario"_s).toString(), u"1"_s);
        for (const QString& coluna : kColunasItem)
            QVERIFY2(temColuna(banco, u"TB_PrevendaXItem"_s, coluna), qPrintable(coluna));
    }

    void itensQueJaMoveramOEstoqueFicamMarcados() {
        BancoTeste banco(false);
        // A database that had the flag before the remembered quantity existed.
        banco.executa(u"ALTER TABLE TB_PrevendaXItem ADD bEstoque smallint"_s);
        banco.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Qd, bEstoque) "
                      u"VALUES (1, 7, 3.5, 1), (1, 8, 2, 0)"_s);
        QCOMPARE(Atualiza_BaseDados(), ResultadoBanco::Ok);
        QCOMPARE(banco.valor(u"SELECT Estoque_baixado FROM Tb_PrevendaXItem WHERE Codigo = 7"_s)
                     .toDouble(),
                 3.5);
        QCOMPARE(banco.valor(u"SELECT Estoque_baixado FROM Tb_PrevendaXItem WHERE Codigo = 8"_s)
                     .toDouble(),
                 0.0);
        for (const QString& coluna : kColunasItem)
            QVERIFY(temColuna(banco, u"TB_PrevendaXItem"_s, coluna));
    }

    void segundoInicioNaoRodaNada() {
        BancoTeste banco(false);
        QCOMPARE(Atualiza_BaseDados(), ResultadoBanco::Ok);
        // Would be marked again if the statements ran a second time.
        banco.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Qd, bEstoque, "
                      u"Estoque_baixado) VALUES (1, 7, 3, 1, 0)"_s);
        QCOMPARE(Atualiza_BaseDados(), ResultadoBanco::Ok);
        QCOMPARE(banco.valor(u"SELECT Estoque_baixado FROM Tb_PrevendaXItem"_s).toDouble(), 0.0);
    }

    void versaoZeroOuIlegivelRodaDeNovo_data() {
        QTest::addColumn<QString>("preparo");
        QTest::newRow("sem empresa") << u"DELETE FROM Tb_Usuario"_s;
        QTest::newRow("versão não numérica")
            << u"UPDATE Tb_Usuario SET Versao_Dados_Zentara = 'um'"_s;
        QTest::newRow("versão zero") << u"UPDATE Tb_Usuario SET Versao_Dados_Zentara = '0'"_s;
    }
    void versaoZeroOuIlegivelRodaDeNovo() {
        QFETCH(QString, preparo);
        BancoTeste banco;
        banco.executa(preparo);
        banco.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Qd, bEstoque, "
                      u"Estoque_baixado) VALUES (1, 7, 3, 1, 0)"_s);
        QCOMPARE(Atualiza_BaseDados(), ResultadoBanco::Ok);
        QCOMPARE(banco.valor(u"SELECT Estoque_baixado FROM Tb_PrevendaXItem"_s).toDouble(), 3.0);
    }

    void algumasColunasJaExistentes() {
        BancoTeste banco(false);
        banco.executa(u"ALTER TABLE TB_PrevendaXItem ADD Total_Item Float"_s);
        banco.executa(u"ALTER TABLE TB_PrevendaXItem ADD Desconto_Item Float"_s);
        QCOMPARE(Atualiza_BaseDados(), ResultadoBanco::Ok);
        for (const QString& coluna : kColunasItem)
            QVERIFY(temColuna(banco, u"TB_PrevendaXItem"_s, coluna));
        QCOMPARE(banco.valor(u"SELECT Versao_Dados_Zentara FROM Tb_Usuario"_s).toString(), u"1"_s);
    }

    // A mistyped setting must never put a shop on a fresh sample database.
    void arquivoIndicadoQueNaoExisteNaoECriado() {
        if (BancoTeste::noServidor())
            QSKIP("the embedded database's file");
        BancoTeste banco(false);
        const QString arquivo = banco.caminho(u"Loja.db"_s);
        const VariavelAmbiente arquivoUsado("ZENTARA_DB_FILE", arquivo.toUtf8());
        const ResultadoBanco resultado = Atualiza_BaseDados();
        QCOMPARE(resultado, ResultadoBanco::Invalido);
        QVERIFY(!QFile::exists(arquivo));
    }

    void errosReconhecidosPeloSignificado_data() {
        QTest::addColumn<QSqlError>("erro");
        QTest::addColumn<int>("tipo");
        QTest::newRow("coluna SQLite")
            << QSqlError(u""_s, u"no such column: Versao_Dados_Zentara"_s,
                         QSqlError::StatementError)
            << int(TipoErro::ColunaInexistente);
        QTest::newRow("coluna SQL Server")
            << QSqlError(u"[FreeTDS][SQL Server]Invalid column name 'Versao_Dados_Zentara'."_s,
                         u""_s, QSqlError::StatementError, u"207"_s)
            << int(TipoErro::ColunaInexistente);
        QTest::newRow("servidor ausente")
            << QSqlError(u"Adaptive Server is unavailable or does not exist"_s, u""_s,
                         QSqlError::ConnectionError, u"20009"_s)
            << int(TipoErro::SemConexao);
        QTest::newRow("login recusado") << QSqlError(u"Login failed for user 'sa'."_s, u""_s,
                                                     QSqlError::ConnectionError, u"18456"_s)
                                        << int(TipoErro::LoginRecusado);
        QTest::newRow("outro") << QSqlError(u"duplicate column name: X"_s, u""_s,
                                            QSqlError::StatementError)
                               << int(TipoErro::Outro);
    }
    void errosReconhecidosPeloSignificado() {
        QFETCH(QSqlError, erro);
        QFETCH(int, tipo);
        QCOMPARE(int(ClassificaErro(erro)), tipo);
    }
};

ZENTARA_REGISTRA_TESTE(TesteAtualizacao)
#include "tst_Atualizacao.moc"
