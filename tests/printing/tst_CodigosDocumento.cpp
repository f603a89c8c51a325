#include "PedidoExemplo.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"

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
        DadosImpressaoPedido pedido = PedidoExemplo(resumida);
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

    // Name and city typed in the parameters take the company's place.
    void nomeECidadeDoPix() {
        Variaveis_Globais::sChavePix = kChave;
        Variaveis_Globais::sNomePix = u"José Loja"_s;
        Variaveis_Globais::sCidadePix = u"Guarujá"_s;
        const QString arquivo = pasta_->caminho(u"pedido.pdf"_s);
        QVERIFY(GravaPdf(MontaRelatorioPedido(PedidoExemplo(true)), arquivo));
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
