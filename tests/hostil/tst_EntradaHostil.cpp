/*
 * Drives the application's forms with every text from hostis(). Each slot builds a fresh form,
 * types one text into one box, presses the form's button, and then checks four things: what the
 * box shows, what the database stored, which messages were recorded, and a Retrato of every table
 * taken before and compared after. Slots collect each broken expectation as a line in falhas
 * instead of stopping at the first. relata prints those lines for the slot, placar() adds up
 * attempts and effects across all slots, and cleanupTestCase prints the totals. init puts the
 * globals of Variaveis_Globais back to fixed values before every slot; slots set further ones just
 * before building a form.
 */
#include "EntradaHostil.h"
#include "support/GravadorMensagens.h"
#include "support/Registro.h"
#include "support/TelaModal.h"

#include "app/Frm_Login.h"
#include "common/CamposEntrada.h"
#include "common/Variaveis_Globais.h"
#include "customers/Frm_Clientes.h"
#include "customers/Frm_Consulta_Clientes.h"
#include "data/FontesCompartilhadas.h"
#include "orders/Frm_Consulta_Pedido.h"
#include "orders/Frm_Pedido.h"
#include "products/frmMostraProdutos.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace EntradaHostil;

namespace {

// Collaborator used in two roles: as the seller picked in every order, and in login as the owner
// of the hostile password.
const QString kAna = u"ANA PAULA FERREIRA"_s;
// The other collaborator in login, whose attempt with Ana's password has to be refused.
const QString kCarlos = u"CARLOS EDUARDO SOUZA"_s;
// Typed into the document box so the customer form has a whole CPF. The cases that expect a save
// depend on the form accepting it. The emoji customer is stored with the same number.
const QString kCpfNovo = u"529.982.247-25"_s;

// Key clicks in the tests go to the focused window, so a form that never becomes active within
// QTest's wait makes ativa return false. Callers then fail the slot.
bool ativa(QWidget* tela) {
    tela->show();
    QApplication::setActiveWindow(tela);
    return QTest::qWaitForWindowActive(tela);
}

// A null from Controle aborts the whole run through qFatal rather than failing one test, so a
// renamed control stops everything at once.
template <typename T> T* em(QWidget* tela, const char* nome) {
    T* controle = Controle<T>(tela, nome);
    if (!controle)
        qFatal("no control %s", nome);
    return controle;
}

// Chooses an entry of a list box with the arrow keys.
bool escolhe(CaixaLista* lista, const QString& item) {
    // Focuses the list and lets the focus-in events run before any key is sent.
    lista->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const int alvo = lista->findText(item);
    // An item the list does not hold returns false without pressing any key.
    if (alvo < 0)
        return false;
    // Starts from the nearer end. With 27 items and the target at 20, 20 > 13, so it presses End
    // and then Up at most 6 times.
    const bool doFim = alvo > lista->count() / 2;
    QTest::keyClick(lista, doFim ? Qt::Key_End : Qt::Key_Home);
    // The loop is bounded by count, so a list that ignores the arrows or skips the target cannot
    // spin forever; the final texto() check reports it instead.
    for (int i = 0; i < lista->count() && lista->currentIndex() != alvo; ++i)
        QTest::keyClick(lista, doFim ? Qt::Key_Up : Qt::Key_Down);
    return lista->texto() == item;
}

// Sends Tab to whatever widget holds focus, which leaves the box and runs its exit handling before
// the next step.
void tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Clicks a tool button by name and then processes events, so the work the click queued is done
// before anything is checked.
void clica(QWidget* tela, const char* botao) {
    QTest::mouseClick(em<QToolButton>(tela, botao), Qt::LeftButton);
    QCoreApplication::processEvents();
}

// What a box does with what it is given.
enum class Tipo {
    Livre,     // free text, cut to its column
    Digitos,   // digits only
    Mascara,   // the mask's places only
    Lista,     // chosen from a list, never typed
    SoLeitura, // shown, never typed
};
// Case change a box applies to what is typed into it.
enum class Caso { Digitado, Maiusculas, Minusculas };

// One box of a form: its object name, how it treats typing, where its value is stored, and how
// much of it is kept.
struct Caixa {
    const char* nome;
    Tipo tipo;
    // Column of the table the box's value is saved to. It is null where no stored value is
    // compared, as in the searches.
    const char* coluna = nullptr;
    // UTF-16 units the box keeps. It stays 0 for lists and masks, whose expected text naCaixa
    // never builds.
    int maximo = 0;
    Caso caso = Caso::Digitado;
    // Texts shorter than this are not stored (a slip of the finger).
    int minimo = 1;
};

// Digitado returns the text unchanged.
QString noCaso(const QString& texto, Caso caso) {
    switch (caso) {
    case Caso::Maiusculas:
        return texto.toUpper();
    case Caso::Minusculas:
        return texto.toLower();
    case Caso::Digitado:
        break;
    }
    return texto;
}

// What the box shows once the text was typed into it.
QString naCaixa(const Caixa& caixa, const Hostil& h) {
    // A digits-only box keeps just the ASCII digits of aceito, then cuts them to maximo. Example:
    // "500 caracteres" holds "0123456789" 25 times, so Msk_IE (14) shows "01234567890123".
    if (caixa.tipo == Tipo::Digitos) {
        QString digitos;
        for (QChar c : h.aceito)
            if (c >= u'0' && c <= u'9')
                digitos += c;
        return digitos.left(caixa.maximo);
    }
    // Free text first takes the box's case, then is cut by cabe in whole characters. The emojis in
    // Txt_Email (28) give 14 emojis. "A" plus emojis gives A and 13 emojis, 27 units, because a
    // 14th emoji would make 29.
    return cabe(noCaso(h.aceito, caixa.caso), caixa.maximo);
}

QString mostra(const QVariant& valor) {
    if (valor.isNull())
        return u"NULL"_s;
    QString texto;
    for (QChar c : valor.toString()) {
        if (c.isPrint() && !c.isSurrogate())
            texto += c;
        else
            texto += u"\\u%1"_s.arg(c.unicode(), 4, 16, QChar(u'0'));
    }
    return u'"' + texto + u'"';
}

// Puts a stored date in the dd/MM/yyyy form the masked box shows. A text value keeps only its
// first 10 characters, the ISO date, so any time after it is dropped. NULL gives an empty text.
QString datada(const QVariant& valor) {
    if (valor.isNull())
        return {};
    const QDate data = valor.typeId() == QMetaType::QString
                           ? QDate::fromString(valor.toString().left(10), Qt::ISODate)
                           : valor.toDate();
    return data.toString(u"dd/MM/yyyy"_s);
}

// What a save of the customer form says, and nothing else.
const QStringList kSoGravado = {u"Cliente gravado com sucesso!"_s};
// The refusals of the customer form: a box left partly typed, or a required one left empty.
const QStringList kRecusasDoCadastro = {u"Nome / Razão Social não informada!"_s,
                                        u"Número do documento não informado!"_s,
                                        u"Número do documento incompleto!"_s,
                                        u"CPF inválido!"_s,
                                        u"Endereço não informado!"_s,
                                        u"Bairro não informado!"_s,
                                        u"CEP não informado!"_s,
                                        u"CEP incompleto!"_s,
                                        u"Fone incompleto!"_s,
                                        u"Fone 2 incompleto!"_s,
                                        u"Data Cad. inválida!"_s,
                                        u"Data de Nasc. inválida!"_s};

// Every box of the customer form with its column, size and case. Txt_Resp and Txt_Obs have minimo
// 2, so "'" typed there must be stored as NULL: its trimmed size is 1.
const QList<Caixa> kCaixasDoCadastro = {
    {"Cmb_Tipo_Documento", Tipo::Lista},
    {"Msk_Documento", Tipo::Mascara, "CPF"},
    {"Txt_RS", Tipo::Livre, "NOME", 80, Caso::Maiusculas},
    {"Msk_IE", Tipo::Digitos, "IE", 14},
    {"Txt_Suframa", Tipo::Digitos, "SUFRAMA", 28},
    {"Txt_Email", Tipo::Livre, "email", 28, Caso::Minusculas},
    {"Txt_Endereco", Tipo::Livre, "Endereco", 34, Caso::Maiusculas},
    {"Txt_Numero", Tipo::Digitos, "Numero", 34},
    {"Txt_Complemento", Tipo::Livre, "Complemento", 34, Caso::Maiusculas},
    {"Txt_Bairro", Tipo::Livre, "Bairro", 34, Caso::Maiusculas},
    {"Msk_CEP", Tipo::Mascara, "CEP"},
    {"Cmb_Pais", Tipo::Lista},
    {"Cmb_UF", Tipo::Lista},
    {"Cmb_Cidade", Tipo::Lista},
    {"Msk_Fone", Tipo::Mascara, "TELEFONE"},
    {"Msk_Fax", Tipo::Mascara, "FAX"},
    {"Msk_Cadastro", Tipo::Mascara, "Data_Cadastro"},
    {"Msk_Nascimento", Tipo::Mascara, "Data_Nascimento"},
    {"Txt_Resp", Tipo::Livre, "Contato", 28, Caso::Maiusculas, 2},
    {"Txt_Matricula", Tipo::Livre, "Mat_Cartao", 34, Caso::Maiusculas},
    {"Txt_PD", Tipo::Livre, "DP", 34, Caso::Maiusculas},
    {"Cmb_Status", Tipo::Lista},
    {"Txt_Obs", Tipo::Livre, "OBS", 255, Caso::Maiusculas, 2},
    {"Txt_Data_Ultima_Venda", Tipo::SoLeitura},
    {"Txt_Valor_Ultima_Venda", Tipo::SoLeitura},
};

// A masked box shows its literals, its prompt and what its places take: nothing else typed
// gets in.
bool soDaMascara(const QString& texto) {
    // Allows digits, uppercase ASCII letters, underscore, parentheses, dot, slash, space and
    // hyphen. A lowercase letter, an apostrophe or a non-Latin character fails, and an empty text
    // matches.
    static const QRegularExpression permitidos(u"^[0-9A-Z_()./ -]*$"_s);
    return permitidos.match(texto).hasMatch();
}

// Sorts a copy, so the listed rows and the expected rows are compared whatever order the form
// used.
QStringList ordenados(QStringList lista) {
    std::sort(lista.begin(), lista.end());
    return lista;
}

// Reads the named column of every row in the record set the form filled.
QStringList daColuna(const RecordSet* rs, const QString& coluna) {
    QStringList textos;
    const int indice = rs->indiceColuna(coluna);
    for (int i = 0; i < rs->recordCount(); ++i)
        textos.append(rs->valorNaLinha(i, indice).toString());
    return textos;
}

// Returns the first column of every row. A failed query becomes a single "erro: " item, so it
// cannot match an empty search result by accident.
QStringList todos(const BancoTeste& banco, const QString& sql) {
    QStringList textos;
    QSqlQuery consulta(banco.db());
    if (!consulta.exec(sql))
        return {u"erro: "_s + consulta.lastError().text()};
    while (consulta.next())
        textos.append(consulta.value(0).toString());
    return textos;
}

// A literal search: every text that begins with (or holds) what the box shows, whatever
// character of it a pattern would take for a wildcard.
QStringList achados(const QStringList& textos, const QString& procurado, bool noInicio) {
    // Both sides are uppercased, so the match ignores case and no character of procurado acts as a
    // wildcard. With "%" and noInicio, only texts starting with "%" are found.
    QStringList lista;
    const QString p = procurado.toUpper();
    for (const QString& t : textos)
        if (noInicio ? t.toUpper().startsWith(p) : t.toUpper().contains(p))
            lista.append(t);
    return lista;
}

// The stored texts the searches look among: each hostile text as its column keeps it.
QStringList guardados(Caso caso, int maximo) {
    // Puts each hostile text through the same steps as a stored column: case, cut, trim. In
    // uppercase at 50, "500 caracteres" becomes its first 50 characters.
    QStringList textos;
    for (const Hostil& h : hostis())
        textos.append(cabe(noCaso(h.aceito, caso), maximo).trimmed());
    return textos;
}

// An item of the order on the screen as the item entry stores it, and what the entry then does
// to the order screen.
void incluiItem(const BancoTeste& banco, Frm_Pedido* tela) {
    // Writes the item row straight into Tb_PrevendaXItem for the current dIdPreVenda with today's
    // date. Then it refreshes the item record set, totals the order and signals the screen, in
    // that order.
    banco.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, "
                  "Valor_Unitario, Valor_Total, Total_Item, Desconto_Item, bEstoque, "
                  "Estoque_baixado, Data) VALUES (?, 7898345100010, 'ITEM', 1, 10, 10, 10, 0, "
                  "0, 0, ?)"_s,
                  {static_cast<qint64>(dIdPreVenda), QDate::currentDate()});
    QVERIFY(Ado().Ado_Pedido_Item.refresh());
    QVERIFY(tela->Totaliza_Pedido());
    tela->itemIncluido({});
    QCoreApplication::processEvents();
}

