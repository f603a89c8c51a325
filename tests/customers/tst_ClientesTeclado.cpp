/*
 * Drives the customer screens from the order screen's menu using only the keyboard. Small helpers
 * send keys to whichever widget has the focus, Tab toward a named control and step a list box with
 * the arrows. A callback fires when the search opens as a modal and fills it in, and a nested
 * callback does the same for the record form. Failed steps are collected as text instead of
 * failing at once; the test checks the collected steps, the messages and the stored row after the
 * modal screens close.
 */
#include "FixtureClientes.h"
#include "support/Registro.h"

#include "app/Frm_PreVenda.h"

#include <QDate>
#include <QLabel>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixtureClientes;

namespace {

// Keys go where the focus is, as the keyboard sends them.
QWidget* foco() {
    return QApplication::focusWidget();
}
QString nomeDoFoco() {
    return foco() ? foco()->objectName() : QString();
}
void tecla(Qt::Key k, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
    // Events are processed after each key so that focus moves and screen reactions settle before
    // the next key looks up the focused widget.
    QTest::keyClick(foco(), k, modificadores);
    QCoreApplication::processEvents();
}
void escreve(const QString& texto) {
    for (QChar c : texto)
        QTest::keyClick(foco(), c.toLatin1());
}
// Tab until the control has the focus; false when a whole round did not reach it.
bool tabAte(const char* nome) {
    // Stops after 40 Tabs at most, so a control that the tab order never reaches gives false
    // instead of an endless loop.
    for (int i = 0; i < 40 && nomeDoFoco() != QLatin1String(nome); ++i)
        tecla(Qt::Key_Tab);
    return nomeDoFoco() == QLatin1String(nome);
}
// The arrows through a list box until it shows the entry.
bool setasAte(const QString& item) {
    auto* lista = qobject_cast<CaixaLista*>(foco());
    if (!lista || lista->findText(item) < 0)
        return false;
    // Starts from the nearer end: in a list of 10 entries, one at index 7 is past 10 / 2 = 5, so
    // it goes End and then Up.
    const bool doFim = lista->findText(item) > lista->count() / 2;
    tecla(doFim ? Qt::Key_End : Qt::Key_Home);
    // Bounded by the entry count, so a list that ignores the arrows cannot loop forever.
    for (int i = 0; i < lista->count() && lista->texto() != item; ++i)
        tecla(doFim ? Qt::Key_Up : Qt::Key_Down);
    return lista->texto() == item;
}

// The record form, from its first box to Salvar and out with Escape.
void cadastraPeloTeclado(QDialog* cadastro, QStringList& passos) {
    ativa(cadastro);
    // A failed step is recorded with the name of the focused widget and the run goes on; the test
    // compares the record with an empty list after the modal screens close.
    const auto passo = [&passos](bool ok, const QString& oQue) {
        if (!ok)
            passos.append(u"falhou: "_s + oQue + u" (foco em "_s + nomeDoFoco() + u')');
        return ok;
    };
    passo(nomeDoFoco() == u"Cmb_Tipo_Documento"_s, u"começa no tipo de documento"_s);
    passo(setasAte(u"CPF"_s), u"CPF"_s);
    passo(tabAte("Msk_Documento"), u"documento"_s);
    escreve(u"52998224725"_s);
    passo(tabAte("Txt_RS"), u"nome"_s);
    escreve(u"cliente do teclado"_s);
    passo(tabAte("Txt_Email"), u"e-mail"_s);
    escreve(u"TECLADO@LOJA.COM"_s);
    passo(tabAte("Txt_Endereco"), u"endereço"_s);
    escreve(u"rua das teclas"_s);
    // A plain Tab moves from the street box to the next box; the value typed there is checked
    // later in the stored Numero column.
    tecla(Qt::Key_Tab);
    escreve(u"100"_s);
    passo(tabAte("Txt_Bairro"), u"bairro"_s);
    escreve(u"centro"_s);
    tecla(Qt::Key_Tab);
    escreve(u"11010000"_s);
    passo(tabAte("Cmb_UF"), u"UF"_s);
    passo(setasAte(u"SP"_s), u"SP"_s);
    tecla(Qt::Key_Tab);
    passo(setasAte(u"Santos"_s), u"Santos"_s);
    tecla(Qt::Key_Tab);
    escreve(u"13991234567"_s);
    passo(tabAte("Cmd_Cadastrar"), u"Salvar"_s);
    tecla(Qt::Key_Return);
    // Focus back in the name box after Return is the sign that the form was emptied for the next
    // customer.
    passo(nomeDoFoco() == u"Txt_RS"_s, u"formulário vazio para o próximo"_s);
    tecla(Qt::Key_Escape);
    passo(!cadastro->isVisible(), u"Esc fecha o cadastro"_s);
    // The form is closed by hand if Escape failed, so its modal loop ends and the search callback
    // can go on.
    if (cadastro->isVisible())
        cadastro->reject();
}

} // namespace

