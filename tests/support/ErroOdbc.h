#pragma once

#include <QSqlError>
#include <QString>

// Errors in the shape Qt 6.4's ODBC driver gives them (qsql_odbc.cpp, qMakeError): "QODBC: "
// and what failed, the messages of every diagnostic joined by a blank, and the native error
// number of the last one; SQLSTATEs appear nowhere. Texts as FreeTDS 1.3 and Microsoft's
// driver write them.
namespace ErroOdbc {

inline const QString kFreeTds = QStringLiteral("[FreeTDS][SQL Server]");
inline const QString kMicrosoft = QStringLiteral("[Microsoft][ODBC Driver 17 for SQL Server]");

inline QSqlError executa(const QString& diagnosticos, int nativo) {
    return QSqlError(QStringLiteral("QODBC: Unable to execute statement"), diagnosticos,
                     QSqlError::StatementError, QString::number(nativo));
}

// Qt's driver files every failed fetch as a connection error.
inline QSqlError busca(const QString& diagnosticos, int nativo) {
    return QSqlError(QStringLiteral("QODBC: Unable to fetch next"), diagnosticos,
                     QSqlError::ConnectionError, QString::number(nativo));
}

inline QSqlError conecta(const QString& diagnosticos, int nativo) {
    return QSqlError(QStringLiteral("QODBC: Unable to connect"), diagnosticos,
                     QSqlError::ConnectionError, QString::number(nativo));
}

} // namespace ErroOdbc