// "Gravar" ends in the print type dialog; here it is left at once.
void gravaPedido(Frm_Pedido* tela) {
    // The handler is set before the click, because the print dialog opens during it. Escape leaves
    // that dialog at once.
    AoAbrirTelaModal([](QDialog* impressao) { QTest::keyClick(impressao, Qt::Key_Escape); });
    clica(tela, "Cmd_Finalizar");
}

// Reads one column of the order in dIdPreVenda. The column name is pasted into the SQL, so only
// fixed names are passed.
QVariant doPedido(const BancoTeste& banco, const char* coluna) {
    return banco.valor(u"SELECT "_s + QString::fromLatin1(coluna) +
                           u" FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s,
                       {static_cast<qint64>(dIdPreVenda)});
}

// Prints the figure of one screen and every effect found, each on its own line.
void relata(const char* tela, int caixas, int tentativas, int efeitos, const QStringList& falhas) {
    // Failures are printed as warnings, one per line, before the summary line.
    for (const QString& falha : falhas)
        qWarning("%s", qPrintable(falha));
    // The count of boxes comes from the caller, so searches and login report their own box counts.
    qInfo("%s: %d hostile texts x %d boxes = %d tried, %d effects", tela,
          static_cast<int>(hostis().size()), caixas, tentativas, efeitos);
}

} // namespace

