// The product lookup and the item entry on a shop-sized catalogue (200,000 products, or a
// million): opening the lookup to its first screen, the first keystroke after each opening and
// the later ones of a description or reference search (the filter, the caption's count and the
// grid painted), a code read by a scanner to the product shown, and the memory a terminal holds
// with the lookup open. Read-only: nothing is written to the shop.

#include "suporte/LojaGerada.h"
#include "suporte/Medicao.h"

#include "common/Idioma.h"
#include "common/Variaveis_Globais.h"
#include "data/FontesCompartilhadas.h"
#include "products/Frm_Pedido_Produto.h"
#include "products/frmMostraProdutos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Counts the paintings of a widget: the first screen is there once the grid has painted.
class ContaPinturas : public QObject {
public:
    using QObject::QObject;
    int pinturas = 0;
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint)
            ++pinturas;
        return false;
    }
};

// A key as the keyboard sends it: down and up, through every filter of the box.
void tecla(QWidget* alvo, int codigo, const QString& texto = {}) {
    QKeyEvent desce(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &desce);
    QKeyEvent sobe(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &sobe);
}

void digita(QWidget* alvo, QChar c) {
    const int codigo = c.isDigit()    ? Qt::Key_0 + c.digitValue()
                       : c.isLetter() ? c.toUpper().unicode()
                                      : c.unicode();
    tecla(alvo, codigo, QString(c));
}

// The lookup shown as from the main menu, until it is left with Sair.
struct Consulta {
    std::unique_ptr<frmMostraProdutos> tela;
    ContaPinturas pinturas;

    bool abre() {
        tela = std::make_unique<frmMostraProdutos>();
        tela->findChild<QTableView*>(u"DataGrid1"_s)->viewport()->installEventFilter(&pinturas);
        tela->show();
        QCoreApplication::processEvents();
        return pinturas.pinturas > 0 && Ado().Ado_Produtos.recordset()->aberto();
    }
    void fecha() {
        tela->Command3_Click();
        tela.reset();
        QCoreApplication::processEvents();
    }
    QLineEdit* caixa(const char* nome) const {
        return tela->findChild<QLineEdit*>(QString::fromLatin1(nome));
    }
    // The search lists read in the background, the event loop running meanwhile.
    static bool esperaListas() {
        return EsperaEventos([] { return !Ado().Ado_Produtos.recordset()->listasACaminho(); });
    }
    // The caption with the count of what is shown, the event loop running meanwhile.
    bool esperaContagem() const {
        return EsperaEventos([] { return !Ado().Ado_Produtos.recordset()->contagemPendente(); }) &&
               tela->legendaGrade().contains(u" encontrado"_s);
    }
};

double milissegundos(const QElapsedTimer& relogio) {
    return static_cast<double>(relogio.nsecsElapsed()) / 1e6;
}

// Checks the median as ConfereMediana does, with the first time shown apart: the first
// opening, or the first keystroke in a column, reads more than the others.
void informa(const char* nome, const std::vector<double>& tempos, double metaMs, bool ok,
             const char* unidade) {
    if (!ok) {
        NaoMediu(nome, u"a run left the grid unpainted or the caption without its count"_s);
        return;
    }
    const double mediana = Mediana(tempos);
    ConfereMeta(QString::asprintf("%s: median %.2f ms (%s %zu, first %.1f ms, target < %.0f ms)",
                                  nome, mediana, unidade, tempos.size(), tempos.front(), metaMs),
                mediana < metaMs);
}

// From the command to the first screen painted; then, apart, until the caption shows the
// count, which comes after the first screen. Leaving is not timed.
void medeAbertura() {
    std::vector<double> tempos;
    std::vector<double> contagens;
    bool ok = true;
    for (int i = 0; i < 11; ++i) {
        Consulta consulta;
        QElapsedTimer relogio;
        relogio.start();
        ok = consulta.abre() && ok;
        tempos.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        ok = consulta.esperaContagem() && ok;
        contagens.push_back(milissegundos(relogio));
        consulta.fecha();
    }
    // The count is taken in the background, while the first screen is already shown: it has no
    // target of its own.
    std::printf("lookup: opening until the caption shows the count: median %.2f ms "
                "(information)\n",
                Mediana(contagens));
    informa("lookup: opening to its first screen painted", tempos, 50, ok, "runs");
}

// The first keystroke after each opening, typed at once, as a salesperson types it: the rows of
// the search painted. Until the lists are read the database answers it, and its count comes
// with the lists: that wait is shown apart, for information.
void medePrimeiraTecla(const char* nome, const char* caixa, const QString& letras,
                       quint8 noInicio) {
    Variaveis_Globais::bParamProdutos = noInicio;
    std::vector<double> tempos;
    std::vector<double> contagens;
    bool ok = true;
    for (int i = 0; i < 9 && ok; ++i) {
        Consulta consulta;
        if (!consulta.abre()) {
            NaoMediu(nome, u"the lookup did not open"_s);
            return;
        }
        QLineEdit* campo = consulta.caixa(caixa);
        campo->setFocus();
        const int antes = consulta.pinturas.pinturas;
        QElapsedTimer relogio;
        relogio.start();
        digita(campo, letras.at(i % letras.size()));
        QCoreApplication::processEvents();
        tempos.push_back(milissegundos(relogio));
        ok = consulta.pinturas.pinturas > antes && consulta.esperaContagem();
        contagens.push_back(milissegundos(relogio));
        consulta.fecha();
    }
    if (ok)
        std::printf("%s: until its count shows: median %.1f ms (information)\n", nome,
                    Mediana(contagens));
    informa(nome, tempos, 16, ok, "openings");
}

