#include "common/Ini.h"

#include "common/PastaAplicacao.h"
#include "common/Windows1252.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaximoValor = 254;
const QByteArray kFimLinha = "\r\n";

// One line of the file with its own terminator, so that untouched lines are written back as
// they were read.
struct Linha {
    QByteArray conteudo;
    QByteArray terminador;
};

QList<Linha> separaLinhas(const QByteArray& bytes) {
    QList<Linha> linhas;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        qsizetype fim = bytes.indexOf('\n', inicio);
        if (fim < 0) {
            linhas.append({bytes.mid(inicio), {}});
            break;
        }
        qsizetype fimConteudo = fim;
        if (fimConteudo > inicio && bytes.at(fimConteudo - 1) == '\r')
            --fimConteudo;
        linhas.append({bytes.mid(inicio, fimConteudo - inicio),
                       bytes.mid(fimConteudo, fim + 1 - fimConteudo)});
        inicio = fim + 1;
    }
    return linhas;
}

QByteArray juntaLinhas(const QList<Linha>& linhas) {
    QByteArray bytes;
    for (const Linha& l : linhas)
        bytes += l.conteudo + l.terminador;
    return bytes;
}

// Section name when the line is a section header, otherwise a null string.
QString nomeSecao(const Linha& linha) {
    const QString texto = DeWindows1252(linha.conteudo).trimmed();
    if (texto.startsWith(u'[') && texto.endsWith(u']'))
        return texto.mid(1, texto.size() - 2).trimmed();
    return {};
}

bool ehComentario(const QString& texto) {
    return texto.startsWith(u';');
}

// Key name when the line holds "key=value", otherwise a null string.
QString nomeChave(const Linha& linha) {
    const QString texto = DeWindows1252(linha.conteudo);
    const qsizetype igual = texto.indexOf(u'=');
    if (igual < 0 || ehComentario(texto.trimmed()))
        return {};
    return texto.left(igual).trimmed();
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

QByteArray leArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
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
    const QList<Linha> linhas = separaLinhas(leArquivo(arquivo));
    const FaixaSecao faixa = localizaSecao(linhas, secao);
    if (faixa.cabecalho < 0)
        return {};
    const qsizetype i = localizaChave(linhas, faixa, chave);
    if (i < 0)
        return {};
    const QString texto = DeWindows1252(linhas[i].conteudo);
    return texto.mid(texto.indexOf(u'=') + 1).trimmed().left(kMaximoValor);
}

bool Grava_INI(const QString& arquivo, const QString& secao, const QString& chave,
               const QString& valor) {
    QList<Linha> linhas = separaLinhas(leArquivo(arquivo));
    const QByteArray novaLinha = ParaWindows1252(chave + u'=' + valor);
    const FaixaSecao faixa = localizaSecao(linhas, secao);
    if (faixa.cabecalho < 0) {
        terminaUltimaLinha(linhas, linhas.size());
        linhas.append({ParaWindows1252(u'[' + secao + u']'), kFimLinha});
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
    return gravaArquivo(arquivo, juntaLinhas(linhas));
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
    QByteArray texto;
    for (const QString& l : linhas)
        texto += ParaWindows1252(l) + kFimLinha;
    return texto;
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