class TesteClientesTeclado : public QObject {
    Q_OBJECT
private slots:
    // From the main menu to a saved customer and back, without a mouse: the register is
    // reached, filled, saved, found and left with Tab, typing, arrows, Enter and Escape.
    void cadastroDoMenuAoClienteGravadoSoComTeclado() {
        BancoTeste banco;
        GravadorMensagens mensagens{QMessageBox::Yes};
        bParamProdutos = 1;
        // The count before the run lets the test check that exactly one customer was added.
        const int antes = banco.valor(u"SELECT count(*) FROM CLIENTES"_s).toInt();
        Frm_PreVenda menu;
        QVERIFY(ativa(&menu));
        QVERIFY(tabAte("Cmd_Clientes"));

        QStringList passos;
        QString legenda;
        AoAbrirTelaModal([&passos, &legenda](QDialog* busca) {
            ativa(busca);
            if (nomeDoFoco() != u"Txt_Razao_Social"_s)
                passos.append(u"falhou: a busca começa no nome"_s);
            if (!tabAte("Cmd_Novo"))
                passos.append(u"falhou: Novo"_s);
            // Installed before the Return on Novo, so it handles the record form that this key
            // opens.
            AoAbrirTelaModal(
                [&passos](QDialog* cadastro) { cadastraPeloTeclado(cadastro, passos); });
            tecla(Qt::Key_Return);
            ativa(busca);
            if (!tabAte("Txt_Razao_Social"))
                passos.append(u"falhou: de volta ao nome"_s);
            escreve(u"cliente do t"_s);
            tecla(Qt::Key_Return);
            if (nomeDoFoco() != u"Dtg_Clientes"_s)
                passos.append(u"falhou: Enter pesquisa e leva à grade"_s);
            // Read while the grid still shows this search, before Escape leaves the screen.
            legenda = Controle<QLabel>(busca, "Dtg_Clientes_Legenda")->text();
            // Escape in the grid never closes the screen; from the name box it leaves it.
            tecla(Qt::Key_Escape);
            if (!busca->isVisible())
                passos.append(u"falhou: Esc na grade fechou a busca"_s);
            if (!tabAte("Txt_Razao_Social"))
                passos.append(u"falhou: da grade ao nome"_s);
            tecla(Qt::Key_Escape);
            if (busca->isVisible()) {
                passos.append(u"falhou: Esc sai da busca"_s);
                busca->reject();
            }
        });
        // Opens the search; the whole callback above runs inside this key press.
        tecla(Qt::Key_Return);

        QCOMPARE(passos, QStringList{});
        QCOMPARE(legenda, u"1 cliente encontrado!"_s);
        QCOMPARE(mensagens.textos(), (QStringList{kGravado, u"Deseja Realmente Sair ?"_s}));
        QCOMPARE(banco.valor(u"SELECT count(*) FROM CLIENTES"_s).toInt(), antes + 1);
        QSqlQuery linha(banco.db());
        // Sorted newest first, so the first row read is the customer just saved.
        QVERIFY(linha.exec(u"SELECT NOME, CPF, Tipo_Cli, email, Numero, CEP, UF, CIDADE, "
                           "Cod_Cidade, TELEFONE, Status FROM CLIENTES "
                           "ORDER BY ID_CODIGO DESC"_s));
        QVERIFY(linha.next());
        QStringList valores;
        for (int i = 0; i < linha.record().count(); ++i)
            valores.append(linha.value(i).toString());
        // Expected values are in the stored form: the name in capitals, the e-mail in lower case,
        // and the document, CEP and phone with their masks.
        QCOMPARE(valores,
                 (QStringList{u"CLIENTE DO TECLADO"_s, u"529.982.247-25"_s, u"0"_s,
                              u"teclado@loja.com"_s, u"100"_s, u"11.010-000"_s, u"SP"_s,
                              u"Santos"_s, u"3548500"_s, u"(13)99123-4567"_s, u"ATIVO"_s}));
        // No modal screen is left open once the keyboard run ends.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(menu.isVisible());
    }
};

ZENTARA_REGISTRA_TESTE(TesteClientesTeclado)
#include "tst_ClientesTeclado.moc"