// Each private slot is one Qt Test function. init runs before each slot, and buscas runs once for
// every row of buscas_data.
class TesteEntradaHostil : public QObject {
    Q_OBJECT
private slots:
    // Resets the globals to fixed values before every slot, so one slot's settings never reach the
    // next.
    void init() {
        iControleAcesso = 0;
        bParamProdutos = 1;
        bClienteParaPedido = 0;
        bProdutoParaPedido = 0;
        bModoConsultaPedido = 0;
        iModoCadastroCliente = 0;
        sTituloSistema = u"Zentara"_s;
    }

    // placar() is a static shared by every slot, so these figures cover the whole run.
    void cleanupTestCase() {
        qInfo("in all: %d texts typed into %lld boxes, %d effects", placar().tentativas,
              static_cast<long long>(placar().caixas.size()), placar().efeitos);
    }

    // Each hostile text in each box of a new customer, the rest of the form filled as a user
    // fills it, then "Salvar": the box keeps what it takes, the customer is stored with it or
    // the form refuses it as it refuses any partly typed box, and nothing else changes.
    void cadastroDeClientes() {
        // A test database for this slot alone. Every snapshot and lookup below uses it.
        BancoTeste banco;
        // The answer passed here matches the one later set with mensagens.responde.
        GravadorMensagens mensagens(QMessageBox::Yes);
        QStringList falhas;
        int tentativas = 0;
        // placar() keeps counting across slots, so this slot's effects are the difference from
        // this start value.
        const int efeitosAntes = placar().efeitos;
        for (const Caixa& caixa : kCaixasDoCadastro) {
            for (const Hostil& h : hostis()) {
                const QString caso = QString::fromLatin1(caixa.nome) + u" <- "_s +
                                     QString::fromUtf8(h.nome) + u": "_s;
                // Failures added after this point belong to this case; placar gets a yes or no
                // from the difference.
                const int falhasAntes = static_cast<int>(falhas.size());
                ++tentativas;
                iModoCadastroCliente = 0;
                // A new form for every case, so nothing typed for one text is left over for the
                // next.
                auto tela = std::make_unique<Frm_Clientes>();
                if (!ativa(tela.get()))
                    QFAIL("the customer form did not become active");
                // Every required box is filled with a valid value. That way the hostile text is
                // the only thing the form could refuse.
                QVERIFY(escolhe(em<CaixaLista>(tela.get(), "Cmb_Tipo_Documento"), u"CPF"_s));
                // Plain texts go in with the same typed and accepted value and are never pasted.
                const auto digitaTexto = [&tela](const char* nome, const QString& texto) {
                    digita(em<QWidget>(tela.get(), nome), Hostil{"", texto, texto});
                };
                digitaTexto("Msk_Documento", kCpfNovo);
                digitaTexto("Txt_RS", u"CLIENTE HOSTIL"_s);
                digitaTexto("Txt_Endereco", u"RUA DAS FLORES"_s);
                digitaTexto("Txt_Bairro", u"CENTRO"_s);
                digitaTexto("Msk_CEP", u"11010000"_s);
                // Tab after the state leaves the state list before the city is picked from it.
                QVERIFY(escolhe(em<CaixaLista>(tela.get(), "Cmb_UF"), u"SP"_s));
                tab();
                QVERIFY(escolhe(em<CaixaLista>(tela.get(), "Cmb_Cidade"), u"Santos"_s));
                tab();

                // The box under test may be one just filled above. digita selects all and deletes
                // first, so the hostile text replaces that value.
                auto* campo = em<QWidget>(tela.get(), caixa.nome);
                auto* lista = qobject_cast<CaixaLista*>(campo);
                const QString antes = lista ? lista->texto() : textoDe(campo);
                // A new customer is detected by the maximum ID_CODIGO growing. An empty table
                // gives NULL, which toLongLong turns into 0.
                const qint64 ultimo =
                    banco.valor(u"SELECT max(ID_CODIGO) FROM CLIENTES"_s).toLongLong();
                // The snapshot is taken after the valid values are typed and before the hostile
                // one, so it captures the form's state right before the attempt.
                const Retrato retratoAntes = retrata(banco);
                mensagens.limpa();

                digita(campo, h);
                // Leaving the box runs its own work (an empty registration date takes today's).
                tab();
                const QString mostrado = lista ? lista->texto() : textoDe(campo);
                auto* mascarada = qobject_cast<CaixaMascarada*>(campo);
                // Only masked boxes can report themselves empty; any other box leaves this false.
                const bool vazia = mascarada && mascarada->Vazia();
                clica(tela.get(), "Cmd_Cadastrar");

                const qint64 novo =
                    banco.valor(u"SELECT max(ID_CODIGO) FROM CLIENTES"_s).toLongLong();
                const bool gravou = novo > ultimo;
                // The new customer's row is left out of CLIENTES, so saving it is not counted as a
                // change to the database.
                if (retrata(banco, u"CLIENTES"_s, u"ID_CODIGO"_s, gravou ? novo : -1) !=
                    retratoAntes)
                    falhas.append(
                        caso + u"changed "_s +
                        retratoAntes.diferencas(retrata(banco, u"CLIENTES"_s, u"ID_CODIGO"_s, novo))
                            .join(u", "_s));
                // Read only when a customer was saved and the box has a column; otherwise it stays
                // a null QVariant.
                const QVariant guardado =
                    gravou && caixa.coluna
                        ? banco.valor(u"SELECT "_s + QString::fromLatin1(caixa.coluna) +
                                          u" FROM CLIENTES WHERE ID_CODIGO = ?"_s,
                                      {novo})
                        : QVariant();

                switch (caixa.tipo) {
                case Tipo::Livre:
                case Tipo::Digitos: {
                    const QString esperado = naCaixa(caixa, h);
                    if (mostrado != esperado)
                        falhas.append(caso + u"shows "_s + mostra(mostrado) + u", expected "_s +
                                      mostra(esperado));
                    // Free text and digits must never make the form refuse, since every other box
                    // holds a valid value. The success message must also be the only message.
                    if (!gravou || mensagens.textos() != kSoGravado) {
                        falhas.append(caso + u"not saved: "_s + mensagens.textos().join(u" | "_s));
                        break;
                    }
                    // A trimmed text shorter than minimo is expected as NULL. "%" in Txt_Resp has
                    // size 1 < 2, so NULL; in Txt_RS, minimo 1, it is stored as "%".
                    const bool guarda = esperado.trimmed().size() >= caixa.minimo;
                    const QVariant devido = guarda ? QVariant(esperado.trimmed()) : QVariant();
                    // Comparing through mostra keeps NULL and an empty text apart.
                    if (mostra(guardado) != mostra(devido))
                        falhas.append(caso + u"stored "_s + mostra(guardado) + u", expected "_s +
                                      mostra(devido));
                    break;
                }
                case Tipo::Mascara: {
                    // The mask check runs whether or not the customer was saved.
                    if (!soDaMascara(mostrado))
                        falhas.append(caso + u"the mask let in "_s + mostra(mostrado));
                    if (!gravou) {
                        // A refusal counts only when it is exactly one message, taken from
                        // kRecusasDoCadastro, and shown with the Information icon.
                        const bool recusa = mensagens.mensagens().size() == 1 &&
                                            kRecusasDoCadastro.contains(mensagens.ultima().texto) &&
                                            mensagens.ultima().icone == QMessageBox::Information;
                        if (!recusa)
                            falhas.append(caso + u"not saved: "_s +
                                          mensagens.textos().join(u" | "_s));
                        break;
                    }
                    const QString naTela = mostrado;
                    // Date columns are turned into dd/MM/yyyy to compare with the box. Other
                    // columns are compared as raw text.
                    const QString comoGuardado =
                        QString::fromLatin1(caixa.coluna).startsWith(u"Data_"_s)
                            ? datada(guardado)
                            : guardado.toString();
                    // A box its mask reports empty must store NULL. Any other must store exactly
                    // what it showed, and the success message must be the only message.
                    if (mensagens.textos() != kSoGravado ||
                        (vazia ? !guardado.isNull() : comoGuardado != naTela))
                        falhas.append(caso + u"stored "_s + mostra(guardado) + u", shown "_s +
                                      mostra(naTela) + u" "_s + mensagens.textos().join(u" | "_s));
                    break;
                }
                case Tipo::Lista:
                case Tipo::SoLeitura:
                    // Lists and read-only boxes must still show what they held before the keys
                    // were sent, and the save must still succeed.
                    if (mostrado != antes)
                        falhas.append(caso + u"changed to "_s + mostra(mostrado));
                    if (!gravou || mensagens.textos() != kSoGravado)
                        falhas.append(caso + u"not saved: "_s + mensagens.textos().join(u" | "_s));
                    break;
                }
                tela.reset();
                // The saved customer is deleted so the next case starts from the same rows and the
                // same maximum ID.
                if (gravou)
                    banco.executa(u"DELETE FROM CLIENTES WHERE ID_CODIGO = ?"_s, {novo});
                // The box counts as having an effect when this case added at least one failure.
                placar().conta(u"Frm_Clientes."_s + QString::fromLatin1(caixa.nome),
                               falhas.size() > falhasAntes);
            }
        }
        relata("Frm_Clientes", static_cast<int>(kCaixasDoCadastro.size()), tentativas,
               placar().efeitos - efeitosAntes, falhas);
        // Checked only after the loops, so every case runs and its failures are printed before the
        // slot fails.
        QVERIFY2(falhas.isEmpty(), "the effects found are listed above");
    }

