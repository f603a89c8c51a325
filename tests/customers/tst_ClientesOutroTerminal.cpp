#include "FixtureClientes.h"
#include "support/Registro.h"

#include "data/BaseDados.h"

#include <QSemaphore>
#include <QThread>
#include <atomic>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixtureClientes;

namespace {

const QString kAlteradoEmOutroTerminal =
    u"Este cliente foi alterado em outro terminal depois que foi aberto. A tela mostra agora os "
    u"dados gravados; confira e faça a alteração de novo."_s;

// What the other counter stores over the customer who never bought.
const QString kNomeDoOutro = u"MARIA APARECIDA SANTOS OLIVEIRA"_s;
const QString kFoneDoOutro = u"(11) 3333-4444"_s;
const QString kAlteracaoDoOutro =
    u"UPDATE CLIENTES SET NOME = ?, TELEFONE = ? WHERE ID_CODIGO = ?"_s;

// Another counter of the shop: its own connection to the same database. A connection serves
// only the thread that opened it.
class OutroTerminal {
public:
    explicit OutroTerminal(const QString& nome)
        : nome_(nome), db_(AbreConexao(sConexao, nome, nullptr)) {}
    ~OutroTerminal() {
        db_ = QSqlDatabase();
        FechaConexao(nome_);
    }
    OutroTerminal(const OutroTerminal&) = delete;
    OutroTerminal& operator=(const OutroTerminal&) = delete;

    bool executa(const QString& sql, const QVariantList& valores) const {
        return Executa(db_, sql, valores);
    }
    bool alteraCliente() const {
        return executa(kAlteracaoDoOutro, {kNomeDoOutro, kFoneDoOutro, kSemVendas});
    }
    bool iniciaTransacao() { return db_.transaction(); }
    bool confirma() { return db_.commit(); }

private:
    QString nome_;
    QSqlDatabase db_;
};

// The other counter's save, begun on a thread of its own: its change is written but not yet
// committed (the row locked) when this returns, and is committed half a second later.
QThread* alteraSemConfirmarAinda(std::atomic<bool>& gravou) {
    auto* semaforo = new QSemaphore;
    QThread* outro = QThread::create([semaforo, &gravou] {
        OutroTerminal terminal(u"terminal ao mesmo tempo"_s);
        const bool alterou = terminal.iniciaTransacao() && terminal.alteraCliente();
        semaforo->release();
        QThread::msleep(500);
        gravou = alterou && terminal.confirma();
    });
    outro->start();
    semaforo->acquire();
    delete semaforo;
    return outro;
}

} // namespace

class TesteClientesOutroTerminal : public QObject {
    Q_OBJECT
private slots:
    // Another counter saved the customer after this form showed it, before this Salvar or
    // while it runs: nothing typed here is written over it. The form says so and shows what
    // is stored; the change made again over it is saved, the other counter's phone kept.
    void alteradoEmOutroTerminal_data() {
        QTest::addColumn<bool>("aoMesmoTempo");
        QTest::newRow("gravado antes") << false;
        QTest::newRow("gravando ao mesmo tempo") << true;
    }
    void alteradoEmOutroTerminal() {
        QFETCH(bool, aoMesmoTempo);
        Cadastro f;
        f.abreCliente(kSemVendas);
        f.digita("Txt_RS", u"MARIA B"_s);
        const int antes = f.clientes();

        if (aoMesmoTempo) {
            std::atomic<bool> gravou = false;
            QThread* outro = alteraSemConfirmarAinda(gravou);
            f.clica("Cmd_Cadastrar");
            outro->wait();
            delete outro;
            QVERIFY(gravou);
        } else {
            OutroTerminal outro(u"outro terminal"_s);
            QVERIFY(outro.alteraCliente());
            f.clica("Cmd_Cadastrar");
        }

        QCOMPARE(f.mensagens.textos(), QStringList{kAlteradoEmOutroTerminal});
        QCOMPARE(f.mensagens.ultima().icone, QMessageBox::Warning);
        QCOMPARE(f.cliente(kSemVendas).value(u"NOME"_s).toString(), kNomeDoOutro);
        QCOMPARE(f.clientes(), antes);
        QCOMPARE(f.caixa("Txt_RS")->text(), kNomeDoOutro);
        QCOMPARE(f.mascarada("Msk_Fone")->Texto(), kFoneDoOutro);
        QCOMPARE(int(iModoCadastroCliente), 1);

        f.mensagens.limpa();
        f.digita("Txt_RS", u"MARIA B"_s);
        f.clica("Cmd_Cadastrar");
        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        const QSqlRecord gravado = f.cliente(kSemVendas);
        QCOMPARE(gravado.value(u"NOME"_s).toString(), u"MARIA B"_s);
        QCOMPARE(gravado.value(u"TELEFONE"_s).toString(), kFoneDoOutro);
    }

    // A customer deleted on another counter after this form showed it is told as such, and
    // Salvar puts no customer in its place.
    void excluidoEmOutroTerminal() {
        Cadastro f;
        f.abreCliente(kSemVendas);
        f.digita("Txt_RS", u"MARIA B"_s);
        OutroTerminal outro(u"outro terminal"_s);
        QVERIFY(outro.executa(u"DELETE FROM CLIENTES WHERE ID_CODIGO = ?"_s, {kSemVendas}));
        const int antes = f.clientes();

        f.clica("Cmd_Cadastrar");

        QCOMPARE(f.mensagens.textos(),
                 QStringList{u"Não foi possível gravar o cliente.\r\nO registro não existe mais: "
                             u"foi excluído em outro terminal."_s});
        QCOMPARE(f.mensagens.ultima().icone, QMessageBox::Critical);
        QCOMPARE(f.clientes(), antes);
        QCOMPARE(f.caixa("Txt_RS")->text(), u"MARIA B"_s);
    }

    // The form's own save is no change of another terminal: the customer saved, found again by
    // the document in the same form and changed once more is saved again.
    void mesmoFormularioGravaDuasVezes() {
        Cadastro f;
        f.abreCliente(kSemVendas);
        f.digita("Txt_RS", u"MARIA PRIMEIRA"_s);
        f.clica("Cmd_Cadastrar");
        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});

        QVERIFY(escolhe(f.lista("Cmb_Tipo_Documento"), u"CPF"_s));
        tab();
        f.digita("Msk_Documento", u"20471933899"_s);
        tab();
        QCOMPARE(f.caixa("Txt_RS")->text(), u"MARIA PRIMEIRA"_s);
        f.digita("Txt_RS", u"MARIA SEGUNDA"_s);
        f.clica("Cmd_Cadastrar");

        QCOMPARE(f.mensagens.textos(), (QStringList{kGravado, kGravado}));
        QCOMPARE(f.cliente(kSemVendas).value(u"NOME"_s).toString(), u"MARIA SEGUNDA"_s);
    }
};

ZENTARA_REGISTRA_TESTE(TesteClientesOutroTerminal)
#include "tst_ClientesOutroTerminal.moc"
