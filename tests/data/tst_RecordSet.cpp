#include "support/BancoTeste.h"
#include "support/Registro.h"

#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"

#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Three customers whose names hold the characters a filter expression would trip on.
void insereClientesEspeciais(const BancoTeste& banco) {
    for (const char* nome : {"D'ÁVILA 100% MATERIAIS", "ZÉ DO 100", "ANA_MARIA"})
        banco.executa(u"INSERT INTO CLIENTES (NOME, CPF) VALUES (?, '000')"_s,
                      {QString::fromUtf8(nome)});
}

} // namespace

class TesteRecordSet : public QObject {
    Q_OBJECT
private slots:
    void refreshVaiParaAPrimeiraLinhaEAchaAPartirDaAtual() {
        BancoTeste banco;
        RecordSource& fonte = Ado().Ado_Usuario;
        QVERIFY(fonte.executa(u"SELECT * FROM TB_COLABORADOR ORDER BY ID_Colaborador"_s));
        RecordSet* rs = fonte.recordset();
        QCOMPARE(rs->recordCount(), 5);
        QCOMPARE(rs->value(u"id_colaborador"_s).toInt(), 1);
        QVERIFY(!rs->bof() && !rs->eof());
        rs->moveLast();
        rs->moveNext();
        QVERIFY(rs->eof());
        QVERIFY(fonte.refresh());
        QCOMPARE(rs->posicao(), 0);

        QVERIFY(rs->find(u"Funcao"_s, u"VENDEDOR"_s));
        QCOMPARE(rs->value(u"ID_Colaborador"_s).toInt(), 2);
        QVERIFY(rs->find(u"Funcao"_s, u"VENDEDOR"_s));
        QCOMPARE(rs->value(u"ID_Colaborador"_s).toInt(), 2);
        rs->moveNext();
        QVERIFY(rs->find(u"Funcao"_s, u"VENDEDOR"_s));
        QCOMPARE(rs->value(u"ID_Colaborador"_s).toInt(), 3);
        QVERIFY(!rs->find(u"Funcao"_s, u"GERENTE"_s));
        QVERIFY(rs->eof());
        QVERIFY(!rs->value(u"NOME"_s).isValid());
    }

