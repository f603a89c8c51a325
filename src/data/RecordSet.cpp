#include "data/RecordSet.h"

#include "common/Texto.h"
#include "data/BaseDados.h"
#include "data/Dialeto.h"
#include "data/Transacao.h"

#include <QEvent>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <utility>

using namespace Qt::StringLiterals;

RecordSet::RecordSet(QObject* pai) : QObject(pai) {}

RecordSet::~RecordSet() = default;

void RecordSet::limpa() {
    linhas_.clear();
    visiveis_.clear();
    dobradas_.clear();
    janela_.reset();
    filtroColuna_.clear();
    filtroTexto_.clear();
    erro_ = QSqlError();
}

void RecordSet::carrega(const QSqlDatabase& db, const QStringList& colunas,
                        QVector<QVector<QVariant>> linhas, const QString& tabela,
                        const QString& chave) {
    limpa();
    db_ = db;
    colunas_ = colunas;
    tabela_ = tabela;
    chave_ = chave;
    linhas_.reserve(linhas.size());
    for (auto& valores : linhas)
        linhas_.append(LinhaRegistro::lida(std::move(valores)));
    reconstroiVisiveis();
    aberto_ = true;
    emit linhasTrocadas();
    reposiciona(0);
}

bool RecordSet::abreJanela(const QSqlDatabase& db, const ConsultaJanela& consulta,
                           const QString& tabela, const QString& chave) {
    auto janela = std::make_unique<JanelaLinhas>(db, consulta);
    if (!janela->abre()) {
        const QSqlError erro = janela->erro();
        fecha();
        falha(erro);
        return false;
    }
    limpa();
    db_ = db;
    colunas_ = janela->colunas();
    tabela_ = tabela;
    chave_ = chave;
    janela_ = std::move(janela);
    ++abertura_;
    aberto_ = true;
    janela_->iniciaCarga({this, [this, abertura = abertura_] { contagemLida(abertura); },
                          [this, abertura = abertura_] { listasLidas(abertura); }});
    emit linhasTrocadas();
    reposiciona(0);
    agendaContagem();
    return true;
}

// The first screen of rows is shown before the count, which comes from the background reading,
// or else right after, on the next turn of the event loop, unless someone needs it sooner.
void RecordSet::agendaContagem() {
    contagemAdiada_ = false;
    contagemAnunciada_ = janela_->contagemConhecida();
    if (!contagemAnunciada_ && !janela_->contagemACaminho())
        QTimer::singleShot(0, this, [this, abertura = abertura_] {
            if (!contagemAdiada_)
                concluiContagem(abertura);
        });
}

namespace {

// Runs an action once, right after the first paint of a widget.
class AposPintura : public QObject {
public:
    AposPintura(QObject* pintado, QObject* contexto, std::function<void()> acao)
        : QObject(pintado), contexto_(contexto), acao_(std::move(acao)) {
        pintado->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && acao_) {
            QTimer::singleShot(0, contexto_, std::exchange(acao_, {}));
            deleteLater();
        }
        return false;
    }

private:
    QObject* contexto_;
    std::function<void()> acao_;
};

} // namespace

void RecordSet::contaDepoisDePintar(QObject* pintado) {
    if (!janela_ || contagemAnunciada_ || janela_->contagemACaminho())
        return;
    contagemAdiada_ = true;
    new AposPintura(pintado, this, [this, abertura = abertura_] { concluiContagem(abertura); });
}

// A count asked for a list that has since been replaced is not this list's to take; one the
// background reading brings is not asked of the database here.
void RecordSet::concluiContagem(quint64 abertura) {
    if (!janela_ || contagemAnunciada_ || abertura != abertura_ || janela_->contagemACaminho())
        return;
    if (!janela_->conta())
        falha(janela_->erro());
    contagemAnunciada_ = true;
    emit contagemConcluida();
}

void RecordSet::contagemLida(quint64 abertura) {
    if (janela_ && abertura == abertura_) {
        janela_->recebeContagem();
        anunciaContagemLida();
    }
}

