#include "printing/Pix.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMaxNome = 25;
constexpr qsizetype kMaxCidade = 15;
constexpr qsizetype kMaxTxid = 25;
// A field's length has two digits: the merchant account (field 26) holds the key after 22 bytes
// of its own.
constexpr qsizetype kMaxChave = 99 - 22;

// ID, two-digit length, value. A bank app reads the length in bytes of the text the QR code
// carries, UTF-8, and a character outside ASCII takes more than one.
QByteArray campo(const char* id, const QByteArray& valor) {
    return QByteArray(id) + QByteArray::number(valor.size()).rightJustified(2, '0') + valor;
}

QString txidPlano(const QString& txid) {
    static const QRegularExpression foraDoPermitido(u"[^A-Za-z0-9]"_s);
    const QString plano = QString(txid).remove(foraDoPermitido).left(kMaxTxid);
    return plano.isEmpty() ? u"***"_s : plano;
}

} // namespace

QString TextoPlanoPix(const QString& texto) {
    QString plano;
    for (QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            plano += c;
    return plano.trimmed();
}

QString Crc16Pix(const QByteArray& dados) {
    quint16 crc = 0xFFFF;
    for (char byte : dados) {
        crc ^= static_cast<quint16>(static_cast<quint8>(byte) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021)
                                 : static_cast<quint16>(crc << 1);
    }
    return u"%1"_s.arg(crc, 4, 16, QChar(u'0')).toUpper();
}

QString PayloadPix(const CobrancaPix& c) {
    const QByteArray chave = c.chave.trimmed().toUtf8();
    const QByteArray nome = TextoPlanoPix(c.nome).left(kMaxNome).trimmed().toUtf8();
    const QByteArray cidade = TextoPlanoPix(c.cidade).left(kMaxCidade).trimmed().toUtf8();
    if (chave.isEmpty() || chave.size() > kMaxChave || nome.isEmpty() || cidade.isEmpty())
        return {};
    QByteArray payload = campo("00", "01") +
                         campo("26", campo("00", "br.gov.bcb.pix") + campo("01", chave)) +
                         campo("52", "0000") + campo("53", "986");
    if (c.valor > 0)
        payload += campo("54", QByteArray::number(c.valor, 'f', 2));
    payload += campo("58", "BR") + campo("59", nome) + campo("60", cidade) +
               campo("62", campo("05", txidPlano(c.txid).toLatin1())) + "6304";
    // The check covers the very bytes the QR code carries.
    payload += Crc16Pix(payload).toLatin1();
    return QString::fromUtf8(payload);
}
