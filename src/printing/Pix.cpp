#include "printing/Pix.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMaxNome = 25;
constexpr qsizetype kMaxCidade = 15;
constexpr qsizetype kMaxTxid = 25;

// ID, two-digit length, value. Every value here is ASCII, so characters count as bytes.
QString campo(const char* id, const QString& valor) {
    return QLatin1String(id) + u"%1"_s.arg(valor.size(), 2, 10, QChar(u'0')) + valor;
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
    QString payload = campo("00", u"01"_s) +
                      campo("26", campo("00", u"br.gov.bcb.pix"_s) + campo("01", c.chave)) +
                      campo("52", u"0000"_s) + campo("53", u"986"_s);
    if (c.valor > 0)
        payload += campo("54", QString::number(c.valor, 'f', 2));
    payload += campo("58", u"BR"_s) + campo("59", TextoPlanoPix(c.nome).left(kMaxNome).trimmed()) +
               campo("60", TextoPlanoPix(c.cidade).left(kMaxCidade).trimmed()) +
               campo("62", campo("05", txidPlano(c.txid))) + u"6304"_s;
    return payload + Crc16Pix(payload.toLatin1());
}
