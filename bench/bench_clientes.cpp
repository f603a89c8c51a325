// The customer register on a shop-sized database (100,000 customers, or 500,000): opening the
// search to its first screen, the first key after each opening and the later keystrokes of a
// name search (the filter, the count in the caption and the grid painted again), from the
// beginning of the name and anywhere in it, and the city list of the largest state, SP, in the
// record form.

#include "suporte/LojaGerada.h"
#include "suporte/Medicao.h"

#include "common/Variaveis_Globais.h"
#include "customers/Frm_Clientes.h"
#include "customers/Frm_Consulta_Clientes.h"
#include "data/FontesCompartilhadas.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

namespace {

// A key typed into the box, as the keyboard delivers it.
void tecla(QWidget* caixa, QChar c) {
    const int codigo = c.isLetter() ? c.toUpper().unicode() : c.unicode();
    for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent evento(tipo, codigo, Qt::NoModifier, QString(c));
        QApplication::sendEvent(caixa, &evento);
    }
}

// What the user waits for: the events of the change handled and the screen painted again, as
// the event loop does before the next key.
void pinta(Frm_Consulta_Clientes&) {
    QCoreApplication::processEvents();
}

double milissegundos(const QElapsedTimer& relogio) {
    return static_cast<double>(relogio.nsecsElapsed()) / 1e6;
}

const RecordSet* clientes() {
    return Ado().Ado_Clientes.recordset();
}

void abreBusca() {
    MedeMediana("customer search: opening to its first screen", 15, 50, [] {
        Frm_Consulta_Clientes tela;
        tela.show();
        pinta(tela);
        return Ado().Ado_Clientes.recordset()->linhasConhecidas() > 0;
    });
    // The count follows the first screen, read in the background; the caption is complete when
    // it arrives.
    MedeMediana("customer search: opening, then the count in the caption", 9, 100, [] {
        Frm_Consulta_Clientes tela;
        tela.show();
        pinta(tela);
        return EsperaEventos([&] { return tela.legendaGrade().contains(u" cadastrado"_s); });
    });
}

// The first key typed at once after each opening: the rows of the search painted. Until the
// names are read the database answers it, and its count comes with them: that wait is shown
// apart, for information.
void primeiraTecla(const char* nome, quint8 paramProdutos, const QString& letras) {
    bParamProdutos = paramProdutos;
    std::vector<double> tempos;
    std::vector<double> contagens;
    for (int i = 0; i < 9; ++i) {
        Frm_Consulta_Clientes tela;
        tela.show();
        pinta(tela);
        auto* caixa = tela.findChild<QLineEdit*>(u"Txt_Razao_Social"_s);
        caixa->setFocus();
        QElapsedTimer relogio;
        relogio.start();
        tecla(caixa, letras.at(i % letras.size()));
        pinta(tela);
        tempos.push_back(milissegundos(relogio));
        if (clientes()->linhasConhecidas() == 0 ||
            !EsperaEventos([&] { return tela.legendaGrade().contains(u" encontrado"_s); })) {
            NaoMediu(nome, u"the search showed no customer or no count"_s);
            return;
        }
        contagens.push_back(milissegundos(relogio));
    }
    std::printf("%s: until its count shows: median %.1f ms (information)\n", nome,
                Mediana(contagens));
    ConfereMediana(nome, tempos, 16);
}

// The words typed a key at a time into the name box once the names are read: every key
// searches, counts for the caption and paints the grid.
void digita(const char* nome, quint8 paramProdutos, const QStringList& palavras) {
    bParamProdutos = paramProdutos;
    Frm_Consulta_Clientes tela;
    tela.show();
    pinta(tela);
    auto* caixa = tela.findChild<QLineEdit*>(u"Txt_Razao_Social"_s);
    caixa->setFocus();
    if (!EsperaEventos([] { return !clientes()->listasACaminho(); })) {
        NaoMediu(nome, u"the names were not read"_s);
        return;
    }

    QList<std::pair<QString, int>> teclas;
    for (const QString& palavra : palavras)
        for (int i = 0; i < palavra.size(); ++i)
            teclas.append({palavra, i});
    int passo = 0;
    MedeMediana(nome, static_cast<int>(teclas.size()), 16, [&] {
        const auto& [palavra, i] = teclas[passo++];
        if (i == 0) {
            const QSignalBlocker semBusca(caixa);
            caixa->clear();
        }
        tecla(caixa, palavra.at(i));
        pinta(tela);
        return !clientes()->contagemPendente() && tela.legendaGrade().contains(u" encontrado"_s);
    });
}

void listaDeCidades() {
    iModoCadastroCliente = 0;
    Frm_Clientes cadastro;
    auto* cidades = cadastro.findChild<QComboBox*>(u"Cmb_Cidade"_s);
    MedeMediana("customer form: the city list of SP (645 cities)", 21, 10, [&] {
        dCodigoUF = 35;
        cadastro.Carrega_Cidades();
        return cidades->count() == 645;
    });
}

void mede() {
    const QStringList palavras{u"MARIA"_s, u"JOSE DA"_s, u"CONCEICAO"_s, u"SILVA"_s};
    abreBusca();
    primeiraTecla("customer search: first name key after opening, begins with", 1, u"MJCS"_s);
    primeiraTecla("customer search: first name key after opening, contains", 0, u"MJCS"_s);
    digita("customer search: name keystroke, begins with", 1, palavras);
    digita("customer search: name keystroke, contains", 0, palavras);
    listaDeCidades();
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RecusaMensagens();
    const LojaEmUso loja;
    if (!loja.ok())
        NaoMediu(u"the shop database"_s, loja.motivo());
    else
        mede();
    return ResultadoBench();
}
