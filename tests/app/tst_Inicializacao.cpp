/*
 * Tests how Frm_PreVenda::Form_Load starts the program, each case inside its own PastaTemporaria
 * with a GravadorMensagens recording the messages. The cases cover SERVER.INI being written and
 * read into the Variaveis_Globais values (server IP, logo, rotating days, instalments, PIX key),
 * the embedded SQLite database being created and stamped with its data version, and unreachable,
 * unusable or locked databases. They also cover the login demand and the menu buttons that open
 * their screens. Modal screens are caught with AoAbrirTelaModal, whose callback records what
 * opened and rejects it so the caller's loop returns. Several cases end with
 * FechaConexao(kConexaoPadrao) so the default connection is not left open for the next case.
 */
#include "support/Atalhos.h"
#include "support/GravadorMensagens.h"
#include "support/PastaTemporaria.h"
#include "support/Registro.h"
#include "support/TamanhoTela.h"
#include "support/Teclado.h"
#include "support/TelaModal.h"
#include "support/VariavelAmbiente.h"

#include "app/Atualizador.h"
#include "app/Frm_CopiaSeguranca.h"
#include "app/Frm_Login.h"
#include "app/Frm_Parametros.h"
#include "app/Frm_PreVenda.h"
#include "common/Ini.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

// Each private slot is one Qt Test case, and each slot ending in _data supplies the rows for the
// case of the same name.
class TesteInicializacao : public QObject {
    Q_OBJECT
private slots:
    // With no SERVER.INI in the folder, the first load writes the default file and the title is
    // only a space and the year. A second Form_Load in the same folder reads that file back, and
    // the title then has a name before the year.
    void primeiroInicioNaoTemNomeNoTitulo() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        const QString ano = QString::number(QDate::currentDate().year());
        {
            // The first menu lives in its own block so it is destroyed before the second one is
            // built from the file it wrote.
            Frm_PreVenda menu;
            QVERIFY(menu.Form_Load());
            QCOMPARE(menu.windowTitle(), u" "_s + ano);
            QCOMPARE(sTituloSistema, u" "_s + ano);
            // The default file text embeds the folder path in native separators, so the comparison
            // builds it the same way.
            QCOMPARE(pasta.le(u"SERVER.INI"_s),
                     TextoServerIniPadrao(QDir::toNativeSeparators(pasta.caminho())));
            QCOMPARE(sIPServidor, u"127.0.0.1"_s);
        }
        Frm_PreVenda menu;
        QVERIFY(menu.Form_Load());
        QCOMPARE(menu.windowTitle(), u"Zentara "_s + ano);
    }

    // Only well-formed numbers are taken. A missing or empty value, text, a decimal comma such as
    // "1,5", or 40000 (which the row name marks as outside 16 bits) all fall back to 30 rotating
    // days and 1 instalment.
    void valoresDoArquivo_data() {
        QTest::addColumn<QByteArray>("financeiro");
        QTest::addColumn<int>("rotativo");
        QTest::addColumn<int>("parcelado");
        QTest::newRow("valores") << QByteArray("ROTATIVO=45\r\nPARCELADO=2\r\n") << 45 << 2;
        QTest::newRow("ausentes") << QByteArray() << 30 << 1;
        QTest::newRow("vazios") << QByteArray("ROTATIVO=\r\nPARCELADO=\r\n") << 30 << 1;
        QTest::newRow("texto") << QByteArray("ROTATIVO=trinta\r\nPARCELADO=1,5\r\n") << 30 << 1;
        // Only ROTATIVO is present in this row, so PARCELADO takes its fallback of 1 from the
        // missing key.
        QTest::newRow("fora de 16 bits") << QByteArray("ROTATIVO=40000\r\n") << 30 << 1;
    }
    void valoresDoArquivo() {
        QFETCH(QByteArray, financeiro);
        QFETCH(int, rotativo);
        QFETCH(int, parcelado);
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        // The row's bytes are appended after the [FINANCEIRO] header, so each row changes only
        // that section while the IP and logo stay fixed.
        pasta.grava(u"SERVER.INI"_s, "[SERVIDOR]\r\nNOME=Loja\r\nIPCONEXAO=10.1.1.1\r\n"
                                     "[CONFIGURACAO]\r\nLOGO=/l.png\r\n[FINANCEIRO]\r\n" +
                                         financeiro);
        Frm_PreVenda menu;
        // The return value is not checked here; the case only compares the globals the load filled
        // in.
        menu.Form_Load();
        QCOMPARE(sIPServidor, u"10.1.1.1"_s);
        QCOMPARE(sPathLogo, u"/l.png"_s);
        // QCOMPARE needs both sides to have the same type, hence the int() casts on the globals.
        QCOMPARE(int(iDiasRotativo), rotativo);
        QCOMPARE(int(iParcelado), parcelado);
    }

    // The PIX key an earlier version saved as typed is printed as the bank registered it; one
    // no bank has prints no PIX, and the shop is told why at each start until it is mended.
    void chavePixGuardadaLidaNoInicio_data() {
        // Rows: an e-mail key is lowercased, a CPF key loses its dots and dash, and a key stored
        // with the byte the row name describes loads as a null string and raises the warning.
        QTest::addColumn<QByteArray>("gravada");
        QTest::addColumn<QString>("lida");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("e-mail em maiúsculas")
            << "Vendas@Loja.com.BR"_ba << u"vendas@loja.com.br"_s << false;
        QTest::newRow("cpf com pontos") << "123.456.789-09"_ba << u"12345678909"_s << false;
        QTest::newRow("e-mail com acento, em Windows-1252")
            << "jo\xe3o@loja.com.br"_ba << QString() << true;
    }
    void chavePixGuardadaLidaNoInicio() {
        QFETCH(QByteArray, gravada);
        QFETCH(QString, lida);
        QFETCH(bool, avisa);
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        // The raw bytes go straight into the file, so the key on disk is exactly the row's bytes
        // and not re-encoded.
        pasta.grava(u"SERVER.INI"_s,
                    TextoServerIniPadrao(QDir::toNativeSeparators(pasta.caminho())) +
                        "[PIX]\r\nCHAVE=" + gravada + "\r\n");
        Frm_PreVenda menu;
        QVERIFY(menu.Form_Load());
        QCOMPARE(sChavePix, lida);
        // Only messages containing "Chave PIX inválida" count: exactly one when the row expects a
        // warning, none otherwise.
        const QStringList avisos = mensagens.textos().filter(u"Chave PIX inválida"_s);
        QCOMPARE(avisos.size(), avisa ? 1 : 0);
        if (avisa)
            QVERIFY2(avisos.first().contains(u"acento"_s) &&
                         avisos.first().contains(u"saem sem PIX"_s),
                     qPrintable(avisos.first()));
    }

    // When SERVER.INI cannot be created, the load still succeeds on defaults (loopback IP, 30
    // days, 1 instalment) and a log file for the day exists at CaminhoLogDoDia().
    void arquivoQueNaoPodeSerCriadoVaiParaOLog() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        // A folder in place of the file makes the creation fail, even for root.
        QVERIFY(QDir(pasta.caminho()).mkpath(u"SERVER.INI/x"_s));
        Frm_PreVenda menu;
        QVERIFY(menu.Form_Load());
        QCOMPARE(sIPServidor, u"127.0.0.1"_s);
        QCOMPARE(int(iDiasRotativo), 30);
        QCOMPARE(int(iParcelado), 1);
        QVERIFY(QFile(CaminhoLogDoDia()).exists());
    }

    // Each button sets the flags that tell its screen why it opens, then opens it.
    void botoesAbremSuasTelas_data() {
        // Each row gives the button's object name, the objectName of the screen it must open, the
        // expected values of the three flags, and the input used. Because 7 is the sentinel set
        // before acting, an expected 7 means the button left that flag alone. For example,
        // PRODUTOS only sets bProdutoParaPedido to 0.
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<int>("consultaPedido");
        QTest::addColumn<int>("clienteParaPedido");
        QTest::addColumn<int>("produtoParaPedido");
        QTest::addColumn<QString>("comando"); // a click, Enter on the focused button, Alt+letter
        QTest::newRow("PRODUTOS") << u"Cmd_Produtos"_s << u"frmMostraProdutos"_s << 7 << 7 << 0
                                  << u"Enter"_s;
        QTest::newRow("CLIENTES") << u"Cmd_Clientes"_s << u"Frm_Consulta_Clientes"_s << 7 << 0 << 7
                                  << u"Alt+L"_s;
        QTest::newRow("CONSULTA") << u"Cmd_Consulta_Vendas"_s << u"Frm_Consulta_Pedido"_s << 1 << 7
                                  << 7 << u"clique"_s;
        QTest::newRow("PEDIDO") << u"Cmd_Venda"_s << u"Frm_Pedido"_s << 0 << 1 << 7 << u"Alt+E"_s;
    }
    void botoesAbremSuasTelas() {
        QFETCH(QString, botao);
        QFETCH(QString, tela);
        QFETCH(int, consultaPedido);
        QFETCH(int, clienteParaPedido);
        QFETCH(int, produtoParaPedido);
        QFETCH(QString, comando);
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        Frm_PreVenda menu;
        menu.Form_Load();
        // 7 is neither of the 0 or 1 a button writes, so any change a button makes shows up.
        bProdutoParaPedido = bClienteParaPedido = bModoConsultaPedido = 7;
        QString aberta;
        // This stays -1 if no screen opens, so a missing screen also fails the mode comparison.
        int consultaAoAbrir = -1;
        // The product lookup opens on the whole catalogue with its first row highlighted.
        QString semLinhaMarcada;
        // The name and bModoConsultaPedido are read while the screen is open, before reject(),
        // because that is the value the screen opened with.
        AoAbrirTelaModal([&](QDialog* t) {
            aberta = t->objectName();
            consultaAoAbrir = bModoConsultaPedido;
            // Only screens with a DataGrid1 table are checked. processEvents() lets queued work
            // finish, and an empty model, a current row other than 0, or row 0 not selected is
            // recorded as a failure.
            if (auto* grade = t->findChild<QTableView*>(u"DataGrid1"_s)) {
                QCoreApplication::processEvents();
                if (grade->model()->rowCount() == 0 || grade->currentIndex().row() != 0 ||
                    !grade->selectionModel()->isRowSelected(0, {}))
                    semLinhaMarcada = u"nenhuma linha marcada"_s;
            }
            // Rejecting ends the modal loop so the button handler returns and the case can go on.
            t->reject();
        });
        QVERIFY(ativa(&menu));
        auto* alvo = Controle<QToolButton>(&menu, qPrintable(botao));
        // Three ways to press: a mouse click, Enter on the focused button, or Alt plus a letter.
        if (comando == u"clique"_s) {
            QTest::mouseClick(alvo, Qt::LeftButton);
        } else if (comando == u"Enter"_s) {
            alvo->setFocus(Qt::TabFocusReason);
            tecla(Qt::Key_Return);
        } else {
            // For the Alt rows, focus is parked on Cmd_Produtos so that the shortcut, not the
            // focus, picks the button. QKeySequence(comando)[0].key() takes the key part, e.g.
            // Qt::Key_L from "Alt+L", and hands it to atalho.
            Controle<QToolButton>(&menu, "Cmd_Produtos")->setFocus(Qt::TabFocusReason);
            atalho(Qt::Key(QKeySequence(comando)[0].key()));
        }
        QCOMPARE(aberta, tela);
        QCOMPARE(semLinhaMarcada, QString());
        QCOMPARE(consultaAoAbrir, consultaPedido);
        QCOMPARE(int(bClienteParaPedido), clienteParaPedido);
        QCOMPARE(int(bProdutoParaPedido), produtoParaPedido);
    }

    // With their title bars and a taskbar, the main menu as the start shows it, its
    // parameters and the login fit a 1024x768 display; every command on them has its own Alt
    // key and a tooltip.
    void cabemEmTelaDe1024x768ComTeclasProprias() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        Frm_PreVenda menu;
        QVERIFY(menu.Form_Load());
        // adjustSize() gives the menu its natural size, as the start shows it, before it is
        // measured.
        menu.adjustSize();
        QVERIFY(ativa(&menu));
        Frm_Parametros parametros(&menu);
        QVERIFY(ativa(&parametros));
        Frm_Login login;
        QVERIFY(ativa(&login));
        Frm_CopiaSeguranca copias(&menu);
        QVERIFY(ativa(&copias));
        for (const QWidget* tela :
             {static_cast<QWidget*>(&menu), static_cast<QWidget*>(&parametros),
              static_cast<QWidget*>(&login), static_cast<QWidget*>(&copias)}) {
            // Both helpers return an empty string when the screen passes and a description
            // otherwise, so a failure prints what does not fit or which command lacks a key or
            // tooltip.
            QCOMPARE(NaoCabeEm1024x768(*tela), QString());
            QCOMPARE(AtalhosEmFalta(*tela), QString());
        }
    }

    // Programa_OFF() disables Frame_Menu and the sale button, but the parameters menu action stays
    // enabled. Triggering it must open Frm_Parametros, or the QCOMPARE in the callback fails.
    void programaOffDesligaOsBotoesMasNaoOMenu() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        Frm_PreVenda menu;
        menu.Form_Load();
        menu.Programa_OFF();
        QVERIFY(!Controle<QGroupBox>(&menu, "Frame_Menu")->isEnabled());
        QVERIFY(!Controle<QToolButton>(&menu, "Cmd_Venda")->isEnabled());
        auto* parametros = Controle<QAction>(&menu, "mnu_Configuracoes_Parametros");
        QVERIFY(parametros->isEnabled());
        AoAbrirTelaModal([](QDialog* t) {
            QCOMPARE(t->objectName(), u"Frm_Parametros"_s);
            t->reject();
        });
        parametros->trigger();
    }

    // A start in an empty folder shows no message, enables the menu, and points both Ado
    // connections at sConexao, a string aimed at the loopback server. The database file it creates
    // is then opened through a separate "verifica" connection to read the data version "1" from
    // Tb_Usuario.
    void inicioCriaEAtualizaOBancoEmbutido() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        Frm_PreVenda menu;
        QVERIFY(menu.Form_Load());
        QVERIFY(mensagens.mensagens().isEmpty());
        QVERIFY(Controle<QGroupBox>(&menu, "Frame_Menu")->isEnabled());
        QVERIFY(bConexaoLocal);
        QCOMPARE(Ado().Ado_Geral.connectionString(), sConexao);
        QCOMPARE(Ado().Ado_Usuario.connectionString(), sConexao);
        QVERIFY(sConexao.startsWith(u"Provider=SQLNCLI;Server=127.0.0.1;Database=Norq;Uid="_s));
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"verifica"_s);
        db.setDatabaseName(pasta.caminho(u"Norq.db"_s));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(u"SELECT Versao_Dados_Zentara FROM Tb_Usuario"_s) && q.next());
        QCOMPARE(q.value(0).toString(), u"1"_s);
        // The query and then the database handle are released before removeDatabase, otherwise Qt
        // warns that the connection is still in use.
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"verifica"_s);
        FechaConexao(kConexaoPadrao);
    }

    // The driver name reaches the program through ZENTARA_DB_DRIVER; both rows aim at a port
    // where, as the row names say, nothing listens.
    void servidorInacessivelAvisaDuasVezesEDesligaOMenu_data() {
        QTest::addColumn<QByteArray>("driver");
        QTest::newRow("SQL Server sem ninguém escutando") << QByteArray("sqlserver");
        QTest::newRow("PostgreSQL sem ninguém escutando") << QByteArray("postgresql");
    }
    void servidorInacessivelAvisaDuasVezesEDesligaOMenu() {
        QFETCH(QByteArray, driver);
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        pasta.grava(u"SERVER.INI"_s, "[SERVIDOR]\r\nNOME=Loja\r\nIPCONEXAO=127.0.0.1\r\n");
        const VariavelAmbiente driverUsado("ZENTARA_DB_DRIVER", driver);
        // The database file path points into a folder that does not exist.
        const VariavelAmbiente arquivo("ZENTARA_DB_FILE",
                                       pasta.caminho(u"sem/pasta/Norq.db"_s).toUtf8());
        const VariavelAmbiente porta("ZENTARA_DB_PORT", "9");
        QElapsedTimer relogio;
        relogio.start();
        Frm_PreVenda menu;
        const bool mostrado = menu.Form_Load();
        const qint64 decorrido = relogio.elapsed();
        FechaConexao(kConexaoPadrao);

        QVERIFY(mostrado);
        // With no answer from the server, the load must still return within 15 seconds; the
        // elapsed milliseconds are printed on failure.
        QVERIFY2(decorrido < 15000, qPrintable(QString::number(decorrido)));
        const QString endereco =
            driver != "sqlite" ? u"127.0.0.1"_s : pasta.caminho(u"sem/pasta/Norq.db"_s);
        const QString texto = u"Sem conexão com o servidor local: \""_s + endereco +
                              u"\"\r\nFavor Contactar o Suporte Técnico"_s;
        // The same connection message is expected exactly twice, the last one critical. Afterwards
        // the local connection flag is off and the menu is disabled, yet Parametros still opens.
        QCOMPARE(mensagens.textos(), (QStringList{texto, texto}));
        QCOMPARE(mensagens.ultima().icone, QMessageBox::Critical);
        QVERIFY(!bConexaoLocal);
        QVERIFY(!Controle<QGroupBox>(&menu, "Frame_Menu")->isEnabled());
        AoAbrirTelaModal([](QDialog* t) {
            QCOMPARE(t->objectName(), u"Frm_Parametros"_s);
            t->reject();
        });
        Controle<QAction>(&menu, "mnu_Configuracoes_Parametros")->trigger();
    }

    // A file that is not the shop's database is told once, at start, with the menu disabled
    // and the file left as it was; a missing named file is never created with sample data.
    void bancoQueNaoServeAvisaUmaVezEDesligaOMenu_data() {
        // A null conteudo means no file is written, while QByteArray("") is empty but not null, so
        // the "vazio" row writes a zero-byte file. The third row writes 8192 copies of one byte.
        // Each row names the reason text the message must contain.
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("conteudo"); // null: no file at all
        QTest::addColumn<QString>("motivo");
        QTest::newRow("arquivo indicado que não existe")
            << u"Loja.db"_s << QByteArray() << u"não existe"_s;
        QTest::newRow("Norq.db vazio") << u"Norq.db"_s << QByteArray("") << u"Falta a tabela"_s;
        QTest::newRow("arquivo que não é banco de dados")
            << u"Norq.db"_s << QByteArray(8192, '\x5A') << u"não é um banco de dados"_s;
    }
    void bancoQueNaoServeAvisaUmaVezEDesligaOMenu() {
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, motivo);
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        const QString caminho = pasta.caminho(arquivo);
        if (!conteudo.isNull())
            pasta.grava(arquivo, conteudo);
        const VariavelAmbiente arquivoUsado("ZENTARA_DB_FILE", caminho.toUtf8());
        Frm_PreVenda menu;
        const bool mostrado = menu.Form_Load();
        FechaConexao(kConexaoPadrao);

        QVERIFY(mostrado);
        // Exactly one message: it starts with the quoted path and contains the row's reason.
        QCOMPARE(mensagens.mensagens().size(), 1);
        const QString texto = mensagens.ultima().texto;
        QVERIFY2(texto.startsWith(u"O banco de dados \""_s + caminho +
                                  u"\" não pode ser usado pelo Zentara."_s) &&
                     texto.contains(motivo),
                 qPrintable(texto));
        QCOMPARE(mensagens.ultima().icone, QMessageBox::Critical);
        QVERIFY(!Controle<QGroupBox>(&menu, "Frame_Menu")->isEnabled());
        // The file exists afterwards only if the row wrote it, and then its bytes are unchanged,
        // so a named file that is missing is never created.
        QCOMPARE(QFile::exists(caminho), !conteudo.isNull());
        if (!conteudo.isNull())
            QCOMPARE(pasta.le(arquivo), conteudo);
    }

    // Another terminal holding the database at start: the user is told and the start goes on
    // once the lock is gone, with the menu working.
    void bancoBloqueadoNoInicioETentadoDeNovo() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        {
            // This first load creates the database; the block destroys that menu before the lock
            // is taken.
            Frm_PreVenda primeiro;
            QVERIFY(primeiro.Form_Load());
        }
        FechaConexao(kConexaoPadrao);
        QSqlDatabase outro = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"outro terminal"_s);
        outro.setDatabaseName(pasta.caminho(u"Norq.db"_s));
        QVERIFY(outro.open());
        // A second SQLite connection holds an exclusive transaction, standing for the other
        // terminal.
        QVERIFY(Executa(outro, u"BEGIN EXCLUSIVE"_s));
        // On the first message the handler commits, freeing the lock, and answers Retry when the
        // message offers it, so Form_Load tries again and succeeds.
        DefineTratadorMensagem([&outro](const Mensagem& m) {
            Executa(outro, u"COMMIT"_s);
            return m.botoes.testFlag(QMessageBox::Retry) ? QMessageBox::Retry : QMessageBox::Ok;
        });
        Frm_PreVenda menu;
        const bool mostrado = menu.Form_Load();
        // The handler is cleared before cleanup so later messages are not answered by committing
        // on the other connection.
        DefineTratadorMensagem({});
        outro.close();
        outro = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"outro terminal"_s);
        FechaConexao(kConexaoPadrao);
        QVERIFY(mostrado);
        QVERIFY(Controle<QGroupBox>(&menu, "Frame_Menu")->isEnabled());
        // The program must never be asked to end, even though a message was shown.
        QCOMPARE(mensagens.encerramentos(), 0);
    }

    void janelaPrincipalNaoMaximiza() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        Frm_PreVenda menu;
        QVERIFY(menu.Form_Load());
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // Equal minimum and maximum sizes, plus no maximize hint, keep the main window at a fixed
        // size.
        QCOMPARE(menu.minimumSize(), menu.maximumSize());
        QVERIFY(!(menu.windowFlags() & Qt::WindowMaximizeButtonHint));
        FechaConexao(kConexaoPadrao);
    }

    void empresaComControleDeAcessoPedeLogin() {
        PastaTemporaria pasta;
        GravadorMensagens mensagens;
        {
            Frm_PreVenda primeiro;
            QVERIFY(primeiro.Form_Load());
        }
        {
            // The handle lives in its own block so it is released after every Tb_Usuario row gets
            // ConAcesso = 1.
            QSqlDatabase db = AbreConexao(sConexao, kConexaoPadrao, nullptr);
            QVERIFY(Executa(db, u"UPDATE Tb_Usuario SET ConAcesso = 1"_s));
        }
        bool loginAberto = false;
        // The callback confirms that Frm_Login is the screen that opened, presses its Cmd_Sair,
        // then rejects it; Form_Load must then return false.
        AoAbrirTelaModal([&loginAberto](QDialog* t) {
            loginAberto = t->objectName() == u"Frm_Login"_s;
            Controle<QToolButton>(t, "Cmd_Sair")->click();
            t->reject();
        });
        Frm_PreVenda menu;
        QVERIFY(!menu.Form_Load());
        QVERIFY(loginAberto);
        // "Sair" ends the program; the recorder lets the start-up go on to its own ending.
        QVERIFY(mensagens.encerramentos() >= 1);
        FechaConexao(kConexaoPadrao);
    }
};

ZENTARA_REGISTRA_TESTE(TesteInicializacao)
#include "tst_Inicializacao.moc"