    // The identification and the remarks of a new order, then "Validar": the order is created
    // with the texts as the boxes show them, and nothing else changes.
    void pedido() {
        BancoTeste banco;
        GravadorMensagens mensagens;
        const QList<Caixa> caixas = {
            {"Txt_Identificacao", Tipo::Livre, "Identificacao", 50, Caso::Maiusculas},
            {"Txt_Obs", Tipo::Livre, "Obs", 255, Caso::Maiusculas},
        };
        QStringList falhas;
        int tentativas = 0;
        const int efeitosAntes = placar().efeitos;
        for (const Caixa& caixa : caixas) {
            for (const Hostil& h : hostis()) {
                const QString caso = QString::fromLatin1(caixa.nome) + u" <- "_s +
                                     QString::fromUtf8(h.nome) + u": "_s;
                const int falhasAntes = static_cast<int>(falhas.size());
                ++tentativas;
                bModoConsultaPedido = 0;
                bClienteParaPedido = 1;
                auto tela = std::make_unique<Frm_Pedido>();
                if (!ativa(tela.get()))
                    QFAIL("the order screen did not become active");
                QVERIFY(escolhe(em<CaixaLista>(tela.get(), "Cmb_Vendedor"), kAna));
                auto* campo = em<QWidget>(tela.get(), caixa.nome);
                // When Txt_Obs is tested, the identification gets a plain text. When the
                // identification is tested, the hostile text is its only content.
                if (qstrcmp(caixa.coluna, "Identificacao") != 0)
                    digita(em<QWidget>(tela.get(), "Txt_Identificacao"),
                           Hostil{"", u"PEDIDO HOSTIL"_s, u"PEDIDO HOSTIL"_s});
                const Retrato retratoAntes = retrata(banco);
                mensagens.limpa();

                digita(campo, h);
                const QString mostrado = textoDe(campo);
                clica(tela.get(), "Cmd_Grava_NF");

                // After validation dIdPreVenda holds the order's id. A value of 0 or less is
                // reported as not validated.
                const auto id = static_cast<qint64>(dIdPreVenda);
                if (mensagens.textos() != QStringList{u"Dados validados com sucesso!"_s} || id <= 0)
                    falhas.append(caso + u"not validated: "_s + mensagens.textos().join(u" | "_s));
                // The new order's row is excluded; any other change, in any table, is reported.
                if (retrata(banco, u"Tb_PreVenda"_s, u"ID_PreVenda"_s, id) != retratoAntes)
                    falhas.append(
                        caso + u"changed "_s +
                        retratoAntes
                            .diferencas(retrata(banco, u"Tb_PreVenda"_s, u"ID_PreVenda"_s, id))
                            .join(u", "_s));
                const QString esperado = naCaixa(caixa, h);
                if (mostrado != esperado)
                    falhas.append(caso + u"shows "_s + mostra(mostrado) + u", expected "_s +
                                  mostra(esperado));
                const QVariant guardado =
                    banco.valor(u"SELECT "_s + QString::fromLatin1(caixa.coluna) +
                                    u" FROM Tb_PreVenda WHERE ID_PreVenda = ?"_s,
                                {id});
                // Compared through toString, so here a NULL counts as an empty text, unlike in
                // cadastroDeClientes.
                if (guardado.toString() != esperado.trimmed())
                    falhas.append(caso + u"stored "_s + mostra(guardado) + u", expected "_s +
                                  mostra(esperado.trimmed()));
                tela.reset();
                placar().conta(u"Frm_Pedido."_s + QString::fromLatin1(caixa.nome),
                               falhas.size() > falhasAntes);
            }
        }
        relata("Frm_Pedido", static_cast<int>(caixas.size()), tentativas,
               placar().efeitos - efeitosAntes, falhas);
        QVERIFY2(falhas.isEmpty(), "the effects found are listed above");
    }

