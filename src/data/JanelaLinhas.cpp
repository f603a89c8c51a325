#include "data/JanelaLinhas.h"

#include "data/BaseDados.h"
#include "data/Dialeto.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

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
    const CargaListas::PrimeiroPlano vez(carga_.get());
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
    if (buscaNoBanco_)
        condicoes.append(u'(' + buscaNoBanco_->condicao + u')');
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

// The whole result's count, without a search, as the background reading takes it.
QString JanelaLinhas::contagemBaseSql() const {
    if (!consulta_.filtroContagem.isEmpty())
        return u"SELECT COUNT(*) FROM "_s + consulta_.origem + u" WHERE "_s +
               consulta_.filtroContagem;
    return u"SELECT COUNT(*) FROM "_s + consulta_.origem +
           (consulta_.filtro.isEmpty() ? QString() : u" WHERE "_s + consulta_.filtro);
}

// How the key and the texts of some columns of every row are read, in the result's order.
struct JanelaLinhas::LeituraLista {
    QString sql;
    QVariantList valores;
    QString chavesSql;
    qsizetype colunas = 1;

    bool le(QSqlDatabase& db, const CargaListas::Sinais& sinais, ListaDobrada& lista,
            QSqlError* erro) const;
};

namespace {

bool executaLeitura(QSqlQuery& consulta, const QString& sql, const QVariantList& valores,
                    QSqlError* erro) {
    consulta.setForwardOnly(true);
    bool ok = consulta.prepare(sql);
    for (const QVariant& v : valores)
        consulta.addBindValue(v);
    ok = ok && consulta.exec();
    if (!ok)
        *erro = consulta.lastError();
    return ok;
}

// The keys, sorted, so that each row of the list finds its own in a few comparisons.
std::optional<std::vector<qint64>> leChaves(QSqlDatabase& db, const QString& sql,
                                            const CargaListas::Sinais& sinais, QSqlError* erro) {
    QSqlQuery consulta(db);
    if (!executaLeitura(consulta, sql, {}, erro))
        return std::nullopt;
    std::vector<qint64> chaves;
    while (consulta.next()) {
        if (!sinais.prossegue()) {
            Dialeto::interrompeLeitura(consulta);
            return std::nullopt;
        }
        chaves.push_back(consulta.value(0).toLongLong());
    }
    std::sort(chaves.begin(), chaves.end());
    return chaves;
}

} // namespace

bool JanelaLinhas::LeituraLista::le(QSqlDatabase& db, const CargaListas::Sinais& sinais,
                                    ListaDobrada& lista, QSqlError* erro) const {
    std::optional<std::vector<qint64>> chaves;
    if (!chavesSql.isEmpty() && !(chaves = leChaves(db, chavesSql, sinais, erro)))
        return false;
    QSqlQuery consulta(db);
    if (!executaLeitura(consulta, sql, valores, erro))
        return false;
    QStringList textos(colunas);
    while (consulta.next()) {
        if (!sinais.prossegue()) {
            Dialeto::interrompeLeitura(consulta);
            return false;
        }
        const QVariant chave = consulta.value(0);
        if (chaves && !std::binary_search(chaves->cbegin(), chaves->cend(), chave.toLongLong()))
            continue;
        for (qsizetype c = 0; c < colunas; ++c)
            textos[c] = consulta.value(static_cast<int>(c) + 1).toString();
        lista.adiciona(chave, textos);
    }
    *erro = consulta.lastError();
    return !erro->isValid();
}

JanelaLinhas::LeituraLista JanelaLinhas::leituraLista(const QStringList& colunas) const {
    LeituraLista leitura;
    leitura.colunas = colunas.size();
    leitura.chavesSql = consulta_.chavesListas;
    const bool aParte = !consulta_.origemListas.isEmpty();
    const QString filtro = aParte ? QString() : consulta_.filtro;
    leitura.sql =
        u"SELECT "_s + consulta_.ordem.last().expressao + u", "_s + colunas.join(u", "_s) +
        u" FROM "_s + (aParte ? consulta_.origemListas : consulta_.origem) +
        (filtro.isEmpty() ? QString() : u" WHERE "_s + filtro) + u" ORDER BY "_s + ordenacao(false);
    if (!aParte)
        leitura.valores = consulta_.valores;
    return leitura;
}

