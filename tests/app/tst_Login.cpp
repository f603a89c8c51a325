/*
 * Tests the login dialog Frm_Login against the BancoTeste sample collaborators. The Login helper
 * owns the database, a GravadorMensagens and the dialog: a case edits rows through banco, then
 * abre() builds, shows and activates the dialog. The cases cover the order and trimming of names,
 * the focus order, and the lookup when the list is left. They also cover password checks
 * (trimming, case, stored blanks, and a null password falling back to ZENTARA_SENHA_PADRAO),
 * access and permission flags written to Variaveis_Globais, Enter and Esc, and Sair ending the
 * program. A refused login keeps the dialog visible with exactly one critical message.
 */
#include "support/BancoTeste.h"
#include "support/GravadorMensagens.h"
#include "support/Registro.h"
#include "support/TelaModal.h"
#include "support/VariavelAmbiente.h"

#include "app/Frm_Login.h"
#include "common/Variaveis_Globais.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

namespace {

// Sample collaborators as the cases use them: Ana is ID_Colaborador 2, shown as code 002, with
// password 2468 and role VENDEDOR; Carlos's password is 1234; Márcia's is "marcia", in lowercase.
const QString kAna = u"ANA PAULA FERREIRA"_s;
const QString kCarlos = u"CARLOS EDUARDO SOUZA"_s;
const QString kMarcia = u"MÁRCIA REGINA LIMA"_s;
// Message texts are compared whole, including the CRLF in the second one.
const QString kSenhaInvalida = u"Senha inválida!"_s;
const QString kNaoAutorizado = u"Usuário não autorizado!\r\nFavor verificar permissões"_s;

// The sample database and the dialog on screen with its focus, as the start-up shows it.
// Rows may be changed through banco before abre().
struct Login {
    BancoTeste banco;
    GravadorMensagens mensagens;
    std::unique_ptr<Frm_Login> tela;

    // The title is set before any dialog is built, since the login title is made from it, e.g. "
    // Login " followed by this text.
    Login() { sTituloSistema = u"Zentara Pré-Venda"_s; }
    // Activation matters because the focus cases read QApplication::focusWidget(), which only
    // follows an active window.
    void abre() {
        tela = std::make_unique<Frm_Login>();
        tela->show();
        QApplication::setActiveWindow(tela.get());
        QVERIFY(QTest::qWaitForWindowActive(tela.get()));
    }
    QComboBox* nomes() const { return Controle<QComboBox>(tela.get(), "Combo_Nome"); }
    QLineEdit* senha() const { return Controle<QLineEdit>(tela.get(), "Txt_Senha"); }
    QString codigo() const { return Controle<QLabel>(tela.get(), "Lbl_Cod_Usuario")->text(); }
    // findText matches the exact text; when it is not found (-1), the name is printed on failure.
    // Setting the index directly does not move the focus out of the list.
    void escolhe(const QString& nome) const {
        const int indice = nomes()->findText(nome);
        QVERIFY2(indice >= 0, qPrintable(nome));
        nomes()->setCurrentIndex(indice);
    }
    // Chooses with the mouse and clicks "Entrar" without the list ever losing the focus.
    void entra(const QString& nome, const QString& senhaDigitada) const {
        escolhe(nome);
        senha()->setText(senhaDigitada);
        Controle<QToolButton>(tela.get(), "Cmd_Entrar")->click();
    }
    // Admission needs both bLoginOk and an Accepted dialog result.
    bool admitido() const { return bLoginOk && tela->result() == QDialog::Accepted; }
    // A refusal leaves bLoginOk false and the dialog visible, with exactly one recorded message
    // carrying the given text and a critical icon.
    void verificaRecusa(const QString& texto) const {
        QVERIFY(!bLoginOk);
        QVERIFY(tela->isVisible());
        QCOMPARE(mensagens.textos(), QStringList{texto});
        QCOMPARE(mensagens.ultima().icone, QMessageBox::Critical);
    }
};

} // namespace

