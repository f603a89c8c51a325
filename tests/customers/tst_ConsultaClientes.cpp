#include "FixtureClientes.h"
#include "support/Atalhos.h"
#include "support/Registro.h"
#include "support/TamanhoTela.h"

#include "data/ModeloRecordSet.h"
#include "orders/Frm_Pedido.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixtureClientes;

namespace {

// Names whose search shows a fault: the beginning against anywhere, an accent, and the
// characters a database pattern would take for wildcards or quotes.
const QStringList kNomes{u"MARIA SILVA"_s,     u"ANA MARIA"_s,    u"JOSÉ DA COSTA"_s,
                         u"PADARIA D'AVILA"_s, u"LOJA 50% OFF"_s, u"LOJA 500 OFF"_s,
                         u"A_B COMERCIO"_s,    u"AXB COMERCIO"_s};

// The search over the sample register and the names above.
struct Consulta {
    BancoTeste banco;
    GravadorMensagens mensagens{QMessageBox::Yes};
    std::unique_ptr<Frm_Consulta_Clientes> tela;

    explicit Consulta(quint8 paramProdutos = 1) {
        bParamProdutos = paramProdutos;
        for (const QString& nome : kNomes)
            banco.executa(u"INSERT INTO CLIENTES (NOME, Tipo_Cli) VALUES (?, 0)"_s, {nome});
    }
    void abre() {
        tela = std::make_unique<Frm_Consulta_Clientes>();
        QVERIFY(ativa(tela.get()));
        QCoreApplication::processEvents();
    }
    QLineEdit* nome() const { return Controle<QLineEdit>(tela.get(), "Txt_Razao_Social"); }
    QTableView* grade() const { return Controle<QTableView>(tela.get(), "Dtg_Clientes"); }
    QStringList nomesListados() const {
        auto* modelo = static_cast<ModeloRecordSet*>(grade()->model());
        QStringList nomes;
        for (int i = 0; i < modelo->rowCount(); ++i)
            nomes.append(modelo->textoCelula(i, 1));
        return nomes;
    }
    // The row the grid shows marked, -1 for none.
    int linhaMarcada() const {
        QCoreApplication::processEvents();
        const QModelIndexList linhas = grade()->selectionModel()->selectedRows();
        return linhas.size() == 1 ? linhas.first().row() : -1;
    }
    int total() const { return banco.valor(u"SELECT count(*) FROM CLIENTES"_s).toInt(); }
};

QStringList ordenadosPorNome(const BancoTeste& banco) {
    QSqlQuery consulta(banco.db());
    consulta.exec(u"SELECT NOME FROM CLIENTES ORDER BY NOME, ID_CODIGO"_s);
    QStringList nomes;
    while (consulta.next())
        nomes.append(consulta.value(0).toString());
    return nomes;
}

} // namespace

class TesteConsultaClientes : public QObject {
    Q_OBJECT
private slots:
    // Each key narrows the list at once; the typed text is taken literally, without regard to
    // case or accents, from the beginning of the name or anywhere in it.
    void pesquisaEnquantoDigita_data() {
        QTest::addColumn<int>("paramProdutos");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("listados");
        QTest::addColumn<QString>("legenda");

        const QString um = u"1 cliente encontrado!"_s;
        QTest::newRow("MAR no início")
            << 1 << u"mar"_s << QStringList{u"MARIA APARECIDA DOS SANTOS"_s, u"MARIA SILVA"_s}
            << u"2 clientes encontrados!"_s;
        QTest::newRow("MAR em qualquer parte")
            << 0 << u"MAR"_s
            << QStringList{u"ANA MARIA"_s, u"FERNANDA LÚCIA MARTINS"_s,
                           u"MARIA APARECIDA DOS SANTOS"_s, u"MARIA SILVA"_s}
            << u"4 clientes encontrados!"_s;
        QTest::newRow("JOSE acha JOSÉ") << 1 << u"JOSE"_s << QStringList{u"JOSÉ DA COSTA"_s} << um;
        QTest::newRow("aspas") << 0 << u"D'A"_s << QStringList{u"PADARIA D'AVILA"_s} << um;
        QTest::newRow("porcentagem") << 0 << u"50%"_s << QStringList{u"LOJA 50% OFF"_s} << um;
        QTest::newRow("sublinhado") << 1 << u"A_B"_s << QStringList{u"A_B COMERCIO"_s} << um;
        QTest::newRow("nada encontrado")
            << 0 << u"ZZZ"_s << QStringList{} << u"0 clientes encontrados!"_s;
    }
    void pesquisaEnquantoDigita() {
        QFETCH(int, paramProdutos);
        QFETCH(QString, digitado);
        QFETCH(QStringList, listados);
        QFETCH(QString, legenda);
        Consulta c(static_cast<quint8>(paramProdutos));
        c.abre();

        digita(c.nome(), digitado);

        QCOMPARE(c.nome()->text(), digitado.toUpper());
        QCOMPARE(c.nomesListados(), listados);
        QCOMPARE(c.tela->legendaGrade(), legenda);
        QCOMPARE(c.linhaMarcada(), listados.isEmpty() ? -1 : 0);
    }

