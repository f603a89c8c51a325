/*
 * Table-driven checks of three report formatting helpers: FormataCampo applying a box's number
 * format to a field value, AplicaMascaraNumerica fitting digits into a mask, and MesExtenso naming
 * a month. Each row gives the input, the format or mask, and the exact text expected.
 */
#include "support/Registro.h"

#include "printing/FormatosRelatorio.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Currency formats with the space inside the quotes and outside them; both must give "R$
// 1.234,50".
const QString kMoeda = uR"("R$ "#.##0,00)"_s;
const QString kMoedaSemEspaco = uR"("R$" #.##0,00)"_s;
} // namespace

class TstFormatosRelatorio : public QObject {
    Q_OBJECT
private slots:
    void campoSegueOFormatoDaCaixa_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        QTest::newRow("moeda agrupa milhares") << QVariant(1234.5) << kMoeda << u"R$ 1.234,50"_s;
        QTest::newRow("moeda sem espaço no formato")
            << QVariant(1234.5) << kMoedaSemEspaco << u"R$ 1.234,50"_s;
        // 2.5 × 3.99 is 9.975, which must come out rounded up to R$ 9,98.
        QTest::newRow("moeda arredonda o decimal visto")
            << QVariant(2.5 * 3.99) << kMoeda << u"R$ 9,98"_s;
        QTest::newRow("moeda de milhões")
            << QVariant(1234567.891) << kMoeda << u"R$ 1.234.567,89"_s;
        // A numeric string with a dot decimal is read as a number and formatted like a double.
        QTest::newRow("moeda lida de texto") << QVariant(u"45.9"_s) << kMoeda << u"R$ 45,90"_s;
        QTest::newRow("duas casas") << QVariant(2.5) << u"#0.00"_s << u"2,50"_s;
        QTest::newRow("duas casas sem milhar") << QVariant(1234.5) << u"#0.00"_s << u"1234,50"_s;
        // Six zeros set a minimum width only: 1234 gains two leading zeros, while a 13-digit code
        // keeps every digit whether it arrives as an integer or as a double.
        QTest::newRow("código curto com zeros") << QVariant(1234) << u"#000000"_s << u"001234"_s;
        QTest::newRow("código de 13 dígitos inteiro")
            << QVariant(Q_INT64_C(7898345100010)) << u"#000000"_s << u"7898345100010"_s;
        QTest::newRow("código de 13 dígitos em double")
            << QVariant(7898345100010.0) << u"#000000"_s << u"7898345100010"_s;
        QTest::newRow("geral mostra o texto")
            << QVariant(u"TRENA 5M"_s) << QString() << u"TRENA 5M"_s;
        // With no format a number still uses a comma as the decimal separator.
        QTest::newRow("geral de número com vírgula") << QVariant(2.5) << QString() << u"2,5"_s;
        // A null value gives a null string even under a currency format.
        QTest::newRow("nulo não mostra nada") << QVariant() << kMoeda << QString();
        // Text that is not a number passes through unchanged even with a numeric format.
        QTest::newRow("texto não numérico fica como está")
            << QVariant(u"ABC"_s) << u"#000000"_s << u"ABC"_s;
    }
    void campoSegueOFormatoDaCaixa() {
        QFETCH(QVariant, valor);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        QCOMPARE(FormataCampo(valor, formato), texto);
    }

    void mascaraNumerica_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("resultado");
        const QString cnpj = u"00\\.000\\.000/0000-00"_s;
        const QString fone = u"(##) ####-####"_s;
        const QString cep = u"#####-###"_s;
        // Digits fill the mask from the right. A 12-digit CNPJ gets "00" in front from the 0
        // placeholders, an 8-digit phone leaves the parentheses empty, and an 11-digit phone puts
        // the extra digit inside them.
        QTest::newRow("cnpj") << u"12345678000190"_s << cnpj << u"12.345.678/0001-90"_s;
        QTest::newRow("cnpj já pontuado")
            << u"12.345.678/0001-90"_s << cnpj << u"12.345.678/0001-90"_s;
        QTest::newRow("cnpj curto completa com zeros")
            << u"345678000190"_s << cnpj << u"00.345.678/0001-90"_s;
        QTest::newRow("telefone") << u"1332345678"_s << fone << u"(13) 3234-5678"_s;
        QTest::newRow("telefone sem DDD") << u"32345678"_s << fone << u"() 3234-5678"_s;
        QTest::newRow("celular de 11 dígitos") << u"13998765432"_s << fone << u"(139) 9876-5432"_s;
        QTest::newRow("cep mantém zero inicial") << u"01310100"_s << cep << u"01310-100"_s;
        // Three digits fill only the last group of the CEP mask, leaving "-123".
        QTest::newRow("cep com 3 dígitos") << u"123"_s << cep << u"-123"_s;
        // Input without digits gives a null string, not the mask's punctuation.
        QTest::newRow("sem dígitos") << u""_s << fone << QString();
        QTest::newRow("só pontuação") << u"--"_s << cep << QString();
    }
    void mascaraNumerica() {
        QFETCH(QString, texto);
        QFETCH(QString, mascara);
        QFETCH(QString, resultado);
        QCOMPARE(AplicaMascaraNumerica(texto, mascara), resultado);
    }

    void mesPorExtenso_data() {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("nome");
        QTest::newRow("janeiro") << u"01"_s << u"Janeiro"_s;
        QTest::newRow("março tem acento") << u"03"_s << u"Março"_s;
        QTest::newRow("julho") << u"07"_s << u"Julho"_s;
        QTest::newRow("dezembro") << u"12"_s << u"Dezembro"_s;
        // Only the two-digit months 01 to 12 are named; anything else comes back as given.
        QTest::newRow("sem zero à esquerda fica") << u"7"_s << u"7"_s;
        QTest::newRow("mês 13 fica") << u"13"_s << u"13"_s;
        QTest::newRow("vazio fica") << QString() << QString();
    }
    void mesPorExtenso() {
        QFETCH(QString, mes);
        QFETCH(QString, nome);
        QCOMPARE(MesExtenso(mes), nome);
    }
};

ZENTARA_REGISTRA_TESTE(TstFormatosRelatorio)
#include "tst_FormatosRelatorio.moc"