void RecordSet::listasLidas(quint64 abertura) {
    if (janela_ && abertura == abertura_) {
        janela_->recebeListas();
        anunciaContagemLida();
    }
}

// The count the background reading brought; when it could not, the database is asked for it
// as for any other list.
void RecordSet::anunciaContagemLida() {
    if (contagemAnunciada_ || janela_->contagemACaminho())
        return;
    if (!janela_->contagemConhecida()) {
        QTimer::singleShot(0, this, [this, abertura = abertura_] { concluiContagem(abertura); });
        return;
    }
    contagemAnunciada_ = true;
    emit contagemConcluida();
}

void RecordSet::fecha() {
    // Holding the handle would keep the connection alive after the program let it go.
    db_ = QSqlDatabase();
    limpa();
    colunas_.clear();
    aberto_ = false;
    emit linhasTrocadas();
    reposiciona(0);
}

int RecordSet::recordCount() const {
    if (!janela_)
        return static_cast<int>(visiveis_.size());
    const bool sabida = janela_->contagemConhecida();
    const int total = janela_->total();
    if (!sabida && !contagemAnunciada_)
        QTimer::singleShot(0, const_cast<RecordSet*>(this),
                           [self = const_cast<RecordSet*>(this), abertura = abertura_] {
                               self->concluiContagem(abertura);
                           });
    return total;
}

int RecordSet::linhasConhecidas() const {
    return janela_ ? janela_->totalConhecido() : recordCount();
}

// A position among the rows read needs no count of a large query.
int RecordSet::limitaPosicao(int posicao) const {
    if (posicao >= -1 && posicao < linhasConhecidas())
        return posicao;
    return std::clamp(posicao, -1, recordCount());
}

// After the rows changed the same index may mean another row: always announce it.
void RecordSet::reposiciona(int posicao) {
    posicao_ = limitaPosicao(posicao);
    emit posicaoMudou(posicao_);
}

void RecordSet::move(int posicao) {
    const int nova = limitaPosicao(posicao);
    if (nova == posicao_)
        return;
    posicao_ = nova;
    emit posicaoMudou(posicao_);
}

bool RecordSet::find(const QString& coluna, const QVariant& valor) {
    const int indice = indiceColuna(coluna);
    erro_ = QSqlError();
    if (indice < 0 || eof())
        return false;
    if (janela_) {
        const std::optional<int> achada = janela_->procura(coluna, valor, std::max(posicao_, 0));
        if (achada && *achada < 0) {
            falha(janela_->erro());
            return false;
        }
        move(achada ? *achada : recordCount());
        return achada.has_value();
    }
    for (int p = std::max(posicao_, 0); p < recordCount(); ++p) {
        if (linhas_[visiveis_[p]].valores[indice] == valor) {
            move(p);
            return true;
        }
    }
    move(recordCount());
    return false;
}

bool RecordSet::filtra(const QString& coluna, const QString& texto, ModoFiltro modo) {
    erro_ = QSqlError();
    if (janela_) {
        const bool ok = coluna.isEmpty()
                            ? (janela_->limpaFiltro(), true)
                            : janela_->filtra(coluna, texto, modo == ModoFiltro::Inicio);
        if (!ok) {
            falha(janela_->erro());
            return false;
        }
    }
    filtroColuna_ = coluna;
    filtroTexto_ = texto;
    filtroModo_ = modo;
    if (janela_ && janela_->contagemConhecida())
        contagemAnunciada_ = true;
    else if (janela_ && janela_->contagemACaminho())
        contagemAnunciada_ = false;
    if (!janela_)
        reconstroiVisiveis();
    emit linhasTrocadas();
    reposiciona(0);
    // Rows found in the search lists are read from the database only now: a database that
    // cannot give them fails the search as one that cannot search.
    return !janela_ || linhasConhecidas() == 0 || linhaNa(0);
}

void RecordSet::limpaFiltro() {
    filtra({}, {}, ModoFiltro::Contem);
}