    // Opening lists the whole register by name; a search erased lists it all again, and says
    // it found them rather than that they are registered.
    void listaCompletaPorNome() {
        Consulta c;
        c.abre();
        const QStringList todos = ordenadosPorNome(c.banco);
        QCOMPARE(c.nomesListados(), todos);
        QCOMPARE(c.tela->legendaGrade(),
                 QString::number(todos.size()) + u" Clientes cadastrados"_s);
        QCOMPARE(c.linhaMarcada(), 0);
        QVERIFY(Controle<QToolButton>(c.tela.get(), "Cmd_Confirmar")->isEnabled());

        digita(c.nome(), u"MAR<<<"_s);

        QCOMPARE(c.nomesListados(), todos);
        QCOMPARE(c.tela->legendaGrade(),
                 QString::number(todos.size()) + u" clientes encontrados!"_s);
    }

    // A register longer than the first screen shows its rows at once and its count when
    // counted; the whole list is then within reach of the arrows.
    void registroGrandeContaDepoisDaPrimeiraTela() {
        Consulta c;
        QSqlDatabase db = c.banco.db();
        db.transaction();
        for (int i = 0; i < 250; ++i)
            c.banco.executa(u"INSERT INTO CLIENTES (NOME) VALUES (?)"_s,
                            {u"CLIENTE %1"_s.arg(i, 3, 10, QChar(u'0'))});
        db.commit();
        c.abre();
        QTRY_COMPARE(c.tela->legendaGrade(),
                     QString::number(c.total()) + u" Clientes cadastrados"_s);
        QCOMPARE(c.nomesListados().size(), c.total());
        QTest::keyClick(c.nome(), Qt::Key_Up);
        QCOMPARE(c.linhaMarcada(), c.total() - 1);
        QCOMPARE(Ado().Ado_Clientes.recordset()->value(u"NOME"_s).toString(),
                 u"SÔNIA REGINA CAVALCANTI"_s);
    }

    // The arrows in the name box walk the list round at both ends; the mark follows and the
    // caret stays.
    void setasDaoAVoltaNaLista() {
        Consulta c;
        c.abre();
        digita(c.nome(), u"LOJA"_s);
        QCOMPARE(c.nomesListados(), (QStringList{u"LOJA 50% OFF"_s, u"LOJA 500 OFF"_s}));
        const int caret = c.nome()->cursorPosition();

        const QList<std::pair<Qt::Key, int>> passos{
            {Qt::Key_Down, 1}, {Qt::Key_Down, 0}, {Qt::Key_Up, 1}, {Qt::Key_Up, 0}};
        for (const auto& [tecla, esperada] : passos) {
            QTest::keyClick(c.nome(), tecla);
            QCOMPARE(c.linhaMarcada(), esperada);
            QCOMPARE(Ado().Ado_Clientes.recordset()->posicao(), esperada);
        }
        QCOMPARE(c.nome()->cursorPosition(), caret);
        QCOMPARE(QApplication::focusWidget(), c.nome());
    }

