/*
 * Tests the daily database backup that Frm_PreVenda::Form_Load starts, run only against the
 * embedded SQLite database. GravadorMensagens captures every message box instead of showing it.
 * terminou waits until CopiaDiaria's single instance reports no copy in progress, because the copy
 * runs while the start goes on. Backup state lives in copia-seguranca.ini under COPIA, with ISO
 * dates. The copy folder comes from SERVER.INI [BACKUP] PASTA, or defaults to "backup". The tests
 * also cover restoring from the command line and from the menu's backup screen.
 */
#include "support/GravadorMensagens.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"
#include "support/TelaModal.h"

#include "app/Atualizador.h"
#include "app/CopiaDiaria.h"
#include "app/Frm_PreVenda.h"
#include "common/Ini.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Computed once, so every test names the same day's copy.
const QDate kHoje = QDate::currentDate();

// The path where today's copy should be, relative to the temporary folder.
QString copiaDeHoje(const PastaTemporaria& pasta, const QString& backup = u"backup"_s) {
    return QDir(pasta.caminho(backup)).filePath(NomeCopiaDoDia(kHoje));
}

QString logDoDia() {
    // When there is no log, the result is empty, so the contains checks fail and print an empty
    // text.
    QFile log(CaminhoLogDoDia());
    return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
}

// Writes the date as yyyy-MM-dd, the form the state file holds.
void gravaEstado(const PastaTemporaria& pasta, const QString& chave, const QDate& dia) {
    Grava_INI(pasta.caminho(u"copia-seguranca.ini"_s), u"COPIA"_s, chave,
              dia.toString(Qt::ISODate));
}

// The copy state belongs to CopiaDiaria's instance, so the menu argument is never read.
bool terminou(const Frm_PreVenda&) {
    return !CopiaDiaria::instancia()->emAndamento();
}

