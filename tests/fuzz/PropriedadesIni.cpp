#include "PropriedadesIni.h"

#include "app/Atualizador.h"
#include "common/Ini.h"
#include "common/PastaAplicacao.h"
#include "common/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMaximoValor = 254;
// Every candidate costs one reading of the file before and one after each write.
constexpr qsizetype kMaximoCandidatos = 48;

struct Nome {
    QString secao;
    QString chave;
};

struct Escrita {
    Nome nome;
    QString valor;
};

// One folder for every input, in memory where the system has it: each write ends with an fsync,
// which on a disk costs more than all the checks. The application folder has accents, so that
// the path the hand-off writes needs the upper half of the code page.
class Bancada {
public:
    Bancada() : dir_(pastaTemporaria()) { DefinePastaAplicacao(dir_.path() + u"/Loja São João"_s); }

    QString arquivo() const { return dir_.path() + u"/entrada.ini"_s; }

    void poe(const QByteArray& bytes) const {
        QFile f(arquivo());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }

    QByteArray conteudo() const {
        QFile f(arquivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    static QString pastaTemporaria() {
        const QString memoria = u"/dev/shm"_s;
        const QString base = QFileInfo(memoria).isWritable() ? memoria : QDir::tempPath();
        return base + u"/zentara-ini-XXXXXX"_s;
    }

    QTemporaryDir dir_;
};

const Bancada& bancada() {
    static const Bancada b;
    return b;
}

// Chooses what to write from the input itself, so that one input always checks the same writes
// (qHash is seeded anew in each process). FNV-1a.
quint32 resumo(const QByteArray& bytes) {
    quint32 h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Values and names shown in a failure: controls and blanks become visible.
QString mostra(const QString& texto) {
    QString visivel;
    for (QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace())
            visivel += u"\\x"_s + QString::number(c.unicode(), 16).rightJustified(2, u'0');
        else
            visivel += c;
    }
    return u'"' + visivel + u'"';
}

QString mostra(const Nome& nome) {
    return u'[' + mostra(nome.secao) + u"] "_s + mostra(nome.chave);
}

bool mesmoNome(const Nome& a, const Nome& b) {
    return a.secao.trimmed().compare(b.secao.trimmed(), Qt::CaseInsensitive) == 0 &&
           a.chave.trimmed().compare(b.chave.trimmed(), Qt::CaseInsensitive) == 0;
}

// A character a user can type into the program and the code page holds.
bool digitavel(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
        return false;
    return u == u'?' || ParaWindows1252(QString(c)) != "?";
}

bool soDigitaveis(const QString& texto) {
    return std::all_of(texto.begin(), texto.end(), digitavel);
}

// Text whose Windows-1252 bytes are also UTF-8 ("Ã£" is "ã" in UTF-8) cannot be told apart
// from UTF-8 in a file without a byte-order mark; the reader takes it for UTF-8, as it almost
// always is.
bool ambiguoComUtf8(const QString& texto) {
    const QByteArray bytes = ParaWindows1252(texto);
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    utf8(bytes);
    return !utf8.hasError();
}

// The reader trims values and cuts them at 254 characters; a user types no controls.
QString valorDigitavel(QString texto) {
    texto.removeIf([](QChar c) { return !digitavel(c); });
    if (ambiguoComUtf8(texto))
        texto.removeIf([](QChar c) { return c.unicode() >= 0x80; });
    return texto.left(kMaximoValor).trimmed();
}

// Names a program gives to its sections and keys: the reader trims them, and a key line must
// not read as a comment or a section header.
bool nomeGravavel(const Nome& nome) {
    const auto aparado = [](const QString& t) { return !t.isEmpty() && t == t.trimmed(); };
    const auto digitavel = [](const QString& t) { return soDigitaveis(t) && !ambiguoComUtf8(t); };
    return aparado(nome.secao) && aparado(nome.chave) && digitavel(nome.secao) &&
           digitavel(nome.chave) && !nome.chave.startsWith(u';') && !nome.chave.startsWith(u'[') &&
           !nome.chave.contains(u'=');
}

// Every section and key a reader of any kind could see in the file: each encoding the reader
// knows, and CR, LF or both as line ends. Names the file does not hold are harmless, since each
// one is only read before and after a write.
class Candidatos {
public:
    explicit Candidatos(const QByteArray& bytes) {
        const QList<QString> textos = {DeWindows1252(bytes), QString::fromUtf8(bytes),
                                       QStringDecoder(QStringDecoder::Utf16LE)(bytes),
                                       QStringDecoder(QStringDecoder::Utf16BE)(bytes)};
        for (const QString& texto : textos)
            acrescentaNomesDe(texto);
    }

    const QList<Nome>& nomes() const { return nomes_; }

private:
    void acrescentaNomesDe(const QString& texto) {
        QString secao;
        qsizetype inicio = 0;
        while (inicio <= texto.size() && nomes_.size() < kMaximoCandidatos) {
            qsizetype fim = inicio;
            while (fim < texto.size() && texto[fim] != u'\r' && texto[fim] != u'\n')
                ++fim;
            const QString linha = texto.mid(inicio, fim - inicio).remove(QChar::ByteOrderMark);
            acrescentaLinha(linha, secao);
            inicio = fim + 1;
        }
    }

    void acrescentaLinha(const QString& linha, QString& secao) {
        const QString aparada = linha.trimmed();
        if (aparada.size() >= 2 && aparada.startsWith(u'[') && aparada.endsWith(u']')) {
            secao = aparada.mid(1, aparada.size() - 2).trimmed();
            return;
        }
        const qsizetype igual = linha.indexOf(u'=');
        if (secao.isNull() || igual < 0 || aparada.startsWith(u';'))
            return;
        acrescenta({secao, linha.left(igual).trimmed()});
    }

    void acrescenta(const Nome& nome) {
        const QString chave = nome.secao.toCaseFolded() + u'\n' + nome.chave.toCaseFolded();
        if (vistos_.contains(chave))
            return;
        vistos_.insert(chave);
        nomes_.append(nome);
    }

    QList<Nome> nomes_;
    QSet<QString> vistos_;
};

QList<QString> leValores(const QList<Nome>& nomes) {
    QList<QString> valores;
    for (const Nome& n : nomes)
        valores.append(Le_INI(bancada().arquivo(), n.secao, n.chave));
    return valores;
}

QString valorLongoDemais(const QList<Nome>& nomes, const QList<QString>& valores) {
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        if (valores[i].size() > kMaximoValor)
            return mostra(nomes[i]) + u" lido com "_s + QString::number(valores[i].size()) +
                   u" caracteres"_s;
    }
    return {};
}

// The first key, other than the ones written, whose value a write changed.
QString outraChaveMudou(const QList<Nome>& nomes, const QList<QString>& antes,
                        const QList<Nome>& gravadas) {
    const QList<QString> depois = leValores(nomes);
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const bool gravada = std::any_of(gravadas.begin(), gravadas.end(),
                                         [&](const Nome& g) { return mesmoNome(g, nomes[i]); });
        if (!gravada && antes[i] != depois[i])
            return mostra(nomes[i]) + u" mudou de "_s + mostra(antes[i]) + u" para "_s +
                   mostra(depois[i]);
    }
    return {};
}

