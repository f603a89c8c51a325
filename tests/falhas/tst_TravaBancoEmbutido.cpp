#include "orders/FixturePedido.h"
#include "support/ArquivosApagados.h"
#include "support/LeituraPresa.h"
#include "support/ProgramaSqlite3.h"
#include "support/Registro.h"
#include "support/SalvarPdf.h"

#include "data/BaseDados.h"
#include "data/Transacao.h"
#include "printing/ImpressaoPedido.h"
#include "printing/PreviaRelatorio.h"

#include <QFile>
#include <QPrinter>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString kTravaPerdida = u"Outro programa abriu o banco de dados sem respeitar a trava"_s;
const QString kObs = u"ENTREGAR CEDO"_s;

// What another process reads of the order: its items, the stock of its product and its remark.
QString pedidoNoArquivo(const FixturePedido::PedidoComUmItem& pedido) {
    return ProgramaSqlite3::executa(
        pedido.banco.arquivo(),
        u"SELECT (SELECT count(*) FROM Tb_PrevendaXItem WHERE ID_Prevenda = %1), "
        "(SELECT QD FROM Tb_Estoque WHERE Codigo = %2), "
        "(SELECT coalesce(Obs, '') FROM Tb_PreVenda WHERE ID_PreVenda = %1)"_s.arg(pedido.id)
            .arg(FixturePedido::kProduto));
}

// What the dialog of a file chooser does to the database's files when it learns their types:
// open and close each one, which drops every lock SQLite held on it in this process.
void abreEFechaOsArquivos(const QString& arquivo) {
    for (const QString& sufixo : {u""_s, u"-wal"_s, u"-shm"_s}) {
        QFile f(arquivo + sufixo);
        if (f.open(QIODevice::ReadOnly))
            f.read(16);
    }
}

void digitaObs(FixturePedido::Pedido& pedido) {
    auto* obs = pedido.c<QPlainTextEdit>("Txt_Obs");
    obs->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(obs, kObs);
}

} // namespace