    // Pesquisar and Confirmar on nothing tell the user and keep the screen.
    void avisosSemCliente_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("pesquisar sem nome")
            << QString() << u"Command1"_s << u"Favor informar Nome / Razão Social do Cliente"_s;
        QTest::newRow("confirmar sem clientes")
            << u"ZZZ"_s << u"Cmd_Confirmar"_s << u"Cliente não Cadastrado!"_s;
    }
    void avisosSemCliente() {
        QFETCH(QString, digitado);
        QFETCH(QString, botao);
        QFETCH(QString, mensagem);
        Consulta c;
        bClienteParaPedido = 1;
        c.abre();
        digita(c.nome(), digitado);

        QTest::mouseClick(Controle<QToolButton>(c.tela.get(), qPrintable(botao)), Qt::LeftButton);

        QCOMPARE(c.mensagens.textos(), QStringList{mensagem});
        QCOMPARE(c.mensagens.ultima().icone, QMessageBox::Information);
        QVERIFY(c.tela->isVisible());
        QCOMPARE(dCodigoCliente, 0.0);
    }

    // Sair asks; No keeps the screen and its list as they were.
    void sairPergunta() {
        Consulta c;
        c.abre();
        digita(c.nome(), u"LOJA"_s);
        c.mensagens.responde(QMessageBox::No);

        QTest::keyClick(c.nome(), Qt::Key_Escape);

        QCOMPARE(c.mensagens.textos(), QStringList{u"Deseja Realmente Sair ?"_s});
        QCOMPARE(c.mensagens.ultima().icone, QMessageBox::Question);
        QVERIFY(c.tela->isVisible());
        QCOMPARE(c.nomesListados().size(), 2);

        QTest::keyClick(c.nome(), Qt::Key_Escape);
        QVERIFY(!c.tela->isVisible());
        QCOMPARE(c.mensagens.mensagens().size(), 2);
    }

    // From the order screen: "Pesquisar", a name, Enter to search, Enter to confirm; the
    // customer lands in the order screen and the globals the order is written from.
    void entregaOClienteAoPedido_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("identificacao");

        const QString longo = u"COMERCIAL DE FERRAGENS E MATERIAIS ELETRICOS DO VALE DO RIBEIRA"_s;
        QTest::newRow("CPF") << u"PAULO ROCHA"_s << QVariant(0) << u"529.982.247-25"_s
                             << u"PAULO ROCHA"_s;
        QTest::newRow("tipo 2 não leva documento")
            << u"PAULO ROCHA"_s << QVariant(2) << QString() << u"PAULO ROCHA"_s;
        QTest::newRow("nome de 60 caracteres")
            << longo.left(60) << QVariant(1) << u"11.222.333/0001-81"_s << longo.left(50);
    }
    void entregaOClienteAoPedido() {
        QFETCH(QString, nome);
        QFETCH(QVariant, tipo);
        QFETCH(QString, documento);
        QFETCH(QString, identificacao);
        BancoTeste banco;
        GravadorMensagens mensagens;
        bParamProdutos = 1;
        banco.executa(u"INSERT INTO CLIENTES (NOME, CPF, Tipo_Cli, IE, TELEFONE, Contato, "
                      "Endereco, Numero, Bairro, CIDADE, UF, tipo_preco) VALUES (?, ?, ?, "
                      "' 110042490114 ', '(13)99712-3344', ' CARLA ', ' RUA A ', ' 10 ', "
                      "'CENTRO', ' Santos ', 'SP', 1)"_s,
                      {nome, documento.isEmpty() ? u"318.475.062-08"_s : documento, tipo});
        const qint64 codigo = banco.valor(u"SELECT max(ID_CODIGO) FROM CLIENTES"_s).toLongLong();
        Frm_Pedido pedido;
        QVERIFY(ativa(&pedido));
        auto* Txt_CNPJ = Controle<QLabel>(&pedido, "Txt_CNPJ");
        Txt_CNPJ->setText(u"DO CLIENTE ANTERIOR"_s);

        AoAbrirTelaModal([nome](QDialog* busca) {
            ativa(busca);
            auto* caixa = Controle<QLineEdit>(busca, "Txt_Razao_Social");
            digita(caixa, nome.left(12));
            QTest::keyClick(caixa, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (busca->isVisible())
                busca->reject();
        });
        QTest::mouseClick(Controle<QToolButton>(&pedido, "Cmd_P_Cliente"), Qt::LeftButton);

        QCOMPARE(mensagens.textos(), QStringList{});
        QCOMPARE(dCodigoCliente, double(codigo));
        QCOMPARE(Controle<QLabel>(&pedido, "Txt_R_Social")->text(), nome);
        QCOMPARE(Controle<QLineEdit>(&pedido, "Txt_Identificacao")->text(), identificacao);
        QCOMPARE(Txt_CNPJ->text(), documento);
        QCOMPARE(Controle<QLabel>(&pedido, "Txt_IE")->text(), u"110042490114"_s);
        QCOMPARE(Controle<QLabel>(&pedido, "Txt_Telefone")->text(), u"(13)99712-3344"_s);
        QCOMPARE(Controle<QLabel>(&pedido, "Txt_N_Resp")->text(), u"CARLA"_s);
        QCOMPARE(sEnderecoCliente, u"RUA A 10  CENTRO"_s);
        QCOMPARE(sCidadeCliente, u"Santos"_s);
        QCOMPARE(sUFCliente, u"SP"_s);
        QVERIFY(bPrecoAtacado);
    }

    // A register that cannot be read is told; the screen stays usable and hands nothing over.
    void registroIlegivelEAvisado() {
        Consulta c;
        bClienteParaPedido = 1;
        c.banco.executa(u"ALTER TABLE CLIENTES RENAME TO CLIENTES_ANTIGOS"_s);
        c.abre();
        QCOMPARE(c.mensagens.mensagens().size(), 1);
        QVERIFY2(c.mensagens.ultima().texto.startsWith(
                     u"Não foi possível carregar a lista de clientes.\r\n"_s),
                 qPrintable(c.mensagens.ultima().texto));
        QCOMPARE(c.mensagens.ultima().icone, QMessageBox::Critical);
        c.mensagens.limpa();

        digita(c.nome(), u"MAR"_s);
        QTest::keyClick(c.nome(), Qt::Key_Down);
        QTest::mouseClick(Controle<QToolButton>(c.tela.get(), "Cmd_Confirmar"), Qt::LeftButton);

        QVERIFY(c.tela->isVisible());
        QCOMPARE(dCodigoCliente, 0.0);
        QCOMPARE(c.nomesListados(), QStringList{});
    }

    // With their title bars and a taskbar, both screens fit a 1024x768 display; every command
    // on them has its own Alt key and a tooltip.
    void cabemEmTelaDe1024x768ComTeclasProprias() {
        Consulta c;
        c.abre();
        iModoCadastroCliente = 0;
        Frm_Clientes cadastro;
        QVERIFY(ativa(&cadastro));
        for (QWidget* tela :
             {static_cast<QWidget*>(c.tela.get()), static_cast<QWidget*>(&cadastro)}) {
            QCOMPARE(NaoCabeEm1024x768(*tela), QString());
            QCOMPARE(AtalhosEmFalta(*tela), QString());
        }
    }

    // Behind the record form the search keeps what the user typed, and after a save or a
    // deletion lists that search again with the change in it; a customer the form finds by his
    // document outside the search empties the box over the whole register it then shows.
    void buscaConcordaComOCadastro_data() {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("texto");        // typed into the record form
        QTest::addColumn<QString>("caixa");        // the search's name box afterwards
        QTest::addColumn<QStringList>("listados"); // empty: the whole register
        QTest::addColumn<QString>("legenda");      // empty: the count of the whole register
        QTest::newRow("nome alterado que a busca ainda acha")
            << u"grava"_s << u"MARIA APARECIDA SANTOS"_s << u"MAR"_s
            << QStringList{u"MARIA APARECIDA SANTOS"_s, u"MARIA SILVA"_s}
            << u"2 clientes encontrados!"_s;
        QTest::newRow("nome alterado que a busca não acha mais")
            << u"grava"_s << u"APARECIDA DOS SANTOS"_s << u"MAR"_s << QStringList{u"MARIA SILVA"_s}
            << u"1 cliente encontrado!"_s;
        QTest::newRow("excluído") << u"exclui"_s << QString() << u"MAR"_s
                                  << QStringList{u"MARIA SILVA"_s} << u"1 cliente encontrado!"_s;
        QTest::newRow("novo") << u"novo"_s << u"MARCOS NOVO"_s << u"MAR"_s
                              << QStringList{u"MARCOS NOVO"_s, u"MARIA APARECIDA DOS SANTOS"_s,
                                             u"MARIA SILVA"_s}
                              << u"3 clientes encontrados!"_s;
        QTest::newRow("documento de um cliente fora da busca")
            << u"documento"_s << u"31847506208"_s << QString() << QStringList{} << QString();
    }
    void buscaConcordaComOCadastro() {
        QFETCH(QString, acao);
        QFETCH(QString, texto);
        QFETCH(QString, caixa);
        QFETCH(QStringList, listados);
        QFETCH(QString, legenda);
        Consulta c;
        c.abre();
        digita(c.nome(), u"MAR"_s);

        AoAbrirTelaModal([&](QDialog* cadastro) {
            ativa(cadastro);
            const auto clica = [cadastro](const char* botao) {
                QTest::mouseClick(Controle<QToolButton>(cadastro, botao), Qt::LeftButton);
                QCoreApplication::processEvents();
            };
            if (acao == u"grava"_s) {
                digita(Controle<QWidget>(cadastro, "Txt_RS"), texto);
                clica("Cmd_Cadastrar");
            } else if (acao == u"exclui"_s) {
                clica("Command2");
            } else if (acao == u"novo"_s) {
                preencheObrigatorios(cadastro, texto);
                clica("Cmd_Cadastrar");
            } else {
                QVERIFY(escolhe(Controle<CaixaLista>(cadastro, "Cmb_Tipo_Documento"), u"CPF"_s));
                tab();
                digita(Controle<QWidget>(cadastro, "Msk_Documento"), texto);
                tab();
            }
            clica("Cmd_Sair");
            if (cadastro->isVisible())
                cadastro->reject();
        });
        const char* botao = acao == u"novo"_s ? "Cmd_Novo" : "Cmd_Confirmar";
        QTest::mouseClick(Controle<QToolButton>(c.tela.get(), botao), Qt::LeftButton);
        // The window manager gives the activation back to the search; the headless one does not.
        QApplication::setActiveWindow(c.tela.get());
        QCoreApplication::processEvents();

        QCOMPARE(c.nome()->text(), caixa);
        const QStringList esperados = listados.isEmpty() ? ordenadosPorNome(c.banco) : listados;
        QCOMPARE(c.nomesListados(), esperados);
        QCOMPARE(c.tela->legendaGrade(),
                 legenda.isEmpty() ? QString::number(esperados.size()) + u" Clientes cadastrados"_s
                                   : legenda);
        QCOMPARE(c.linhaMarcada(), Ado().Ado_Clientes.recordset()->posicao());
    }

    // In the register a click on another row and Confirmar open that customer's record.
    void cliqueEConfirmarAbremOCadastro() {
        Consulta c;
        c.abre();
        digita(c.nome(), u"LOJA"_s);
        QTableView* grade = c.grade();
        const QRect segunda = grade->visualRect(grade->model()->index(1, 1));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, segunda.center());
        QCOMPARE(c.linhaMarcada(), 1);

        QString aberto;
        AoAbrirTelaModal([&aberto](QDialog* cadastro) {
            aberto = Controle<QLineEdit>(cadastro, "Txt_RS")->text();
            cadastro->reject();
        });
        QTest::mouseClick(Controle<QToolButton>(c.tela.get(), "Cmd_Confirmar"), Qt::LeftButton);

        QCOMPARE(aberto, u"LOJA 500 OFF"_s);
        QCOMPARE(int(iModoCadastroCliente), 1);
        QVERIFY(c.tela->isVisible());
    }
};

ZENTARA_REGISTRA_TESTE(TesteConsultaClientes)
#include "tst_ConsultaClientes.moc"
