#include "data/JanelaLinhas.h"

#include "data/BaseDados.h"
#include "data/Dialeto.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdlib>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Enough pages for a few screens around each place the user has been; older ones go.
constexpr int kPaginasGuardadas = 40;

QString chaveTexto(const QVariant& chave) {
    return chave.toString();
}

QString marcadores(qsizetype quantos) {
    QStringList lista;
    lista.reserve(quantos);
    for (qsizetype i = 0; i < quantos; ++i)
        lista.append(u"?"_s);
    return lista.join(u", "_s);
}

// The current row of the query, every column read as the program works with it.
QVector<QVariant> valoresDaLinha(const QSqlQuery& consulta, qsizetype colunas) {
    QVector<QVariant> valores(colunas);
    for (int i = 0; i < colunas; ++i)
        valores[i] = Dialeto::valorLido(consulta, i);
    return valores;
}

} // namespace

JanelaLinhas::JanelaLinhas(const QSqlDatabase& db, ConsultaJanela consulta)
    : db_(db), consulta_(std::move(consulta)) {}

bool JanelaLinhas::executa(QSqlQuery& consulta, const QString& sql, const QVariantList& valores) {
    consulta.setForwardOnly(true);
    if (!GaranteAberta(db_, &erro_))
        return false;
    bool ok = consulta.prepare(sql);
    for (const QVariant& v : valores)
        consulta.addBindValue(v);
    ok = ok && consulta.exec();
    if (!ok) {
        erro_ = consulta.lastError();
        RegistraFalha(db_, erro_);
    }
    return ok;
}

QString JanelaLinhas::condicaoCompleta(const QString& condicao) const {
    QStringList condicoes;
    if (!consulta_.filtro.isEmpty())
        condicoes.append(u'(' + consulta_.filtro + u')');
    if (!condicao.isEmpty())
        condicoes.append(u'(' + condicao + u')');
    return condicoes.join(u" AND "_s);
}

QString JanelaLinhas::selecao(const QString& condicao) const {
    const QString onde = condicaoCompleta(condicao);
    return u"SELECT "_s + consulta_.colunas + u" FROM "_s + consulta_.origem +
           (onde.isEmpty() ? QString() : u" WHERE "_s + onde);
}

Dialeto::Comando JanelaLinhas::comandoPagina(const QString& condicao, const QVariantList& valores,
                                             bool decrescente, qint64 linhas, qint64 salto) const {
    return Dialeto::pagina({consulta_.colunas, consulta_.origem, condicaoCompleta(condicao),
                            valores, ordenacao(decrescente), consulta_.ordem.last().expressao},
                           linhas, salto);
}

QString JanelaLinhas::contagemSql(const QString& condicao) const {
    QString sql = selecao(condicao);
    return u"SELECT COUNT(*)"_s + sql.mid(sql.indexOf(u" FROM "_s));
}

QString JanelaLinhas::ordenacao(bool decrescente) const {
    QStringList partes;
    for (const ColunaOrdem& c : consulta_.ordem)
        partes.append(Dialeto::ordem(c.expressao, decrescente));
    return partes.join(u", "_s);
}

bool JanelaLinhas::abre() {
    erro_ = QSqlError();
    QSqlQuery primeira(db_);
    const Dialeto::Comando comando = comandoPagina({}, consulta_.valores, false, kLinhasPorPagina);
    if (!executa(primeira, comando.sql, comando.valores))
        return false;
    const QSqlRecord registro = primeira.record();
    for (int i = 0; i < registro.count(); ++i)
        colunas_.append(registro.fieldName(i));
    for (const ColunaOrdem& c : consulta_.ordem)
        indicesOrdem_.append(static_cast<int>(registro.indexOf(c.coluna)));
    QVector<LinhaRegistro> linhas;
    while (primeira.next()) {
        linhas.append(LinhaRegistro::lida(valoresDaLinha(primeira, registro.count())));
    }
    // A first page that is not full is the whole result.
    if (linhas.size() < kLinhasPorPagina)
        contagem_ = static_cast<int>(linhas.size());
    guardaPagina(0, std::move(linhas));
    return true;
}

