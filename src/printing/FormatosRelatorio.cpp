/*
 * Formats report values and masks digits in the Brazilian convention. A display format picks one
 * of four presentations, and a value that is not a number falls back to its plain text. A mask is
 * filled from right to left with the digits of a text.
 */
#include "printing/FormatosRelatorio.h"

#include "common/Formatos.h"

#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

enum class Exibicao { Geral, Moeda, DuasCasas, SeisDigitos };

Exibicao exibicaoDoFormato(const QString& formato) {
    // Only these exact format strings are recognised. Any other, the empty one included, is Geral.
    static const QHash<QString, Exibicao> formatos{{uR"("R$ "#.##0,00)"_s, Exibicao::Moeda},
                                                   {uR"("R$" #.##0,00)"_s, Exibicao::Moeda},
                                                   {u"#0.00"_s, Exibicao::DuasCasas},
                                                   {u"#000000"_s, Exibicao::SeisDigitos}};
    return formatos.value(formato, Exibicao::Geral);
}

QString comZerosAEsquerda(qlonglong numero, int digitos) {
    // The sign goes in front of the padding: -42 with six digits gives -000042.
    const QString algarismos = QString::number(qAbs(numero)).rightJustified(digitos, u'0');
    return numero < 0 ? u'-' + algarismos : algarismos;
}

QString geral(const QVariant& valor) {
    if (valor.typeId() != QMetaType::Double)
        return valor.toString();
    QLocale local = LocaleBrasil();
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    // A double prints with a comma, the shortest exact digits and no thousands separator: 2.5
    // gives 2,5.
    return local.toString(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
}

bool ehMarcador(QChar c) {
    return c == u'0' || c == u'#';
}

} // namespace

QString FormataCampo(const QVariant& valor, const QString& formato) {
    if (valor.isNull())
        return {};
    const Exibicao exibicao = exibicaoDoFormato(formato);
    bool numero = false;
    const double quantia = valor.toDouble(&numero);
    if (exibicao == Exibicao::Geral || !numero)
        return geral(valor);
    switch (exibicao) {
    case Exibicao::Moeda:
        return FormataMoeda(quantia);
    case Exibicao::DuasCasas:
        return FormataNumero(quantia, 2);
    case Exibicao::SeisDigitos:
        // The padding uses the value's integer conversion, not the double read above.
        return comZerosAEsquerda(valor.toLongLong(), 6);
    case Exibicao::Geral:
        break;
    }
    return geral(valor);
}

QString AplicaMascaraNumerica(const QString& texto, const QString& mascara) {
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos.append(c);
    if (digitos.isEmpty())
        return {};
    // Mask items from the left; an escaped character is a literal, never a placeholder.
    QStringList literais;
    QList<bool> marcadores;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        // A backslash in the last position has nothing to escape and is kept as a literal.
        const bool escapado = mascara[i] == u'\\' && i + 1 < mascara.size();
        if (escapado)
            ++i;
        literais.append(QString(mascara[i]));
        marcadores.append(!escapado && ehMarcador(mascara[i]));
    }
    const qsizetype primeiroMarcador = marcadores.indexOf(true);
    QString resultado;
    qsizetype proximo = digitos.size();
    for (qsizetype i = literais.size() - 1; i >= 0; --i) {
        if (!marcadores[i]) {
            resultado.prepend(literais[i]);
            continue;
        }
        // Walking from right to left, each placeholder takes the next digit from the right. Once
        // the digits run out, a 0 prints zero and a # prints nothing. Example: digit 5 in mask 00
        // gives 05.
        if (proximo > 0)
            resultado.prepend(digitos[--proximo]);
        else if (literais[i] == u"0"_s)
            resultado.prepend(u'0');
        // The extra digits land after any literal further left: "991332345678" in "(##) ####-####"
        // gives "(9913) 3234-5678".
        if (i == primeiroMarcador)
            resultado.prepend(digitos.left(proximo));
    }
    return resultado;
}

QString MesExtenso(const QString& mes) {
    static const QHash<QString, QString> nomes{
        {u"01"_s, u"Janeiro"_s}, {u"02"_s, u"Fevereiro"_s}, {u"03"_s, u"Março"_s},
        {u"04"_s, u"Abril"_s},   {u"05"_s, u"Maio"_s},      {u"06"_s, u"Junho"_s},
        {u"07"_s, u"Julho"_s},   {u"08"_s, u"Agosto"_s},    {u"09"_s, u"Setembro"_s},
        {u"10"_s, u"Outubro"_s}, {u"11"_s, u"Novembro"_s},  {u"12"_s, u"Dezembro"_s}};
    // The lookup needs the two-digit form: "7" comes back as "7".
    return nomes.value(mes, mes);
}
