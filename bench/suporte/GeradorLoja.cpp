/*
 * Fills a fresh copy of the sample database with a shop of the requested size: products with
 * codes, prices and tax fields, customers with check-digited documents and addresses from the
 * sample's states and municipalities, two years of orders with items and installments, and one
 * stock row per product. GeraLoja checks the sizes, creates the embedded database in a side file,
 * runs the program's schema upgrade on it, lets Gerador fill it and renames it over the target.
 * Gerador runs its stages in a fixed order, each reading what earlier ones left in its members,
 * and draws every random value from one seeded Sorteio, so one seed gives one shop.
 */
#include "suporte/GeradorLoja.h"

#include "suporte/Sorteio.h"
#include "suporte/VocabularioLoja.h"

#include "common/Variaveis_Globais.h"
#include "data/AtualizacaoBase.h"
#include "data/BancoEmbutido.h"
#include "data/BaseDados.h"

#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace Vocabulario;

namespace {

// Generated codes are "7891" + 8 digits + the EAN-13 check digit; the sample uses 7898...
constexpr qint64 kPrefixoProduto = 789100000000;
// The 8-digit numbers that follow the prefix; GeraLoja allows at most half of them as products, so
// the code walk always finds enough free ones.
constexpr qint64 kCodigosPorPrefixo = 100000000;
// Base ranges of 9 digits for CPF and 8 for CNPJ; GeraLoja caps customers at half of kBasesCnpj.
constexpr qint64 kBasesCpf = 1000000000;
constexpr qint64 kBasesCnpj = 100000000;
// Every this many orders the transaction is committed, so the page cache stays bounded.
constexpr int kPedidosPorTransacao = 100000;

// Zero-padded decimal of fixed width: digitos(42, 5) gives "00042". A number with more digits than
// quantos is not cut.
QString digitos(qint64 numero, int quantos) {
    return u"%1"_s.arg(numero, quantos, 10, QChar(u'0'));
}

// Modulo 11 check digit of CPF and CNPJ: weights 2, 3, ... from the right, restarting after
// pesoMaximo (CNPJ: 9; CPF never restarts).
int digitoModulo11(const QString& numeros, int pesoMaximo) {
    // A remainder of 0 or 1 gives digit 0, and a remainder of 7 gives 11 - 7 = 4.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numeros.size() - 1; i >= 0; --i) {
        soma += numeros[i].digitValue() * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// The second check digit is computed over the base plus the first one, so the two appends must
// stay in this order.
QString completaModulo11(QString numeros, int pesoMaximo) {
    numeros += QChar(u'0' + digitoModulo11(numeros, pesoMaximo));
    numeros += QChar(u'0' + digitoModulo11(numeros, pesoMaximo));
    return numeros;
}

// Nine base digits plus two check digits, written as XXX.XXX.XXX-XX.
QString cpf(qint64 base) {
    const QString d = completaModulo11(digitos(base, 9), 11);
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

// Eight base digits and a four-digit branch, plus two check digits, written as XX.XXX.XXX/XXXX-XX.
QString cnpj(qint64 base, int filial) {
    const QString d = completaModulo11(digitos(base, 8) + digitos(filial, 4), 9);
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' +
           d.mid(12, 2);
}

// doze holds twelve digits, and the appended digit brings the weighted sum up to a multiple of 10.
// A sum of 57 gives 3, and a sum of 60 gives (10 - 0) % 10 = 0.
qint64 ean13(qint64 doze) {
    int soma = 0;
    qint64 resto = doze;
    // From the right, the first of the twelve digits weighs 3.
    for (int i = 0; i < 12; ++i, resto /= 10)
        soma += static_cast<int>(resto % 10) * (i % 2 == 0 ? 3 : 1);
    return doze * 10 + (10 - soma % 10) % 10;
}

// A base number that a real document cannot have (all digits equal) is skipped.
bool repetido(qint64 base, int quantos) {
    // The first digit is counted over the whole text: base 0 with quantos 9 is "000000000" and is
    // skipped.
    const QString d = digitos(base, quantos);
    return d.count(d[0]) == d.size();
}

// Parts joined by blanks, dropping trailing parts until the text fits.
QString cabe(QStringList partes, int maximo) {
    // Parts {"TUBO", "PVC", "SOLDAVEL"} with maximo 8 drop "SOLDAVEL" and give "TUBO PVC". A lone
    // part that is still too long is cut at maximo and trimmed.
    QString texto = partes.join(u' ');
    while (texto.size() > maximo && partes.size() > 1) {
        partes.removeLast();
        texto = partes.join(u' ');
    }
    return texto.left(maximo).trimmed();
}

// Letters and digits only, lower case, accents dropped: the local part of an e-mail address.
QString ascii(const QString& texto) {
    QString resultado;
    // Form D splits an accented letter into its base letter and a combining mark. The mark fails
    // the ranges below and is dropped, so "JOÃO" gives "joao".
    for (QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            resultado += c.toLower();
    }
    return resultado;
}

// Empty text is bound as SQL NULL rather than as an empty string.
QVariant ouNulo(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// Cents to the decimal value the tables store: 1990 gives 19.9.
double reais(qint64 centavos) {
    return static_cast<double>(centavos) / 100.0;
}

// One prepared INSERT run once per row.
class Insercao {
public:
    Insercao(const QSqlDatabase& db, const QString& sql) : consulta_(db) {
        consulta_.setForwardOnly(true);
        // The prepare result is kept, so that grava fails on every row, with the prepare's error,
        // when the statement did not prepare.
        preparada_ = consulta_.prepare(sql);
    }
    // The values in the order of the statement's markers; an invalid QVariant is NULL.
    bool grava(const QVariantList& valores, QString* erro) {
        // Binding is by position, so the list must follow the column order of the INSERT.
        for (int i = 0; i < valores.size(); ++i)
            consulta_.bindValue(i, valores[i]);
        if (preparada_ && consulta_.exec())
            return true;
        *erro = consulta_.lastError().text();
        return false;
    }

private:
    QSqlQuery consulta_;
    bool preparada_ = false;
};

// Sets an environment variable (or removes it) for as long as it lives.
class VariavelTemporaria {
public:
    // The old value, and whether there was one, are taken before the change so the destructor can
    // restore either state. nome is kept as a pointer and must outlive the object, as the literals
    // passed here do.
    VariavelTemporaria(const char* nome, const std::optional<QString>& valor)
        : nome_(nome), tinha_(qEnvironmentVariableIsSet(nome)), antes_(qgetenv(nome)) {
        if (valor)
            qputenv(nome, valor->toLocal8Bit());
        else
            qunsetenv(nome);
    }
    ~VariavelTemporaria() {
        if (tinha_)
            qputenv(nome_, antes_);
        else
            qunsetenv(nome_);
    }
    VariavelTemporaria(const VariavelTemporaria&) = delete;
    VariavelTemporaria& operator=(const VariavelTemporaria&) = delete;

private:
    const char* nome_;
    bool tinha_;
    QByteArray antes_;
};

// The program's own upgrade, run on the new file exactly as a start-up runs it.
bool atualiza(const QString& arquivo, QString* motivo) {
    // The removed driver variable, the file variable and a connection string built for the local
    // host point the upgrade at this file. The destructors put the environment back on return; the
    // global string is restored right after the call.
    const VariavelTemporaria driver("ZENTARA_DB_DRIVER", std::nullopt);
    const VariavelTemporaria banco("ZENTARA_DB_FILE", arquivo);
    const QString conexaoAntes = Variaveis_Globais::sConexao;
    Variaveis_Globais::sConexao = MontaConexao(u"127.0.0.1"_s);
    const ResultadoBanco resultado = Atualiza_BaseDados();
    Variaveis_Globais::sConexao = conexaoAntes;
    if (resultado != ResultadoBanco::Ok)
        *motivo = u"a atualização do esquema não abriu "_s + arquivo;
    return resultado == ResultadoBanco::Ok;
}

// Prices in cents; atacado stays 0 when the product has no price. fracionado marks KG or M
// products, whose quantities get fractions of a unit.
struct Produto {
    qint64 codigo = 0;
    QString descricao;
    int dep = 0;
    qint64 preco = 0;
    qint64 atacado = 0;
    bool fracionado = false;
};

// What an order copies from its customer.
struct Cliente {
    qint64 id = 0;
    QString nome;
    QString doc;
    QString ie;
    QString telefone;
    QString endereco;
    QString cidade;
    QString uf;
    // An atacado customer pays the product's atacado price when it has one.
    bool atacado = false;
};

struct Municipio {
    qint64 codigo = 0;
    QString nome;
};

struct Estado {
    // dados points into kEstados, and codigo is the state's key in Tb_UF. capital indexes cidades,
    // or stays -1 when no municipality bears the capital's name.
    const DadosEstado* dados = nullptr;
    int codigo = 0;
    std::vector<Municipio> cidades;
    int capital = -1;
};

// Money in cents and quantities in thousandths, so that every total adds up exactly.
struct Item {
    // produto points into Gerador's produtos_, which must not grow once orders refer to it.
    const Produto* produto = nullptr;
    // A qdMilesimos of 2500 is 2.5 units. total is unitario times quantity, rounded to the cent;
    // desconto comes out of it.
    qint64 qdMilesimos = 0;
    qint64 unitario = 0;
    qint64 total = 0;
    qint64 desconto = 0;
};

struct Duplicata {
    // numero reads "order-k/parcelas"; vencimento is an ISO date and valor is in cents.
    QString numero;
    QString vencimento;
    qint64 valor = 0;
};

struct Pedido {
    qint64 id = 0;
    // Null for a walk-in order, which never gets installments, since escolhePagamento turns BOLETO
    // and OUTROS into DINHEIRO without a customer.
    const Cliente* cliente = nullptr;
    QString identificacao;
    std::vector<Item> itens;
    qint64 produtos = 0;
    qint64 descontos = 0;
    QString forma;
    QString condicao;
    int parcelas = 1;
    bool aPrazo = false;
    int status = 0;
    QString vendedor;
    QString obs;
    QString textoParcelas;
    std::vector<Duplicata> duplicatas;

    // Products minus discounts, in cents; this is the amount parcela splits and that is written as
    // the order total.
    qint64 total() const { return produtos - descontos; }
};

class Gerador {
public:
    // inicio_ is two years before ate_ plus one day, so the span holds two full years counting
    // both ends. An invalid ate means today.
    Gerador(const TamanhoLoja& tamanho, const std::function<void(const QString&)>& etapa)
        : tamanho_(tamanho), etapa_(etapa), sorteio_(tamanho.semente),
          ate_(tamanho.ate.isValid() ? tamanho.ate : QDate::currentDate()),
          inicio_(ate_.addYears(-2).addDays(1)) {}

    bool preenche(const QString& arquivo, QString* motivo) {
        // A unique connection name keeps this registration apart from the program's own
        // connections and from other runs.
        const QString nome = u"gera-loja-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, nome);
            db.setDatabaseName(arquivo);
            if (!db.open()) {
                *motivo = db.lastError().text();
            } else {
                db_ = db;
                // The order matters: leReferencias fills codigos_, the states and the sellers.
                // Products fill produtos_ and popularidade_, customers fill clientes_, and orders
                // use all of these and fill ultimaVenda_ for the stock rows. The chain stops at
                // the first failure, whose text is in erro_.
                ok = preparaConexao() && leReferencias() && geraProdutos() && geraClientes() &&
                     geraPedidos() && geraEstoque();
                if (!ok)
                    *motivo = erro_;
                // Every QSqlDatabase copy, db_ included, must be released before removeDatabase.
                // The reset here and the inner block around db do that.
                db_ = QSqlDatabase();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(nome);
        return ok;
    }

private:
    void avisa(const QString& etapa) {
        if (etapa_)
            etapa_(etapa);
    }

    bool executa(const QString& sql) {
        QSqlQuery consulta(db_);
        if (consulta.exec(sql))
            return true;
        // The statement is kept in the message, so a failure names the SQL that caused it.
        erro_ = sql + u": "_s + consulta.lastError().text();
        return false;
    }

    bool commit() {
        if (db_.commit())
            return true;
        erro_ = db_.lastError().text();
        return false;
    }

    // The file is a temporary one, deleted when anything fails: no journal and no sync, which
    // also keeps the large transactions from growing a journal beside them.
    bool preparaConexao() {
        // In SQLite a negative cache_size counts kibibytes, so this asks for 256 MiB of page
        // cache. The exclusive locking mode keeps the file's lock for the life of the connection.
        return executa(u"PRAGMA journal_mode = OFF"_s) && executa(u"PRAGMA synchronous = OFF"_s) &&
               executa(u"PRAGMA locking_mode = EXCLUSIVE"_s) &&
               executa(u"PRAGMA temp_store = MEMORY"_s) &&
               executa(u"PRAGMA cache_size = -262144"_s);
    }

    // Runs a query and hands each row to leLinha.
    template <typename Leitor> bool le(const QString& sql, Leitor leLinha) {
        QSqlQuery consulta(db_);
        // Forward-only, so the driver need not keep rows already read.
        consulta.setForwardOnly(true);
        if (!consulta.exec(sql)) {
            erro_ = sql + u": "_s + consulta.lastError().text();
            return false;
        }
        while (consulta.next())
            leLinha(consulta);
        return true;
    }

    // What the sample shop already holds: keys to continue from, documents and codes not to
    // repeat, the sellers, and the states and municipalities for the addresses.
    bool leReferencias() {
        // coalesce makes an empty table read as 0, so generated keys then start at 1.
        const auto maximo = [this](const QString& sql, qint64* valor) {
            return le(sql, [valor](const QSqlQuery& q) { *valor = q.value(0).toLongLong(); });
        };
        bool ok =
            maximo(u"SELECT coalesce(max(ID_CODIGO), 0) FROM CLIENTES"_s, &ultimoCliente_) &&
            maximo(u"SELECT coalesce(max(ID_PreVenda), 0) FROM Tb_PreVenda"_s, &ultimoPedido_) &&
            le(u"SELECT CPF FROM CLIENTES"_s,
               [this](const QSqlQuery& q) { documentos_.insert(q.value(0).toString()); }) &&
            le(u"SELECT Codigo FROM PRODUTOS"_s,
               [this](const QSqlQuery& q) { codigos_.insert(q.value(0).toLongLong()); }) &&
            le(u"SELECT NOME FROM TB_COLABORADOR WHERE Funcao = 'VENDEDOR' ORDER BY NOME"_s,
               [this](const QSqlQuery& q) { vendedores_.append(q.value(0).toString().trimmed()); });
        if (!ok)
            return false;
        std::vector<Estado> estados;
        ok = le(u"SELECT Cod_UF, Nome_UF FROM Tb_UF WHERE Cod_Pais = 1058 ORDER BY Cod_UF"_s,
                [&estados](const QSqlQuery& q) {
                    // Each Tb_UF row is matched to kEstados by abbreviation; a state absent from
                    // kEstados gets no entry.
                    for (const DadosEstado& dados : kEstados) {
                        if (dados.sigla == q.value(1).toString())
                            estados.push_back({&dados, q.value(0).toInt(), {}, -1});
                    }
                }) &&
             le(u"SELECT Cod_Cidade, Nome_Cidade, Cod_UF FROM Tb_Cidade ORDER BY Cod_Cidade"_s,
                [&estados](const QSqlQuery& q) {
                    for (Estado& e : estados) {
                        if (e.codigo != q.value(2).toInt())
                            continue;
                        // capital takes the index the city is about to occupy, so it must be set
                        // before the push_back.
                        if (q.value(1).toString() == e.dados->capital)
                            e.capital = static_cast<int>(e.cidades.size());
                        e.cidades.push_back({q.value(0).toLongLong(), q.value(1).toString()});
                    }
                });
        if (!ok)
            return false;
        // Only states with at least one municipality are kept. Each weight pushed goes with one
        // state, so an index drawn from pesosEstados_ picks the matching entry of estados_.
        for (Estado& e : estados) {
            if (!e.cidades.empty()) {
                pesosEstados_.push_back(e.dados->peso);
                estados_.push_back(std::move(e));
            }
        }
        if (estados_.empty() || vendedores_.isEmpty()) {
            erro_ = u"o banco de exemplo não tem municípios ou vendedores"_s;
            return false;
        }
        return true;
    }

    Produto novoProduto(qint64 codigo, QVariantList* colunas) {
        // The order of draws here fixes the shop for a seed: adding, removing or reordering one
        // changes every later product, customer and order.
        const TipoProduto& tipo = sorteio_.um(kTipos);
        const Marca& marca = sorteio_.um(kMarcas);
        QStringList partes{tipo.nome};
        if (!kMedidas[tipo.medida].isEmpty() && sorteio_.chance(0.85))
            partes.append(sorteio_.um(kMedidas[tipo.medida]));
        if (sorteio_.chance(0.8))
            partes.append(sorteio_.um(kQualificadores[tipo.qualificador]));
        // Model numbers and product lines keep most descriptions apart, as in a real register.
        if (sorteio_.chance(0.3))
            partes.append(u"MOD "_s + QString::number(sorteio_.entre(100, 9999)));
        else if (sorteio_.chance(0.2))
            partes.append(u"LINHA "_s + sorteio_.um(kLinhas));
        if (sorteio_.chance(0.4))
            partes.append(marca.nome);
        else if (sorteio_.chance(0.2))
            partes.append(sorteio_.um(kQualificadores[qGeral]));
        // Descricao takes at most 40 characters, and the abbreviation built from it is cut to 20.
        const QString descricao = cabe(partes, 40);

        // Long words shortened as shops abbreviate them: "TUBO PVC SOLD 25MM".
        QStringList curtas;
        for (const QString& palavra : descricao.split(u' '))
            curtas.append(palavra.size() > 6 ? palavra.left(4) : palavra);
        QString referencia = marca.sigla + u'-' + QString::number(sorteio_.entre(10000, 99999));
        if (sorteio_.chance(0.3))
            referencia += u'-' + sorteio_.um(QStringList{u"AZ"_s, u"BR"_s, u"PT"_s, u"CZ"_s,
                                                         u"12"_s, u"34"_s, u"50"_s, u"X"_s});

        Produto p{codigo, descricao, tipo.dep, 0, 0, tipo.un == u"KG"_s || tipo.un == u"M"_s};
        // A few products are registered without a price yet.
        if (!sorteio_.chance(0.003)) {
            // Cents from a log-uniform draw between the type's limits. From 1000 cents up, half
            // end in 90: 2347 becomes 2390. The 10-cent floor keeps atacado (85 to 95 percent of
            // the price, at least one cent below it) above zero: 10 gives 8 or 9.
            p.preco = std::llround(sorteio_.logUniforme(tipo.precoMin, tipo.precoMax) * 100);
            if (p.preco >= 1000 && sorteio_.chance(0.5))
                p.preco = p.preco / 100 * 100 + 90;
            p.preco = std::max<qint64>(p.preco, 10);
            p.atacado = std::min(p.preco * sorteio_.entre(85, 95) / 100, p.preco - 1);
        }
        static const std::vector<int> kSituacoes{0, 40, 60};
        static const std::vector<int> kPesosSituacoes{60, 5, 35};
        static const std::vector<double> kAliquotas{18, 18, 18, 12, 7, 25};
        // Situacao_Tributaria is 0 with weight 60, 40 with weight 5 and 60 with weight 35. Only 0
        // gets an IAT rate, and the last column is 1.0 only for 40.
        const int situacao = kSituacoes[sorteio_.ponderado(kPesosSituacoes)];
        const double iat = situacao == 0 ? sorteio_.um(kAliquotas) : 0.0;
        *colunas = {codigo,
                    descricao,
                    cabe(curtas, 20),
                    referencia,
                    situacao,
                    p.dep,
                    tipo.un,
                    reais(p.preco),
                    reais(p.atacado),
                    iat,
                    situacao == 40 ? 1.0 : 0.0};
        return p;
    }

    bool geraProdutos() {
        const qint64 salto = 48271;
        // The random offset starts the walk somewhere different for each seed.
        const qint64 deslocamento = sorteio_.abaixo(kCodigosPorPrefixo);
        std::vector<qint64> codigos;
        codigos.reserve(static_cast<size_t>(tamanho_.produtos));
        // The walk repeats only after 10^8 steps and the products are capped at half of that, so
        // the loop ends even when it skips codes already in the sample.
        for (qint64 i = 0; std::ssize(codigos) < tamanho_.produtos; ++i) {
            // A step prime to 10^8 visits every 8-digit number once, in scattered order.
            const qint64 codigo =
                ean13(kPrefixoProduto + (i * salto + deslocamento) % kCodigosPorPrefixo);
            if (!codigos_.contains(codigo))
                codigos.push_back(codigo);
        }
        // Inserting in key order keeps the table's b-tree appends sequential.
        std::sort(codigos.begin(), codigos.end());

        // One call per product, in sorted code order, all inside a single transaction.
        Insercao insere(db_, u"INSERT INTO PRODUTOS (Codigo, Descricao, ABREVIACAO, REFERENCIA, "
                             "Situacao_Tributaria, DEP, UN, PRECO, Preco_Atacado, IAT, IPPT) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        db_.transaction();
        produtos_.reserve(codigos.size());
        QVariantList colunas;
        for (qint64 codigo : codigos) {
            produtos_.push_back(novoProduto(codigo, &colunas));
            if (!insere.grava(colunas, &erro_))
                return false;
        }
        if (!commit())
            return false;

        // Which products sell most has nothing to do with their codes.
        popularidade_.resize(produtos_.size());
        for (size_t i = 0; i < popularidade_.size(); ++i)
            popularidade_[i] = static_cast<int>(i);
        for (size_t i = popularidade_.size(); i > 1; --i)
            std::swap(
                popularidade_[i - 1],
                popularidade_[static_cast<size_t>(sorteio_.abaixo(static_cast<qsizetype>(i)))]);
        // -1 means no order has moved that product's stock.
        ultimaVenda_.assign(produtos_.size(), -1);
        avisa(u"products"_s);
        return true;
    }

    QString nomePessoa() {
        const bool feminino = sorteio_.chance(0.5);
        QStringList partes{sorteio_.um(feminino ? kNomesFemininos : kNomesMasculinos)};
        if (sorteio_.chance(0.3))
            partes.append(sorteio_.um(kSegundosNomes));
        const QString sobrenome = sorteio_.um(kSobrenomes);
        // DOS goes before a surname ending in S, otherwise DA or DE.
        if (sorteio_.chance(0.25))
            partes.append(sobrenome.endsWith(u'S') ? u"DOS"_s
                                                   : sorteio_.um(QStringList{u"DA"_s, u"DE"_s}));
        partes.append(sobrenome);
        if (sorteio_.chance(0.6))
            partes.append(sorteio_.um(kSobrenomes));
        return cabe(partes, 80);
    }

    QString nomeEmpresa() {
        QStringList partes;
        // Four equally likely forms. The last one reuses a person's name, which also gets an entry
        // of kFormasSocietarias.
        switch (sorteio_.abaixo(4)) {
        case 0:
            partes = {sorteio_.um(kSobrenomes), u"&"_s, sorteio_.um(kSobrenomes),
                      sorteio_.um(kAtividades)};
            break;
        case 1:
            partes = {sorteio_.um(kAtividades), sorteio_.um(kFantasias)};
            break;
        case 2:
            partes = {sorteio_.um(kFantasias), sorteio_.um(kAtividades)};
            break;
        default:
            partes = {nomePessoa()};
            break;
        }
        partes.append(kFormasSocietarias[sorteio_.ponderado(kPesosFormas)]);
        return cabe(partes, 80);
    }

    QString documento(bool empresa) {
        // A counter mapped with a stride prime to the range gives no base twice until the range is
        // used up. Bases with all digits equal are skipped, as are documents already in
        // documentos_, whether from the sample or generated earlier, and the loop keeps going
        // until one is new.
        for (;;) {
            QString doc;
            if (empresa) {
                const qint64 base = (proximoCnpj_++ * 3456789 + deslocamentoCnpj_) % kBasesCnpj;
                if (repetido(base, 8))
                    continue;
                // Nine in ten companies get branch 0001; the rest get 0002 to 0009.
                doc = cnpj(base, sorteio_.chance(0.9) ? 1 : sorteio_.entre(2, 9));
            } else {
                const qint64 base = (proximoCpf_++ * 7654321 + deslocamentoCpf_) % kBasesCpf;
                if (repetido(base, 9))
                    continue;
                doc = cpf(base);
            }
            if (!documentos_.contains(doc)) {
                documentos_.insert(doc);
                return doc;
            }
        }
    }

    QString telefone(const Estado& estado, bool celular) {
        const int ddd = sorteio_.um(estado.dados->ddds);
        // Mobile numbers read "(DD)9XXXX-XXXX", and landlines read "(DD) NXXX-XXXX" with N from 2
        // to 5.
        if (celular)
            return u'(' + QString::number(ddd) + u")9"_s + digitos(sorteio_.abaixo(10000), 4) +
                   u'-' + digitos(sorteio_.abaixo(10000), 4);
        return u'(' + QString::number(ddd) + u") "_s + QString::number(sorteio_.entre(2, 5)) +
               digitos(sorteio_.abaixo(1000), 3) + u'-' + digitos(sorteio_.abaixo(10000), 4);
    }

    // State registrations differ in length from state to state: 8 to 12 digits.
    QString inscricaoEstadual() {
        // limite is 10^tamanho, at most 10^12, which fits in qint64. The draw is padded to tamanho
        // digits, so leading zeros count.
        const int tamanho = sorteio_.entre(8, 12);
        qint64 limite = 1;
        for (int i = 0; i < tamanho; ++i)
            limite *= 10;
        return digitos(static_cast<qint64>(sorteio_.proximo() % static_cast<quint64>(limite)),
                       tamanho);
    }

    QString dataAntes(int diasMinimo, int diasMaximo) {
        // An ISO date a random number of days before ate_, both limits included.
        return ate_.addDays(-sorteio_.entre(diasMinimo, diasMaximo)).toString(Qt::ISODate);
    }

    // Up to 28 characters: first and last name for a person, the first word for a company.
    QString enderecoEletronico(const QString& nome, bool empresa) {
        const QStringList palavras = nome.split(u' ');
        if (empresa)
            return (u"compras@"_s + ascii(palavras.first()) + u".com.br"_s).left(28);
        const QString dominio = sorteio_.um(kDominios);
        QString local = ascii(palavras.first()) + u'.' + ascii(palavras.last());
        if (sorteio_.chance(0.3))
            local += QString::number(sorteio_.entre(1, 99));
        // The local part is cut so that, with '@' and the domain, the address stays within 28
        // characters: a 9-character domain leaves 18.
        return local.left(27 - dominio.size()) + u'@' + dominio;
    }

    Cliente novoCliente(qint64 id, QVariantList* colunas) {
        // One customer in four is a company, with a CNPJ, a state registration and sometimes a
        // contact name.
        const bool empresa = sorteio_.chance(0.25);
        const QString nome = empresa ? nomeEmpresa() : nomePessoa();
        const QString doc = documento(empresa);
        const QString ie = empresa ? inscricaoEstadual() : QString();
        const Estado& estado = estados_[static_cast<size_t>(sorteio_.ponderado(pesosEstados_))];
        const Municipio& cidade = estado.capital >= 0 && sorteio_.chance(0.3)
                                      ? estado.cidades[static_cast<size_t>(estado.capital)]
                                      : sorteio_.um(estado.cidades);
        const QString endereco = cabe({sorteio_.um(kLogradouros), sorteio_.um(kRuas)}, 34);
        const QString numero =
            sorteio_.chance(0.1) ? u"S/N"_s : QString::number(sorteio_.entre(1, 3000));
        const QString complemento = sorteio_.chance(0.25) ? sorteio_.um(kComplementos) : QString();
        const QString bairro = sorteio_.um(kBairros).left(34);
        // cep is a five-digit prefix within the state's range; 12345 is written "12.345-" followed
        // by three random digits.
        const int cep = sorteio_.entre(estado.dados->cepDe, estado.dados->cepAte);
        const QString telefonePrincipal =
            sorteio_.chance(0.05) ? QString() : telefone(estado, sorteio_.chance(0.4));
        const QString email = sorteio_.chance(0.6) ? enderecoEletronico(nome, empresa) : QString();
        // Persons get the atacado price in 5% of cases and companies in 40%. The columns below
        // follow the markers of geraClientes' INSERT, which writes Cod_Pais and Pais as constants.
        const bool atacado = sorteio_.chance(empresa ? 0.4 : 0.05);
        *colunas = {
            id,
            nome,
            doc,
            empresa ? 1 : 0,
            ouNulo(ie),
            empresa && sorteio_.chance(0.05) ? 1 : 0,
            ouNulo(email),
            endereco,
            numero,
            ouNulo(complemento),
            bairro,
            digitos(cep / 1000, 2) + u'.' + digitos(cep % 1000, 3) + u'-' +
                digitos(sorteio_.abaixo(1000), 3),
            estado.codigo,
            estado.dados->sigla,
            cidade.codigo,
            cidade.nome,
            ouNulo(telefonePrincipal),
            sorteio_.chance(0.1) ? QVariant(telefone(estado, false)) : QVariant(),
            sorteio_.chance(0.96) ? u"ATIVO"_s : u"BLOQUEADO"_s,
            !empresa && sorteio_.chance(0.8) ? QVariant(dataAntes(18 * 365, 80 * 365)) : QVariant(),
            dataAntes(0, 8 * 365),
            empresa && sorteio_.chance(0.6)
                ? QVariant(cabe({sorteio_.um(kNomesMasculinos), sorteio_.um(kSobrenomes)}, 28))
                : QVariant(),
            sorteio_.chance(0.03) ? QVariant(sorteio_.um(kObsClientes)) : QVariant(),
            atacado ? 1 : 0};
        // The order copies a one-line address and a name cut to 50 characters, not the separate
        // columns.
        QStringList partesEndereco{endereco, numero};
        if (!complemento.isEmpty())
            partesEndereco.append(complemento);
        partesEndereco.append(bairro);
        return {id,          nome.left(50).trimmed(), doc,
                ie,          telefonePrincipal,       partesEndereco.join(u' '),
                cidade.nome, estado.dados->sigla,     atacado};
    }

    bool geraClientes() {
        // The document offsets are drawn here, before any customer, so they belong to the seed's
        // fixed sequence.
        deslocamentoCpf_ = sorteio_.abaixo(kBasesCpf);
        deslocamentoCnpj_ = sorteio_.abaixo(kBasesCnpj);
        Insercao insere(db_, u"INSERT INTO CLIENTES (ID_CODIGO, NOME, CPF, Tipo_Cli, IE, "
                             "Isento_ICMS, email, Endereco, Numero, Complemento, Bairro, CEP, "
                             "Cod_Pais, Pais, Cod_UF, UF, Cod_Cidade, CIDADE, TELEFONE, FAX, "
                             "Status, Data_Nascimento, Data_Cadastro, Contato, OBS, tipo_preco) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1058, 'BRASIL', ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        db_.transaction();
        clientes_.reserve(static_cast<size_t>(tamanho_.clientes));
        QVariantList colunas;
        for (int i = 0; i < tamanho_.clientes; ++i) {
            // Keys continue after the sample's highest ID_CODIGO, so the new rows never collide
            // with the sample's.
            clientes_.push_back(novoCliente(ultimoCliente_ + 1 + i, &colunas));
            if (!insere.grava(colunas, &erro_))
                return false;
        }
        if (!commit())
            return false;
        avisa(u"customers"_s);
        return true;
    }

    // Orders per day over the two years: fewer on Saturdays, few on Sundays, a slow growth.
    std::vector<int> pedidosPorDia() const {
        const int dias = static_cast<int>(inicio_.daysTo(ate_)) + 1;
        std::vector<double> acumulado;
        double total = 0;
        for (int d = 0; d < dias; ++d) {
            const int semana = inicio_.addDays(d).dayOfWeek();
            const double peso = semana == Qt::Sunday ? 0.08 : semana == Qt::Saturday ? 0.55 : 1.0;
            // The growth factor runs from 0.85 on the first day to nearly 1.15 on the last.
            total += peso * (0.85 + 0.3 * d / dias);
            acumulado.push_back(total);
        }
        std::vector<int> quantos;
        qint64 antes = 0;
        for (double a : acumulado) {
            // Rounding the running total, not each day, makes the counts add up to exactly
            // tamanho_.pedidos. Three equal days and 10 orders give cumulative 3, 7 and 10, that
            // is 3, 4 and 3.
            const qint64 ate = std::llround(tamanho_.pedidos * a / total);
            quantos.push_back(static_cast<int>(ate - antes));
            antes = ate;
        }
        return quantos;
    }

    qint64 quantidade(const Produto& p) {
        if (p.fracionado)
            return sorteio_.entre(500, 50000);
        // The cube keeps most draws low: with maximo 20, a draw of 0.5 gives 1 + int(19 × 0.125) =
        // 3 units, written as 3000.
        const int maximo = p.preco < 500 ? 100 : p.preco < 5000 ? 20 : 4;
        // Most lines sell a few units; some sell many.
        return 1000 * (1 + static_cast<int>((maximo - 1) * std::pow(sorteio_.real(), 3)));
    }

    std::vector<Item> itensDoPedido(bool atacado) {
        static const std::vector<int> kPesos{27, 23, 18, 12, 8, 5, 4, 3};
        // Weights give 1 to 8 items; the last slot is widened to 8 to 12.
        int quantos = sorteio_.ponderado(kPesos) + 1;
        if (quantos == 8)
            quantos = sorteio_.entre(8, 12);
        std::vector<Item> itens;
        for (int i = 0; i < quantos; ++i) {
            const size_t n = produtos_.size();
            // Squaring skews ranks toward the front of popularidade_: with 200,000 products, a
            // draw of 0.5 gives rank 50,000. The min keeps the rank below n.
            const auto popular = std::min(
                n - 1, static_cast<size_t>(static_cast<double>(n) * std::pow(sorteio_.real(), 2)));
            const Produto& p = produtos_[static_cast<size_t>(popularidade_[popular])];
            Item item{&p, quantidade(p), atacado && p.atacado > 0 ? p.atacado : p.preco, 0, 0};
            // Thousandths times cents, rounded to the cent: 1234 × 999 = 1,232,766; adding 500 and
            // dividing by 1000 gives 1233.
            item.total = (item.qdMilesimos * item.unitario + 500) / 1000;
            if (sorteio_.chance(0.12))
                item.desconto = (item.total * sorteio_.entre(1, 10) + 50) / 100;
            itens.push_back(item);
        }
        return itens;
    }

    // Payment terms as the order screen offers them; "BOLETO" and "OUTROS" only to a registered
    // customer, since only those get installments.
    void escolhePagamento(Pedido& pedido) {
        static const QStringList kFormas{u"DINHEIRO"_s, u"CHEQUE"_s, u"CARTAO"_s, u"BOLETO"_s,
                                         u"OUTROS"_s};
        static const std::vector<int> kPesosFormas{35, 8, 30, 17, 10};
        static const std::vector<int> kPesosParcelas{30, 25, 12, 8, 10, 2, 3, 1, 5, 1, 3};
        pedido.forma = kFormas[sorteio_.ponderado(kPesosFormas)];
        pedido.aPrazo = pedido.forma == u"BOLETO"_s || pedido.forma == u"OUTROS"_s;
        if (pedido.aPrazo && !pedido.cliente) {
            pedido.forma = kFormas[0];
            pedido.aPrazo = false;
        }
        pedido.condicao = u"A VISTA"_s;
        if (pedido.aPrazo) {
            const double r = sorteio_.real();
            // A credit order is ROTATIVO in 35% of cases, PARCELADO in 50% and A VISTA in 15%.
            pedido.condicao = r < 0.35 ? u"ROTATIVO"_s : r < 0.85 ? u"PARCELADO"_s : u"A VISTA"_s;
        } else if (pedido.forma != u"DINHEIRO"_s && sorteio_.chance(0.4)) {
            pedido.condicao = u"PARCELADO"_s;
        }
        // Only PARCELADO gets more than one installment, from 2 to 12 by the weights.
        pedido.parcelas =
            pedido.condicao == u"PARCELADO"_s ? sorteio_.ponderado(kPesosParcelas) + 2 : 1;
    }

    // The installments screen's split with the default settings (ROTATIVO 30 days, PARCELADO
    // one month): the common amount cut to the cent (a remainder of 0.95 cent or more rounds
    // up), the first installment taking the difference, and the readable list for sN_Doc.
    void parcela(Pedido& pedido, const QDate& data) {
        if (!pedido.aPrazo || pedido.total() <= 0)
            return;
        // A total of 10000 cents in 3 gives 200000/3 = 66666; adding 1 and halving gives 33333,
        // and dividing by 10 gives 3333. The first installment is 10000 - 2 × 3333 = 3334.
        const qint64 comum = (pedido.total() * 20 / pedido.parcelas + 1) / 2 / 10;
        const qint64 primeira = pedido.total() - (pedido.parcelas - 1) * comum;
        pedido.textoParcelas = u"N. Duplicada - Vencimento = "_s;
        for (int k = 1; k <= pedido.parcelas; ++k) {
            // ROTATIVO always has a single installment here, so its one due date is 30 days on.
            const QDate vencimento =
                pedido.condicao == u"ROTATIVO"_s ? data.addDays(30) : data.addMonths(k);
            const QString numero = QString::number(pedido.id) + u'-' + QString::number(k) + u'/' +
                                   QString::number(pedido.parcelas);
            if (k > 1)
                pedido.textoParcelas += u" * "_s;
            pedido.textoParcelas += numero + u" - "_s + vencimento.toString(u"dd/MM/yyyy"_s);
            pedido.duplicatas.push_back(
                {numero, vencimento.toString(Qt::ISODate), k == 1 ? primeira : comum});
        }
    }

    // Without a registered customer the order is named by free text.
    QString identificacaoAvulsa() {
        const QString& inicio = sorteio_.um(kIdentificacoesAvulsas);
        if (inicio == u"OBRA"_s || inicio == u"ENTREGA"_s)
            return cabe({inicio, sorteio_.um(kLogradouros), sorteio_.um(kRuas)}, 50);
        if (inicio == u"ORÇAMENTO"_s || inicio == u"RETIRA"_s)
            return cabe({inicio, sorteio_.um(kNomesFemininos), sorteio_.um(kSobrenomes)}, 50);
        return inicio;
    }

    Pedido montaPedido(qint64 id, const QDate& data) {
        Pedido pedido;
        pedido.id = id;
        if (sorteio_.chance(0.85)) {
            // Some customers buy far more often than others.
            const auto i = static_cast<size_t>(static_cast<double>(clientes_.size()) *
                                               std::pow(sorteio_.real(), 1.5));
            // The 1.5 power favours customers near the front of clientes_; the min keeps the index
            // in range when the draw is close to 1.
            pedido.cliente = &clientes_[std::min(i, clientes_.size() - 1)];
        }
        pedido.itens = itensDoPedido(pedido.cliente && pedido.cliente->atacado);
        for (const Item& i : pedido.itens) {
            pedido.produtos += i.total;
            pedido.descontos += i.desconto;
        }
        escolhePagamento(pedido);
        parcela(pedido, data);
        const double r = sorteio_.real();
        // Status 0 in 97% of orders, 1 in 2% and 2 in 1%.
        pedido.status = r < 0.97 ? 0 : r < 0.99 ? 1 : 2;
        pedido.identificacao = pedido.cliente ? pedido.cliente->nome : identificacaoAvulsa();
        pedido.vendedor = sorteio_.um(vendedores_);
        if (sorteio_.chance(0.05))
            pedido.obs = sorteio_.um(kObsPedidos);
        return pedido;
    }

    bool gravaPedido(const Pedido& pedido, const QString& data, int movimentaEstoque,
                     Insercao& cabecalho, Insercao& item, Insercao& duplicata) {
        const Cliente* c = pedido.cliente;
        // The member pointer picks which customer field to copy; a walk-in order binds NULL for
        // each.
        const auto doCliente = [c](const QString Cliente::*campo) {
            return c ? ouNulo(c->*campo) : QVariant();
        };
        // Values follow the INSERT's markers. Total_Venda and Total_NF both get the order total,
        // and Parcelas_Pgto is two digits, such as "03".
        if (!cabecalho.grava({pedido.id,
                              pedido.identificacao,
                              data,
                              c ? c->id : 0,
                              doCliente(&Cliente::nome),
                              doCliente(&Cliente::doc),
                              doCliente(&Cliente::ie),
                              doCliente(&Cliente::telefone),
                              doCliente(&Cliente::endereco),
                              doCliente(&Cliente::cidade),
                              doCliente(&Cliente::uf),
                              reais(pedido.produtos),
                              reais(pedido.descontos),
                              reais(pedido.total()),
                              reais(pedido.total()),
                              c ? 1 : 0,
                              0,
                              pedido.status,
                              pedido.vendedor,
                              ouNulo(pedido.obs),
                              pedido.forma,
                              pedido.condicao,
                              digitos(pedido.parcelas, 2),
                              ouNulo(pedido.textoParcelas)},
                             &erro_))
            return false;
        for (const Item& i : pedido.itens) {
            const double qd = static_cast<double>(i.qdMilesimos) / 1000.0;
            // Estoque_baixado carries the quantity only when this order moves stock, and 0
            // otherwise.
            if (!item.grava({pedido.id, i.produto->codigo, i.produto->descricao, qd,
                             reais(i.unitario), reais(i.total), reais(i.desconto),
                             reais(i.total - i.desconto), movimentaEstoque,
                             movimentaEstoque ? qd : 0.0, data, i.produto->dep},
                            &erro_))
                return false;
        }
        // Installments exist only for credit orders, which always have a customer, so c is not
        // null here.
        for (const Duplicata& d : pedido.duplicatas) {
            if (!duplicata.grava({pedido.id, d.numero, c->id, data, d.vencimento, reais(d.valor)},
                                 &erro_))
                return false;
        }
        return true;
    }

    bool geraPedidos() {
        Insercao cabecalho(
            db_,
            u"INSERT INTO Tb_PreVenda (ID_PreVenda, Identificacao, Data, Codigo_Cliente, Nome, "
            "Doc, IE, Telefone, Endereco, Cidade, UF, Total_Produtos, Desconto, Total_Venda, "
            "Total_NF, Emissao, Tecnologia, Status, Vendedor, Obs, Forma_Pgto, Condicao_Pgto, "
            "Parcelas_Pgto, sN_Doc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?)"_s);
        Insercao item(db_, u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, "
                           "Valor_Unitario, Valor_Total, Desconto_Item, Total_Item, bEstoque, "
                           "Estoque_baixado, Data, DEP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?)"_s);
        Insercao duplicata(db_, u"INSERT INTO Tb_Duplicatas_NFe (ID_PreVenda, Numero_Duplicata, "
                                "Codigo_Cliente, DATA, Data_Vencimento, Valor) "
                                "VALUES (?, ?, ?, ?, ?, ?)"_s);
        const std::vector<int> porDia = pedidosPorDia();
        // The first months come from before the shop switched stock movement on.
        const int inicioEstoque = static_cast<int>(porDia.size()) / 8;
        qint64 id = ultimoPedido_;
        int feitos = 0;
        db_.transaction();
        for (int dia = 0; dia < std::ssize(porDia); ++dia) {
            const QDate data = inicio_.addDays(dia);
            const QString textoData = data.toString(Qt::ISODate);
            const int movimentaEstoque = dia >= inicioEstoque ? 1 : 0;
            for (int n = 0; n < porDia[static_cast<size_t>(dia)]; ++n) {
                // Order keys continue after the sample's highest ID_PreVenda.
                const Pedido pedido = montaPedido(++id, data);
                if (!gravaPedido(pedido, textoData, movimentaEstoque, cabecalho, item, duplicata))
                    return false;
                if (movimentaEstoque) {
                    for (const Item& i : pedido.itens)
                        ultimaVenda_[static_cast<size_t>(i.produto - produtos_.data())] = dia;
                }
                // Every kPedidosPorTransacao orders the work is committed and a new transaction
                // opened; either step failing stops the run.
                if (++feitos % kPedidosPorTransacao == 0 && !(commit() && db_.transaction()))
                    return false;
            }
        }
        if (!commit())
            return false;
        avisa(u"orders"_s);
        return true;
    }

    // One stock row per product; the last sale date is the last order that moved its stock.
    bool geraEstoque() {
        Insercao insere(db_, u"INSERT INTO Tb_Estoque (Codigo, QD, Dt_Venda) VALUES (?, ?, ?)"_s);
        db_.transaction();
        for (size_t i = 0; i < produtos_.size(); ++i) {
            const Produto& p = produtos_[i];
            const double r = sorteio_.real();
            double qd = 0;
            // 1% of products get negative stock from -1 to -20, 5% get none, and the rest a
            // positive amount, with three decimals for fractional units.
            if (r < 0.01)
                qd = -sorteio_.entre(1, 20);
            else if (r > 0.06)
                qd = p.fracionado ? sorteio_.entre(0, 500000) / 1000.0 : sorteio_.entre(1, 300);
            // Dt_Venda is NULL when no stock-moving order sold the product.
            const int dia = ultimaVenda_[i];
            if (!insere.grava(
                    {p.codigo, qd,
                     dia < 0 ? QVariant() : QVariant(inicio_.addDays(dia).toString(Qt::ISODate))},
                    &erro_))
                return false;
        }
        if (!commit())
            return false;
        avisa(u"stock"_s);
        return true;
    }

    // The sizes and the seed, checked by GeraLoja before construction.
    TamanhoLoja tamanho_;
    std::function<void(const QString&)> etapa_;
    // The single source of every random value; the order of its draws defines the shop.
    Sorteio sorteio_;
    QDate ate_;
    QDate inicio_;
    // Valid only while preenche runs.
    QSqlDatabase db_;
    // Holds the text of the first failure, which preenche hands back.
    QString erro_;

    qint64 ultimoCliente_ = 0;
    qint64 ultimoPedido_ = 0;
    // Documents from the sample and every one generated, so none is written twice.
    QSet<QString> documentos_;
    QSet<qint64> codigos_;
    QStringList vendedores_;
    std::vector<Estado> estados_;
    std::vector<int> pesosEstados_;
    // Counters of the CPF and CNPJ walks, advanced once for each base tried.
    qint64 proximoCpf_ = 0;
    qint64 proximoCnpj_ = 0;
    qint64 deslocamentoCpf_ = 0;
    qint64 deslocamentoCnpj_ = 0;

    std::vector<Produto> produtos_;
    // Maps a popularity rank to an index in produtos_.
    std::vector<int> popularidade_;
    // For each product, the day index of its last stock-moving sale, or -1.
    std::vector<int> ultimaVenda_;
    // Orders keep pointers into this vector, so it is filled completely before geraPedidos.
    std::vector<Cliente> clientes_;
};

} // namespace

bool GeraLoja(const QString& arquivo, const TamanhoLoja& tamanho, QString* motivo,
              const std::function<void(const QString&)>& etapa) {
    // The half-range limits keep the code and document walks from running out of free values; zero
    // orders is accepted.
    if (tamanho.produtos < 1 || tamanho.clientes < 1 || tamanho.pedidos < 0 ||
        tamanho.produtos > kCodigosPorPrefixo / 2 || tamanho.clientes > kBasesCnpj / 2) {
        *motivo = u"tamanho de loja inválido"_s;
        return false;
    }
    // Work happens in a side file, and any leftover from an earlier run is removed first.
    const QString temporario = arquivo + u".gerando"_s;
    QFile::remove(temporario);
    bool ok = CriaBancoEmbutido(temporario, motivo);
    if (ok && etapa)
        etapa(u"embedded database"_s);
    ok = ok && atualiza(temporario, motivo);
    ok = ok && Gerador(tamanho, etapa).preenche(temporario, motivo);
    if (ok) {
        std::error_code erro;
        // Replaces an earlier file in one step: a reader never sees none or half of one.
        std::filesystem::rename(std::filesystem::path(temporario.toStdU16String()),
                                std::filesystem::path(arquivo.toStdU16String()), erro);
        if (erro) {
            *motivo = u"não foi possível gravar "_s + arquivo;
            ok = false;
        }
    }
    // On any failure the side file is removed, and an existing target stays untouched.
    if (!ok)
        QFile::remove(temporario);
    return ok;
}
