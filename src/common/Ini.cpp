#include "common/Ini.h"

#include "common/PastaAplicacao.h"
#include "common/Windows1252.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaximoValor = 254;
const QString kFimLinha = u"\r\n"_s;

// Encoding of the lines the program writes into a file: the one of the editor that saved it.
// Notepad saves UTF-8 with a byte-order mark, "Unicode" as UTF-16, and recent versions plain
// UTF-8.
enum class Codificacao { Windows1252, Utf8, Utf8ComBom, Utf16LE, Utf16BE };

// Text with bytes of the upper half that decodes as UTF-8 is UTF-8: Windows-1252 text with
// accents almost never does (an accented letter followed by a symbol of 0x80-0xBF). Returns a
// null string for any other text.
QString comoUtf8(const QByteArray& bytes) {
    const bool temAltos = std::any_of(bytes.begin(), bytes.end(),
                                      [](char c) { return static_cast<uchar>(c) >= 0x80; });
    if (!temAltos)
        return {};
    auto decodificador = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = decodificador(bytes);
    if (decodificador.hasError() || texto.contains(QChar::ReplacementCharacter))
        return {};
    return texto;
}

bool ehUtf8(const QByteArray& bytes) {
    return !comoUtf8(bytes).isNull();
}

Codificacao detecta(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Codificacao::Utf8ComBom;
    if (bytes.startsWith("\xFF\xFE"))
        return Codificacao::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return Codificacao::Utf16BE;
    // A file with no accent, or with some in Windows-1252, gets the shop's own encoding.
    return ehUtf8(bytes) ? Codificacao::Utf8 : Codificacao::Windows1252;
}

qsizetype tamanhoMarca(Codificacao c) {
    switch (c) {
    case Codificacao::Utf8ComBom:
        return 3;
    case Codificacao::Utf16LE:
    case Codificacao::Utf16BE:
        return 2;
    case Codificacao::Windows1252:
    case Codificacao::Utf8:
        break;
    }
    return 0;
}

// Bytes of one code unit: line ends are looked for unit by unit, never inside a UTF-16 unit.
qsizetype tamanhoUnidade(Codificacao c) {
    return c == Codificacao::Utf16LE || c == Codificacao::Utf16BE ? 2 : 1;
}

char16_t unidade(const QByteArray& bytes, qsizetype i, Codificacao c) {
    const auto byte = [&](qsizetype k) {
        return static_cast<char16_t>(static_cast<uchar>(bytes[k]));
    };
    switch (c) {
    case Codificacao::Utf16LE:
        return byte(i) | byte(i + 1) << 8;
    case Codificacao::Utf16BE:
        return byte(i) << 8 | byte(i + 1);
    case Codificacao::Windows1252:
    case Codificacao::Utf8:
    case Codificacao::Utf8ComBom:
        break;
    }
    return byte(i);
}

// Outside UTF-16 each line reads in its own encoding: a line that another editor saved in
// UTF-8 into a Windows-1252 file, or the reverse, reads right, and a key written on one line
// never changes how the other lines read.
QString decodificaTexto(const QByteArray& bytes, Codificacao c) {
    switch (c) {
    case Codificacao::Utf16LE:
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes);
    case Codificacao::Utf16BE:
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes);
    case Codificacao::Windows1252:
    case Codificacao::Utf8:
    case Codificacao::Utf8ComBom:
        break;
    }
    const QString utf8 = comoUtf8(bytes);
    return utf8.isNull() ? DeWindows1252(bytes) : utf8;
}

QByteArray codificaTexto(const QString& texto, Codificacao c) {
    switch (c) {
    case Codificacao::Utf8:
    case Codificacao::Utf8ComBom:
        return texto.toUtf8();
    case Codificacao::Utf16LE:
        return QStringEncoder(QStringEncoder::Utf16LE)(texto);
    case Codificacao::Utf16BE:
        return QStringEncoder(QStringEncoder::Utf16BE)(texto);
    case Codificacao::Windows1252:
        break;
    }
    return ParaWindows1252(texto);
}

