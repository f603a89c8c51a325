#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// How the order's values read on every printed layout.
namespace TextosPedido {

// Dates come back as QDate from SQL Server and as ISO text from SQLite.
QDate dataDoPedido(const QVariant& valor);
// "SANTOS, 05 de Julho de 2023"
QString linhaDaData(const QVariant& data);
// Seven digits, "0000123"; empty for an order without a number.
QString numeroDoPedido(const QVariant& id);
QString texto(const QVariant& valor);
// The order screen's total labels read "1.234,50" or "1234,50".
QString totalEmMoeda(const QString& rotulo);

} // namespace TextosPedido