// A line of the file as bytes: its content and its terminator, LF with the CR before it.
struct LinhaBruta {
    QByteArray conteudo;
    QByteArray terminador;
};

QByteArray marca(const QByteArray& bytes) {
    for (const char* m : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"})
        if (bytes.startsWith(m))
            return m;
    return {};
}

// The lines of a file after its byte-order mark, line feeds taken unit by unit in UTF-16; half
// a unit at the end of a cut file is a line of its own.
QList<LinhaBruta> linhasBrutas(const QByteArray& bytes) {
    const bool le = bytes.startsWith("\xFF\xFE");
    const qsizetype passo = le || bytes.startsWith("\xFE\xFF") ? 2 : 1;
    const auto unidade = [&](qsizetype k) {
        const auto b = [&](qsizetype i) { return static_cast<uchar>(bytes[i]); };
        return passo == 1 ? b(k) : le ? b(k) | b(k + 1) << 8 : b(k) << 8 | b(k + 1);
    };
    qsizetype inicio = marca(bytes).size();
    const qsizetype fimUnidades = bytes.size() - (bytes.size() - inicio) % passo;
    QList<LinhaBruta> linhas;
    for (qsizetype k = inicio; k < fimUnidades; k += passo) {
        if (unidade(k) != '\n')
            continue;
        const qsizetype fimConteudo = k > inicio && unidade(k - passo) == '\r' ? k - passo : k;
        linhas.append({bytes.mid(inicio, fimConteudo - inicio),
                       bytes.mid(fimConteudo, k + passo - fimConteudo)});
        inicio = k + passo;
    }
    if (inicio < fimUnidades)
        linhas.append({bytes.mid(inicio, fimUnidades - inicio), {}});
    if (fimUnidades < bytes.size())
        linhas.append({bytes.mid(fimUnidades), {}});
    return linhas;
}

// A line kept as it was; the last line may have gained a terminator, so that a line written
// after it does not run on from it.
bool mesmaLinha(const LinhaBruta& antes, const LinhaBruta& depois) {
    return antes.conteudo == depois.conteudo &&
           (antes.terminador == depois.terminador || antes.terminador.isEmpty());
}

// Setting aside the lines both files start and end with, at most one line of the old file may
// be left: the key's own line, when it was replaced, and it keeps its line end.
bool outrasLinhasIntactas(const QByteArray& antes, const QByteArray& depois) {
    if (marca(antes) != marca(depois))
        return false;
    const QList<LinhaBruta> a = linhasBrutas(antes);
    const QList<LinhaBruta> d = linhasBrutas(depois);
    const qsizetype menor = std::min(a.size(), d.size());
    qsizetype inicio = 0;
    while (inicio < menor && mesmaLinha(a[inicio], d[inicio]))
        ++inicio;
    qsizetype fim = 0;
    while (fim < menor - inicio && mesmaLinha(a[a.size() - 1 - fim], d[d.size() - 1 - fim]))
        ++fim;
    const qsizetype trocadas = a.size() - inicio - fim;
    if (trocadas == 0)
        return true;
    return trocadas == 1 && d.size() == a.size() && d[inicio].terminador == a[inicio].terminador;
}

QList<Escrita> escritasPara(const QByteArray& bytes, const QList<Nome>& candidatos) {
    static const std::array<QString, 9> kValores = {u""_s,
                                                    u"1"_s,
                                                    u"ZENTARA"_s,
                                                    u"C:\\Quedrano\\Zentara.exe"_s,
                                                    u"Ferragens São João €"_s,
                                                    u"a=b ; não é comentário"_s,
                                                    u"[MODULO]"_s,
                                                    u"x  y"_s,
                                                    QString(kMaximoValor, u'x')};
    const quint32 h = resumo(bytes);
    const qsizetype tamanho = std::max<qsizetype>(bytes.size(), 1);
    const QString doArquivo = valorDigitavel(DeWindows1252(bytes.mid(h % tamanho, (h >> 8) % 48)));
    const QString daTabela = kValores[(h >> 16) % kValores.size()];
    QList<Nome> gravaveis;
    std::copy_if(candidatos.begin(), candidatos.end(), std::back_inserter(gravaveis), nomeGravavel);
    QList<Escrita> escritas = {{{u"SERVIDOR"_s, u"IPCONEXAO"_s}, daTabela}};
    if (!gravaveis.isEmpty()) {
        const Nome& existente = gravaveis[h % gravaveis.size()];
        escritas.append({existente, doArquivo});
        escritas.append({{existente.secao, u"ZENTARA_NOVA"_s}, daTabela});
    }
    return escritas;
}

QString verificaEscrita(const QByteArray& bytes, const Escrita& e, const QList<Nome>& candidatos,
                        const QList<QString>& antes) {
    const Bancada& b = bancada();
    b.poe(bytes);
    const QString escrita = mostra(e.nome) + u" = "_s + mostra(e.valor);
    if (!Grava_INI(b.arquivo(), e.nome.secao, e.nome.chave, e.valor))
        return u"Grava_INI falhou ao gravar "_s + escrita;
    const QString lido = Le_INI(b.arquivo(), e.nome.secao, e.nome.chave);
    if (lido != e.valor)
        return escrita + u" gravado, lido "_s + mostra(lido);
    if (const QString mudou = outraChaveMudou(candidatos, antes, {e.nome}); !mudou.isEmpty())
        return escrita + u" gravado: "_s + mudou;
    if (!outrasLinhasIntactas(bytes, b.conteudo()))
        return escrita + u" gravado: outras linhas mudaram"_s;
    return {};
}

// The hand-off file as the updater must find it: signed for a run, or reset once the updater
// reported its run done.
QString verificaHandoff(const QByteArray& bytes, const QList<Nome>& candidatos,
                        const QList<QString>& antes) {
    const Bancada& b = bancada();
    b.poe(bytes);
    const QString secao = u"MODULO"_s;
    const QString feito = Le_INI(b.arquivo(), secao, u"DONE"_s);
    const bool rodar = PreparaArquivoAtualizador(b.arquivo());
    const bool reinicia = feito.toInt() == 1;
    const QString esperado[3][2] = {
        {u"WHO"_s, reinicia ? QString() : kTagPrograma},
        {u"PATH"_s, reinicia ? QString() : CaminhoNaPastaAplicacao(NomeExecutavelPrograma())},
        {u"DONE"_s, reinicia ? u"0"_s : feito}};
    if (rodar == reinicia)
        return u"hand-off com DONE="_s + mostra(feito) + u": atualizador "_s +
               (rodar ? u"rodaria"_s : u"não rodaria"_s);
    QList<Nome> gravadas;
    for (const auto& [chave, valor] : esperado) {
        gravadas.append({secao, chave});
        const QString lido = Le_INI(b.arquivo(), secao, chave);
        if (lido != valor)
            return u"hand-off: "_s + chave + u" lido "_s + mostra(lido) + u", esperado "_s +
                   mostra(valor);
    }
    if (const QString mudou = outraChaveMudou(candidatos, antes, gravadas); !mudou.isEmpty())
        return u"hand-off: "_s + mudou;
    return {};
}

} // namespace

QString VerificaPropriedadesIni(const QByteArray& arquivo) {
    bancada().poe(arquivo);
    const QList<Nome> candidatos = Candidatos(arquivo).nomes();
    const QList<QString> antes = leValores(candidatos);
    if (const QString falha = valorLongoDemais(candidatos, antes); !falha.isEmpty())
        return falha;
    for (const Escrita& e : escritasPara(arquivo, candidatos)) {
        if (const QString falha = verificaEscrita(arquivo, e, candidatos, antes); !falha.isEmpty())
            return falha;
    }
    return verificaHandoff(arquivo, candidatos, antes);
}
