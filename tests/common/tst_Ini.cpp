/*
 * Tests the INI reader and writer and the Windows-1252 conversion against raw bytes. Each test
 * writes exact bytes into a temporary folder, calls Le_INI, Grava_INI or Cria_ServerIni, and
 * compares the bytes read back. Together they fix the rules for byte-order marks, UTF-16 and
 * per-line encodings, and for bytes that do not decode. They also cover in-place replacement,
 * creating a missing file, section or key, empty values, and case-insensitive reads cut at 254
 * characters.
 */
#include "support/PastaTemporaria.h"
#include "support/Registro.h"

#include "common/Ini.h"
#include "common/Windows1252.h"

#include <QDir>
#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The encoder's default flags write no byte-order mark, so the mark is passed in and put in front.
QByteArray emUtf16(const QString& texto, QStringEncoder::Encoding codificacao,
                   const QByteArray& marca) {
    return marca + QStringEncoder(codificacao)(texto);
}

} // namespace

class TesteIni : public QObject {
    Q_OBJECT
private slots:
    // Notepad saves with a byte-order mark or in UTF-8: the keys must still be found, and a
    // key the program writes must leave the file in the encoding it had.
    void arquivosSalvosPeloBlocoDeNotas_data() {
        // The two texts differ only in IPCONEXAO, so each row's expected bytes are the same file
        // rewritten in the encoding and mark it had.
        const QString texto = u"[SERVIDOR]\r\nNOME=São José\r\nIPCONEXAO=10.0.0.5\r\n"_s;
        const QString depois = u"[SERVIDOR]\r\nNOME=São José\r\nIPCONEXAO=10.0.0.9\r\n"_s;
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("esperado");
        QTest::newRow("UTF-8 com marca") << QByteArray("\xEF\xBB\xBF") + texto.toUtf8()
                                         << QByteArray("\xEF\xBB\xBF") + depois.toUtf8();
        QTest::newRow("UTF-8 sem marca") << texto.toUtf8() << depois.toUtf8();
        QTest::newRow("UTF-16 LE") << emUtf16(texto, QStringEncoder::Utf16LE, "\xFF\xFE")
                                   << emUtf16(depois, QStringEncoder::Utf16LE, "\xFF\xFE");
        QTest::newRow("UTF-16 BE") << emUtf16(texto, QStringEncoder::Utf16BE, "\xFE\xFF")
                                   << emUtf16(depois, QStringEncoder::Utf16BE, "\xFE\xFF");
        // No mark here: "São José" must still decode, though its bytes differ from UTF-8.
        QTest::newRow("Windows-1252") << ParaWindows1252(texto) << ParaWindows1252(depois);
    }
    void arquivosSalvosPeloBlocoDeNotas() {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, esperado);
        PastaTemporaria pasta;
        pasta.grava(u"SERVER.INI"_s, antes);
        const QString ini = pasta.caminho(u"SERVER.INI"_s);
        QCOMPARE(Le_INI(ini, u"SERVIDOR"_s, u"NOME"_s), u"São José"_s);
        // The section is given in lower case: section names match ignoring case.
        QCOMPARE(Le_INI(ini, u"servidor"_s, u"IPCONEXAO"_s), u"10.0.0.5"_s);
        QVERIFY(Grava_INI(ini, u"SERVIDOR"_s, u"IPCONEXAO"_s, u"10.0.0.9"_s));
        QCOMPARE(pasta.le(u"SERVER.INI"_s), esperado);
    }

    // A line that does not decode in the file's encoding (an accent typed in Windows-1252 into
    // a UTF-8 file, half a UTF-16 unit at the end of a cut file) is still a line another
    // program wrote: writing a key must not turn it into replacement characters or drop it.
    void gravaGuardaOsBytesQueNaoDecodificam_data() {
        const auto utf16 = [](const QString& texto) {
            return emUtf16(texto, QStringEncoder::Utf16LE, "\xFF\xFE");
        };
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QByteArray>("depois");
        // NOME holds a Windows-1252 byte (\xE3) inside a UTF-8 file; that line keeps its bytes,
        // while the new IP value is written in UTF-8 (\xC3\xA3).
        QTest::newRow("Windows-1252 num UTF-8 com marca")
            << QByteArray("\xEF\xBB\xBF[A]\r\nNOME=S\xE3o\r\nIP=1\r\n") << u"IP"_s
            << QByteArray("\xEF\xBB\xBF[A]\r\nNOME=S\xE3o\r\nIP=S\xC3\xA3o\r\n");
        // A lone '\r' byte after the UTF-16 text is half a unit; replacing an existing key keeps
        // it at the end.
        QTest::newRow("UTF-16 cortado, chave existente")
            << utf16(u"[A]\r\nIP=1"_s) + '\r' << u"IP"_s << utf16(u"[A]\r\nIP=São"_s) + '\r';
        // A new key goes after the last line with its own CRLF, and the odd byte still stays last.
        QTest::newRow("UTF-16 cortado, chave nova: a meia unidade fica no fim")
            << utf16(u"[A]\r\nIP=1"_s) + '\r' << u"NOVA"_s
            << utf16(u"[A]\r\nIP=1\r\nNOVA=São\r\n"_s) + '\r';
    }
    void gravaGuardaOsBytesQueNaoDecodificam() {
        QFETCH(QByteArray, antes);
        QFETCH(QString, chave);
        QFETCH(QByteArray, depois);
        PastaTemporaria pasta;
        pasta.grava(u"a.ini"_s, antes);
        const QString ini = pasta.caminho(u"a.ini"_s);
        QVERIFY(Grava_INI(ini, u"A"_s, chave, u"São"_s));
        QCOMPARE(pasta.le(u"a.ini"_s), depois);
        QCOMPARE(Le_INI(ini, u"A"_s, chave), u"São"_s);
    }

    // A technician's editor may save one line of a Windows-1252 file in UTF-8, or the reverse.
    // Each line reads in its own encoding, so writing a key elsewhere, even over the only line
    // of the other encoding, never changes what the line reads.
    void cadaLinhaLeNaSuaCodificacao_data() {
        QTest::addColumn<QByteArray>("arquivo");
        // Each row has one line in the other encoding, and both NOME and LOGO must read correctly.
        QTest::newRow("Windows-1252 com uma linha UTF-8")
            << QByteArray("[S]\r\nNOME=Ferragens S\xE3o Jo\xE3o\r\nLOGO=C:\\\xC3\x93tica.bmp\r\n");
        QTest::newRow("UTF-8 com marca e uma linha Windows-1252")
            << QByteArray("\xEF\xBB\xBF[S]\r\nNOME=Ferragens S\xC3\xA3o Jo\xC3\xA3o\r\n"
                          "LOGO=C:\\\xD3tica.bmp\r\n");
    }
    void cadaLinhaLeNaSuaCodificacao() {
        QFETCH(QByteArray, arquivo);
        PastaTemporaria pasta;
        pasta.grava(u"s.ini"_s, arquivo);
        const QString ini = pasta.caminho(u"s.ini"_s);
        QCOMPARE(Le_INI(ini, u"S"_s, u"NOME"_s), u"Ferragens São João"_s);
        QCOMPARE(Le_INI(ini, u"S"_s, u"LOGO"_s), u"C:\\Ótica.bmp"_s);
        // Rewriting NOME must leave LOGO, the line in the other encoding, reading the same.
        QVERIFY(Grava_INI(ini, u"S"_s, u"NOME"_s, u"Loja"_s));
        QCOMPARE(Le_INI(ini, u"S"_s, u"LOGO"_s), u"C:\\Ótica.bmp"_s);
    }

    void arquivoPadraoTemAsDezesseisLinhasExatas() {
        PastaTemporaria pasta;
        // Writes SERVER.INI into the temporary folder, with PATH set to that folder in native
        // separators; the sixteen lines all end in CRLF.
        QVERIFY(Cria_ServerIni());
        const QByteArray esperado = "[SERVIDOR]\r\nNOME=Zentara\r\nIPCONEXAO=127.0.0.1\r\nPATH=" +
                                    QDir::toNativeSeparators(pasta.caminho()).toUtf8() +
                                    "\r\nPORTA=1433\r\nBANCO=ACCESS\r\n[USUARIO]\r\n"
                                    "LOGIN=master\r\nSENHA=************\r\n[CONFIGURACAO]\r\n"
                                    "LOGO=\r\n[FINANCEIRO]\r\nROTATIVO=30\r\nPARCELADO=1\r\n"
                                    "[IMPRESSAO]\r\nVIAS=1\r\n";
        QCOMPARE(pasta.le(u"SERVER.INI"_s), esperado);
    }

    void gravaSubstituiALinhaNoLugarEMantemAsOutras() {
        PastaTemporaria pasta;
        // "[Servidor]" must match SERVIDOR ignoring case. The spaced "  Path = C:\x " line is
        // replaced whole by "PATH=/dados". The comment, the blank line and the LF-only section
        // [outra] stay as they were.
        const QByteArray original = "; comentário\r\n[Servidor]\r\nNome=Loja\r\n  Path = C:\\x \r\n"
                                    "\r\n[outra]\nPATH=nao mexer\n";
        pasta.grava(u"a.ini"_s, original);
        Grava_INI(pasta.caminho(u"a.ini"_s), u"SERVIDOR"_s, u"PATH"_s, u"/dados"_s);
        QCOMPARE(pasta.le(u"a.ini"_s), QByteArray("; comentário\r\n[Servidor]\r\nNome=Loja\r\n"
                                                  "PATH=/dados\r\n\r\n[outra]\nPATH=nao mexer\n"));
    }

    void gravaCriaArquivoSecaoEChaveQuandoFaltam_data() {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("depois");
        QTest::newRow("sem arquivo") << QByteArray() << QByteArray("[MODULO]\r\nDONE=1\r\n");
        // The last line has no line end, so a CRLF is added before the new section.
        QTest::newRow("sem seção, última linha sem fim")
            << QByteArray("[A]\r\nX=1") << QByteArray("[A]\r\nX=1\r\n[MODULO]\r\nDONE=1\r\n");
        // The new key goes after the section's last key line, ahead of the blank lines that close
        // it.
        QTest::newRow("sem chave: entra antes das linhas em branco")
            << QByteArray("[modulo]\r\nWHO=\r\n\r\n[B]\r\n")
            << QByteArray("[modulo]\r\nWHO=\r\nDONE=1\r\n\r\n[B]\r\n");
        // The key replaced is not the last line; the final "PATH=" stays without a line end.
        QTest::newRow("chave na última linha sem fim de linha")
            << QByteArray("[MODULO]\r\nWHO=\r\nDONE=0\r\nPATH=")
            << QByteArray("[MODULO]\r\nWHO=\r\nDONE=1\r\nPATH=");
    }
    void gravaCriaArquivoSecaoEChaveQuandoFaltam() {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, depois);
        PastaTemporaria pasta;
        // Left unwritten for "sem arquivo", so Grava_INI must create the file.
        if (!antes.isEmpty())
            pasta.grava(u"h.ini"_s, antes);
        QVERIFY(Grava_INI(pasta.caminho(u"h.ini"_s), u"MODULO"_s, u"DONE"_s, u"1"_s));
        QCOMPARE(pasta.le(u"h.ini"_s), depois);
    }

    void valorVazioMantemAChave() {
        PastaTemporaria pasta;
        pasta.grava(u"s.ini"_s, "[CONFIGURACAO]\r\nLOGO=c:\\logo.bmp\r\n");
        // An empty value still writes "LOGO=": the key is kept, not removed.
        Grava_INI(pasta.caminho(u"s.ini"_s), u"CONFIGURACAO"_s, u"LOGO"_s, QString());
        QCOMPARE(pasta.le(u"s.ini"_s), QByteArray("[CONFIGURACAO]\r\nLOGO=\r\n"));
    }

    void leituraIgnoraCaixaECortaEm254() {
        PastaTemporaria pasta;
        const QString longo = QString(300, u'x');
        pasta.grava(u"s.ini"_s, "[SERVIDOR]\r\nPath=/dados\r\n[CONFIGURACAO]\r\nLOGO=" +
                                    longo.toLatin1() + "\r\n");
        const QString ini = pasta.caminho(u"s.ini"_s);
        QCOMPARE(Le_INI(ini, u"servidor"_s, u"PATH"_s), u"/dados"_s);
        // 300 characters read back as the first 254.
        QCOMPARE(Le_INI(ini, u"CONFIGURACAO"_s, u"LOGO"_s), longo.left(254));
        // A missing key, a missing section and a missing file each read as an empty string.
        QCOMPARE(Le_INI(ini, u"SERVIDOR"_s, u"NOME"_s), QString());
        QCOMPARE(Le_INI(ini, u"NADA"_s, u"PATH"_s), QString());
        QCOMPARE(Le_INI(pasta.caminho(u"falta.ini"_s), u"SERVIDOR"_s, u"PATH"_s), QString());
    }

    void textoEmWindows1252() {
        PastaTemporaria pasta;
        const QString ini = pasta.caminho(u"s.ini"_s);
        // With no file to follow, the writer uses Windows-1252: "ã" becomes \xE3 and "€" becomes
        // \x80.
        Grava_INI(ini, u"SERVIDOR"_s, u"NOME"_s, u"Ferragens São João €"_s);
        QCOMPARE(pasta.le(u"s.ini"_s),
                 QByteArray("[SERVIDOR]\r\nNOME=Ferragens S\xe3o Jo\xe3o \x80\r\n"));
        QCOMPARE(Le_INI(ini, u"SERVIDOR"_s, u"NOME"_s), u"Ferragens São João €"_s);
        QByteArray todos;
        // Every byte value from 0 to 255 must come back unchanged after decoding and re-encoding.
        for (int b = 0; b < 256; ++b)
            todos.append(static_cast<char>(b));
        QCOMPARE(ParaWindows1252(DeWindows1252(todos)), todos);
    }
};

ZENTARA_REGISTRA_TESTE(TesteIni)
#include "tst_Ini.moc"
