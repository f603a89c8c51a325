#include "support/Registro.h"

#include "printing/Pix.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TstPix : public QObject {
    Q_OBJECT
private slots:
    // The example of the Central Bank's manual: any byte out of place and no bank app reads it.
    void payloadDoManual() {
        const CobrancaPix c{u"123e4567-e12b-12d1-a456-426655440000"_s, u"Fulano de Tal"_s,
                            u"BRASILIA"_s, 0, u"***"_s};
        QCOMPARE(PayloadPix(c),
                 u"00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-42665544000052040000"
                 "53039865802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D"_s);
    }

    // What a bank app reads is the bytes of the QR code, UTF-8: each field's length counts
    // them, and the check is taken over them, whatever letters the key brings.
    void comprimentosEmBytesDoQueOQrLeva() {
        const QByteArray payload =
            PayloadPix({u"joão@loja.com.br"_s, u"LOJA"_s, u"SANTOS"_s, 33.34, u"0000123"_s})
                .toUtf8();
        QVERIFY(payload.contains("0117joão@loja.com.br"_ba));
        QVERIFY(payload.contains("2639"_ba));
        QCOMPARE(payload.right(4), Crc16Pix(payload.chopped(4)).toLatin1());
    }

    void crcDeReferencia() { QCOMPARE(Crc16Pix("123456789"), u"29B1"_s); }

    // Fields as a bank app reads them: amount, name, city and transaction id made acceptable.
    void camposAjustados_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("txid");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("valor com ponto e duas casas")
            << 1224.5 << u"LOJA"_s << u"SANTOS"_s << u"0000123"_s
            << u"54071224.505802BR5904LOJA6006SANTOS6211050700001236304"_s;
        QTest::newRow("centavos") << 0.07 << u"LOJA"_s << u"SANTOS"_s << u"1"_s
                                  << u"54040.075802BR5904LOJA6006SANTOS6205050116304"_s;
        QTest::newRow("acentos tirados, nome e cidade cortados")
            << 10.0 << u"  JOSÉ DA CONCEIÇÃO COMÉRCIO DE FERRAGENS "_s << u"São José dos Campos"_s
            << u"A-12 b"_s
            << u"540510.005802BR5925JOSE DA CONCEICAO COMERCI6015Sao Jose dos Ca62080504A12b"_s;
        QTest::newRow("corte nao deixa branco no fim")
            << 1.0 << u"ABCDEFGHIJKLMNOPQRSTUVWX Z"_s << u"SAO JOSE DO RIO PRETO"_s << u"***"_s
            << u"5802BR5924ABCDEFGHIJKLMNOPQRSTUVWX6015SAO JOSE DO RIO62070503***"_s;
        QTest::newRow("txid sem letras nem digitos")
            << 1.0 << u"LOJA"_s << u"SANTOS"_s << u"-/ ."_s << u"62070503***6304"_s;
    }
    void camposAjustados() {
        QFETCH(double, valor);
        QFETCH(QString, nome);
        QFETCH(QString, cidade);
        QFETCH(QString, txid);
        QFETCH(QString, esperado);
        const QString payload = PayloadPix({u"12345678909"_s, nome, cidade, valor, txid});
        QVERIFY2(payload.contains(esperado), qPrintable(payload));
        QCOMPARE(payload.right(4), Crc16Pix(payload.chopped(4).toLatin1()));
    }
};

ZENTARA_REGISTRA_TESTE(TstPix)
#include "tst_Pix.moc"