QVariantList JanelaLinhas::valoresBase() const {
    return buscaNoBanco_ ? consulta_.valores + buscaNoBanco_->valores : consulta_.valores;
}

// The result is sorted first by this column: a beginning typed in it is read from its index.
bool JanelaLinhas::ordenaPeloTexto(const QString& coluna) const {
    return consulta_.ordem.first().coluna.compare(coluna, Qt::CaseInsensitive) == 0;
}

QString JanelaLinhas::expressaoDaColuna(const QString& coluna) const {
    for (const ColunaOrdem& c : consulta_.ordem)
        if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return c.expressao;
    return coluna;
}

QString JanelaLinhas::ordenacao(bool decrescente) const {
    QStringList partes;
    for (const ColunaOrdem& c : consulta_.ordem)
        partes.append(Dialeto::ordem(c.expressao, decrescente));
    return partes.join(u", "_s);
}

bool JanelaLinhas::abre() {
    erro_ = QSqlError();
    return lePrimeiraPagina();
}

bool JanelaLinhas::contagemConhecida() const {
    if (comLista())
        return true;
    return contagemDoResultado() >= 0;
}

// The first rows, without the count: those of the whole result at the opening, or those of a
// search the database answers.
bool JanelaLinhas::lePrimeiraPagina() {
    QSqlQuery primeira(db_);
    const Dialeto::Comando comando = comandoPrimeiraPagina();
    if (!executa(primeira, comando.sql, comando.valores))
        return false;
    const QSqlRecord registro = primeira.record();
    if (colunas_.isEmpty()) {
        for (int i = 0; i < registro.count(); ++i)
            colunas_.append(registro.fieldName(i));
        for (const ColunaOrdem& c : consulta_.ordem)
            indicesOrdem_.append(static_cast<int>(registro.indexOf(c.coluna)));
    }
    paginas_.clear();
    paginaFixa_ = -1;
    QVector<LinhaRegistro> linhas;
    while (primeira.next() && linhas.size() < kLinhasPorPagina) {
        linhas.append(LinhaRegistro::lida(valoresDaLinha(primeira, registro.count())));
    }
    // Without the row read past the page, the page is the whole result.
    if (!primeira.isValid())
        contagemDoResultado() = static_cast<int>(linhas.size());
    guardaPagina(0, std::move(linhas));
    return true;
}

// The first page and one row more, which tells whether there are more. A search the database
// answers, on a result whose lists come from one table alone, finds the keys of those rows in
// that table (by the index of the order, which may hold the searched column too), and only
// their rows are read whole, instead of every row passed over.
Dialeto::Comando JanelaLinhas::comandoPrimeiraPagina() const {
    constexpr int linhas = kLinhasPorPagina + 1;
    if (!buscaNoBanco_ || consulta_.origemListas.isEmpty())
        return comandoPagina({}, valoresBase(), false, linhas);
    const QString chave = consulta_.ordem.last().expressao;
    QString condicao = u'(' + buscaNoBanco_->condicao + u')';
    // The embedded database would otherwise walk every key of the second query in search of
    // the first rows in order.
    if (!consulta_.chavesListas.isEmpty())
        condicao += u" AND "_s + Dialeto::semIndiceNoEmbutido(chave) + u" IN ("_s +
                    consulta_.chavesListas + u')';
    const Dialeto::Comando chaves = Dialeto::pagina(
        {chave, consulta_.origemListas, condicao, buscaNoBanco_->valores, ordenacao(false), chave},
        linhas);
    return comandoPagina(chave + u" IN ("_s + chaves.sql + u')', valoresBase() + chaves.valores,
                         false, linhas);
}

bool JanelaLinhas::conta() {
    if (contagemConhecida())
        return true;
    QSqlQuery contagem(db_);
    QString sql = contagemSql({});
    if (!consulta_.filtroContagem.isEmpty())
        sql = contagemBaseSql() +
              (buscaNoBanco_ ? u" AND ("_s + buscaNoBanco_->condicao + u')' : QString());
    if (!executa(contagem, sql, valoresBase()) || !contagem.next())
        return false;
    contagemDoResultado() = contagem.value(0).toInt();
    return true;
}