bool JanelaLinhas::conta() {
    if (contagemConhecida())
        return true;
    QSqlQuery contagem(db_);
    QString sql = contagemSql({});
    if (!consulta_.filtroContagem.isEmpty())
        sql =
            u"SELECT COUNT(*) FROM "_s + consulta_.origem + u" WHERE "_s + consulta_.filtroContagem;
    if (!executa(contagem, sql, consulta_.valores) || !contagem.next())
        return false;
    contagem_ = contagem.value(0).toInt();
    return true;
}

int JanelaLinhas::totalBaseConhecido() const {
    if (contagemConhecida())
        return comLista() ? static_cast<int>(linhasVisiveis_.size()) : contagem_;
    int conhecidas = 0;
    for (auto it = paginas_.cbegin(); it != paginas_.cend(); ++it)
        conhecidas =
            std::max(conhecidas, it.key() * kLinhasPorPagina + static_cast<int>(it->linhas.size()));
    return conhecidas;
}

int JanelaLinhas::totalBase() {
    conta();
    return totalBaseConhecido();
}

int JanelaLinhas::total() {
    return totalBase() + static_cast<int>(extras_.size());
}

int JanelaLinhas::totalConhecido() const {
    return totalBaseConhecido() + static_cast<int>(extras_.size());
}

LinhaRegistro* JanelaLinhas::linha(int posicao) {
    if (posicao < 0)
        return nullptr;
    // The rows of the first page show before the count is taken.
    if (posicao >= totalBaseConhecido()) {
        if (posicao >= total())
            return nullptr;
        if (posicao >= totalBase())
            return &extras_[posicao - totalBase()];
    }
    const int pagina = posicao / kLinhasPorPagina;
    auto it = paginas_.find(pagina);
    if (it == paginas_.end()) {
        if (!carregaPagina(pagina))
            return nullptr;
        it = paginas_.find(pagina);
    }
    it->uso = ++relogio_;
    // The row handed out may be edited: its page stays until another page is asked for.
    paginaFixa_ = pagina;
    const int dentro = posicao % kLinhasPorPagina;
    return dentro < it->linhas.size() ? &it->linhas[dentro] : nullptr;
}

bool JanelaLinhas::carregaPagina(int pagina) {
    erro_ = QSqlError();
    return comLista() ? carregaPorChaves(pagina) : carregaPorOrdem(pagina);
}

bool JanelaLinhas::carregaPorChaves(int pagina) {
    const int inicio = pagina * kLinhasPorPagina;
    const int fim = std::min(inicio + kLinhasPorPagina, totalBase());
    QVariantList chaves;
    chaves.reserve(fim - inicio);
    for (int p = inicio; p < fim; ++p)
        chaves.append(chaveVisivel(p));
    QSqlQuery consulta(db_);
    const QString chave = consulta_.ordem.last().expressao;
    if (!executa(consulta, selecao(chave + u" IN ("_s + marcadores(chaves.size()) + u')'),
                 consulta_.valores + chaves))
        return false;
    QHash<QString, LinhaRegistro> lidas;
    const int indiceChave = indicesOrdem_.last();
    while (consulta.next()) {
        QVector<QVariant> valores = valoresDaLinha(consulta, colunas_.size());
        const QString texto = chaveTexto(valores[indiceChave]);
        lidas.insert(texto, LinhaRegistro::lida(std::move(valores)));
    }
    // A row deleted by another terminal since the list was read comes back empty, in its
    // place, so that the positions of the others hold.
    QVector<LinhaRegistro> linhas;
    linhas.reserve(chaves.size());
    for (const QVariant& c : chaves) {
        auto it = lidas.find(chaveTexto(c));
        linhas.append(it != lidas.end() ? std::move(it.value())
                                        : LinhaRegistro::lida(QVector<QVariant>(colunas_.size())));
    }
    guardaPagina(pagina, std::move(linhas));
    return true;
}

