#pragma once

#include "common/Variaveis_Globais.h"
#include "printing/ImpressaoPedido.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>

using namespace Qt::StringLiterals;

// The shop of the examples; a fresh PastaTemporaria resets it.
inline void DefineEmpresaExemplo() {
    using namespace Variaveis_Globais;
    sFantasiaEmpresa = u"LOJA BOA VISTA"_s;
    sRazaoSocialEmpresa = u"  BOA VISTA COMÉRCIO DE FERRAGENS LTDA  "_s;
    sCNPJEmpresa = u"12345678000190"_s;
    sEnderecoEmpresa = u"RUA XV DE NOVEMBRO"_s;
    sNumeroEmpresa = u"100"_s;
    sComplementoEmpresa = u"SALA 2"_s;
    sBairroEmpresa = u"CENTRO"_s;
    sCidadeEmpresa = u"SANTOS "_s;
    sUFEmpresa = u"SP"_s;
    sCEPEmpresa = u"11010150"_s;
    sFoneEmpresa = u"1332345678"_s;
}

inline LinhaRelatorio ItemExemplo(qint64 codigo, const QString& descricao, double qd,
                                  double unitario, double desconto) {
    return {{u"Codigo"_s, codigo},
            {u"Descricao"_s, descricao},
            {u"Valor_Unitario"_s, unitario},
            {u"Qd"_s, qd},
            {u"Valor_Total"_s, qd * unitario},
            {u"Desconto_Item"_s, desconto},
            {u"Total_Item"_s, qd * unitario - desconto}};
}

// Order 123 of 05/07/2023 for a registered customer, paid by boleto in 3 instalments, as they
// are stored.
inline DadosImpressaoPedido PedidoExemplo(bool resumida) {
    DadosImpressaoPedido d;
    d.ID_Prevenda = 123;
    d.Data = u"2023-07-05"_s;
    d.Codigo_Cliente = 7;
    d.Identificacao = u"JOÃO DA SILVA"_s;
    d.Endereco = u" AV. ANA COSTA, 250 - GONZAGA "_s;
    d.Obs = u"ENTREGAR APÓS AS 14H"_s;
    d.IE = u"123.456.789.110"_s;
    d.Cidade = u"SANTOS"_s;
    d.UF = u"SP"_s;
    d.Telefone = u"(13) 99876-5432"_s;
    d.Contato = u"JOÃO"_s;
    d.Txt_Identificacao = u"JOÃO DA SILVA"_s;
    d.Label5 = u"1.234,50"_s;
    d.Lbl_Desconto = u"10,00"_s;
    d.Label2 = u"1.224,50"_s;
    d.Txt_R_Social = u" JOÃO DA SILVA MATERIAIS ME "_s;
    d.Txt_CNPJ = u"98.765.432/0001-10"_s;
    d.Txt_IE = u"123.456.789.110"_s;
    d.Cmb_Vendedor = u"ANA PAULA FERREIRA"_s;
    d.Cmb_Pagamento = u"BOLETO"_s;
    d.Cmb_TipoPagamento = u"PARCELADO"_s;
    d.Cmb_Parcelas = u"03"_s;
    d.parcelas = {{u"123-1/3"_s, QDate(2023, 8, 5), 408.16},
                  {u"123-2/3"_s, QDate(2023, 9, 5), 408.17},
                  {u"123-3/3"_s, QDate(2023, 10, 5), 408.17}};
    d.itens = {ItemExemplo(7898345100010, u"PARAFUSO SEXTAVADO 1/4 AÇO"_s, 100, 0.5, 0),
               ItemExemplo(1234, u"MARTELO DE UNHA 27MM"_s, 2.5, 45.9, 10),
               ItemExemplo(55, u"TRENA 5M"_s, 1, 1070.25, 0)};
    d.resumida = resumida;
    return d;
}

// The same order paid at once, in cash: it has no receivables.
inline DadosImpressaoPedido PedidoAVistaExemplo(bool resumida) {
    DadosImpressaoPedido d = PedidoExemplo(resumida);
    d.Cmb_Pagamento = u"DINHEIRO"_s;
    d.Cmb_TipoPagamento = u"A VISTA"_s;
    d.Cmb_Parcelas = u"01"_s;
    d.parcelas.clear();
    return d;
}

// An order of n numbered items, "ITEM 001" to "ITEM n".
inline QVector<LinhaRelatorio> ItensNumerados(int n) {
    QVector<LinhaRelatorio> itens;
    for (int i = 1; i <= n; ++i)
        itens.append(ItemExemplo(1000 + i, u"ITEM %1"_s.arg(i, 3, 10, QChar(u'0')), 1, 2, 0));
    return itens;
}