void JanelaLinhas::iniciaCarga(CargaListas::Avisos avisos) {
    if (consulta_.colunasBusca.isEmpty() || contagemConhecida())
        return;
    CargaListas::Passos passos;
    passos.colunas = consulta_.colunasBusca.size();
    passos.conta = [sql = contagemBaseSql(),
                    valores = consulta_.valores](QSqlDatabase& db) -> std::optional<int> {
        QSqlQuery consulta(db);
        QSqlError erro;
        if (!executaLeitura(consulta, sql, valores, &erro) || !consulta.next())
            return std::nullopt;
        return consulta.value(0).toInt();
    };
    passos.le = [leitura = leituraLista(consulta_.colunasBusca)](
                    QSqlDatabase& db, const CargaListas::Sinais& sinais, ListaDobrada& lista) {
        QSqlError erro;
        return leitura.le(db, sinais, lista, &erro);
    };
    carga_ = std::make_unique<CargaListas>(db_, std::move(passos), std::move(avisos));
}

bool JanelaLinhas::contagemACaminho() const {
    if (!carga_ || contagemConhecida())
        return false;
    return buscaNoBanco_ ? !listasLidas_ : !contagemLida_;
}

void JanelaLinhas::recebeContagem() {
    if (!carga_ || contagemLida_)
        return;
    contagemLida_ = true;
    if (contagem_ < 0 && carga_->contagem())
        contagem_ = *carga_->contagem();
}

void JanelaLinhas::recebeListas() {
    recebeContagem();
    adotaListasLidas();
    if (!buscaNoBanco_ || !listasLidas_)
        return;
    const BuscaNoBanco busca = *buscaNoBanco_;
    if (auto it = listas_.find(busca.coluna.toLower()); it != listas_.end()) {
        buscaNoBanco_.reset();
        mostraAchadas(it->second, busca.texto, busca.noInicio);
    }
}

// The lists the background reading brought, taken when it tells they are in, so that a search
// goes to the database or to the lists as the screen was told: a column the reading could not
// bring is read when searched, as any other.
void JanelaLinhas::adotaListasLidas() {
    if (!carga_ || listasLidas_ || carga_->emAndamento())
        return;
    listasLidas_ = true;
    const std::shared_ptr<const ListaDobrada> lidas = carga_->lista();
    if (!lidas)
        return;
    for (qsizetype c = 0; c < consulta_.colunasBusca.size(); ++c)
        listas_.try_emplace(consulta_.colunasBusca[c].toLower(), ListaColuna{lidas, c});
}