    void filtroCasaOTextoLiteralmente_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("inicio");
        QTest::addColumn<int>("linhas");
        QTest::newRow("aspas no início") << u"d'á"_s << true << 1;
        QTest::newRow("por cento em qualquer parte") << u"100%"_s << false << 1;
        QTest::newRow("100 em qualquer parte") << u"100"_s << false << 2;
        QTest::newRow("sublinhado não é curinga") << u"ana_"_s << true << 1;
        QTest::newRow("por cento sozinho") << u"%"_s << false << 1;
        QTest::newRow("sem prefixo") << u"100"_s << true << 0;
    }
    void filtroCasaOTextoLiteralmente() {
        QFETCH(QString, texto);
        QFETCH(bool, inicio);
        QFETCH(int, linhas);
        BancoTeste banco;
        banco.executa(u"DELETE FROM CLIENTES"_s);
        insereClientesEspeciais(banco);
        RecordSource& fonte = Ado().Ado_Clientes;
        QVERIFY(fonte.executa(u"SELECT * FROM CLIENTES ORDER BY NOME"_s));
        fonte.recordset()->filtra(u"nome"_s, texto,
                                  inicio ? RecordSet::ModoFiltro::Inicio
                                         : RecordSet::ModoFiltro::Contem);
        QCOMPARE(fonte.recordset()->recordCount(), linhas);
        fonte.recordset()->limpaFiltro();
        QCOMPARE(fonte.recordset()->recordCount(), 3);
    }

    void linhaAlteradaVoltaParaATabelaPelaChave() {
        BancoTeste banco;
        RecordSource& fonte = Ado().Ado_Clientes;
        QVERIFY(fonte.executa(u"SELECT * FROM CLIENTES WHERE ID_CODIGO = 2"_s));
        RecordSet* rs = fonte.recordset();
        const QString documento = rs->value(u"CPF"_s).toString();
        rs->setValue(u"NOME"_s, u"JOÃO ÇÁÉ"_s);
        QVERIFY(rs->update());
        QCOMPARE(banco.valor(u"SELECT NOME FROM CLIENTES WHERE ID_CODIGO = 2"_s).toString(),
                 u"JOÃO ÇÁÉ"_s);
        QCOMPARE(banco.valor(u"SELECT CPF FROM CLIENTES WHERE ID_CODIGO = 2"_s).toString(),
                 documento);
        QCOMPARE(
            banco.valor(u"SELECT count(*) FROM CLIENTES WHERE NOME = ?"_s, {u"JOÃO ÇÁÉ"_s}).toInt(),
            1);

        rs->setValue(u"NOME"_s, u"DESCARTADO"_s);
        rs->cancelUpdate();
        QCOMPARE(rs->value(u"NOME"_s).toString(), u"JOÃO ÇÁÉ"_s);
    }

    void novaLinhaLeAIdentidadeEOsPadroesDoBanco() {
        BancoTeste banco;
        RecordSource& fonte = Ado().Ado_Pedido;
        QVERIFY(fonte.executa(u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = 0"_s));
        RecordSet* rs = fonte.recordset();
        QCOMPARE(rs->recordCount(), 0);
        for (int esperado : {1, 2}) {
            rs->addNew();
            rs->setValue(u"Identificacao"_s, u"PEDIDO"_s);
            QVERIFY2(rs->update(), qPrintable(rs->lastError().text()));
            QCOMPARE(rs->value(u"ID_PreVenda"_s).toInt(), esperado);
            // Columns the insert left out read as the database defaulted them.
            QCOMPARE(rs->value(u"Status"_s).toInt(), 0);
        }
        QVERIFY(rs->deleteAtual());
        QCOMPARE(banco.valor(u"SELECT count(*) FROM Tb_PreVenda"_s).toInt(), 1);
    }

    // A row removed by another terminal since it was read: storing or deleting it changes
    // nothing, and that must never read as success.
    void linhaExcluidaEmOutroTerminalNaoGrava_data() {
        QTest::addColumn<bool>("exclui");
        QTest::newRow("alterar") << false;
        QTest::newRow("excluir") << true;
    }
    void linhaExcluidaEmOutroTerminalNaoGrava() {
        QFETCH(bool, exclui);
        BancoTeste banco;
        RecordSource& fonte = Ado().Ado_Clientes;
        QVERIFY(fonte.executa(u"SELECT * FROM CLIENTES ORDER BY ID_CODIGO"_s));
        RecordSet* rs = fonte.recordset();
        const QVariant codigo = rs->value(u"ID_CODIGO"_s);
        banco.executa(u"DELETE FROM CLIENTES WHERE ID_CODIGO = ?"_s, {codigo});

        bool ok = false;
        if (exclui) {
            ok = rs->deleteAtual();
        } else {
            rs->setValue(u"NOME"_s, u"OUTRO NOME"_s);
            ok = rs->update();
        }
        QVERIFY(!ok);
        QVERIFY(rs->lastError().text().contains(u"outro terminal"_s));
        QCOMPARE(
            banco.valor(u"SELECT count(*) FROM CLIENTES WHERE ID_CODIGO = ?"_s, {codigo}).toInt(),
            0);
    }

    void gradeSegueALinhaAtual() {
        BancoTeste banco;
        RecordSource& fonte = Ado().Ado_Usuario;
        QVERIFY(fonte.executa(u"SELECT * FROM TB_COLABORADOR ORDER BY ID_Colaborador"_s));
        RecordSet* rs = fonte.recordset();
        QTableView grade;
        auto* modelo = new ModeloRecordSet(
            rs, {{u"Nome"_s, u"NOME"_s}, {u"Código"_s, u"ID_Colaborador"_s, 2, Qt::AlignRight}},
            &grade);
        VinculaGrade(&grade, modelo);
        QCOMPARE(modelo->rowCount(), 5);
        QCOMPARE(modelo->textoCelula(0, 1), u"1,00"_s);
        grade.selectionModel()->setCurrentIndex(modelo->index(3, 0),
                                                QItemSelectionModel::ClearAndSelect);
        QCOMPARE(rs->posicao(), 3);
        rs->moveFirst();
        QCoreApplication::processEvents();
        QCOMPARE(grade.currentIndex().row(), 0);
        rs->move(rs->recordCount());
        QCoreApplication::processEvents();
        QVERIFY(!grade.selectionModel()->hasSelection());
    }
};

ZENTARA_REGISTRA_TESTE(TesteRecordSet)
#include "tst_RecordSet.moc"