    // Each hostile text in the identification, the remarks and the payment condition (which
    // takes typing) of an order with an item, then "Gravar": the header keeps the texts as the
    // boxes show them, cut to their columns, and nothing else changes.
    void gravarPedido() {
        BancoTeste banco;
        GravadorMensagens mensagens;
        bEstoquePedido = false;
        const QList<Caixa> caixas = {
            {"Txt_Identificacao", Tipo::Livre, "Identificacao", 50, Caso::Maiusculas},
            {"Txt_Obs", Tipo::Livre, "Obs", 255, Caso::Maiusculas},
            {"Cmb_TipoPagamento", Tipo::Livre, "Condicao_Pgto", 10, Caso::Maiusculas},
        };
        QStringList falhas;
        int tentativas = 0;
        const int efeitosAntes = placar().efeitos;
        // One order per hostile text, with the same text typed into all three boxes, so each round
        // adds three attempts.
        for (const Hostil& h : hostis()) {
            const QString caso = QString::fromUtf8(h.nome) + u": "_s;
            const int falhasAntes = static_cast<int>(falhas.size());
            tentativas += static_cast<int>(caixas.size());
            bModoConsultaPedido = 0;
            bClienteParaPedido = 1;
            auto tela = std::make_unique<Frm_Pedido>();
            if (!ativa(tela.get()))
                QFAIL("the order screen did not become active");
            QVERIFY(escolhe(em<CaixaLista>(tela.get(), "Cmb_Vendedor"), kAna));
            digita(em<QWidget>(tela.get(), "Txt_Identificacao"),
                   Hostil{"", u"PEDIDO HOSTIL"_s, u"PEDIDO HOSTIL"_s});
            // The order is first validated with a plain identification and given an item. Only
            // then is the snapshot taken, excluding its row, so "Gravar" may change that row and
            // nothing else.
            clica(tela.get(), "Cmd_Grava_NF");
            incluiItem(banco, tela.get());
            const auto id = static_cast<qint64>(dIdPreVenda);
            const Retrato retratoAntes = retrata(banco, u"Tb_PreVenda"_s, u"ID_PreVenda"_s, id);
            mensagens.limpa();

            for (const Caixa& caixa : caixas) {
                QWidget* campo = em<QWidget>(tela.get(), caixa.nome);
                // The payment box is a combo box that takes typing. Keys go to its line edit,
                // which holds the text.
                if (auto* combo = qobject_cast<QComboBox*>(campo))
                    campo = combo->lineEdit();
                digita(campo, h);
            }
            gravaPedido(tela.get());

            if (mensagens.textos() != QStringList{u"Dados gravados com sucesso!"_s})
                falhas.append(caso + u"not saved: "_s + mensagens.textos().join(u" | "_s));
            if (retrata(banco, u"Tb_PreVenda"_s, u"ID_PreVenda"_s, id) != retratoAntes)
                falhas.append(
                    caso + u"changed "_s +
                    retratoAntes.diferencas(retrata(banco, u"Tb_PreVenda"_s, u"ID_PreVenda"_s, id))
                        .join(u", "_s));
            for (const Caixa& caixa : caixas) {
                // Expected cut to the column and trimmed. "500 caracteres" in Condicao_Pgto (10)
                // is "0123456789".
                const QString esperado = naCaixa(caixa, h).trimmed();
                const QVariant guardado = doPedido(banco, caixa.coluna);
                if (guardado.toString() != esperado)
                    falhas.append(caso + QString::fromLatin1(caixa.nome) + u" stored "_s +
                                  mostra(guardado) + u", expected "_s + mostra(esperado));
            }
            tela.reset();
            // All three boxes share one outcome for this text, since a single "Gravar" checked
            // them together.
            for (const Caixa& caixa : caixas)
                placar().conta(u"Frm_Pedido."_s + QString::fromLatin1(caixa.nome),
                               falhas.size() > falhasAntes);
        }
        relata("Frm_Pedido (Gravar)", static_cast<int>(caixas.size()), tentativas,
               placar().efeitos - efeitosAntes, falhas);
        QVERIFY2(falhas.isEmpty(), "the effects found are listed above");
    }

