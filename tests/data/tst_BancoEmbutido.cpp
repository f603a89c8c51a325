/*
 * Covers creating the embedded sample database and telling network mounts from local ones.
 * criaALojaDeExemplo creates the file in a temporary folder and opens it on a connection of its
 * own. It then checks the reference-table counts and runs every customer's CPF through the
 * separate DocumentoValido. pastaDeRede feeds mount type names to SistemaArquivosDeRede.
 * falhaNaoDeixaArquivoPelaMetade makes creation fail and checks that no file is left behind.
 */
#include "Documentos.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"

#include "data/BancoEmbutido.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

class TesteBancoEmbutido : public QObject {
    Q_OBJECT
private slots:
    void criaALojaDeExemplo() {
        PastaTemporaria pasta;
        QString motivo;
        QVERIFY2(CriaBancoEmbutido(pasta.caminho(u"Norq.db"_s), &motivo), qPrintable(motivo));
        {
            // A named connection keeps the program's default connection untouched. The inner block
            // destroys db and q before removeDatabase, which Qt requires to release the connection
            // cleanly.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"exemplo"_s);
            db.setDatabaseName(pasta.caminho(u"Norq.db"_s));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // No error is checked here: a failed query yields an invalid value, which toInt turns
            // into 0, so it shows up as a wrong count.
            const auto conta = [&q](const QString& sql) {
                q.exec(sql);
                q.next();
                return q.value(0).toInt();
            };
            QCOMPARE(conta(u"SELECT count(*) FROM Tb_Cidade"_s), 5570);
            QCOMPARE(conta(u"SELECT count(*) FROM Tb_UF"_s), 28);
            QCOMPARE(conta(u"SELECT count(*) FROM Tb_Pais"_s), 2);
            QCOMPARE(conta(u"SELECT count(*) FROM Tb_Usuario WHERE ConAcesso = 0"_s), 1);
            // Sample rows are checked with "at least", so adding more of them does not break the
            // test; reference tables are checked for exact counts.
            QVERIFY(conta(u"SELECT count(*) FROM PRODUTOS"_s) >= 24);
            QVERIFY(conta(u"SELECT count(*) FROM TB_COLABORADOR WHERE Funcao = 'VENDEDOR'"_s) >= 2);
            q.exec(u"SELECT Nome_Cidade FROM Tb_Cidade WHERE Cod_Cidade = 3550308"_s);
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), u"São Paulo"_s);
            q.exec(u"SELECT CPF FROM CLIENTES"_s);
            int clientes = 0;
            while (q.next()) {
                ++clientes;
                // Each CPF is checked with the standalone modulo-11 routine, and a failing value
                // is printed.
                QVERIFY2(DocumentoValido(q.value(0).toString()), qPrintable(q.value(0).toString()));
            }
            QVERIFY(clientes >= 10);
        }
        QSqlDatabase::removeDatabase(u"exemplo"_s);
    }

    // Only one machine's local disk keeps the shared memory and the locks of SQLite's log for
    // several counters: a database in a network folder is told at start. The types are those
    // the system gives the mounts.
    void pastaDeRede_data() {
        QTest::addColumn<QByteArray>("tipo");
        QTest::addColumn<bool>("deRede");
        // "NFS4" expects true, so matching must ignore case.
        for (const char* tipo : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "fuse.sshfs",
                                 "fuse.rclone", "ceph", "fuse.glusterfs", "vboxsf", "NFS4"})
            QTest::newRow(tipo) << QByteArray(tipo) << true;
        // Plain "fuse", "fuseblk" and "fuse.portal" must not count as network mounts, so a "fuse"
        // prefix alone is not enough. The empty type gets a readable row name.
        for (const char* tipo : {"ext4", "xfs", "btrfs", "zfs", "tmpfs", "overlay", "vfat", "ntfs3",
                                 "fuseblk", "fuse", "fuse.portal", ""})
            QTest::newRow(*tipo ? tipo : "sem tipo") << QByteArray(tipo) << false;
    }
    void pastaDeRede() {
        QFETCH(QByteArray, tipo);
        QFETCH(bool, deRede);
        QCOMPARE(SistemaArquivosDeRede(tipo), deRede);
    }

    void falhaNaoDeixaArquivoPelaMetade() {
        PastaTemporaria pasta;
        QString motivo;
        // The "falta" subfolder does not exist, so creation must fail, give a reason and leave no
        // partial file.
        QVERIFY(!CriaBancoEmbutido(pasta.caminho(u"falta/Norq.db"_s), &motivo));
        QVERIFY(!motivo.isEmpty());
        QVERIFY(!QFile::exists(pasta.caminho(u"falta/Norq.db"_s)));
    }
};

ZENTARA_REGISTRA_TESTE(TesteBancoEmbutido)
#include "tst_BancoEmbutido.moc"
