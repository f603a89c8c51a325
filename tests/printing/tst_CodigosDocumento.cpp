#include "PedidoExemplo.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"

#include "app/ChavePix.h"
#include "common/Ini.h"
#include "printing/ImpressaoPedido.h"
#include "printing/Pix.h"
#include "printing/PreviaRelatorio.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kChave = u"vendas@lojaboavista.com.br"_s;

// The codes a scanner reads on each page, as zbarimg names them ("QR-Code:...",
// "CODE-128:..."). The tools are installed with the project: one missing is a failure.
struct CodigosLidos {
    QList<QStringList> paginas;
    QString erro;
};

QString programa(const QString& nome) {
    return QStandardPaths::findExecutable(nome);
}

CodigosLidos leCodigos(const QString& pdf, const QString& pasta) {
    CodigosLidos lidos;
    for (const QString& nome : {u"pdftoppm"_s, u"zbarimg"_s})
        if (programa(nome).isEmpty()) {
            lidos.erro = nome + u" is not on the PATH: run tools/install-deps.sh"_s;
            return lidos;
        }
    // 300 dpi, as a page comes out of an office printer.
    QProcess rasteriza;
    rasteriza.start(programa(u"pdftoppm"_s), {u"-r"_s, u"300"_s, u"-gray"_s, u"-png"_s, pdf,
                                              QDir(pasta).filePath(u"pagina"_s)});
    if (!rasteriza.waitForFinished(60000) || rasteriza.exitCode() != 0) {
        lidos.erro = u"pdftoppm: "_s + QString::fromUtf8(rasteriza.readAllStandardError());
        return lidos;
    }
    const QStringList imagens = QDir(pasta).entryList({u"pagina*.png"_s}, QDir::Files, QDir::Name);
    for (const QString& imagem : imagens) {
        QProcess leitor;
        leitor.start(programa(u"zbarimg"_s), {u"-q"_s, QDir(pasta).filePath(imagem)});
        leitor.waitForFinished(60000);
        // zbarimg ends with 4 when the page has no code at all.
        if (leitor.exitStatus() != QProcess::NormalExit ||
            (leitor.exitCode() != 0 && leitor.exitCode() != 4)) {
            lidos.erro = u"zbarimg: "_s + QString::fromUtf8(leitor.readAllStandardError());
            return lidos;
        }
        QStringList codigos =
            QString::fromUtf8(leitor.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        codigos.sort();
        lidos.paginas.append(codigos);
    }
    return lidos;
}

// The fields of an EMV payload by their ids, each length read as a bank app reads it: a count
// of bytes. A length that does not lead exactly to the next field, or to the end, is an error.
struct CamposEmv {
    QMap<QByteArray, QByteArray> campos;
    QString erro;
};

CamposEmv leCamposEmv(const QByteArray& dados) {
    CamposEmv lidos;
    for (qsizetype i = 0; i < dados.size();) {
        bool numero = false;
        const int tamanho = dados.mid(i + 2, 2).toInt(&numero);
        if (i + 4 > dados.size() || !numero || i + 4 + tamanho > dados.size()) {
            lidos.erro = u"no field at byte %1 of %2"_s.arg(i).arg(QString::fromUtf8(dados));
            return lidos;
        }
        lidos.campos.insert(dados.mid(i, 2), dados.mid(i + 4, tamanho));
        i += 4 + tamanho;
    }
    return lidos;
}

QString semBrancos(QString texto) {
    texto.remove(QRegularExpression(u"\\s"_s));
    return texto;
}

} // namespace

class TstCodigosDocumento : public QObject {
    Q_OBJECT
private slots:
    void init() {
        PULA_SEM_TEXTO_DO_PDF();
        pasta_ = std::make_unique<PastaTemporaria>();
        DefineEmpresaExemplo();
    }
    void cleanup() { pasta_.reset(); }