    // A customer whose name fills its column with emojis after a letter, picked in the search
    // for an order: the order's name and identification keep 50 characters' room of it in
    // whole emojis, when it is validated and when it is saved.
    void clienteComEmojisNoPedido() {
        BancoTeste banco;
        GravadorMensagens mensagens;
        bEstoquePedido = false;
        // "A" plus 60 emojis is 121 units. Cut to 80 it keeps A and 39 emojis, 79 units, because a
        // 40th emoji would make 81.
        const QString nome = cabe(u"A"_s + u"\U0001F600"_s.repeated(60), 80);
        // Cut again to 50, it is A and 24 emojis, 49 units. That is why the next line expects 49.
        const QString noPedido = cabe(nome, 50);
        QCOMPARE(noPedido.size(), 49);
        // The customer is inserted directly, with the name already cut to its column.
        banco.executa(u"INSERT INTO CLIENTES (NOME, CPF, Tipo_Cli, Status) VALUES (?, "
                      "'529.982.247-25', 0, 'ATIVO')"_s,
                      {nome});
        bModoConsultaPedido = 0;
        bClienteParaPedido = 1;
        auto tela = std::make_unique<Frm_Pedido>();
        QVERIFY(ativa(tela.get()));
        QString confirmado;
        // The search dialog is modal. The handler types the whole name, searches with Enter, notes
        // the current row's NOME and confirms.
        AoAbrirTelaModal([&nome, &confirmado](QDialog* busca) {
            auto* caixa = em<QLineEdit>(busca, "Txt_Razao_Social");
            digita(caixa, Hostil{"", nome, nome});
            QTest::keyClick(caixa, Qt::Key_Return);
            confirmado = Ado().Ado_Clientes.recordset()->value(u"NOME"_s).toString();
            clica(busca, "Cmd_Confirmar");
            // A search that could not confirm must not leave the test waiting on it.
            if (busca->isVisible())
                busca->reject();
        });
        // This click opens the search dialog that the handler above drives.
        clica(tela.get(), "Cmd_P_Cliente");
        QCOMPARE(confirmado, nome);
        // The order screen must be active again before keys go to it.
        QVERIFY(ativa(tela.get()));
        // Picking the customer fills the identification with the name, cut at 49 units in whole
        // emojis.
        QCOMPARE(em<QLineEdit>(tela.get(), "Txt_Identificacao")->text(), noPedido);
        QVERIFY(escolhe(em<CaixaLista>(tela.get(), "Cmb_Vendedor"), kAna));
        clica(tela.get(), "Cmd_Grava_NF");
        QCOMPARE(mensagens.textos(), QStringList{u"Dados validados com sucesso!"_s});
        QCOMPARE(doPedido(banco, "Nome").toString(), noPedido);
        QCOMPARE(doPedido(banco, "Identificacao").toString(), noPedido);

        // Changes the order row behind the screen's back, the way another program would, so
        // "Gravar" has a difference to report.
        banco.executa(u"UPDATE Tb_PreVenda SET Nome = NULL, Identificacao = 'OUTRA' WHERE "
                      "ID_PreVenda = ?"_s,
                      {static_cast<qint64>(dIdPreVenda)});
        incluiItem(banco, tela.get());
        mensagens.limpa();
        // That other program's change is told before it is written over.
        mensagens.responde(QMessageBox::Yes);
        gravaPedido(tela.get());
        // Two messages are expected in order: the report of the change, then the success.
        QCOMPARE(mensagens.textos().size(), 2);
        QVERIFY(mensagens.textos().first().contains(u"Identificacao: OUTRA"_s));
        QCOMPARE(mensagens.textos().last(), u"Dados gravados com sucesso!"_s);
        QCOMPARE(doPedido(banco, "Nome").toString(), noPedido);
        QCOMPARE(doPedido(banco, "Identificacao").toString(), noPedido);
    }

