#include "common/Ini.h"

#include "common/PastaAplicacao.h"
#include "common/Windows1252.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaximoValor = 254;
const QString kFimLinha = u"\r\n"_s;

// How a file was written, so that a key changed by the program leaves every other byte as the
// editor that saved it wrote it. Notepad saves UTF-8 with a byte-order mark, "Unicode" as
// UTF-16, and recent versions plain UTF-8.
enum class Codificacao { Windows1252, Utf8, Utf8ComBom, Utf16LE, Utf16BE };

struct TextoIni {
    QString texto;
    Codificacao codificacao = Codificacao::Windows1252;
};

// Text with bytes of the upper half that decodes as UTF-8 is UTF-8: Windows-1252 text with
// accents almost never does (an accented letter followed by a symbol of 0x80-0xBF).
bool ehUtf8(const QByteArray& bytes) {
    bool temAltos = false;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            temAltos = true;
    if (!temAltos)
        return false;
    auto decodificador = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = decodificador(bytes);
    return !decodificador.hasError() && !texto.contains(QChar::ReplacementCharacter);
}

TextoIni decodifica(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {QString::fromUtf8(bytes.mid(3)), Codificacao::Utf8ComBom};
    if (bytes.startsWith("\xFF\xFE"))
        return {QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2)), Codificacao::Utf16LE};
    if (bytes.startsWith("\xFE\xFF"))
        return {QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2)), Codificacao::Utf16BE};
    if (ehUtf8(bytes))
        return {QString::fromUtf8(bytes), Codificacao::Utf8};
    return {DeWindows1252(bytes), Codificacao::Windows1252};
}

QByteArray codifica(const TextoIni& ini) {
    switch (ini.codificacao) {
    case Codificacao::Utf8:
        return ini.texto.toUtf8();
    case Codificacao::Utf8ComBom:
        return QByteArray("\xEF\xBB\xBF") + ini.texto.toUtf8();
    case Codificacao::Utf16LE:
        return QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE)(ini.texto);
    case Codificacao::Utf16BE:
        return QByteArray("\xFE\xFF") + QStringEncoder(QStringEncoder::Utf16BE)(ini.texto);
    case Codificacao::Windows1252:
        break;
    }
    return ParaWindows1252(ini.texto);
}

// One line of the file with its own terminator, so that untouched lines are written back as
// they were read.
struct Linha {
    QString conteudo;
    QString terminador;
};

QList<Linha> separaLinhas(const QString& texto) {
    QList<Linha> linhas;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        const qsizetype fim = texto.indexOf(u'\n', inicio);
        if (fim < 0) {
            linhas.append({texto.mid(inicio), {}});
            break;
        }
        qsizetype fimConteudo = fim;
        if (fimConteudo > inicio && texto.at(fimConteudo - 1) == u'\r')
            --fimConteudo;
        linhas.append({texto.mid(inicio, fimConteudo - inicio),
                       texto.mid(fimConteudo, fim + 1 - fimConteudo)});
        inicio = fim + 1;
    }
    return linhas;
}

QString juntaLinhas(const QList<Linha>& linhas) {
    QString texto;
    for (const Linha& l : linhas)
        texto += l.conteudo + l.terminador;
    return texto;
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
void terminaUltimaLinha(QList<Linha>& linhas, qsizetype posicao) {
    if (posicao > 0 && linhas[posicao - 1].terminador.isEmpty())
        linhas[posicao - 1].terminador = kFimLinha;
}

TextoIni leArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return decodifica(f.readAll());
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
    const QList<Linha> linhas = separaLinhas(leArquivo(arquivo).texto);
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
    TextoIni ini = leArquivo(arquivo);
    QList<Linha> linhas = separaLinhas(ini.texto);
    const QString novaLinha = chave + u'=' + valor;
    const FaixaSecao faixa = localizaSecao(linhas, secao);
    if (faixa.cabecalho < 0) {
        terminaUltimaLinha(linhas, linhas.size());
        linhas.append({u'[' + secao + u']', kFimLinha});
        linhas.append({novaLinha, kFimLinha});
    } else if (const qsizetype i = localizaChave(linhas, faixa, chave); i >= 0) {
        linhas[i].conteudo = novaLinha;
    } else {
        // New keys go after the section's last non-blank line, not after blank separators.
        qsizetype posicao = faixa.fim;
        while (posicao > faixa.cabecalho + 1 && linhas[posicao - 1].conteudo.trimmed().isEmpty())
            --posicao;
        terminaUltimaLinha(linhas, posicao);
        linhas.insert(posicao, {novaLinha, kFimLinha});
    }
    ini.texto = juntaLinhas(linhas);
    return gravaArquivo(arquivo, codifica(ini));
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
