/*
 * Checks that Carrega_Parametros copies the company and sales settings from the test database into
 * the globals of Variaveis_Globais. Each test changes the BancoTeste tables, calls the loader, and
 * expects ResultadoBanco::Ok. It then compares the globals: texts trimmed, a NULL city leaving the
 * earlier value, sales flags by row content, and access control off with no company row. The
 * globals outlive each test, so a test sets beforehand any value whose survival it checks.
 */
#include "support/BancoTeste.h"
#include "support/Registro.h"

#include "common/Variaveis_Globais.h"
#include "data/ParametrosEmpresa.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

class TesteParametrosEmpresa : public QObject {
    Q_OBJECT
private slots:
    void textosDaEmpresaChegamSemBrancos() {
        BancoTeste banco;
        banco.executa(u"UPDATE Tb_Usuario SET RS = '  LOJA  ', Cidade = NULL, ConAcesso = 1"_s);
        // Preset, so the test can show that a NULL Cidade does not overwrite the earlier value.
        sCidadeEmpresa = u"ANTERIOR"_s;
        QCOMPARE(Carrega_Parametros(), ResultadoBanco::Ok);
        QCOMPARE(sRazaoSocialEmpresa, u"LOJA"_s);
        QCOMPARE(sCidadeEmpresa, u"ANTERIOR"_s);
        QVERIFY(!sCNPJEmpresa.isEmpty());
        QCOMPARE(int(iControleAcesso), 1);
    }

    void chavesDeVendas_data() {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<bool>("estoque");
        QTest::addColumn<int>("produtos");
        // With no row, both sales settings come out off.
        QTest::newRow("sem linha") << u"DELETE FROM Tb_ConVendas"_s << false << 0;
        // NULL columns turn both settings on.
        QTest::newRow("nulos ligam") << u"UPDATE Tb_ConVendas SET bEstoquePedido = NULL, "
                                        u"bProdutos = NULL"_s
                                     << true << 1;
        QTest::newRow("desligadas") << u"UPDATE Tb_ConVendas SET bEstoquePedido = 0, "
                                       u"bProdutos = 0"_s
                                    << false << 0;
    }
    void chavesDeVendas() {
        QFETCH(QString, preparo);
        QFETCH(bool, estoque);
        QFETCH(int, produtos);
        BancoTeste banco;
        banco.executa(preparo);
        QCOMPARE(Carrega_Parametros(), ResultadoBanco::Ok);
        QCOMPARE(bEstoquePedido, estoque);
        QCOMPARE(int(bParamProdutos), produtos);
    }

    void empresaSemLinhaNaoPedeLogin() {
        BancoTeste banco;
        banco.executa(u"DELETE FROM Tb_Usuario"_s);
        QCOMPARE(Carrega_Parametros(), ResultadoBanco::Ok);
        // Access control stays 0 when Tb_Usuario has no row, so no login is asked for.
        QCOMPARE(int(iControleAcesso), 0);
        QVERIFY(sRazaoSocialEmpresa.isEmpty());
    }
};

ZENTARA_REGISTRA_TESTE(TesteParametrosEmpresa)
#include "tst_ParametrosEmpresa.moc"