    // One row runs the searches from the start of the text, the other anywhere in it.
    void buscas_data() {
        QTest::addColumn<bool>("noInicio");
        QTest::newRow("do início") << true;
        QTest::newRow("em qualquer parte") << false;
    }
    // Each hostile text in the search boxes of the customer search and the product lookup,
    // among customers and products named with every hostile text: each search lists exactly
    // the rows that hold the text as typed, character for character.
    void buscas() {
        // The expected lists assume bParamProdutos 1 searches from the start and 0 searches
        // anywhere.
        QFETCH(bool, noInicio);
        BancoTeste banco;
        GravadorMensagens mensagens(QMessageBox::Yes);
        bParamProdutos = noInicio ? 1 : 0;
        // 13-digit product codes, one per hostile text, counting up.
        qint64 codigo = 9990000000001;
        for (const Hostil& h : hostis()) {
            // Each text is stored as its column would keep it: customer names at 80, product
            // descriptions at 40, references at 30, all uppercased and trimmed.
            banco.executa(u"INSERT INTO CLIENTES (NOME, Status) VALUES (?, 'ATIVO')"_s,
                          {cabe(noCaso(h.aceito, Caso::Maiusculas), 80).trimmed()});
            banco.executa(
                u"INSERT INTO PRODUTOS (Codigo, Descricao, ABREVIACAO, REFERENCIA, PRECO, "
                "Preco_Atacado) VALUES (?, ?, 'HOSTIL', ?, 1, 1)"_s,
                {codigo, cabe(noCaso(h.aceito, Caso::Maiusculas), 40).trimmed(),
                 cabe(noCaso(h.aceito, Caso::Maiusculas), 30).trimmed()});
            // Products are listed only with a stock row, so the expected lists below join
            // Tb_Estoque.
            banco.executa(u"INSERT INTO Tb_Estoque (Codigo, QD) VALUES (?, 10)"_s, {codigo});
            ++codigo;
        }
        // Every customer name counts, including the ones the database held before, because a
        // search may match those too.
        const QStringList nomes = todos(banco, u"SELECT NOME FROM CLIENTES"_s);
        const QStringList descricoes =
            todos(banco, u"SELECT Descricao FROM PRODUTOS, Tb_Estoque WHERE PRODUTOS.Codigo = "
                         "Tb_Estoque.Codigo"_s);
        const QStringList referencias =
            todos(banco, u"SELECT REFERENCIA FROM PRODUTOS, Tb_Estoque WHERE PRODUTOS.Codigo = "
                         "Tb_Estoque.Codigo AND REFERENCIA IS NOT NULL"_s);

        // One search box: its screen, the box, the texts it should be matched against, and the
        // column read from the record set.
        struct Busca {
            const char* tela;
            Caixa caixa;
            const QStringList* textos;
            const char* coluna;
        };
        // Txt_Razao_Social uses a maximo of 32767, so it is not cut. txtProduto keeps 14 units and
        // Txt_Referencia keeps 30.
        const QList<Busca> buscas = {
            {"Frm_Consulta_Clientes",
             {"Txt_Razao_Social", Tipo::Livre, nullptr, 32767, Caso::Maiusculas},
             &nomes,
             "NOME"},
            {"frmMostraProdutos",
             {"txtProduto", Tipo::Livre, nullptr, 14, Caso::Maiusculas},
             &descricoes,
             "Descricao"},
            {"frmMostraProdutos",
             {"Txt_Referencia", Tipo::Livre, nullptr, 30, Caso::Maiusculas},
             &referencias,
             "REFERENCIA"},
        };
        QStringList falhas;
        int tentativas = 0;
        const int efeitosAntes = placar().efeitos;
        for (const Busca& busca : buscas) {
            for (const Hostil& h : hostis()) {
                const QString caso = QString::fromLatin1(busca.caixa.nome) + u" <- "_s +
                                     QString::fromUtf8(h.nome) + u": "_s;
                const int falhasAntes = static_cast<int>(falhas.size());
                ++tentativas;
                std::unique_ptr<QDialog> tela;
                RecordSet* rs = nullptr;
                // rs is the record set the open screen fills; daColuna reads the results from it.
                if (qstrcmp(busca.tela, "Frm_Consulta_Clientes") == 0) {
                    tela = std::make_unique<Frm_Consulta_Clientes>();
                    rs = Ado().Ado_Clientes.recordset();
                } else {
                    tela = std::make_unique<frmMostraProdutos>();
                    rs = Ado().Ado_Produtos.recordset();
                }
                if (!ativa(tela.get()))
                    QFAIL("the search did not become active");
                QCoreApplication::processEvents();
                // The snapshot is taken after the screen opens, so only what typing and searching
                // do is compared.
                const Retrato retratoAntes = retrata(banco);
                mensagens.limpa();

                auto* campo = em<QLineEdit>(tela.get(), busca.caixa.nome);
                digita(campo, h);
                // Enter in the name box searches; the product boxes search at every key.
                if (qstrcmp(busca.caixa.nome, "Txt_Razao_Social") == 0)
                    QTest::keyClick(campo, Qt::Key_Return);
                else if (qstrcmp(busca.caixa.nome, "txtProduto") == 0)
                    clica(tela.get(), "Command1");
                QCoreApplication::processEvents();

                // The texts to find are taken from what the box shows, not from what was typed.
                const QString esperado = naCaixa(busca.caixa, h);
                if (campo->text() != esperado)
                    falhas.append(caso + u"shows "_s + mostra(campo->text()) + u", expected "_s +
                                  mostra(esperado));
                if (!mensagens.textos().isEmpty())
                    falhas.append(caso + u"said "_s + mensagens.textos().join(u" | "_s));
                const QStringList listados =
                    ordenados(daColuna(rs, QString::fromLatin1(busca.coluna)));
                // Expected rows are the stored texts that hold the shown text literally, found by
                // the same rule the slot's row selects.
                const QStringList devidos = ordenados(achados(*busca.textos, esperado, noInicio));
                if (listados != devidos)
                    falhas.append(caso + u"listed "_s + QString::number(listados.size()) +
                                  u" rows, expected "_s + QString::number(devidos.size()) +
                                  u": "_s + listados.mid(0, 5).join(u" | "_s));
                // A search must change no table at all, so the snapshot is compared whole.
                if (retrata(banco) != retratoAntes)
                    falhas.append(caso + u"changed the database"_s);
                tela.reset();
                placar().conta(QString::fromLatin1(busca.tela) + u'.' +
                                   QString::fromLatin1(busca.caixa.nome),
                               falhas.size() > falhasAntes);
            }
        }
        relata("searches", static_cast<int>(buscas.size()), tentativas,
               placar().efeitos - efeitosAntes, falhas);
        QVERIFY2(falhas.isEmpty(), "the effects found are listed above");
    }

