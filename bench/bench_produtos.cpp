// The product lookup and the item entry on a shop-sized catalogue (200,000 products): opening
// the lookup to its first screen, each keystroke of a description or reference search (the
// filter, the caption's count and the grid painted), a code read by a scanner to the product
// shown, and the memory a terminal holds with the lookup open. Read-only: nothing is written
// to the shop.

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
};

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
        while (consulta.tela->legendaGrade().isEmpty() && relogio.elapsed() < 2000)
            QCoreApplication::processEvents();
        contagens.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        ok = consulta.tela->legendaGrade().endsWith(u" produtos encontrados!"_s) && ok;
        consulta.fecha();
    }
    // Counting 200,000 products takes SQLite 50-60 ms; it comes once the first screen is
    // already shown, and has no target of its own.
    std::printf("lookup: opening until the caption shows the count: median %.2f ms "
                "(information)\n",
                Mediana(contagens));
    informa("lookup: opening to its first screen painted", tempos, 50, ok, "runs");
}

// Each keystroke of the words typed into the box: the filter, the caption's count, and the grid
// painted with the rows it shows. The first keystroke of a column also reads that column's
// texts once for the whole opening; it is shown apart and counts in the median.
void medeDigitacao(const char* nome, const char* caixa, const QStringList& palavras,
                   quint8 noInicio) {
    Variaveis_Globais::bParamProdutos = noInicio;
    Consulta consulta;
    if (!consulta.abre()) {
        NaoMediu(nome, u"the lookup did not open"_s);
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
            tempos.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
            ok = ok && consulta.pinturas.pinturas > antes &&
                 consulta.tela->legendaGrade().endsWith(u" produtos encontrados!"_s);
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
// seen.
void medeMemoria() {
    const char* nome = "lookup open after both searches and the end of the list";
    Variaveis_Globais::bParamProdutos = 0;
    Consulta consulta;
    if (!consulta.abre()) {
        NaoMediu(nome, u"the lookup did not open"_s);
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
    consulta.fecha();
    ConfereMeta(QString::asprintf("%s: resident memory %.1f MB (target < 80 MB)", nome, memoria),
                memoria < 80);
}

void mede() {
    Variaveis_Globais::bPermiteAtacado = true;
    Variaveis_Globais::bPermiteDesconto = 1;
    medeMemoria();
    medeAbertura();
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