const QVector<QString>& RecordSet::colunaDobrada(int indice) {
    auto it = dobradas_.find(indice);
    if (it == dobradas_.end()) {
        QVector<QString> textos;
        textos.reserve(linhas_.size());
        for (const LinhaRegistro& l : linhas_)
            textos.append(DobraTexto(l.valores[indice].toString()));
        it = dobradas_.insert(indice, std::move(textos));
    }
    return it.value();
}

void RecordSet::reconstroiVisiveis() {
    visiveis_.clear();
    const int indice = filtroColuna_.isEmpty() ? -1 : indiceColuna(filtroColuna_);
    const QString procurado = DobraTexto(filtroTexto_);
    if (indice < 0 || procurado.isEmpty()) {
        visiveis_.resize(linhas_.size());
        std::iota(visiveis_.begin(), visiveis_.end(), 0);
        return;
    }
    const QVector<QString>& textos = colunaDobrada(indice);
    for (int i = 0; i < textos.size(); ++i) {
        const bool passa = filtroModo_ == ModoFiltro::Inicio ? textos[i].startsWith(procurado)
                                                             : textos[i].contains(procurado);
        if (passa)
            visiveis_.append(i);
    }
}

int RecordSet::indiceColuna(const QString& coluna) const {
    for (int i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A row of a large query is read when first asked for; a failed read shows as no row.
LinhaRegistro* RecordSet::linhaNa(int posicao) const {
    if (janela_) {
        LinhaRegistro* linha = janela_->linha(posicao);
        if (!linha)
            falha(janela_->erro());
        return linha;
    }
    if (posicao < 0 || posicao >= recordCount())
        return nullptr;
    return &linhas_[visiveis_[posicao]];
}

QVariant RecordSet::value(const QString& coluna) const {
    const LinhaRegistro* l = linhaAtual();
    const int i = indiceColuna(coluna);
    return l && i >= 0 ? l->valores[i] : QVariant();
}

bool RecordSet::isNull(const QString& coluna) const {
    return value(coluna).isNull();
}

double RecordSet::numero(const QString& coluna) const {
    bool ok = false;
    const double v = value(coluna).toDouble(&ok);
    return ok ? v : 0.0;
}

QVariant RecordSet::valorNaLinha(int posicao, int indiceColuna) const {
    if (indiceColuna < 0 || indiceColuna >= colunas_.size())
        return {};
    const LinhaRegistro* l = linhaNa(posicao);
    return l ? l->valores[indiceColuna] : QVariant();
}

void RecordSet::setValorNaLinha(int posicao, int indiceColuna, const QVariant& valor) {
    if (indiceColuna < 0 || indiceColuna >= colunas_.size())
        return;
    LinhaRegistro* l = linhaNa(posicao);
    if (!l)
        return;
    l->valores[indiceColuna] = valor;
    l->alteradas[indiceColuna] = true;
    dobradas_.remove(indiceColuna);
    emit linhaMudou(posicao);
}

void RecordSet::setValue(const QString& coluna, const QVariant& valor) {
    setValorNaLinha(posicao_, indiceColuna(coluna), valor);
}

void RecordSet::addNew() {
    LinhaRegistro l = LinhaRegistro::lida(QVector<QVariant>(colunas_.size()));
    l.nova = true;
    if (janela_) {
        janela_->acrescenta(std::move(l));
    } else {
        linhas_.append(std::move(l));
        dobradas_.clear();
        visiveis_.append(static_cast<int>(linhas_.size() - 1));
    }
    emit linhasTrocadas();
    reposiciona(recordCount() - 1);
}

bool RecordSet::update() {
    return grava(false);
}

bool RecordSet::updateSeInalterada() {
    return grava(true);
}

bool RecordSet::grava(bool conferindo) {
    LinhaRegistro* l = linhaAtual();
    erro_ = QSqlError();
    if (!l) {
        falha(QSqlError(u"Nenhuma linha atual"_s, {}, QSqlError::UnknownError));
        return false;
    }
    if (tabela_.isEmpty() || chave_.isEmpty() || indiceColuna(chave_) < 0) {
        falha(
            QSqlError(u"Consulta sem tabela ou chave para gravar"_s, {}, QSqlError::UnknownError));
        return false;
    }
    const bool ok = l->nova ? insere(*l) : atualiza(*l, conferindo);
    if (ok)
        emit linhaMudou(posicao_);
    return ok;
}

namespace {

// The program keeps keys as 32-bit numbers, as the shop's int identity columns are: a key that
// is missing (a trigger or a view hid the identity) or wider would store the rows that belong
// to the new one under another key.
bool chaveValida(const QVariant& chave) {
    bool numero = false;
    const qlonglong valor = chave.toLongLong(&numero);
    return !chave.isNull() && numero && valor > 0 && valor <= std::numeric_limits<qint32>::max();
}

} // namespace

bool RecordSet::insere(LinhaRegistro& linha) {
    QStringList nomes;
    QStringList marcadores;
    QVariantList valores;
    for (int i = 0; i < colunas_.size(); ++i) {
        if (!linha.alteradas[i])
            continue;
        nomes.append(colunas_[i]);
        marcadores.append(u"?"_s);
        valores.append(linha.valores[i]);
    }
    const QString insert = u"INSERT INTO "_s + tabela_ + u" ("_s + nomes.join(u", "_s) +
                           u") VALUES ("_s + marcadores.join(u", "_s) + u')';
    const bool chaveNoResultado = Dialeto::chaveNoResultado();
    if (QSqlError fora; !GaranteAberta(db_, &fora, true)) {
        falha(fora);
        return false;
    }
    // A row whose key cannot be read back is undone with it.
    Transacao transacao(db_);
    if (!transacao.ativa()) {
        falha(transacao.erro());
        return false;
    }
    QSqlQuery consulta(db_);
    consulta.setForwardOnly(true);
    // The identity must be read in the same statement: a second one may see none.
    const QString sql = Dialeto::retornaChave(insert, chave_);
    consulta.prepare(sql);
    for (const QVariant& v : valores)
        consulta.addBindValue(v);
    if (!consulta.exec()) {
        falha(consulta.lastError());
        RegistraFalha(db_, consulta.lastError());
        return false;
    }
    const int indiceChave = indiceColuna(chave_);
    QVariant valorChave = linha.alteradas[indiceChave] ? linha.valores[indiceChave] : QVariant();
    const bool chaveDada = !valorChave.isNull();
    if (!chaveDada)
        valorChave = chaveNoResultado ? (consulta.next() ? consulta.value(0) : QVariant())
                                      : consulta.lastInsertId();
    // Without MARS the server refuses the next statement while this result is unread.
    consulta.finish();
    if (!chaveDada && !chaveValida(valorChave)) {
        falha(QSqlError(u"O banco de dados não informou o número do registro gravado em "_s +
                            tabela_ + u"; nada foi gravado."_s,
                        u"Identidade lida: "_s +
                            (valorChave.isNull() ? u"NULL"_s : valorChave.toString()),
                        QSqlError::StatementError));
        return false;
    }
    if (!transacao.confirma()) {
        falha(transacao.erro());
        return false;
    }
    // The row is stored from here on: whatever follows, it must never be inserted again.
    linha.nova = false;
    linha.valores[indiceChave] = valorChave;
    linha.originais = linha.valores;
    linha.alteradas.fill(false);
    releLinha(linha, valorChave);
    return true;
}

bool RecordSet::atualiza(LinhaRegistro& linha, bool conferindo) {
    const QVariant chave = linha.originais[indiceColuna(chave_)];
    QStringList atribuicoes;
    QVariantList valores;
    QString condicao = chave_ + u" = ?"_s;
    QVariantList valoresCondicao{chave};
    for (int i = 0; i < colunas_.size(); ++i) {
        if (!linha.alteradas[i])
            continue;
        atribuicoes.append(colunas_[i] + u" = ?"_s);
        valores.append(linha.valores[i]);
        if (conferindo)
            condicao +=
                u" AND "_s + Dialeto::igualAoLido(colunas_[i], linha.originais[i], valoresCondicao);
    }
    if (atribuicoes.isEmpty())
        return true;
    if (!executaNaLinha(u"UPDATE "_s + tabela_ + u" SET "_s + atribuicoes.join(u", "_s) +
                            u" WHERE "_s + condicao,
                        valores + valoresCondicao)) {
        // The key still finds the row: it no longer holds what was read.
        if (conferindo && ClassificaErro(erro_) == TipoErro::RegistroExcluido &&
            releLinha(linha, chave)) {
            falha(ErroRegistroAlterado());
            emit linhaMudou(posicao_);
        }
        return false;
    }
    linha.originais = linha.valores;
    linha.alteradas.fill(false);
    // The database may store a value otherwise than it was given (money to four places, a date
    // as a time): the next comparison must start from what it holds.
    if (conferindo)
        releLinha(linha, chave);
    return true;
}

// A statement on the current row by its key. A row that is gone (deleted by another terminal)
// changes nothing, and that is a failure: the user must not be told it was stored.
bool RecordSet::executaNaLinha(const QString& sql, const QVariantList& valores) {
    if (QSqlError fora; !GaranteAberta(db_, &fora, true)) {
        falha(fora);
        return false;
    }
    QSqlQuery consulta(db_);
    consulta.setForwardOnly(true);
    bool ok = consulta.prepare(sql);
    for (const QVariant& v : valores)
        consulta.addBindValue(v);
    if (!ok || !consulta.exec()) {
        falha(consulta.lastError());
        RegistraFalha(db_, consulta.lastError());
        return false;
    }
    if (consulta.numRowsAffected() == 0) {
        falha(ErroRegistroExcluido());
        return false;
    }
    return true;
}

// The row takes the values the database holds for its key: after an insert its identity and
// defaults. False when the row is not found (or could not be read); it then keeps its values.
bool RecordSet::releLinha(LinhaRegistro& linha, const QVariant& valorChave) {
    QSqlQuery consulta(db_);
    consulta.setForwardOnly(true);
    consulta.prepare(u"SELECT * FROM "_s + tabela_ + u" WHERE "_s + chave_ + u" = ?"_s);
    consulta.addBindValue(valorChave);
    if (!consulta.exec() || !consulta.next())
        return false;
    const QSqlRecord registro = consulta.record();
    for (int i = 0; i < colunas_.size(); ++i) {
        const int origem = registro.indexOf(colunas_[i]);
        if (origem >= 0)
            linha.valores[i] = Dialeto::valorLido(consulta, origem);
    }
    linha.originais = linha.valores;
    linha.alteradas.fill(false);
    dobradas_.clear();
    return true;
}

void RecordSet::cancelUpdate() {
    LinhaRegistro* l = linhaAtual();
    if (!l)
        return;
    if (l->nova) {
        removeLinhaAtual();
        return;
    }
    l->valores = l->originais;
    l->alteradas.fill(false);
    dobradas_.clear();
    emit linhaMudou(posicao_);
}

bool RecordSet::deleteAtual() {
    LinhaRegistro* l = linhaAtual();
    erro_ = QSqlError();
    if (!l) {
        falha(QSqlError(u"Nenhuma linha atual"_s, {}, QSqlError::UnknownError));
        return false;
    }
    if (!l->nova) {
        const int indiceChave = indiceColuna(chave_);
        if (tabela_.isEmpty() || indiceChave < 0) {
            falha(QSqlError(u"Consulta sem tabela ou chave para excluir"_s, {},
                            QSqlError::UnknownError));
            return false;
        }
        if (!executaNaLinha(u"DELETE FROM "_s + tabela_ + u" WHERE "_s + chave_ + u" = ?"_s,
                            {l->originais[indiceChave]}))
            return false;
    }
    removeLinhaAtual();
    return true;
}

// The row after the removed one becomes current, or after-last when it was the last.
void RecordSet::removeLinhaAtual() {
    if (janela_) {
        janela_->remove(posicao_);
    } else {
        linhas_.remove(visiveis_[posicao_]);
        dobradas_.clear();
        reconstroiVisiveis();
    }
    emit linhasTrocadas();
    reposiciona(std::min(posicao_, recordCount()));
}