int JanelaLinhas::totalBaseConhecido() const {
    if (contagemConhecida())
        return comLista() ? static_cast<int>(linhasVisiveis_.size()) : contagemDoResultado();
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
                 valoresBase() + chaves))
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
    // While the count is on its way the result has no known end: pages are read forward.
    const int total = contagemACaminho() ? std::numeric_limits<int>::max() : totalBase();
    const int inicio = pagina * kLinhasPorPagina;
    const int fim = std::min(inicio + kLinhasPorPagina, total) - 1;
    const int quantas = fim - inicio + 1;
    const std::optional<Ancora> ancora = ancoraMaisProxima(inicio, fim);
    // Without a known row nearby the page is read from the start or from the end, whichever
    // is nearer.
    const bool doFim = !ancora && total - fim < inicio + 1;
    const bool paraTras = doFim || (ancora && ancora->posicao > fim);
    QVariantList valores = valoresBase();
    QString condicao;
    int salto = 0;
    if (ancora) {
        QVariantList daAncora;
        condicao = paraTras ? condicaoAntes(ancora->ordem, daAncora)
                            : condicaoApos(ancora->ordem, daAncora);
        valores += daAncora;
        salto = paraTras ? ancora->posicao - fim - 1 : inicio - ancora->posicao - 1;
    } else {
        salto = paraTras ? total - 1 - fim : inicio;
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

const JanelaLinhas::ListaColuna* JanelaLinhas::lista(const QString& coluna) {
    const QString nome = coluna.toLower();
    auto it = listas_.find(nome);
    if (it != listas_.end())
        return &it->second;
    auto nova = std::make_shared<ListaDobrada>();
    nova->reserva(std::max(contagem_, 0));
    const CargaListas::Sinais semInterrupcao;
    if (!GaranteAberta(db_, &erro_) ||
        !leituraLista({coluna}).le(db_, semInterrupcao, *nova, &erro_)) {
        RegistraFalha(db_, erro_);
        return nullptr;
    }
    nova->conclui();
    return &(listas_[nome] = ListaColuna{std::move(nova), 0});
}

bool JanelaLinhas::buscaNaCarga(const QString& coluna) const {
    return carga_ && !listasLidas_ && consulta_.colunasBusca.contains(coluna, Qt::CaseInsensitive);
}

// Before the lists are in, the database finds the first rows of the search at once; the count
// comes with the lists.
bool JanelaLinhas::filtraNoBanco(const QString& coluna, const QString& texto, bool noInicio) {
    BuscaNoBanco busca{{}, {}, coluna, texto, noInicio};
    busca.condicao =
        Dialeto::textoParecido(expressaoDaColuna(coluna), texto, noInicio, busca.valores,
                               ordenaPeloTexto(coluna) && Dialeto::ordenaPorBytes(db_));
    std::optional<BuscaNoBanco> anterior = std::exchange(buscaNoBanco_, std::move(busca));
    const bool antesPorChaves = std::exchange(porChaves_, false);
    if (lePrimeiraPagina()) {
        linhasVisiveis_.clear();
        listaVisivel_ = nullptr;
        posicoesDasChaves_.clear();
        return true;
    }
    buscaNoBanco_ = std::move(anterior);
    porChaves_ = antesPorChaves;
    return false;
}

// The rows the search finds in the list are shown from then on. They take the room of the rows
// shown before, so that a search finding most of a large catalogue takes no fresh memory.
void JanelaLinhas::mostraAchadas(const ListaColuna& todas, const QString& texto, bool noInicio) {
    porChaves_ = true;
    const ListaDobrada* lista = todas.lista.get();
    lista->procura(todas.coluna, texto, noInicio, linhasVisiveis_);
    if (!removidas_.isEmpty())
        linhasVisiveis_.removeIf(
            [this, lista](int l) { return removidas_.contains(chaveTexto(lista->chave(l))); });
    listaVisivel_ = lista;
    posicoesDasChaves_.clear();
    paginas_.clear();
    paginaFixa_ = -1;
}

bool JanelaLinhas::filtra(const QString& coluna, const QString& texto, bool noInicio) {
    erro_ = QSqlError();
    if (buscaNaCarga(coluna))
        return filtraNoBanco(coluna, texto, noInicio);
    const ListaColuna* todas = lista(coluna);
    if (!todas)
        return false;
    buscaNoBanco_.reset();
    mostraAchadas(*todas, texto, noInicio);
    return true;
}

void JanelaLinhas::limpaFiltro() {
    // Every list holds every row in order: no need to ask the database again.
    if (listas_.empty()) {
        // A failed read leaves no page of the search behind: the rows are read again as needed.
        if (buscaNoBanco_) {
            buscaNoBanco_.reset();
            if (!lePrimeiraPagina()) {
                paginas_.clear();
                paginaFixa_ = -1;
            }
        }
        return;
    }
    buscaNoBanco_.reset();
    // An empty search finds every row.
    mostraAchadas(listas_.cbegin()->second, {}, true);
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
    QVariantList valores = valoresBase();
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
        QVariantList antes = valoresBase();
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
    } else {
        // The lists still on their way hold it: it must not come back with them.
        const LinhaRegistro* removida = indicesOrdem_.last() >= 0 ? linha(posicao) : nullptr;
        if (removida)
            removidas_.insert(chaveTexto(removida->originais[indicesOrdem_.last()]), true);
        if (buscaNoBanco_ && buscaNoBanco_->contagem > 0)
            --buscaNoBanco_->contagem;
        if (contagem_ > 0)
            --contagem_;
    }
    // The rows after it moved up by one: the pages read are no longer where they were.
    paginas_.clear();
    paginaFixa_ = -1;
}