// One line with its own terminator. A line the program does not change is written back from
// its bytes, not from its text: bytes that do not decode (a Windows-1252 accent typed into a
// UTF-8 file) would otherwise come back as replacement characters.
struct Linha {
    QByteArray bytes;
    QByteArray terminador;
    QString conteudo;
};

struct ArquivoIni {
    Codificacao codificacao = Codificacao::Windows1252;
    QByteArray marca;
    QList<Linha> linhas;
    // Half a UTF-16 unit that ends a cut file; it stays last, so that the units stay aligned.
    QByteArray resto;
};

Linha linhaDe(const QString& texto, const QByteArray& terminador, Codificacao c) {
    return {codificaTexto(texto, c), terminador, texto};
}

// Position of the next line feed from inicio on, or fim when there is none.
qsizetype proximoFimDeLinha(const QByteArray& bytes, qsizetype inicio, qsizetype fim,
                            Codificacao c) {
    if (tamanhoUnidade(c) == 1) {
        const qsizetype i = bytes.indexOf('\n', inicio);
        return i < 0 ? fim : i;
    }
    qsizetype k = inicio;
    while (k < fim && unidade(bytes, k, c) != u'\n')
        k += tamanhoUnidade(c);
    return k;
}

ArquivoIni separaLinhas(const QByteArray& bytes) {
    ArquivoIni ini;
    const Codificacao c = detecta(bytes);
    const qsizetype passo = tamanhoUnidade(c);
    ini.codificacao = c;
    ini.marca = bytes.left(tamanhoMarca(c));
    const qsizetype fimUnidades = bytes.size() - (bytes.size() - ini.marca.size()) % passo;
    ini.resto = bytes.mid(fimUnidades);
    qsizetype inicio = ini.marca.size();
    while (inicio < fimUnidades) {
        const qsizetype fim = proximoFimDeLinha(bytes, inicio, fimUnidades, c);
        qsizetype fimConteudo = fim;
        if (fim < fimUnidades && fim > inicio && unidade(bytes, fim - passo, c) == u'\r')
            fimConteudo -= passo;
        const QByteArray conteudo = bytes.mid(inicio, fimConteudo - inicio);
        const qsizetype fimLinha = std::min(fim + passo, fimUnidades);
        ini.linhas.append({conteudo, bytes.mid(fimConteudo, fimLinha - fimConteudo),
                           decodificaTexto(conteudo, c)});
        inicio = fimLinha;
    }
    return ini;
}

QByteArray juntaLinhas(const ArquivoIni& ini) {
    QByteArray bytes = ini.marca;
    for (const Linha& l : ini.linhas)
        bytes += l.bytes + l.terminador;
    return bytes + ini.resto;
}

// Section name when the line is a section header, otherwise a null string.
QString nomeSecao(const Linha& linha) {
    const QString texto = linha.conteudo.trimmed();
    if (texto.startsWith(u'[') && texto.endsWith(u']'))
        return texto.mid(1, texto.size() - 2).trimmed();
    return {};
}

bool ehComentario(const QString& texto) {
    return texto.startsWith(u';');
}

// Key name when the line holds "key=value", otherwise a null string.
QString nomeChave(const Linha& linha) {
    const qsizetype igual = linha.conteudo.indexOf(u'=');
    if (igual < 0 || ehComentario(linha.conteudo.trimmed()))
        return {};
    return linha.conteudo.left(igual).trimmed();
}

bool mesmoNome(const QString& a, const QString& b) {
    return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Line of a section's header and the line where the section ends; cabecalho = -1 when the
// section is missing.
struct FaixaSecao {
    qsizetype cabecalho = -1;
    qsizetype fim = -1;
};

FaixaSecao localizaSecao(const QList<Linha>& linhas, const QString& secao) {
    FaixaSecao faixa;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString nome = nomeSecao(linhas[i]);
        if (nome.isNull())
            continue;
        if (faixa.cabecalho >= 0) {
            faixa.fim = i;
            return faixa;
        }
        if (mesmoNome(nome, secao))
            faixa.cabecalho = i;
    }
    if (faixa.cabecalho >= 0)
        faixa.fim = linhas.size();
    return faixa;
}