// The embedded database beside the other programs of the shop's machine: a backup taken while
// the program runs (the README's), or any SQLite program opening and closing the file. SQLite
// keeps a counter's claim on the file with locks; whatever happens, a save told as done is in
// the file, and one that cannot be is told.
class TesteTravaBancoEmbutido : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (BancoTeste::noServidor())
            return;
        QVERIFY2(!QStandardPaths::findExecutable(u"sqlite3"_s).isEmpty(),
                 "the sqlite3 program (Debian package sqlite3) is needed");
    }

    // Skipped test by test, not in initTestCase: Qt 6.4 keeps a skip of initTestCase, and none
    // of the classes after this one in the same program would run.
    void init() {
        if (BancoTeste::noServidor())
            QSKIP("locks of the embedded database's file");
    }

    // Seen in a shop: "Salvar PDF" listed the program's folder, the user cancelled, a backup
    // was taken, and every save from then on said "Dados gravados com sucesso!" and reached
    // nothing. The dialog must leave the database's files alone.
    void salvarPdfNaPastaDoBancoNaoPerdeASeguinteGravacao() {
        FixturePedido::PedidoComUmItem pedido;
        const QString arquivo = pedido.banco.arquivo();
        QVERIFY(QFile::exists(arquivo + u"-wal"_s) && QFile::exists(arquivo + u"-shm"_s));
        const DocumentosNaPasta documentos(pedido.banco.caminho());
        DadosImpressaoPedido dados;
        dados.ID_Prevenda = pedido.id;
        const Relatorio relatorio = MontaRelatorioPedido(dados);
        QPrinter impressora(QPrinter::HighResolution);
        {
            PreviaRelatorio previa(impressora, relatorio, pedido.tela.get());
            previa.show();
            QCOMPARE(ListaECancelaSalvarPdf(previa), QDir::cleanPath(pedido.banco.caminho()));
        }
        QCOMPARE(ProgramaSqlite3::copia(arquivo, pedido.banco.caminho(u"copia.db"_s)), QString());

        digitaObs(pedido);
        pedido.finaliza();
        QCOMPARE(pedido.mensagens.textos().value(0), u"Dados gravados com sucesso!"_s);
        QCOMPARE(pedidoNoArquivo(pedido), u"1|98.0|"_s + kObs);
    }

    // The locks lost all the same (here on purpose), and the log deleted by a backup that
    // believed itself alone on the file: the next save is refused with a message and writes
    // nothing, what was saved before is all in the file, and the save done again is stored.
    void travaPerdidaRecusaAGravacaoSemPerderNada() {
        FixturePedido::PedidoComUmItem pedido;
        const QString arquivo = pedido.banco.arquivo();
        abreEFechaOsArquivos(arquivo);
        QCOMPARE(ProgramaSqlite3::copia(arquivo, pedido.banco.caminho(u"copia.db"_s)), QString());
        QVERIFY2(!QFile::exists(arquivo + u"-wal"_s), "the backup kept the program's log");

        digitaObs(pedido);
        pedido.finaliza();
        const QStringList relatos = pedido.mensagens.textos();
        QCOMPARE(relatos.size(), 1);
        QVERIFY2(relatos.first().contains(kTravaPerdida), qPrintable(relatos.first()));
        QCOMPARE(pedido.c<QPlainTextEdit>("Txt_Obs")->toPlainText(), kObs);
        QCOMPARE(pedidoNoArquivo(pedido), u"1|98.0|"_s);

        pedido.mensagens.limpa();
        pedido.finaliza();
        QCOMPARE(pedido.mensagens.textos().value(0), u"Dados gravados com sucesso!"_s);
        QCOMPARE(pedidoNoArquivo(pedido), u"1|98.0|"_s + kObs);
    }

    // A list being read meanwhile holds the database's files too, from a thread of its own: it
    // is abandoned with the program's connections, so that nothing of the process keeps the
    // deleted log and its index. The save done again reaches the file, and the program reads
    // what another program saves after it (a stale index kept by the reading would hide it).
    void travaPerdidaDuranteUmaLeitura() {
        FixturePedido::PedidoComUmItem pedido;
        const QString arquivo = pedido.banco.arquivo();
        LeituraPresa leitura(pedido.banco.db());
        QVERIFY(leitura.lendo());
        abreEFechaOsArquivos(arquivo);
        QCOMPARE(ProgramaSqlite3::copia(arquivo, pedido.banco.caminho(u"copia.db"_s)), QString());
        QVERIFY2(!QFile::exists(arquivo + u"-wal"_s), "the backup kept the program's log");

        digitaObs(pedido);
        pedido.finaliza();
        QVERIFY(pedido.mensagens.textos().value(0).contains(kTravaPerdida));

        pedido.mensagens.limpa();
        pedido.finaliza();
        QCOMPARE(pedido.mensagens.textos().value(0), u"Dados gravados com sucesso!"_s);
        QCOMPARE(pedidoNoArquivo(pedido), u"1|98.0|"_s + kObs);
        QCOMPARE(ProgramaSqlite3::executa(arquivo, u"INSERT INTO CLIENTES (NOME, Tipo_Cli) "
                                                   "VALUES ('OUTRO PROGRAMA', 0)"_s),
                 QString());
        QCOMPARE(pedido.banco
                     .valor(u"SELECT count(*) FROM CLIENTES WHERE NOME = "
                            "'OUTRO PROGRAMA'"_s)
                     .toInt(),
                 1);
        QCOMPARE(ArquivosApagadosAbertos(pedido.banco.caminho()), QStringList());
        QVERIFY(leitura.terminada());
    }

    // A transaction begun before the hold was lost is not committed into the deleted log: it
    // is undone and told, and the connection opens the file afresh for the next one.
    void transacaoNaoConfirmaSemATrava() {
        BancoTeste banco;
        const QString nomes = u"SELECT group_concat(NOME, ',') FROM CLIENTES WHERE NOME LIKE "
                              "'TRAVA %'"_s;
        {
            QSqlDatabase db = banco.db();
            Transacao transacao(db);
            QVERIFY(transacao.ativa());
            QVERIFY(Executa(db, u"INSERT INTO CLIENTES (NOME, Tipo_Cli) VALUES ('TRAVA 1', 0)"_s));
            abreEFechaOsArquivos(banco.arquivo());
            QCOMPARE(ProgramaSqlite3::copia(banco.arquivo(), banco.caminho(u"copia.db"_s)),
                     QString());
            QVERIFY(!transacao.confirma());
            QCOMPARE(int(ClassificaErro(transacao.erro())), int(TipoErro::TravaPerdida));
        }
        banco.executa(u"INSERT INTO CLIENTES (NOME, Tipo_Cli) VALUES ('TRAVA 2', 0)"_s);
        QCOMPARE(ProgramaSqlite3::executa(banco.arquivo(), nomes), u"TRAVA 2"_s);
    }
};

ZENTARA_REGISTRA_TESTE(TesteTravaBancoEmbutido)
#include "tst_TravaBancoEmbutido.moc"