QVariantList JanelaLinhas::ordemDaLinha(const LinhaRegistro& linha) const {
    QVariantList ordem;
    for (int indice : indicesOrdem_)
        ordem.append(indice >= 0 ? linha.originais[indice] : QVariant());
    return ordem;
}

// Rows after the given ones in the order: (c1 > v1) or (c1 = v1 and c2 > v2) ..., written so
// that the database can start reading its index at v1. NULLs come first, as the ORDER BY of
// the embedded database and of SQL Server sorts them.
QString JanelaLinhas::condicaoApos(const QVariantList& ordem, QVariantList& valores) const {
    QString condicao;
    for (qsizetype i = ordem.size() - 1; i >= 0; --i) {
        const QString c = consulta_.ordem[i].expressao;
        const QVariant& v = ordem[i];
        QVariantList proprios;
        QString parte;
        if (condicao.isEmpty()) {
            parte = v.isNull() ? c + u" IS NOT NULL"_s : c + u" > ?"_s;
            if (!v.isNull())
                proprios = {v};
        } else if (v.isNull()) {
            parte = u"("_s + c + u" IS NOT NULL OR "_s + condicao + u')';
        } else {
            parte = u"("_s + c + u" >= ? AND ("_s + c + u" > ? OR "_s + condicao + u"))"_s;
            proprios = {v, v};
        }
        valores = proprios + valores;
        condicao = parte;
    }
    return condicao;
}

QString JanelaLinhas::condicaoAntes(const QVariantList& ordem, QVariantList& valores) const {
    QString condicao;
    for (qsizetype i = ordem.size() - 1; i >= 0; --i) {
        const QString c = consulta_.ordem[i].expressao;
        const QVariant& v = ordem[i];
        QVariantList proprios;
        QString parte;
        if (condicao.isEmpty()) {
            parte = v.isNull() ? u"1 = 0"_s : u"("_s + c + u" < ? OR "_s + c + u" IS NULL)"_s;
            if (!v.isNull())
                proprios = {v};
        } else if (v.isNull()) {
            parte = u"("_s + c + u" IS NULL AND "_s + condicao + u')';
        } else {
            parte = u"("_s + c + u" IS NULL OR ("_s + c + u" <= ? AND ("_s + c + u" < ? OR "_s +
                    condicao + u")))"_s;
            proprios = {v, v};
        }
        valores = proprios + valores;
        condicao = parte;
    }
    return condicao;
}

// The known row nearest to the page: the start, the end, or the first or last row of a page
// already read.
std::optional<JanelaLinhas::Ancora> JanelaLinhas::ancoraMaisProxima(int inicio, int fim) const {
    std::optional<Ancora> melhor;
    int menorDistancia = std::min(inicio + 1, totalBaseConhecido() - fim);
    for (auto it = paginas_.cbegin(); it != paginas_.cend(); ++it) {
        if (it->linhas.isEmpty())
            continue;
        const int primeira = it.key() * kLinhasPorPagina;
        const int ultima = primeira + static_cast<int>(it->linhas.size()) - 1;
        for (const int posicao : {primeira, ultima}) {
            const int distancia = posicao < inicio ? inicio - posicao : posicao - fim;
            if (distancia > 0 && distancia < menorDistancia) {
                menorDistancia = distancia;
                const LinhaRegistro& linha = it->linhas[posicao - primeira];
                melhor = Ancora{posicao, ordemDaLinha(linha)};
            }
        }
    }
    return melhor;
}