qsizetype localizaChave(const QList<Linha>& linhas, const FaixaSecao& faixa, const QString& chave) {
    for (qsizetype i = faixa.cabecalho + 1; i < faixa.fim; ++i) {
        const QString nome = nomeChave(linhas[i]);
        if (!nome.isNull() && mesmoNome(nome, chave))
            return i;
    }
    return -1;
}

// A line appended after the last one must not run on from a final line without terminator.
void terminaUltimaLinha(ArquivoIni& ini, qsizetype posicao) {
    if (posicao > 0 && ini.linhas[posicao - 1].terminador.isEmpty())
        ini.linhas[posicao - 1].terminador = codificaTexto(kFimLinha, ini.codificacao);
}

ArquivoIni leArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return separaLinhas(f.readAll());
}

bool gravaArquivo(const QString& arquivo, const QByteArray& bytes) {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

} // namespace

QString Le_INI(const QString& arquivo, const QString& secao, const QString& chave) {
    const QList<Linha> linhas = leArquivo(arquivo).linhas;
    const FaixaSecao faixa = localizaSecao(linhas, secao);
    if (faixa.cabecalho < 0)
        return {};
    const qsizetype i = localizaChave(linhas, faixa, chave);
    if (i < 0)
        return {};
    const QString& texto = linhas[i].conteudo;
    return texto.mid(texto.indexOf(u'=') + 1).trimmed().left(kMaximoValor);
}

bool Grava_INI(const QString& arquivo, const QString& secao, const QString& chave,
               const QString& valor) {
    ArquivoIni ini = leArquivo(arquivo);
    QList<Linha>& linhas = ini.linhas;
    const Codificacao c = ini.codificacao;
    const QByteArray fimLinha = codificaTexto(kFimLinha, c);
    const QString novaLinha = chave + u'=' + valor;
    const FaixaSecao faixa = localizaSecao(linhas, secao);
    if (faixa.cabecalho < 0) {
        terminaUltimaLinha(ini, linhas.size());
        linhas.append(linhaDe(u'[' + secao + u']', fimLinha, c));
        linhas.append(linhaDe(novaLinha, fimLinha, c));
    } else if (const qsizetype i = localizaChave(linhas, faixa, chave); i >= 0) {
        linhas[i] = linhaDe(novaLinha, linhas[i].terminador, c);
    } else {
        // New keys go after the section's last non-blank line, not after blank separators.
        qsizetype posicao = faixa.fim;
        while (posicao > faixa.cabecalho + 1 && linhas[posicao - 1].conteudo.trimmed().isEmpty())
            --posicao;
        terminaUltimaLinha(ini, posicao);
        linhas.insert(posicao, linhaDe(novaLinha, fimLinha, c));
    }
    return gravaArquivo(arquivo, juntaLinhas(ini));
}

QByteArray TextoServerIniPadrao(const QString& pastaAplicacao) {
    const QStringList linhas = {u"[SERVIDOR]"_s,
                                u"NOME=Zentara"_s,
                                u"IPCONEXAO=127.0.0.1"_s,
                                u"PATH="_s + pastaAplicacao,
                                u"PORTA=1433"_s,
                                u"BANCO=ACCESS"_s,
                                u"[USUARIO]"_s,
                                u"LOGIN=master"_s,
                                u"SENHA=************"_s,
                                u"[CONFIGURACAO]"_s,
                                u"LOGO="_s,
                                u"[FINANCEIRO]"_s,
                                u"ROTATIVO=30"_s,
                                u"PARCELADO=1"_s,
                                u"[IMPRESSAO]"_s,
                                u"VIAS=1"_s};
    QString texto;
    for (const QString& l : linhas)
        texto += l + kFimLinha;
    return ParaWindows1252(texto);
}

bool Cria_ServerIni() {
    return gravaArquivo(CaminhoServerIni(), TextoServerIniPadrao(PastaAplicacao()));
}

QString CaminhoServerIni() {
    return CaminhoNaPastaAplicacao(u"SERVER.INI"_s);
}

QString CaminhoConfigIni() {
    return CaminhoNaPastaAplicacao(u"config.ini"_s);
}
