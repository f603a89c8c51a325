/*
 * Checks which SQL Server ODBC driver name DriverOdbcSqlServer returns for a list of installed
 * driver names. Each data row pairs one installed list with the expected choice, and the test
 * function compares the two row by row.
 */
#include "support/Registro.h"

#include "data/BaseDados.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TesteDriverOdbcWindows : public QObject {
    Q_OBJECT
private slots:
    // A counter reaches SQL Server through whichever of Microsoft's drivers the shop installed,
    // the newest first, whatever else the ODBC administrator lists.
    void escolheODriverInstalado_data() {
        QTest::addColumn<QStringList>("instalados");
        QTest::addColumn<QString>("escolhido");

        const QString d18 = u"ODBC Driver 18 for SQL Server"_s;
        const QString d17 = u"ODBC Driver 17 for SQL Server"_s;
        const QString snac11 = u"SQL Server Native Client 11.0"_s;
        const QString snac10 = u"SQL Server Native Client 10.0"_s;
        // Names that are not Microsoft's SQL Server drivers are ignored here, including the old
        // plain "SQL Server" entry. Native Client 11.0 is chosen because it is the only match.
        QTest::newRow("só o Native Client")
            << QStringList{u"SQL Server"_s, snac11, u"Microsoft Access Driver (*.mdb)"_s} << snac11;
        QTest::newRow("17 e Native Client") << QStringList{snac11, d17} << d17;
        QTest::newRow("18 e 17") << QStringList{d17, d18} << d18;
        QTest::newRow("Native Client 10 e 11") << QStringList{snac10, snac11} << snac11;
        // Matching ignores case, but the expected result is the canonical spelling rather than the
        // installed one.
        QTest::newRow("maiúsculas trocadas")
            << QStringList{u"odbc driver 17 for sql server"_s} << d17;
        // When no recognised driver is present, the answer falls back to Driver 18 rather than an
        // empty name.
        QTest::newRow("só o antigo driver do Windows") << QStringList{u"SQL Server"_s} << d18;
        QTest::newRow("nenhum") << QStringList{} << d18;
    }
    void escolheODriverInstalado() {
        QFETCH(QStringList, instalados);
        QFETCH(QString, escolhido);
        QCOMPARE(DriverOdbcSqlServer(instalados), escolhido);
    }
};

ZENTARA_REGISTRA_TESTE(TesteDriverOdbcWindows)
#include "tst_DriverOdbcWindows.moc"