bool JanelaLinhas::carregaPorOrdem(int pagina) {
    const int inicio = pagina * kLinhasPorPagina;
    const int fim = std::min(inicio + kLinhasPorPagina, totalBase()) - 1;
    const int quantas = fim - inicio + 1;
    const std::optional<Ancora> ancora = ancoraMaisProxima(inicio, fim);
    // Without a known row nearby the page is read from the start or from the end, whichever
    // is nearer.
    const bool doFim = !ancora && totalBase() - fim < inicio + 1;
    const bool paraTras = doFim || (ancora && ancora->posicao > fim);
    QVariantList valores = consulta_.valores;
    QString condicao;
    int salto = 0;
    if (ancora) {
        QVariantList daAncora;
        condicao = paraTras ? condicaoAntes(ancora->ordem, daAncora)
                            : condicaoApos(ancora->ordem, daAncora);
        valores += daAncora;
        salto = paraTras ? ancora->posicao - fim - 1 : inicio - ancora->posicao - 1;
    } else {
        salto = paraTras ? totalBase() - 1 - fim : inicio;
    }
    QSqlQuery consulta(db_);
    const Dialeto::Comando comando = comandoPagina(condicao, valores, paraTras, quantas, salto);
    if (!executa(consulta, comando.sql, comando.valores))
        return false;
    QVector<LinhaRegistro> linhas;
    linhas.reserve(quantas);
    while (consulta.next()) {
        linhas.append(LinhaRegistro::lida(valoresDaLinha(consulta, colunas_.size())));
    }
    if (paraTras)
        std::reverse(linhas.begin(), linhas.end());
    guardaPagina(pagina, std::move(linhas));
    return true;
}

void JanelaLinhas::guardaPagina(int pagina, QVector<LinhaRegistro> linhas) {
    descartaPaginasAntigas();
    paginas_.insert(pagina, Pagina{std::move(linhas), ++relogio_});
}

void JanelaLinhas::descartaPaginasAntigas() {
    while (paginas_.size() >= kPaginasGuardadas) {
        auto maisAntiga = paginas_.end();
        for (auto it = paginas_.begin(); it != paginas_.end(); ++it) {
            if (it.key() == paginaFixa_)
                continue;
            if (maisAntiga == paginas_.end() || it->uso < maisAntiga->uso)
                maisAntiga = it;
        }
        if (maisAntiga == paginas_.end())
            return;
        paginas_.erase(maisAntiga);
    }
}

const ListaDobrada* JanelaLinhas::lista(const QString& coluna) {
    const QString nome = coluna.toLower();
    auto it = listas_.find(nome);
    if (it != listas_.end())
        return it->second.get();
    QSqlQuery consulta(db_);
    const QString sql = u"SELECT "_s + consulta_.ordem.last().expressao + u", "_s + coluna +
                        u" FROM "_s + consulta_.origem +
                        (consulta_.filtro.isEmpty() ? QString() : u" WHERE "_s + consulta_.filtro) +
                        u" ORDER BY "_s + ordenacao(false);
    if (!executa(consulta, sql, consulta_.valores))
        return nullptr;
    auto nova = std::make_unique<ListaDobrada>();
    nova->reserva(std::max(contagem_, 0));
    while (consulta.next())
        nova->adiciona(consulta.value(0), consulta.value(1).toString());
    return (listas_[nome] = std::move(nova)).get();
}

void JanelaLinhas::defineLinhasVisiveis(const ListaDobrada* lista, QVector<int> linhas) {
    porChaves_ = true;
    if (!removidas_.isEmpty())
        linhas.removeIf(
            [this, lista](int l) { return removidas_.contains(chaveTexto(lista->chave(l))); });
    listaVisivel_ = lista;
    linhasVisiveis_ = std::move(linhas);
    posicoesDasChaves_.clear();
    paginas_.clear();
    paginaFixa_ = -1;
}

bool JanelaLinhas::filtra(const QString& coluna, const QString& texto, bool noInicio) {
    erro_ = QSqlError();
    const ListaDobrada* todas = lista(coluna);
    if (!todas)
        return false;
    defineLinhasVisiveis(todas, todas->procura(texto, noInicio));
    return true;
}