// Each keystroke of the words typed into the box once the search lists are in: the filter, the
// caption's count, and the grid painted with the rows it shows.
void medeDigitacao(const char* nome, const char* caixa, const QStringList& palavras,
                   quint8 noInicio) {
    Variaveis_Globais::bParamProdutos = noInicio;
    Consulta consulta;
    if (!consulta.abre() || !consulta.esperaListas()) {
        NaoMediu(nome, u"the lookup did not open with its search lists"_s);
        return;
    }
    QLineEdit* campo = consulta.caixa(caixa);
    campo->setFocus();
    std::vector<double> tempos;
    bool ok = true;
    for (const QString& palavra : palavras) {
        for (QChar c : palavra) {
            const int antes = consulta.pinturas.pinturas;
            QElapsedTimer relogio;
            relogio.start();
            digita(campo, c);
            QCoreApplication::processEvents();
            tempos.push_back(milissegundos(relogio));
            ok = ok && consulta.pinturas.pinturas > antes &&
                 !Ado().Ado_Produtos.recordset()->contagemPendente() &&
                 consulta.tela->legendaGrade().contains(u" encontrado"_s);
        }
        campo->clear();
        QCoreApplication::processEvents();
    }
    consulta.fecha();
    informa(nome, tempos, 16, ok, "keystrokes");
}

// Codes spread over the catalogue, as a counter reads them; the same on both drivers.
QStringList codigosDaLoja(int quantos) {
    QSqlQuery consulta(Ado().Ado_Geral.conexao());
    consulta.setForwardOnly(true);
    QStringList codigos;
    if (!consulta.exec(
            u"SELECT Codigo FROM Tb_Estoque WHERE Codigo % 4001 = 7 ORDER BY Codigo"_s)) {
        NaoMediu(u"reading product codes"_s, consulta.lastError().text());
        return codigos;
    }
    while (consulta.next() && codigos.size() < quantos)
        codigos.append(consulta.value(0).toString());
    if (codigos.size() < quantos)
        NaoMediu(u"reading product codes"_s, u"only %1 codes"_s.arg(codigos.size()));
    return codigos;
}

void medeCodigo() {
    const QStringList codigos = codigosDaLoja(41);
    if (codigos.size() < 41)
        return;
    Frm_Pedido_Produto entrada;
    entrada.show();
    QCoreApplication::processEvents();
    auto* campo = entrada.findChild<QLineEdit*>(u"Txt_Codigo"_s);
    auto* descricao = entrada.findChild<QLabel*>(u"Lbl_Descricao"_s);
    int i = 0;
    MedeMediana("item entry: code and Enter to the product shown", 41, 10, [&] {
        campo->setText(codigos[i++]);
        campo->setFocus();
        descricao->clear();
        tecla(campo, Qt::Key_Return);
        QCoreApplication::processEvents();
        return !descricao->text().isEmpty();
    });
    entrada.reject();
}

// A terminal with the lookup open after a day's use: both searches typed, the end of the list
// seen. The target grows with the catalogue, by far less than its lists would take.
void medeMemoria() {
    const char* nome = "lookup open after both searches and the end of the list";
    Variaveis_Globais::bParamProdutos = 0;
    Consulta consulta;
    if (!consulta.abre() || !consulta.esperaListas()) {
        NaoMediu(nome, u"the lookup did not open with its search lists"_s);
        return;
    }
    for (const auto& [caixa, texto] :
         {std::pair{"txtProduto", u"TUBO"_s}, std::pair{"Txt_Referencia", u"TIG-1"_s}}) {
        QLineEdit* campo = consulta.caixa(caixa);
        for (QChar c : texto)
            digita(campo, c);
        campo->clear();
        QCoreApplication::processEvents();
    }
    tecla(consulta.caixa("txtProduto"), Qt::Key_End);
    QCoreApplication::processEvents();
    const double memoria = MemoriaResidenteMb();
    const int produtos = Ado().Ado_Produtos.recordset()->recordCount();
    consulta.fecha();
    const double meta = produtos > 500000 ? 120 : 80;
    ConfereMeta(QString::asprintf("%s (%d products): resident memory %.1f MB (target < %.0f MB)",
                                  nome, produtos, memoria, meta),
                memoria < meta);
}

void mede() {
    Variaveis_Globais::bPermiteAtacado = true;
    Variaveis_Globais::bPermiteDesconto = 1;
    medeMemoria();
    medeAbertura();
    medePrimeiraTecla("lookup: first description keystroke after opening, begins with",
                      "txtProduto", u"TCA"_s, 1);
    medePrimeiraTecla("lookup: first description keystroke after opening, contains", "txtProduto",
                      u"TCA"_s, 0);
    medePrimeiraTecla("lookup: first reference keystroke after opening, begins with",
                      "Txt_Referencia", u"TCS"_s, 1);
    medePrimeiraTecla("lookup: first reference keystroke after opening, contains", "Txt_Referencia",
                      u"-7A"_s, 0);
    const QStringList descricoes{u"TUBO PVC"_s, u"CONEXAO"_s, u"ARGAMASSA"_s};
    medeDigitacao("lookup: description keystroke, begins with", "txtProduto", descricoes, 1);
    medeDigitacao("lookup: description keystroke, contains", "txtProduto", descricoes, 0);
    medeDigitacao("lookup: reference keystroke, begins with", "Txt_Referencia",
                  {u"TIG-1"_s, u"CEL-70"_s, u"STA-6"_s}, 1);
    medeDigitacao("lookup: reference keystroke, contains", "Txt_Referencia",
                  {u"-AZ"_s, u"701"_s, u"-12"_s}, 0);
    medeCodigo();
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DefineIdiomaPortugues();
    RecusaMensagens();
    const LojaEmUso loja;
    if (!loja.ok())
        NaoMediu(u"the shop database"_s, loja.motivo());
    else
        mede();
    return ResultadoBench();
}