    // Each hostile text as the identification searched among today's orders, which are
    // identified with every hostile text: the search lists exactly the orders whose
    // identification begins with the text as typed, or says none was found.
    void consultaDePedidos() {
        BancoTeste banco;
        GravadorMensagens mensagens;
        // Today's date in ISO form, used both for the inserted orders and for the range of the
        // expected list.
        const QString hoje = QDate::currentDate().toString(Qt::ISODate);
        // One open order (Status 0) for today per hostile text, identified as a 50-unit uppercase
        // column keeps it.
        for (const QString& identificacao : guardados(Caso::Maiusculas, 50))
            banco.executa(u"INSERT INTO Tb_PreVenda (Identificacao, Data, Status, Vendedor, "
                          "Total_NF) VALUES (?, ?, 0, ?, 10)"_s,
                          {identificacao, hoje, kAna});
        // The expected pool is every open order of today, from today up to but not including
        // tomorrow, including ones the database held before.
        const QStringList doDia =
            todos(banco, u"SELECT Identificacao FROM Tb_PreVenda WHERE Status = 0 AND Data >= '"_s +
                             hoje + u"' AND Data < '"_s +
                             QDate::currentDate().addDays(1).toString(Qt::ISODate) + u"'"_s);
        // Only the box's cut and case are used from this, to build the expected text.
        const Caixa caixa{"Txt_Pesquisar", Tipo::Livre, nullptr, 32767, Caso::Maiusculas};
        QStringList falhas;
        int tentativas = 0;
        const int efeitosAntes = placar().efeitos;
        for (const Hostil& h : hostis()) {
            const QString caso = u"Txt_Pesquisar <- "_s + QString::fromUtf8(h.nome) + u": "_s;
            const int falhasAntes = static_cast<int>(falhas.size());
            ++tentativas;
            auto tela = std::make_unique<Frm_Consulta_Pedido>();
            if (!ativa(tela.get()))
                QFAIL("the order search did not become active");
            const Retrato retratoAntes = retrata(banco);
            mensagens.limpa();

            auto* campo = em<QLineEdit>(tela.get(), "Txt_Pesquisar");
            digita(campo, h);
            clica(tela.get(), "Cmd_Pesquisar");

            const QString esperado = naCaixa(caixa, h);
            if (campo->text() != esperado)
                falhas.append(caso + u"shows "_s + mostra(campo->text()) + u", expected "_s +
                              mostra(esperado));
            const QStringList devidos = ordenados(achados(doDia, esperado, true));
            // No match must bring exactly one "not found" message; a match must bring no message.
            const QStringList mensagensDevidas =
                devidos.isEmpty() ? QStringList{u"Não foram localizados pedidos!"_s}
                                  : QStringList{};
            if (mensagens.textos() != mensagensDevidas)
                falhas.append(caso + u"said "_s + mensagens.textos().join(u" | "_s));
            // When nothing should be found, the record set is not read and the list is taken as
            // empty.
            const QStringList listados =
                devidos.isEmpty()
                    ? QStringList{}
                    : ordenados(daColuna(Ado().Ado_Pedido.recordset(), u"Identificacao"_s));
            if (listados != devidos)
                falhas.append(caso + u"listed "_s + QString::number(listados.size()) +
                              u" orders, expected "_s + QString::number(devidos.size()) + u": "_s +
                              listados.mid(0, 5).join(u" | "_s));
            if (retrata(banco) != retratoAntes)
                falhas.append(caso + u"changed the database"_s);
            tela.reset();
            placar().conta(u"Frm_Consulta_Pedido.Txt_Pesquisar"_s, falhas.size() > falhasAntes);
        }
        relata("Frm_Consulta_Pedido", 1, tentativas, placar().efeitos - efeitosAntes, falhas);
        QVERIFY2(falhas.isEmpty(), "the effects found are listed above");
    }

    // Each hostile text as a collaborator's password, as much of it as the box takes: typed for
    // another collaborator it is refused as any wrong password is, typed for its owner it logs
    // in. The name list takes no typing at all.
    void login() {
        BancoTeste banco;
        GravadorMensagens mensagens;
        // The password box keeps 8 units and leaves the case as typed.
        const Caixa senha{"Txt_Senha", Tipo::Livre, "Senha", 8};
        QStringList falhas;
        int tentativas = 0;
        const int efeitosAntes = placar().efeitos;
        for (const Hostil& h : hostis()) {
            const QString caso = u"Txt_Senha <- "_s + QString::fromUtf8(h.nome) + u": "_s;
            const int falhasAntes = static_cast<int>(falhas.size());
            tentativas += 2;
            // The stored password is what the box keeps, trimmed. "500 caracteres" gives
            // "01234567", the emojis give 4 emojis, and "A" plus emojis gives A and 3 emojis.
            const QString guardada = naCaixa(senha, h).trimmed();
            // Only Ana's password changes, once for each hostile text.
            banco.executa(u"UPDATE TB_COLABORADOR SET Senha = ? WHERE NOME = ?"_s,
                          {guardada, kAna});
            // Carlos goes first and must be refused, then Ana must log in, with the same text
            // typed both times.
            for (const QString& colaborador : {kCarlos, kAna}) {
                // Reset before every attempt, so a login cannot carry over from the previous one.
                bLoginOk = false;
                auto tela = std::make_unique<Frm_Login>();
                if (!ativa(tela.get()))
                    QFAIL("the login did not become active");
                const Retrato retratoAntes = retrata(banco);
                mensagens.limpa();
                auto* nomes = em<CaixaLista>(tela.get(), "Combo_Nome");
                // Typing into the name list must leave it on its first item.
                digita(nomes, h);
                if (nomes->texto() != nomes->itemText(0))
                    falhas.append(caso + u"the name list took "_s + mostra(nomes->texto()));
                QVERIFY(escolhe(nomes, colaborador));
                tab();
                auto* campo = em<QLineEdit>(tela.get(), "Txt_Senha");
                digita(campo, h);
                clica(tela.get(), "Cmd_Entrar");
                if (campo->text() != naCaixa(senha, h))
                    falhas.append(caso + u"shows "_s + mostra(campo->text()) + u", expected "_s +
                                  mostra(naCaixa(senha, h)));
                const bool dono = colaborador == kAna;
                if (bLoginOk != dono)
                    falhas.append(caso + (dono ? u"its owner was refused"_s
                                               : u"another collaborator logged in"_s));
                const QStringList devidas =
                    dono ? QStringList{} : QStringList{u"Senha inválida!"_s};
                if (mensagens.textos() != devidas)
                    falhas.append(caso + u"said "_s + mensagens.textos().join(u" | "_s));
                if (retrata(banco) != retratoAntes)
                    falhas.append(caso + u"changed the database"_s);
                tela.reset();
            }
            // Both boxes of the login share the outcome of the two attempts with this text.
            placar().conta(u"Frm_Login.Txt_Senha"_s, falhas.size() > falhasAntes);
            placar().conta(u"Frm_Login.Combo_Nome"_s, falhas.size() > falhasAntes);
        }
        // Reset so no later slot begins with a login already done.
        bLoginOk = false;
        relata("Frm_Login", 2, tentativas, placar().efeitos - efeitosAntes, falhas);
        QVERIFY2(falhas.isEmpty(), "the effects found are listed above");
    }
};

ZENTARA_REGISTRA_TESTE(TesteEntradaHostil)
#include "tst_EntradaHostil.moc"
