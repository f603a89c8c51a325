#include "support/PastaTemporaria.h"
#include "support/Registro.h"

#include "common/Ini.h"
#include "common/Windows1252.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TesteIni : public QObject {
    Q_OBJECT
private slots:
    void arquivoPadraoTemAsDezesseisLinhasExatas() {
        PastaTemporaria pasta;
        QVERIFY(Cria_ServerIni());
        const QByteArray esperado = "[SERVIDOR]\r\nNOME=Zentara\r\nIPCONEXAO=127.0.0.1\r\nPATH=" +
                                    pasta.caminho().toUtf8() +
                                    "\r\nPORTA=1433\r\nBANCO=ACCESS\r\n[USUARIO]\r\n"
                                    "LOGIN=master\r\nSENHA=************\r\n[CONFIGURACAO]\r\n"
                                    "LOGO=\r\n[FINANCEIRO]\r\nROTATIVO=30\r\nPARCELADO=1\r\n"
                                    "[IMPRESSAO]\r\nVIAS=1\r\n";
        QCOMPARE(pasta.le(u"SERVER.INI"_s), esperado);
    }

    void gravaSubstituiALinhaNoLugarEMantemAsOutras() {
        PastaTemporaria pasta;
        const QByteArray original = "; comentário\r\n[Servidor]\r\nNome=Loja\r\n  Path = C:\\x \r\n"
                                    "\r\n[outra]\nPATH=nao mexer\n";
        pasta.grava(u"a.ini"_s, original);
        Grava_INI(pasta.caminho(u"a.ini"_s), u"SERVIDOR"_s, u"PATH"_s, u"/dados"_s);
        QCOMPARE(pasta.le(u"a.ini"_s), QByteArray("; comentário\r\n[Servidor]\r\nNome=Loja\r\n"
                                                  "PATH=/dados\r\n\r\n[outra]\nPATH=nao mexer\n"));
    }

    void gravaCriaArquivoSecaoEChaveQuandoFaltam_data() {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("depois");
        QTest::newRow("sem arquivo") << QByteArray() << QByteArray("[MODULO]\r\nDONE=1\r\n");
        QTest::newRow("sem seção, última linha sem fim")
            << QByteArray("[A]\r\nX=1") << QByteArray("[A]\r\nX=1\r\n[MODULO]\r\nDONE=1\r\n");
        QTest::newRow("sem chave: entra antes das linhas em branco")
            << QByteArray("[modulo]\r\nWHO=\r\n\r\n[B]\r\n")
            << QByteArray("[modulo]\r\nWHO=\r\nDONE=1\r\n\r\n[B]\r\n");
        QTest::newRow("chave na última linha sem fim de linha")
            << QByteArray("[MODULO]\r\nWHO=\r\nDONE=0\r\nPATH=")
            << QByteArray("[MODULO]\r\nWHO=\r\nDONE=1\r\nPATH=");
    }
    void gravaCriaArquivoSecaoEChaveQuandoFaltam() {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, depois);
        PastaTemporaria pasta;
        if (!antes.isEmpty())
            pasta.grava(u"h.ini"_s, antes);
        QVERIFY(Grava_INI(pasta.caminho(u"h.ini"_s), u"MODULO"_s, u"DONE"_s, u"1"_s));
        QCOMPARE(pasta.le(u"h.ini"_s), depois);
    }

    void valorVazioMantemAChave() {
        PastaTemporaria pasta;
        pasta.grava(u"s.ini"_s, "[CONFIGURACAO]\r\nLOGO=c:\\logo.bmp\r\n");
        Grava_INI(pasta.caminho(u"s.ini"_s), u"CONFIGURACAO"_s, u"LOGO"_s, QString());
        QCOMPARE(pasta.le(u"s.ini"_s), QByteArray("[CONFIGURACAO]\r\nLOGO=\r\n"));
    }

    void leituraIgnoraCaixaECortaEm254() {
        PastaTemporaria pasta;
        const QString longo = QString(300, u'x');
        pasta.grava(u"s.ini"_s, "[SERVIDOR]\r\nPath=/dados\r\n[CONFIGURACAO]\r\nLOGO=" +
                                    longo.toLatin1() + "\r\n");
        const QString ini = pasta.caminho(u"s.ini"_s);
        QCOMPARE(Le_INI(ini, u"servidor"_s, u"PATH"_s), u"/dados"_s);
        QCOMPARE(Le_INI(ini, u"CONFIGURACAO"_s, u"LOGO"_s), longo.left(254));
        QCOMPARE(Le_INI(ini, u"SERVIDOR"_s, u"NOME"_s), QString());
        QCOMPARE(Le_INI(ini, u"NADA"_s, u"PATH"_s), QString());
        QCOMPARE(Le_INI(pasta.caminho(u"falta.ini"_s), u"SERVIDOR"_s, u"PATH"_s), QString());
    }

    void textoEmWindows1252() {
        PastaTemporaria pasta;
        const QString ini = pasta.caminho(u"s.ini"_s);
        Grava_INI(ini, u"SERVIDOR"_s, u"NOME"_s, u"Ferragens São João €"_s);
        QCOMPARE(pasta.le(u"s.ini"_s),
                 QByteArray("[SERVIDOR]\r\nNOME=Ferragens S\xe3o Jo\xe3o \x80\r\n"));
        QCOMPARE(Le_INI(ini, u"SERVIDOR"_s, u"NOME"_s), u"Ferragens São João €"_s);
        QByteArray todos;
        for (int b = 0; b < 256; ++b)
            todos.append(static_cast<char>(b));
        QCOMPARE(ParaWindows1252(DeWindows1252(todos)), todos);
    }
};

ZENTARA_REGISTRA_TESTE(TesteIni)
#include "tst_Ini.moc"