// A PDF read back as the user would read it: pages of text, blanks between words collapsed.
struct PdfLido {
    int paginas = 0;
    QSizeF tamanhoPagina; // of the first page, in points
    QStringList textos;   // one per page
    QString erro;

    QString tudo() const { return textos.join(u'\n'); }
};

inline QString ExecutaFerramenta(const QString& programa, const QStringList& argumentos,
                                 QString* erro) {
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0) {
        *erro = programa + u": "_s + processo.errorString() +
                QString::fromUtf8(processo.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

#ifdef Q_OS_WIN
// poppler's tools, which read a PDF's words, are Linux programs: under Wine a Windows program
// starts them but can neither wait for them nor read what they print. The Windows tests count
// and measure the pages from the file itself, whose dictionaries Qt writes as plain text; the
// words are read by the Linux tests.
inline constexpr bool kTextoDoPdfLegivel = false;

inline PdfLido LePdf(const QString& caminho) {
    PdfLido pdf;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        pdf.erro = caminho + u": "_s + arquivo.errorString();
        return pdf;
    }
    const QString conteudo = QString::fromLatin1(arquivo.readAll());
    if (!conteudo.startsWith(u"%PDF-"_s)) {
        pdf.erro = caminho + u": not a PDF"_s;
        return pdf;
    }
    pdf.paginas = int(conteudo.count(QRegularExpression(u"/Type\\s*/Page(?![A-Za-z])"_s)));
    const QRegularExpressionMatch tamanho =
        QRegularExpression(u"/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"_s)
            .match(conteudo);
    pdf.tamanhoPagina = {tamanho.captured(1).toDouble(), tamanho.captured(2).toDouble()};
    return pdf;
}
#else
inline constexpr bool kTextoDoPdfLegivel = true;

inline PdfLido LePdf(const QString& caminho) {
    PdfLido pdf;
    const QString info = ExecutaFerramenta(u"pdfinfo"_s, {caminho}, &pdf.erro);
    const QRegularExpression paginas(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption);
    pdf.paginas = paginas.match(info).captured(1).toInt();
    const QRegularExpressionMatch tamanho =
        QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s).match(info);
    pdf.tamanhoPagina = {tamanho.captured(1).toDouble(), tamanho.captured(2).toDouble()};
    const QString texto =
        ExecutaFerramenta(u"pdftotext"_s, {u"-layout"_s, caminho, u"-"_s}, &pdf.erro);
    const QRegularExpression brancos(u"[ \\t]+"_s);
    for (QString pagina : texto.split(u'\f'))
        if (!pagina.trimmed().isEmpty())
            pdf.textos.append(pagina.replace(brancos, u" "_s));
    return pdf;
}
#endif

#define PULA_SEM_TEXTO_DO_PDF()                                                                    \
    do {                                                                                           \
        if (!kTextoDoPdfLegivel)                                                                   \
            QSKIP("what the PDF says (words, bar codes) is read by the Linux tests");              \
    } while (false)

// A word of a PDF page where it is printed, in points from the page's top left corner.
struct PalavraPdf {
    QString texto;
    QRectF caixa;
    int pagina = 0;
};

struct PalavrasPdf {
    QSizeF pagina; // points
    QVector<PalavraPdf> palavras;
    QString erro;

    // The words in the order pdftotext reads them, one blank between each.
    QString texto() const {
        QStringList textos;
        for (const PalavraPdf& p : palavras)
            textos.append(p.texto);
        return textos.join(u' ');
    }
};

inline PalavrasPdf LePalavrasPdf(const QString& caminho) {
    PalavrasPdf pdf;
    const QString html =
        ExecutaFerramenta(u"pdftotext"_s, {u"-bbox"_s, caminho, u"-"_s}, &pdf.erro);
    const QRegularExpression elemento(
        uR"re(<page width="([\d.]+)" height="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    int pagina = -1;
    for (auto m = elemento.globalMatch(html); m.hasNext();) {
        const QRegularExpressionMatch e = m.next();
        if (!e.captured(1).isEmpty()) {
            pdf.pagina = QSizeF(e.captured(1).toDouble(), e.captured(2).toDouble());
            ++pagina;
            continue;
        }
        const QPointF inicio(e.captured(3).toDouble(), e.captured(4).toDouble());
        const QPointF fim(e.captured(5).toDouble(), e.captured(6).toDouble());
        QString texto = e.captured(7);
        texto.replace(u"&amp;"_s, u"&"_s).replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s);
        pdf.palavras.append({texto, QRectF(inicio, fim), pagina});
    }
    return pdf;
}