// Returns -1 when the query yields no row, which tells a failed query apart from zero orders. It
// opens a fresh connection because the tests may have closed all of them.
int pedidos(const QString& identificacao) {
    QSqlQuery q(AbreConexao(Variaveis_Globais::sConexao, kConexaoPadrao, nullptr));
    q.exec(u"SELECT count(*) FROM Tb_PreVenda WHERE Identificacao = '"_s + identificacao + u'\'');
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TesteCopiaDiaria : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (DriverConfigurado() != Driver::SQLite)
            QSKIP("the daily copy is of the embedded database");
    }

    // The first start of the day copies the database into the folder the shop chose, and
    // the day's log says so; a later start of the same day makes no second copy.
    void primeiroInicioDoDiaCopia_data() {
        QTest::addColumn<QByteArray>("serverIni");
        QTest::addColumn<QString>("pastaCopias");
        // An empty serverIni writes no SERVER.INI, so the default folder must be used.
        QTest::newRow("pasta padrao") << QByteArray() << u"backup"_s;
        QTest::newRow("pasta do SERVER.INI")
            << QByteArray("[SERVIDOR]\r\nNOME=Loja\r\n[BACKUP]\r\nPASTA=pendrive/copias\r\n")
            << u"pendrive/copias"_s;
    }
    void primeiroInicioDoDiaCopia() {
        QFETCH(QByteArray, serverIni);
        QFETCH(QString, pastaCopias);
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        if (!serverIni.isEmpty())
            pasta.grava(u"SERVER.INI"_s, serverIni);
        {
            Frm_PreVenda menu;
            QVERIFY(menu.Form_Load());
            QTRY_VERIFY_WITH_TIMEOUT(terminou(menu), 30000);
        }
        QVERIFY(QFile::exists(copiaDeHoje(pasta, pastaCopias)));
        QVERIFY2(logDoDia().contains(u"Cópia de segurança feita"), qPrintable(logDoDia()));
        // The modification time shows that the second start leaves the copy untouched.
        const QDateTime feita = QFileInfo(copiaDeHoje(pasta, pastaCopias)).lastModified();
        Frm_PreVenda menu;
        QVERIFY(menu.Form_Load());
        // Today's copy already exists, so the second start begins no copy at all.
        QVERIFY(!CopiaDiaria::instancia()->emAndamento());
        QCOMPARE(QFileInfo(copiaDeHoje(pasta, pastaCopias)).lastModified(), feita);
        // Neither start may show a message: both success and failure go only to the log.
        QCOMPARE(mensagens.textos(), QStringList{});
    }

    // A folder that cannot take the copy is written to the log and kept as the last failure;
    // the counter starts as usual.
    void falhaVaiParaOLog() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        pasta.grava(u"SERVER.INI"_s, "[BACKUP]\r\nPASTA=ocupado/copias\r\n");
        // A file named ocupado blocks the path, so the folder ocupado/copias cannot be created.
        pasta.grava(u"ocupado"_s, "um arquivo no caminho da pasta");
        Frm_PreVenda menu;
        QVERIFY(menu.Form_Load());
        QTRY_VERIFY_WITH_TIMEOUT(terminou(menu), 30000);
        QVERIFY2(logDoDia().contains(u"Cópia de segurança não feita"), qPrintable(logDoDia()));
        QVERIFY2(CopiaDiaria::ultimaFalha().contains(u"não pode ser criada"),
                 qPrintable(CopiaDiaria::ultimaFalha()));
        QCOMPARE(mensagens.textos(), QStringList{});
    }

    // Told once a day at start, with the last failure's reason, when the last good copy is
    // older than three days.
    void avisoDeCopiaAntiga_data() {
        QTest::addColumn<int>("diasDaUltima");
        QTest::addColumn<int>("diasDaPrimeiraTentativa");
        QTest::addColumn<QString>("aviso");
        // The rows mark the threshold. A last copy 3 days old gives no warning, while 4 days gives
        // "há 4 dias". With no copy ever made, the age counts from the first attempt: 5 days ago
        // warns, yesterday does not.
        QTest::newRow("tres dias") << 3 << 10 << QString();
        QTest::newRow("quatro dias") << 4 << 10 << u"há 4 dias"_s;
        QTest::newRow("nunca feita, tentada ha cinco dias")
            << -1 << 5 << u"Nenhuma cópia de segurança do banco de dados foi feita desde"_s;
        QTest::newRow("nunca feita, tentada ontem") << -1 << 1 << QString();
    }
    void avisoDeCopiaAntiga() {
        QFETCH(int, diasDaUltima);
        QFETCH(int, diasDaPrimeiraTentativa);
        QFETCH(QString, aviso);
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        pasta.grava(u"SERVER.INI"_s, "[BACKUP]\r\nPASTA=ocupado/copias\r\n");
        pasta.grava(u"ocupado"_s, "o pendrive saiu");
        // -1 leaves ULTIMA_DATA unwritten, which means no copy was ever made.
        if (diasDaUltima >= 0)
            gravaEstado(pasta, u"ULTIMA_DATA"_s, kHoje.addDays(-diasDaUltima));
        gravaEstado(pasta, u"PRIMEIRA_TENTATIVA"_s, kHoje.addDays(-diasDaPrimeiraTentativa));
        gravaEstado(pasta, u"FALHA_DATA"_s, kHoje.addDays(-1));
        Grava_INI(pasta.caminho(u"copia-seguranca.ini"_s), u"COPIA"_s, u"FALHA_MOTIVO"_s,
                  u"O pendrive saiu."_s);
        // Two starts on the same day must produce the warning only once.
        for (int inicio = 0; inicio < 2; ++inicio) {
            Frm_PreVenda menu;
            QVERIFY(menu.Form_Load());
            QTRY_VERIFY_WITH_TIMEOUT(terminou(menu), 30000);
        }
        if (aviso.isEmpty()) {
            QCOMPARE(mensagens.textos(), QStringList{});
            return;
        }
        QCOMPARE(mensagens.mensagens().size(), 1);
        QVERIFY2(mensagens.ultima().texto.contains(aviso), qPrintable(mensagens.ultima().texto));
        // Today's attempt also fails on the blocked folder, so the warning may carry either the
        // stored reason or the fresh one.
        QVERIFY(mensagens.ultima().texto.contains(u"O pendrive saiu."_s) ||
                mensagens.ultima().texto.contains(u"não pode ser criada"_s));
        QCOMPARE(mensagens.ultima().icone, QMessageBox::Warning);
    }

    // Zentara --restaura <cópia> with the program closed, the copy named from where the
    // command runs.
    void restauraPelaLinhaDeComando() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        {
            Frm_PreVenda menu;
            QVERIFY(menu.Form_Load());
            QTRY_VERIFY_WITH_TIMEOUT(terminou(menu), 30000);
        }
        // This order is inserted after the copy, so a working restore must make it disappear.
        QSqlQuery(AbreConexao(Variaveis_Globais::sConexao, kConexaoPadrao, nullptr))
            .exec(u"INSERT INTO Tb_PreVenda (Identificacao, Data) VALUES ('DEPOIS', "
                  u"'2026-12-17')"_s);
        // Connections are closed so the database file is free to be replaced.
        FechaTodasConexoes();
        const QString antes = QDir::currentPath();
        // The relative copy name is resolved against the current directory. That directory is
        // process-wide, so it is put back right after the call.
        QDir::setCurrent(pasta.caminho(u"backup"_s));
        const bool restaurada = CopiaDiaria::restauraDaLinhaDeComando(NomeCopiaDoDia(kHoje));
        QDir::setCurrent(antes);
        QVERIFY(restaurada);
        QVERIFY2(mensagens.ultima().texto.startsWith(u"Cópia restaurada"),
                 qPrintable(mensagens.ultima().texto));
        QCOMPARE(pedidos(u"DEPOIS"_s), 0);
    }

    // From the menu, by keyboard: a copy made now with its progress, listed; then put back in
    // place of the database, which ends the program.
    void telaCopiaERestaura() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        Frm_PreVenda menu;
        QVERIFY(menu.Form_Load());
        QTRY_VERIFY_WITH_TIMEOUT(terminou(menu), 30000);
        // Removes the copy the start made, so the screen's list begins empty.
        QFile::remove(copiaDeHoje(pasta));
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        bool verificada = false;
        // The screen runs its own modal loop, so its checks run in this callback when it opens,
        // while the key clicks below wait.
        AoAbrirTelaModal([&](QDialog* tela) {
            QCOMPARE(tela->objectName(), u"Frm_CopiaSeguranca"_s);
            auto* lista = Controle<QListWidget>(tela, "Lst_Copias");
            QCOMPARE(lista->count(), 0);
            QTest::mouseClick(Controle<QToolButton>(tela, "Cmd_CopiarAgora"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!mensagens.mensagens().isEmpty(), 30000);
            QVERIFY2(mensagens.ultima().texto.startsWith(u"Cópia de segurança feita e verificada"),
                     qPrintable(mensagens.ultima().texto));
            auto* progresso = Controle<QProgressBar>(tela, "Prg_Copia");
            QCOMPARE(progresso->value(), progresso->maximum());
            QCOMPARE(lista->count(), 1);
            QVERIFY(lista->item(0)->text().startsWith(kHoje.toString(u"dd/MM/yyyy"_s)));
            verificada = true;
            QSqlQuery(QSqlDatabase::database(kConexaoPadrao))
                .exec(u"INSERT INTO Tb_PreVenda (Identificacao, Data) VALUES ('DEPOIS', "
                      u"'2026-12-17')"_s);
            // Presets Yes as the answer to the confirmation that the restore asks for.
            mensagens.responde(QMessageBox::Yes);
            QTest::mouseClick(Controle<QToolButton>(tela, "Cmd_Restaurar"), Qt::LeftButton);
            tela->reject();
        });
        // Alt+C opens the menu's popup, and S in that popup opens the backup screen.
        QTest::keyClick(&menu, Qt::Key_C, Qt::AltModifier);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
        QVERIFY(verificada);
        // The restore ends the program, and the recorder counts that end once instead of exiting.
        QCOMPARE(mensagens.encerramentos(), 1);
        QVERIFY2(mensagens.ultima().texto.startsWith(u"Cópia restaurada"),
                 qPrintable(mensagens.ultima().texto));
        QCOMPARE(pedidos(u"DEPOIS"_s), 0);
        // Exactly one safety copy of the replaced database is left in the program folder.
        QCOMPARE(QDir(pasta.caminho()).entryList({u"Norq-antes-da-restauracao-*.db"_s}).size(), 1);
    }
};

ZENTARA_REGISTRA_TESTE(TesteCopiaDiaria)
#include "tst_CopiaDiaria.moc"