    // What the cashier's scanner and the customer's bank app read off the printed page.
    void codigosLidosDaFolha_data() {
        QTest::addColumn<bool>("resumida");
        QTest::addColumn<bool>("bobina");
        QTest::addColumn<QString>("chave");
        QTest::newRow("detalhado com PIX") << false << false << kChave;
        QTest::newRow("resumido com PIX") << true << false << kChave;
        QTest::newRow("bobina com PIX") << true << true << kChave;
        QTest::newRow("detalhado sem chave") << false << false << QString();
        QTest::newRow("resumido sem chave") << true << false << QString();
        QTest::newRow("bobina sem chave") << true << true << QString();
    }
    void codigosLidosDaFolha() {
        QFETCH(bool, resumida);
        QFETCH(bool, bobina);
        QFETCH(QString, chave);
        Variaveis_Globais::sChavePix = chave;
        DadosImpressaoPedido pedido = PedidoAVistaExemplo(resumida);
        pedido.bobina = bobina;
        const QString arquivo = pasta_->caminho(u"pedido.pdf"_s);
        QVERIFY(GravaPdf(MontaRelatorioPedido(pedido), arquivo));
        const CodigosLidos lidos = leCodigos(arquivo, pasta_->caminho());
        QVERIFY2(lidos.erro.isEmpty(), qPrintable(lidos.erro));
        QCOMPARE(lidos.paginas.size(), 1);
        const QStringList& codigos = lidos.paginas.first();
        const QString texto = LePdf(arquivo).tudo();
        if (chave.isEmpty()) {
            QCOMPARE(codigos, QStringList{u"CODE-128:0000123"_s});
            QVERIFY(!texto.contains(u"PIX"_s));
            return;
        }
        QCOMPARE(codigos.size(), 2);
        QCOMPARE(codigos[0], u"CODE-128:0000123"_s);
        QVERIFY(codigos[1].startsWith(u"QR-Code:"_s));
        const QString payload = codigos[1].mid(8);
        // The company's legal name and city, made plain and cut as the bank requires.
        QCOMPARE(payload, PayloadPix({kChave, u"BOA VISTA COMERCIO DE FER"_s, u"SANTOS"_s, 1224.50,
                                      u"0000123"_s}));
        QVERIFY2(payload.contains(u"0126vendas@lojaboavista.com.br"_s), qPrintable(payload));
        QVERIFY2(payload.contains(u"54071224.50"_s), qPrintable(payload));
        QVERIFY2(payload.contains(u"621105070000123"_s), qPrintable(payload));
        QCOMPARE(payload.right(8).left(4), u"6304"_s);
        QCOMPARE(payload.right(4), Crc16Pix(payload.chopped(4).toLatin1()));
        QVERIFY2(texto.contains(u"PAGUE COM PIX"_s), qPrintable(texto));
        QVERIFY2(semBrancos(texto).contains(semBrancos(payload)), qPrintable(texto));
    }