class TesteLogin : public QObject {
    Q_OBJECT
private slots:
    // FERNANDA's name, stored with trailing blanks, appears trimmed among names in alphabetical
    // order. The first name is chosen, the list cannot be edited, the code label reads 000 until a
    // lookup, and the window has no close button.
    void abreComOsNomesEmOrdemEOPrimeiroEscolhido() {
        Login l;
        l.banco.executa(u"UPDATE TB_COLABORADOR SET NOME = 'FERNANDA COSTA   ' WHERE "
                        u"ID_Colaborador = 5"_s);
        l.abre();
        QCOMPARE(l.tela->windowTitle(), u"  Login Zentara Pré-Venda"_s);
        QStringList nomes;
        for (int i = 0; i < l.nomes()->count(); ++i)
            nomes.append(l.nomes()->itemText(i));
        QCOMPARE(nomes, (QStringList{kAna, kCarlos, u"FERNANDA COSTA"_s, u"JOSÉ ROBERTO ALMEIDA"_s,
                                     kMarcia}));
        QCOMPARE(l.nomes()->currentIndex(), 0);
        QVERIFY(!l.nomes()->isEditable());
        QCOMPARE(l.codigo(), u"000"_s);
        QVERIFY(!l.tela->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }

    // Leaving the list is what locates the collaborator, so it must come first and Tab must
    // lead from it to the password and the buttons.
    void focoPercorreListaSenhaEBotoesELocalizaAoSair() {
        Login l;
        l.abre();
        QCOMPARE(QApplication::focusWidget(), l.nomes());
        l.escolhe(kAna);
        QTest::keyClick(l.nomes(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), l.senha());
        QCOMPARE(l.codigo(), u"002"_s);
        QCOMPARE(sUsuarioNome, kAna);
        QCOMPARE(sUsuarioFuncao, u"VENDEDOR"_s);
        QTest::keyClick(l.senha(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"Cmd_Entrar"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"Cmd_Sair"_s);

        // Entering the list again clears the located collaborator, so the code label returns to
        // 000.
        l.nomes()->setFocus(Qt::BacktabFocusReason);
        QCOMPARE(l.codigo(), u"000"_s);
    }

    void senha_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QVariant>("gravada"); // invalid: the sample password stays
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<bool>("aceita");
        // Typed blanks around the password are ignored and the comparison is case-sensitive. A
        // stored password with a trailing blank accepts neither "2468 " nor "2468".
        QTest::newRow("certa") << kAna << QVariant() << u"2468"_s << true;
        QTest::newRow("errada") << kAna << QVariant() << u"2469"_s << false;
        QTest::newRow("vazia") << kAna << QVariant() << QString() << false;
        QTest::newRow("brancos em volta") << kAna << QVariant() << u"  2468 "_s << true;
        QTest::newRow("minúsculas") << kMarcia << QVariant() << u"marcia"_s << true;
        QTest::newRow("maiúsculas") << kMarcia << QVariant() << u"MARCIA"_s << false;
        QTest::newRow("gravada com brancos, digitada igual")
            << kAna << QVariant(u"2468 "_s) << u"2468 "_s << false;
        QTest::newRow("gravada com brancos, digitada sem")
            << kAna << QVariant(u"2468 "_s) << u"2468"_s << false;
    }
    void senha() {
        QFETCH(QString, nome);
        QFETCH(QVariant, gravada);
        QFETCH(QString, digitada);
        QFETCH(bool, aceita);
        Login l;
        // The row is matched by NOME, with both values bound as parameters.
        if (gravada.isValid())
            l.banco.executa(u"UPDATE TB_COLABORADOR SET Senha = ? WHERE NOME = ?"_s,
                            {gravada, nome});
        l.abre();
        l.entra(nome, digitada);
        if (aceita) {
            QVERIFY(l.admitido());
            QVERIFY(l.mensagens.mensagens().isEmpty());
            QCOMPARE(sUsuarioNome, nome);
            return;
        }
        l.verificaRecusa(kSenhaInvalida);
        // After a refusal the focus returns to the password with all of it selected; for an empty
        // entry the selection length is 0.
        QCOMPARE(QApplication::focusWidget(), l.senha());
        QCOMPARE(l.senha()->selectionLength(), digitada.size());
    }

    void senhaNulaUsaAPadraoDaInstalacao_data() {
        // A collaborator whose password is NULL is checked against ZENTARA_SENHA_PADRAO. With no
        // default (the empty optional) or an empty default, nothing is accepted, not even an empty
        // entry.
        QTest::addColumn<std::optional<QByteArray>>("padrao");
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("padrão digitada") << std::optional<QByteArray>("pa55") << u"pa55"_s << true;
        QTest::newRow("padrão, outra") << std::optional<QByteArray>("pa55") << u"2468"_s << false;
        QTest::newRow("sem padrão, vazia") << std::optional<QByteArray>() << QString() << false;
        QTest::newRow("padrão vazia, vazia") << std::optional<QByteArray>("") << QString() << false;
    }
    void senhaNulaUsaAPadraoDaInstalacao() {
        QFETCH(std::optional<QByteArray>, padrao);
        QFETCH(QString, digitada);
        QFETCH(bool, aceita);
        const VariavelAmbiente ambiente("ZENTARA_SENHA_PADRAO", padrao);
        Login l;
        l.banco.executa(u"UPDATE TB_COLABORADOR SET Senha = NULL WHERE ID_Colaborador = 2"_s);
        l.abre();
        l.entra(kAna, digitada);
        if (aceita)
            QVERIFY(l.admitido());
        else
            l.verificaRecusa(kSenhaInvalida);
    }

    // The collaborator located when the list was left must not answer for a name chosen
    // afterwards without leaving it.
    void entrarComparaComONomeEscolhidoAgora_data() {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("senha do localizado antes") << u"1234"_s << false;
        QTest::newRow("senha do escolhido agora") << u"2468"_s << true;
    }
    void entrarComparaComONomeEscolhidoAgora() {
        QFETCH(QString, digitada);
        QFETCH(bool, aceita);
        Login l;
        l.abre();
        // Tab out of the list locates Carlos, then the focus comes back to the list by mouse. Ana
        // is chosen next without leaving the list, so Entrar must check against Ana: Carlos's 1234
        // is refused and Ana's 2468 admits her with code 002.
        l.escolhe(kCarlos);
        QTest::keyClick(l.nomes(), Qt::Key_Tab);
        QCOMPARE(sUsuarioNome, kCarlos);
        l.nomes()->setFocus(Qt::MouseFocusReason);

        l.entra(kAna, digitada);
        if (!aceita) {
            l.verificaRecusa(kSenhaInvalida);
            return;
        }
        QVERIFY(l.admitido());
        QCOMPARE(sUsuarioNome, kAna);
        QCOMPARE(l.codigo(), u"002"_s);
    }

    void nomeNaoEncontradoRecusaTodaSenha_data() {
        QTest::addColumn<bool>("renomeiaDepoisDeAbrir");
        QTest::addColumn<QString>("digitada");
        QTest::newRow("gravado com brancos, senha dele") << false << u"2468"_s;
        QTest::newRow("gravado com brancos, senha do anterior") << false << u"1234"_s;
        QTest::newRow("renomeado, senha dele") << true << u"2468"_s;
        QTest::newRow("renomeado, senha do anterior") << true << u"1234"_s;
    }
    void nomeNaoEncontradoRecusaTodaSenha() {
        QFETCH(bool, renomeiaDepoisDeAbrir);
        QFETCH(QString, digitada);
        Login l;
        // Either Ana's stored name is padded before the dialog opens, so the trimmed list text no
        // longer matches it, or she is renamed after it opens.
        const QString renomeia = renomeiaDepoisDeAbrir
                                     ? u"UPDATE TB_COLABORADOR SET NOME = 'ANA P. FERREIRA' "
                                       u"WHERE ID_Colaborador = 2"_s
                                     : u"UPDATE TB_COLABORADOR SET NOME = ' ANA PAULA FERREIRA ' "
                                       u"WHERE ID_Colaborador = 2"_s;
        if (!renomeiaDepoisDeAbrir)
            l.banco.executa(renomeia);
        l.abre();
        l.escolhe(kCarlos);
        // Carlos's data is loaded explicitly, so 1234 sits in sUsuarioSenha before Ana is tried.
        l.tela->MostraDadosUsuario();
        QCOMPARE(sUsuarioSenha, u"1234"_s);
        if (renomeiaDepoisDeAbrir)
            l.banco.executa(renomeia);

        l.entra(kAna, digitada);
        // Both Ana's password and Carlos's stale one are refused. The code label goes back to 000
        // and sUsuarioSenha is emptied, so nothing from Carlos's earlier lookup can admit anyone.
        l.verificaRecusa(kSenhaInvalida);
        QCOMPARE(l.codigo(), u"000"_s);
        QVERIFY(sUsuarioSenha.isEmpty());
    }

    void semAcessoAoSistemaFicaNaTela_data() {
        QTest::addColumn<QVariant>("bZentara");
        QTest::newRow("NULL") << QVariant();
        QTest::newRow("0") << QVariant(0);
    }
    void semAcessoAoSistemaFicaNaTela() {
        QFETCH(QVariant, bZentara);
        Login l;
        // A bZentara of NULL or 0 refuses with the not-authorized message and leaves bAcessoModulo
        // false.
        l.banco.executa(u"UPDATE TB_COLABORADOR SET bZentara = ? WHERE ID_Colaborador = 2"_s,
                        {bZentara});
        l.abre();
        l.entra(kAna, u"2468"_s);
        l.verificaRecusa(kNaoAutorizado);
        QVERIFY(!bAcessoModulo);

        // Another collaborator may still log in.
        l.mensagens.limpa();
        l.entra(kCarlos, u"1234"_s);
        QVERIFY(l.admitido());
    }

    void entradaCarregaFuncaoEPermissoes_data() {
        QTest::addColumn<QVariant>("bDesconto");
        QTest::addColumn<QVariant>("bWholesale");
        QTest::addColumn<int>("desconto");
        QTest::addColumn<bool>("atacado");
        QTest::newRow("ambas") << QVariant(1) << QVariant(1) << 1 << true;
        QTest::newRow("nenhuma") << QVariant(0) << QVariant(0) << 0 << false;
        QTest::newRow("NULL") << QVariant() << QVariant() << 0 << false;
        QTest::newRow("só desconto") << QVariant(1) << QVariant() << 1 << false;
    }
    void entradaCarregaFuncaoEPermissoes() {
        QFETCH(QVariant, bDesconto);
        QFETCH(QVariant, bWholesale);
        QFETCH(int, desconto);
        QFETCH(bool, atacado);
        Login l;
        l.banco.executa(u"UPDATE TB_COLABORADOR SET bDesconto = ?, bWholesale = ?, "
                        u"Funcao = '  VENDEDOR ' WHERE ID_Colaborador = 2"_s,
                        {bDesconto, bWholesale});
        // Both globals are preset to values the row does not expect (7, and the opposite of
        // atacado), so a pass shows the login wrote them. A NULL flag counts as 0, and the padded
        // Funcao is stored trimmed.
        bPermiteDesconto = 7;
        bPermiteAtacado = !atacado;
        l.abre();
        l.entra(kAna, u"2468"_s);
        QVERIFY(l.admitido());
        QCOMPARE(int(bPermiteDesconto), desconto);
        QCOMPARE(bPermiteAtacado, atacado);
        QVERIFY(bAcessoModulo);
        QCOMPARE(sUsuarioFuncao, u"VENDEDOR"_s);
    }

    // From the list as well as from the password: the list drops typed characters, not these.
    void tecladoUsaOsBotoes_data() {
        QTest::addColumn<bool>("naLista");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("admitido");
        QTest::addColumn<int>("encerramentos");
        // Enter admits without ending the program; Esc asks exactly once for the program to end
        // and admits no one. Neither key shows a message, whether pressed in the list or in the
        // password.
        QTest::newRow("Enter na senha") << false << int(Qt::Key_Return) << true << 0;
        QTest::newRow("Esc na senha") << false << int(Qt::Key_Escape) << false << 1;
        QTest::newRow("Enter na lista") << true << int(Qt::Key_Return) << true << 0;
        QTest::newRow("Esc na lista") << true << int(Qt::Key_Escape) << false << 1;
    }
    void tecladoUsaOsBotoes() {
        QFETCH(bool, naLista);
        QFETCH(int, tecla);
        QFETCH(bool, admitido);
        QFETCH(int, encerramentos);
        Login l;
        l.abre();
        l.escolhe(kCarlos);
        l.senha()->setText(u"1234"_s);
        QWidget* foco = naLista ? static_cast<QWidget*>(l.nomes()) : l.senha();
        foco->setFocus(Qt::TabFocusReason);
        QTest::keyClick(foco, Qt::Key(tecla));
        QCOMPARE(l.admitido(), admitido);
        QCOMPARE(l.mensagens.encerramentos(), encerramentos);
        QVERIFY(l.mensagens.mensagens().isEmpty());
    }

    // Cmd_Sair asks once for the program to end, shows no message and leaves bLoginOk false.
    void sairEncerraOPrograma() {
        Login l;
        l.abre();
        Controle<QToolButton>(l.tela.get(), "Cmd_Sair")->click();
        QCOMPARE(l.mensagens.encerramentos(), 1);
        QVERIFY(l.mensagens.mensagens().isEmpty());
        QVERIFY(!bLoginOk);
    }

    void semColaboradoresSoSairTermina_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("digitada");
        // With the table emptied or dropped, the list is empty, and Entrar refuses with the
        // invalid-password message whether or not a password was typed, keeping the dialog open.
        QTest::newRow("tabela vazia") << u"DELETE FROM TB_COLABORADOR"_s << QString();
        QTest::newRow("tabela vazia, senha digitada")
            << u"DELETE FROM TB_COLABORADOR"_s << u"1234"_s;
        QTest::newRow("falha da consulta") << u"DROP TABLE TB_COLABORADOR"_s << QString();
    }
    void semColaboradoresSoSairTermina() {
        QFETCH(QString, sql);
        QFETCH(QString, digitada);
        Login l;
        l.banco.executa(sql);
        l.abre();
        QCOMPARE(l.nomes()->count(), 0);
        l.senha()->setText(digitada);
        Controle<QToolButton>(l.tela.get(), "Cmd_Entrar")->click();
        l.verificaRecusa(kSenhaInvalida);
    }
};

ZENTARA_REGISTRA_TESTE(TesteLogin)
#include "tst_Login.moc"
