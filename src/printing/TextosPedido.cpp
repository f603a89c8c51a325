/*
 * Turns an order's stored values into the text the printed layouts show: a date read from either a
 * date value or text, the city-and-date line, the zero-padded order number and currency totals.
 */
#include "printing/TextosPedido.h"

#include "common/Formatos.h"
#include "common/Variaveis_Globais.h"
#include "printing/FormatosRelatorio.h"

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;

namespace TextosPedido {

QDate dataDoPedido(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime)
        return valor.toDate();
    // Only the first ten characters are read, so "2023-07-05 10:30" still parses as a date.
    const QString texto = valor.toString().trimmed().left(10);
    const QDate iso = QDate::fromString(texto, Qt::ISODate);
    // ISO comes first, then dd/MM/yyyy; text matching neither gives an invalid date.
    return iso.isValid() ? iso : QDate::fromString(texto, u"dd/MM/yyyy"_s);
}

QString linhaDaData(const QVariant& data) {
    const QString cidade = sCidadeEmpresa.trimmed();
    const QString texto = FormataData(dataDoPedido(data));
    if (texto.isEmpty())
        return cidade;
    // The day, month and year are cut by position from FormataData's text.
    return cidade + u", "_s + texto.mid(0, 2) + u" de "_s + MesExtenso(texto.mid(3, 2)) +
           u" de "_s + texto.mid(6, 4);
}

QString numeroDoPedido(const QVariant& id) {
    return id.isNull() ? QString() : QString::number(id.toLongLong()).rightJustified(7, u'0');
}

QString texto(const QVariant& valor) {
    return valor.toString().trimmed();
}

QString totalEmMoeda(const QString& rotulo) {
    return FormataMoeda(LeNumero(rotulo));
}

} // namespace TextosPedido
