#pragma once

#include "support/BancoTeste.h"
#include "support/GravadorMensagens.h"
#include "support/TelaModal.h"

#include "common/CamposEntrada.h"
#include "common/Variaveis_Globais.h"
#include "customers/ConsultaClientes.h"
#include "customers/Frm_Clientes.h"
#include "customers/Frm_Consulta_Clientes.h"
#include "data/FontesCompartilhadas.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace FixtureClientes {

using namespace Variaveis_Globais;

// A sample customer who bought with a receipt and an invoice (JOÃO DA SILVA) and one who
// never bought (MARIA APARECIDA DOS SANTOS).
inline constexpr int kComVendas = 1;
inline constexpr int kSemVendas = 2;
inline const QString kCpfNovo = u"529.982.247-25"_s;

// Only a shown, active window gets real focus changes, and so its focus-out work.
inline bool ativa(QWidget* tela) {
    tela->show();
    QApplication::setActiveWindow(tela);
    return QTest::qWaitForWindowActive(tela);
}

// Typed as the user types: the box is entered (selecting what it holds) and the keys go in.
// '<' stands for Backspace, '^' for Home and '>' for the right arrow.
inline void digita(QWidget* campo, const QString& teclas) {
    campo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    for (QChar c : teclas) {
        if (c == u'<')
            QTest::keyClick(campo, Qt::Key_Backspace);
        else if (c == u'^')
            QTest::keyClick(campo, Qt::Key_Home);
        else if (c == u'>')
            QTest::keyClick(campo, Qt::Key_Right);
        else if (c.unicode() < 128)
            QTest::keyClick(campo, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Moves on with Tab, so the box being left runs its focus-out work.
inline void tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Chooses an entry of a list box with the arrow keys, from whichever end is nearer. False when
// the list has no such entry.
inline bool escolhe(CaixaLista* lista, const QString& item) {
    lista->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const int alvo = lista->findText(item);
    if (alvo < 0)
        return false;
    const bool doFim = alvo > lista->count() / 2;
    QTest::keyClick(lista, doFim ? Qt::Key_End : Qt::Key_Home);
    for (int i = 0; i < lista->count() && lista->currentIndex() != alvo; ++i)
        QTest::keyClick(lista, doFim ? Qt::Key_Up : Qt::Key_Down);
    return lista->texto() == item;
}

inline const QString kGravado = u"Cliente gravado com sucesso!"_s;

// Every field the record form requires, typed and chosen; the document is a CPF nobody has.
inline void preencheObrigatorios(QWidget* cadastro, const QString& nome) {
    const auto lista = [cadastro](const char* nomeDaLista) {
        return Controle<CaixaLista>(cadastro, nomeDaLista);
    };
    const auto escreve = [cadastro](const char* campo, const QString& teclas) {
        digita(Controle<QWidget>(cadastro, campo), teclas);
    };
    QVERIFY(escolhe(lista("Cmb_Tipo_Documento"), u"CPF"_s));
    escreve("Msk_Documento", kCpfNovo);
    escreve("Txt_RS", nome);
    escreve("Txt_Endereco", u"RUA DAS FLORES"_s);
    escreve("Txt_Bairro", u"CENTRO"_s);
    escreve("Msk_CEP", u"11010000"_s);
    QVERIFY(escolhe(lista("Cmb_UF"), u"SP"_s));
    tab();
    QVERIFY(escolhe(lista("Cmb_Cidade"), u"Santos"_s));
    tab();
}

// The sample database, the message recorder (questions answered Yes unless scripted) and the
// customer form over them.
struct Cadastro {
    BancoTeste banco;
    GravadorMensagens mensagens{QMessageBox::Yes};
    std::unique_ptr<Frm_Clientes> tela;

    Cadastro() { bParamProdutos = 1; }

    void abreNovo() {
        iModoCadastroCliente = 0;
        tela = std::make_unique<Frm_Clientes>();
        QVERIFY(ativa(tela.get()));
    }
    // As the search leaves it: the register listed by name, the customer's row current.
    void abreCliente(qint64 codigo) {
        RecordSource& fonte = Ado().Ado_Clientes;
        QVERIFY(fonte.executaJanela(ConsultaListaClientes(), u"CLIENTES"_s));
        QVERIFY(fonte.recordset()->find(u"ID_CODIGO"_s, codigo));
        iModoCadastroCliente = 1;
        tela = std::make_unique<Frm_Clientes>();
        QVERIFY(ativa(tela.get()));
    }

    template <typename T> T* c(const char* nome) const {
        T* controle = Controle<T>(tela.get(), nome);
        if (!controle)
            qFatal("no control %s", nome);
        return controle;
    }
    QLineEdit* caixa(const char* nome) const { return c<QLineEdit>(nome); }
    CaixaMascarada* mascarada(const char* nome) const { return c<CaixaMascarada>(nome); }
    CaixaLista* lista(const char* nome) const { return c<CaixaLista>(nome); }
    void digita(const char* campo, const QString& teclas) const {
        FixtureClientes::digita(c<QWidget>(campo), teclas);
    }
    // Empties a box the way a user does: entering it selects everything, Delete removes it.
    void apaga(const char* campo) const {
        auto* w = c<QWidget>(campo);
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
    }
    void clica(const char* botao) const {
        QTest::mouseClick(c<QToolButton>(botao), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QString focado() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    void preencheObrigatorios(const QString& nome = u"CLIENTE NOVO"_s) {
        FixtureClientes::preencheObrigatorios(tela.get(), nome);
    }

    int clientes() const { return banco.valor(u"SELECT count(*) FROM CLIENTES"_s).toInt(); }
    qint64 ultimo() const {
        return banco.valor(u"SELECT max(ID_CODIGO) FROM CLIENTES"_s).toLongLong();
    }
    QSqlRecord cliente(qint64 codigo) const {
        QSqlQuery consulta(banco.db());
        consulta.prepare(u"SELECT * FROM CLIENTES WHERE ID_CODIGO = ?"_s);
        consulta.addBindValue(codigo);
        if (!consulta.exec() || !consulta.next())
            return {};
        return consulta.record();
    }
    qint64 insere(const QString& nome, const QString& documento = {}, int tipo = 0) const {
        banco.executa(u"INSERT INTO CLIENTES (NOME, CPF, Tipo_Cli, Endereco, Bairro, CEP, Pais, "
                      "UF, CIDADE, Cod_Pais, Cod_UF, Cod_Cidade, Status) VALUES (?, ?, ?, "
                      "'RUA A', 'CENTRO', '11.010-000', 'BRASIL', 'SP', 'Santos', 1058, 35, "
                      "3548500, 'ATIVO')"_s,
                      {nome, documento.isEmpty() ? QVariant() : documento, tipo});
        return ultimo();
    }
};

} // namespace FixtureClientes