    // Each kind of key as SERVER.INI keeps it, saved by this version or as an earlier one left
    // it (as typed, the file in the shop's Windows encoding), read as the program starts and
    // printed: the payload read off the page has every length right in bytes, the key as the
    // bank registered it and its check over the bytes the QR code carries. A key no bank has
    // prints no PIX at all.
    void chaveDoArquivoNoQrDaFolha_data() {
        QTest::addColumn<QByteArray>("gravada"); // the value of CHAVE in SERVER.INI
        QTest::addColumn<QString>("noQr");       // empty: no PIX on the page
        QTest::newRow("cpf") << "12345678909"_ba << u"12345678909"_s;
        QTest::newRow("cpf com pontos, de versão anterior")
            << "123.456.789-09"_ba << u"12345678909"_s;
        QTest::newRow("cnpj") << "11222333000181"_ba << u"11222333000181"_s;
        QTest::newRow("e-mail") << "vendas@lojaboavista.com.br"_ba
                                << u"vendas@lojaboavista.com.br"_s;
        QTest::newRow("e-mail em maiúsculas, de versão anterior")
            << "Vendas@LojaBoaVista.com.BR"_ba << u"vendas@lojaboavista.com.br"_s;
        QTest::newRow("e-mail com acento, de versão anterior")
            << "jo\xe3o@loja.com.br"_ba << QString();
        QTest::newRow("celular") << "+5513998765432"_ba << u"+5513998765432"_s;
        QTest::newRow("aleatória") << "123e4567-e12b-12d1-a456-426655440000"_ba
                                   << u"123e4567-e12b-12d1-a456-426655440000"_s;
    }
    void chaveDoArquivoNoQrDaFolha() {
        QFETCH(QByteArray, gravada);
        QFETCH(QString, noQr);
        pasta_->grava(u"SERVER.INI"_s, "[PIX]\r\nCHAVE=" + gravada +
                                           "\r\nNOME=Jos\xe9 da Concei\xe7\xe3o\r\n"
                                           "CIDADE=S\xe3o Vicente\r\n");
        const PixConfigurado pix = LePixConfigurado(CaminhoServerIni());
        Variaveis_Globais::sChavePix = pix.chave;
        Variaveis_Globais::sNomePix = pix.nome;
        Variaveis_Globais::sCidadePix = pix.cidade;
        const QString arquivo = pasta_->caminho(u"pedido.pdf"_s);
        QVERIFY(GravaPdf(MontaRelatorioPedido(PedidoAVistaExemplo(true)), arquivo));

        const CodigosLidos lidos = leCodigos(arquivo, pasta_->caminho());

        QVERIFY2(lidos.erro.isEmpty(), qPrintable(lidos.erro));
        QCOMPARE(lidos.paginas.size(), 1);
        const QStringList& codigos = lidos.paginas.first();
        if (noQr.isEmpty()) {
            QCOMPARE(codigos, QStringList{u"CODE-128:0000123"_s});
            QVERIFY(!pix.erro.isEmpty());
            return;
        }
        QCOMPARE(codigos.size(), 2);
        QVERIFY(codigos[1].startsWith(u"QR-Code:"_s));
        const QByteArray payload = codigos[1].mid(8).toUtf8();
        const CamposEmv campos = leCamposEmv(payload);
        QVERIFY2(campos.erro.isEmpty(), qPrintable(campos.erro));
        const CamposEmv conta = leCamposEmv(campos.campos.value("26"));
        QVERIFY2(conta.erro.isEmpty(), qPrintable(conta.erro));
        QCOMPARE(conta.campos.value("00"), "br.gov.bcb.pix"_ba);
        QCOMPARE(QString::fromUtf8(conta.campos.value("01")), noQr);
        QCOMPARE(campos.campos.value("54"), "1224.50"_ba);
        QCOMPARE(campos.campos.value("59"), "Jose da Conceicao"_ba);
        QCOMPARE(campos.campos.value("60"), "Sao Vicente"_ba);
        QCOMPARE(campos.campos.value("62"), "05070000123"_ba);
        QVERIFY(payload.chopped(4).endsWith("6304"));
        QCOMPARE(campos.campos.value("63"), Crc16Pix(payload.chopped(4)).toLatin1());
    }

    // Name and city typed in the parameters take the company's place.
    void nomeECidadeDoPix() {
        Variaveis_Globais::sChavePix = kChave;
        Variaveis_Globais::sNomePix = u"José Loja"_s;
        Variaveis_Globais::sCidadePix = u"Guarujá"_s;
        const QString arquivo = pasta_->caminho(u"pedido.pdf"_s);
        QVERIFY(GravaPdf(MontaRelatorioPedido(PedidoAVistaExemplo(true)), arquivo));
        const CodigosLidos lidos = leCodigos(arquivo, pasta_->caminho());
        QVERIFY2(lidos.erro.isEmpty(), qPrintable(lidos.erro));
        QCOMPARE(lidos.paginas.size(), 1);
        QVERIFY2(lidos.paginas.first().last().contains(u"5909Jose Loja6007Guaruja"_s),
                 qPrintable(lidos.paginas.first().join(u'\n')));
    }

private:
    std::unique_ptr<PastaTemporaria> pasta_;
};

ZENTARA_REGISTRA_TESTE(TstCodigosDocumento)
#include "tst_CodigosDocumento.moc"