void JanelaLinhas::limpaFiltro() {
    // Every list holds every row in order: no need to ask the database again.
    if (listas_.empty())
        return;
    const ListaDobrada* todas = listas_.cbegin()->second.get();
    QVector<int> linhas(todas->tamanho());
    std::iota(linhas.begin(), linhas.end(), 0);
    defineLinhasVisiveis(todas, std::move(linhas));
}

int JanelaLinhas::posicaoDaChave(const QVariant& chave) {
    if (posicoesDasChaves_.isEmpty()) {
        posicoesDasChaves_.reserve(linhasVisiveis_.size());
        for (int i = 0; i < linhasVisiveis_.size(); ++i)
            posicoesDasChaves_.insert(chaveTexto(chaveVisivel(i)), i);
    }
    return posicoesDasChaves_.value(chaveTexto(chave), -1);
}

std::optional<int> JanelaLinhas::procura(const QString& coluna, const QVariant& valor,
                                         int aPartirDe) {
    erro_ = QSqlError();
    const ColunaOrdem& chave = consulta_.ordem.last();
    const bool ehChave = coluna.compare(chave.coluna, Qt::CaseInsensitive) == 0;
    if (comLista() && ehChave) {
        const int posicao = posicaoDaChave(valor);
        if (posicao >= aPartirDe)
            return posicao;
        return std::nullopt;
    }
    return procuraPorConsulta(ehChave ? chave.expressao : coluna, valor, aPartirDe);
}

// The database finds the first matching row at or after the given one; its position is the
// count of the rows before it (or its place in the key list).
std::optional<int> JanelaLinhas::procuraPorConsulta(const QString& coluna, const QVariant& valor,
                                                    int aPartirDe) {
    QVariantList valores = consulta_.valores;
    valores.append(valor);
    QString condicao = coluna + u" = ?"_s;
    if (aPartirDe > 0 && !comLista()) {
        const LinhaRegistro* atual = linha(aPartirDe - 1);
        if (!atual)
            return -1;
        QVariantList daAncora;
        condicao += u" AND "_s + condicaoApos(ordemDaLinha(*atual), daAncora);
        valores += daAncora;
    }
    QSqlQuery consulta(db_);
    if (!executa(consulta, selecao(condicao) + u" ORDER BY "_s + ordenacao(false), valores))
        return -1;
    while (consulta.next()) {
        const QVariant achada = Dialeto::valorLido(consulta, indicesOrdem_.last());
        if (comLista()) {
            const int posicao = posicaoDaChave(achada);
            if (posicao >= aPartirDe)
                return posicao;
            continue;
        }
        QVariantList ordem;
        for (int indice : indicesOrdem_)
            ordem.append(Dialeto::valorLido(consulta, indice));
        consulta.finish();
        QVariantList antes = consulta_.valores;
        QVariantList daAncora;
        const QString condicaoAntesDela = condicaoAntes(ordem, daAncora);
        antes += daAncora;
        QSqlQuery contagem(db_);
        if (!executa(contagem, contagemSql(condicaoAntesDela), antes) || !contagem.next())
            return -1;
        return contagem.value(0).toInt();
    }
    return std::nullopt;
}

void JanelaLinhas::acrescenta(LinhaRegistro linha) {
    extras_.append(std::move(linha));
}

void JanelaLinhas::remove(int posicao) {
    if (posicao >= totalBase()) {
        extras_.remove(posicao - totalBase());
        return;
    }
    if (comLista()) {
        removidas_.insert(chaveTexto(chaveVisivel(posicao)), true);
        linhasVisiveis_.remove(posicao);
        posicoesDasChaves_.clear();
    } else if (contagem_ > 0) {
        --contagem_;
    }
    // The rows after it moved up by one: the pages read are no longer where they were.
    paginas_.clear();
    paginaFixa_ = -1;
}
