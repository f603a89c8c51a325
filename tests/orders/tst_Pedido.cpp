#include "support/BancoTeste.h"
#include "support/GravadorMensagens.h"
#include "support/Registro.h"
#include "support/TelaModal.h"

#include "app/CamposEntrada.h"
#include "app/Formatos.h"
#include "app/Variaveis_Globais.h"
#include "data/FontesCompartilhadas.h"
#include "data/ModeloRecordSet.h"
#include "orders/Frm_Pedido.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <utility>

using namespace Variaveis_Globais;

using Edicoes = QList<std::pair<int, QString>>;

namespace {

const QString kAna = u"ANA PAULA FERREIRA"_qs;
const QString kJose = u"JOSÉ ROBERTO ALMEIDA"_qs;
const QString kMarcia = u"MÁRCIA REGINA LIMA"_qs;
const QStringList kVendedores{kAna, kJose, kMarcia};
const qint64 kProduto = 7898345100010;
const qint64 kOutroProduto = 7898345100027;
const QString kValidado = u"Dados validados com sucesso!"_qs;
const QString kSemProduto = u"Não há produtos a serem excluidos!"_qs;
const QStringList kAposLimpa{u"Cmd_P_Cliente"_qs, u"Cmd_Grava_NF"_qs};
const QStringList kAposValidar{u"Cmd_P_Cliente"_qs, u"Cmd_Produto"_qs};

QString hoje() {
    return QDate::currentDate().toString(Qt::ISODate);
}

// The sample database, the message recorder and the order screen over them. The globals the
// load reads are set between the constructor and abre(), as the main menu sets them.
struct Pedido {
    BancoTeste banco;
    GravadorMensagens mensagens;
    std::unique_ptr<Frm_Pedido> tela;

    void abre() { tela = std::make_unique<Frm_Pedido>(); }
    // Only a shown, active screen gets real focus changes.
    void mostra() {
        tela->show();
        QApplication::setActiveWindow(tela.get());
        QVERIFY(QTest::qWaitForWindowActive(tela.get()));
    }

    template <typename T> T* c(const char* nome) const {
        T* controle = Controle<T>(tela.get(), nome);
        if (!controle)
            qFatal("no control %s", nome);
        return controle;
    }
    QLineEdit* identificacao() const { return c<QLineEdit>("Txt_Identificacao"); }
    QComboBox* vendedor() const { return c<QComboBox>("Cmb_Vendedor"); }
    QToolButton* botao(const char* nome) const { return c<QToolButton>(nome); }
    QString texto(const char* rotulo) const { return c<QLabel>(rotulo)->text(); }
    QStringList totais() const { return {texto("Label5"), texto("Lbl_Desconto"), texto("Label2")}; }
    QStringList vendedores() const {
        QStringList nomes;
        for (int i = 0; i < vendedor()->count(); ++i)
            nomes.append(vendedor()->itemText(i));
        return nomes;
    }
    QStringList botoesHabilitados() const {
        QStringList nomes;
        for (const char* nome : {"Cmd_P_Cliente", "Cmd_Grava_NF", "Cmd_Produto", "Cmd_excluir_item",
                                 "Cmd_Finalizar", "Cmd_Excluir", "Cmd_Gerar", "Cmd_Imprimir"})
            if (botao(nome)->isEnabled())
                nomes.append(QString::fromLatin1(nome));
        return nomes;
    }

    // The header as the user completes it before adding items.
    void valida() {
        identificacao()->setText(u"MARIA DA SILVA"_qs);
        vendedor()->setCurrentIndex(vendedor()->findText(kAna));
        botao("Cmd_Grava_NF")->click();
        QCOMPARE(mensagens.textos(), QStringList{kValidado});
        mensagens.limpa();
    }

    int pedidos() const { return banco.valor(u"SELECT count(*) FROM Tb_PreVenda"_qs).toInt(); }
    QSqlRecord cabecalho() const {
        QSqlQuery consulta(banco.db());
        consulta.prepare(u"SELECT * FROM Tb_PreVenda WHERE ID_PreVenda = ?"_qs);
        consulta.addBindValue(static_cast<qint64>(dIdPreVenda));
        if (!consulta.exec() || !consulta.next())
            return {};
        return consulta.record();
    }
    QVariant doItem(const QString& coluna, qint64 item) const {
        return banco.valor(u"SELECT "_qs + coluna + u" FROM Tb_PrevendaXItem WHERE ID_Item = ?"_qs,
                           {item});
    }
    double estoque(qint64 codigo) const {
        return banco.valor(u"SELECT QD FROM Tb_Estoque WHERE Codigo = ?"_qs, {codigo}).toDouble();
    }
    void defineEstoque(qint64 codigo, double qd) const {
        banco.executa(u"UPDATE Tb_Estoque SET QD = ? WHERE Codigo = ?"_qs, {qd, codigo});
    }

    // An item of the order on the screen as the item entry stores it; the grid is shown again.
    qint64 item(qint64 codigo, double qd, double unitario, const QVariant& marca = 0,
                double baixado = 0) {
        banco.executa(
            u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Descricao, Qd, Valor_Unitario, "
            "Valor_Total, Total_Item, Desconto_Item, bEstoque, Estoque_baixado, Data) "
            "VALUES (?, ?, 'ITEM', ?, ?, ?, ?, 0, ?, ?, ?)"_qs,
            {static_cast<qint64>(dIdPreVenda), codigo, qd, unitario, qd * unitario, qd * unitario,
             marca, baixado, QDate::currentDate()});
        recarregaItens();
        return banco.valor(u"SELECT max(ID_Item) FROM Tb_PrevendaXItem"_qs).toLongLong();
    }
    void recarregaItens() {
        if (!Ado().Ado_Pedido_Item.refresh())
            QFAIL(qPrintable(Ado().Ado_Pedido_Item.lastError().text()));
        QCoreApplication::processEvents();
    }

    // What the grid's editor hands over when the user leaves the cell; the screen's own
    // handling runs after the editor closed.
    bool edita(int linha, int coluna, const QString& textoDigitado) {
        ModeloRecordSet* modelo = tela->modeloItens();
        const bool aceito =
            modelo->setData(modelo->index(linha, coluna), textoDigitado, Qt::EditRole);
        QCoreApplication::processEvents();
        return aceito;
    }
    QStringList celulas(int linha) const {
        QStringList textos;
        for (int coluna = Frm_Pedido::ColValorUnitario; coluna <= Frm_Pedido::ColValorTotal;
             ++coluna)
            textos.append(tela->modeloItens()->textoCelula(linha, coluna));
        return textos;
    }
};

} // namespace

class TestePedido : public QObject {
    Q_OBJECT
private slots:
    void validarCriaCabecalho_data() {
        QTest::addColumn<bool>("comCliente");
        QTest::addColumn<QVariantMap>("esperado"); // an invalid value: NULL expected

        const QVariant nulo;
        const QVariantMap comum{{u"Identificacao"_qs, u"MARIA DA SILVA"_qs},
                                {u"Data"_qs, hoje()},
                                {u"Vendedor"_qs, kJose},
                                {u"Obs"_qs, u"ENTREGAR PELA MANHÃ"_qs},
                                {u"Total_Produtos"_qs, 0.0},
                                {u"Desconto"_qs, 0.0},
                                {u"Total_Venda"_qs, 0.0},
                                {u"Total_NF"_qs, 0.0},
                                {u"Tecnologia"_qs, 0},
                                {u"Status"_qs, 0},
                                {u"Forma_Pgto"_qs, u"DINHEIRO"_qs},
                                {u"Condicao_Pgto"_qs, u"A VISTA"_qs},
                                {u"Parcelas_Pgto"_qs, u"01"_qs}};
        QVariantMap semCliente = comum;
        for (const QString& coluna : {u"Codigo_Cliente"_qs, u"Nome"_qs, u"Doc"_qs, u"IE"_qs,
                                      u"Telefone"_qs, u"Endereco"_qs, u"Cidade"_qs, u"UF"_qs})
            semCliente.insert(coluna, nulo);
        semCliente.insert(u"Emissao"_qs, 0);
        QTest::newRow("sem cliente") << false << semCliente;

        QVariantMap comCliente = comum;
        comCliente.insert({{u"Codigo_Cliente"_qs, 3},
                           {u"Nome"_qs, u"DISTRIBUIDORA DE MATERIAIS HIDRAULICOS DO LITORAL"_qs},
                           {u"Doc"_qs, u"11.222.333/0001-81"_qs},
                           {u"IE"_qs, u"110.042.490.114"_qs},
                           {u"Telefone"_qs, u"(13)3222-1000"_qs},
                           {u"Endereco"_qs, u"RUA XV DE NOVEMBRO 100 SALA 2 CENTRO"_qs},
                           {u"Cidade"_qs, u"SANTOS"_qs},
                           {u"UF"_qs, u"SP"_qs},
                           {u"Emissao"_qs, 1}});
        QTest::newRow("com cliente") << true << comCliente;
    }
    void validarCriaCabecalho() {
        QFETCH(bool, comCliente);
        QFETCH(QVariantMap, esperado);
        Pedido p;
        // Left behind by the previous order: a new one must not inherit them.
        dCodigoCliente = 9;
        sEnderecoCliente = u"RUA DO PEDIDO ANTERIOR 1"_qs;
        sCidadeCliente = u"CAMPINAS"_qs;
        sUFCliente = u"SP"_qs;
        p.abre();
        p.mostra();
        QCOMPARE(p.botoesHabilitados(), kAposLimpa);
        QCOMPARE(p.totais(), (QStringList{u"0,00"_qs, u"0,00"_qs, u"0,00"_qs}));
        const int antes = p.pedidos();

        if (comCliente) {
            // What the customer search hands over when the user confirms a customer.
            dCodigoCliente = 3;
            p.c<QLabel>("Txt_R_Social")
                ->setText(u"DISTRIBUIDORA DE MATERIAIS HIDRAULICOS DO LITORAL NORTE LTDA"_qs);
            p.c<QLabel>("Txt_CNPJ")->setText(u"11.222.333/0001-81"_qs);
            p.c<QLabel>("Txt_IE")->setText(u"110.042.490.114"_qs);
            p.c<QLabel>("Txt_Telefone")->setText(u"(13)3222-1000"_qs);
            sEnderecoCliente = u" RUA XV DE NOVEMBRO 100 SALA 2 CENTRO "_qs;
            sCidadeCliente = u"SANTOS "_qs;
            sUFCliente = u"SP"_qs;
        }
        p.identificacao()->setText(u"  MARIA DA SILVA  "_qs);
        p.vendedor()->setCurrentIndex(p.vendedor()->findText(kJose));
        p.c<QPlainTextEdit>("Txt_Obs")->setPlainText(u"  ENTREGAR PELA MANHÃ "_qs);
        p.botao("Cmd_Grava_NF")->click();

        QCOMPARE(p.mensagens.textos(), QStringList{kValidado});
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Information);
        QVERIFY(p.mensagens.ultima().alinhadaDireita);
        QCOMPARE(p.pedidos(), antes + 1);
        QCOMPARE(dIdPreVenda,
                 p.banco.valor(u"SELECT max(ID_PreVenda) FROM Tb_PreVenda"_qs).toDouble());
        const QSqlRecord linha = p.cabecalho();
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
            const QVariant valor = linha.value(it.key());
            const bool igual = it.value().isValid() ? valor == it.value() : valor.isNull();
            QVERIFY2(igual, qPrintable(it.key() + u": "_qs + valor.toString()));
        }
        QCOMPARE(p.botoesHabilitados(), kAposValidar);
        QCOMPARE(QApplication::focusWidget(), p.botao("Cmd_Produto"));
        QCOMPARE(Ado().Ado_Pedido_Item.recordSource(),
                 u"SELECT * FROM Tb_PrevendaXItem WHERE ID_PreVenda = "_qs +
                     QString::number(static_cast<qint64>(dIdPreVenda)));
        QCOMPARE(p.c<QTableView>("Dtg_itens")->model(), p.tela->modeloItens());
    }

    void validarRecusa_data() {
        QTest::addColumn<QString>("data"); // empty: the box left blank
        QTest::addColumn<QString>("identificacao");
        QTest::addColumn<QString>("vendedor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");

        const QString hoje = QDate::currentDate().toString(u"dd/MM/yyyy"_qs);
        const QString semData = u"Favor informar data do Pedido"_qs;
        QTest::newRow("data em branco")
            << QString() << u"MARIA"_qs << kAna << semData << u"Msk_Data"_qs;
        QTest::newRow("data inexistente")
            << u"31/02/2024"_qs << u"MARIA"_qs << kAna << semData << u"Msk_Data"_qs;
        QTest::newRow("identificação só de brancos")
            << hoje << u"   "_qs << kAna << u"Favor identificar o Pedido"_qs
            << u"Txt_Identificacao"_qs;
        QTest::newRow("sem vendedor") << hoje << u"MARIA"_qs << QString()
                                      << u"Favor informar vendedor"_qs << u"Cmb_Vendedor"_qs;
        QTest::newRow("vendedor só de brancos")
            << hoje << u"MARIA"_qs << u"  "_qs << u"Favor informar vendedor"_qs
            << u"Cmb_Vendedor"_qs;
        QTest::newRow("a primeira falha é a única mostrada")
            << QString() << QString() << QString() << semData << u"Msk_Data"_qs;
    }
    void validarRecusa() {
        QFETCH(QString, data);
        QFETCH(QString, identificacao);
        QFETCH(QString, vendedor);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        Pedido p;
        p.abre();
        p.mostra();
        const int antes = p.pedidos();
        // The focus starts away from every box under test; the date box is filled afterwards,
        // as leaving it would put today's date back.
        p.botao("Cmd_P_Cliente")->setFocus();
        p.c<CaixaMascarada>("Msk_Data")->DefineTexto(data);
        p.identificacao()->setText(identificacao);
        p.vendedor()->setEditText(vendedor);
        p.botao("Cmd_Grava_NF")->click();

        QCOMPARE(p.mensagens.textos(), QStringList{mensagem});
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Critical);
        QVERIFY(p.mensagens.ultima().alinhadaDireita);
        QWidget* focado = QApplication::focusWidget();
        QVERIFY(focado);
        QWidget* esperado = p.c<QWidget>(qPrintable(foco));
        QVERIFY2(focado == esperado || esperado->isAncestorOf(focado),
                 qPrintable(focado->objectName()));
        QCOMPARE(p.pedidos(), antes);
        QCOMPARE(dIdPreVenda, 0.0);
        QCOMPARE(p.botoesHabilitados(), kAposLimpa);
    }

    void dataDigitadaVoltaParaHojeAoSair() {
        Pedido p;
        p.abre();
        p.mostra();
        auto* data = p.c<CaixaMascarada>("Msk_Data");
        data->setFocus(Qt::MouseFocusReason);
        data->setCursorPosition(0);
        QTest::keyClicks(data, u"01012000"_qs);
        QCOMPARE(data->Texto(), u"01/01/2000"_qs);

        p.identificacao()->setFocus(Qt::TabFocusReason);
        QCOMPARE(data->Texto(), QDate::currentDate().toString(u"dd/MM/yyyy"_qs));
        p.valida();
        QCOMPARE(p.cabecalho().value(u"Data"_qs).toString(), hoje());
    }

    void identificacaoSelecionadaAoEntrarEDigitadaEmMaiusculas() {
        Pedido p;
        p.abre();
        p.mostra();
        p.identificacao()->setText(u"JOAO"_qs);
        // A Tab into a line box selects its text by itself; a mouse click does not.
        p.identificacao()->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(p.identificacao()->selectedText(), u"JOAO"_qs);

        QTest::keyClicks(p.identificacao(), u"maria da silva"_qs);
        QCOMPARE(p.identificacao()->text(), u"MARIA DA SILVA"_qs);
        p.vendedor()->setCurrentIndex(p.vendedor()->findText(kAna));
        p.botao("Cmd_Grava_NF")->click();
        QCOMPARE(p.cabecalho().value(u"Identificacao"_qs).toString(), u"MARIA DA SILVA"_qs);
    }

    void vendedorAoAbrir_data() {
        QTest::addColumn<quint8>("controleAcesso");
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("vendedor");

        QTest::newRow("sem login") << quint8(0) << QString() << QString() << QString();
        QTest::newRow("vendedor logado") << quint8(1) << u"VENDEDOR"_qs << kMarcia << kMarcia;
        QTest::newRow("gerente logado")
            << quint8(1) << u"GERENTE"_qs << u"CARLOS EDUARDO SOUZA"_qs << QString();
    }
    void vendedorAoAbrir() {
        QFETCH(quint8, controleAcesso);
        QFETCH(QString, funcao);
        QFETCH(QString, usuario);
        QFETCH(QString, vendedor);
        Pedido p;
        iControleAcesso = controleAcesso;
        sUsuarioFuncao = funcao;
        sUsuarioNome = usuario;
        bPermiteDesconto = 1;
        bPermiteAtacado = true;
        p.abre();

        QCOMPARE(p.vendedor()->currentText(), vendedor);
        QCOMPARE(p.vendedores(), kVendedores);
        if (!vendedor.isEmpty()) {
            p.identificacao()->setText(u"MARIA"_qs);
            p.botao("Cmd_Grava_NF")->click();
            QCOMPARE(p.cabecalho().value(u"Vendedor"_qs).toString(), vendedor);
        }
    }

    void colunasTravadasSemPermissao_data() {
        QTest::addColumn<quint8>("controleAcesso");
        QTest::addColumn<quint8>("permiteDesconto");
        QTest::addColumn<bool>("permiteAtacado");
        QTest::addColumn<bool>("travadas");

        QTest::newRow("sem login") << quint8(0) << quint8(0) << false << false;
        QTest::newRow("login com desconto e atacado") << quint8(1) << quint8(1) << true << false;
        QTest::newRow("login sem desconto") << quint8(1) << quint8(0) << true << true;
        QTest::newRow("login sem atacado") << quint8(1) << quint8(1) << false << true;
    }
    void colunasTravadasSemPermissao() {
        QFETCH(quint8, controleAcesso);
        QFETCH(quint8, permiteDesconto);
        QFETCH(bool, permiteAtacado);
        QFETCH(bool, travadas);
        Pedido p;
        iControleAcesso = controleAcesso;
        bPermiteDesconto = permiteDesconto;
        bPermiteAtacado = permiteAtacado;
        sUsuarioFuncao = u"GERENTE"_qs;
        p.abre();
        p.valida();
        p.item(kProduto, 1, 3.99);

        QList<int> editaveis{Frm_Pedido::ColQD};
        if (!travadas)
            editaveis << Frm_Pedido::ColValorUnitario << Frm_Pedido::ColDesconto;
        const ModeloRecordSet* modelo = p.tela->modeloItens();
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
            const bool editavel = modelo->flags(modelo->index(0, coluna)) & Qt::ItemIsEditable;
            QVERIFY2(editavel == editaveis.contains(coluna), qPrintable(QString::number(coluna)));
        }
    }

    void edicaoRecalculaLinhaETotais_data() {
        QTest::addColumn<Edicoes>("edicoes");
        QTest::addColumn<QStringList>("linha"); // "Valor Unitário" to "Valor Total"
        QTest::addColumn<QStringList>("totais");

        using F = Frm_Pedido;
        QTest::newRow("quantidade 2,500 a 3,99 arredonda para cima")
            << Edicoes{{F::ColQD, u"2,500"_qs}}
            << QStringList{u"3,99"_qs, u"2,500"_qs, u"9,98"_qs, u"0,00"_qs, u"9,98"_qs}
            << QStringList{u"19,98"_qs, u"0,00"_qs, u"19,98"_qs};
        QTest::newRow("depois desconto de 1,00")
            << Edicoes{{F::ColQD, u"2,5"_qs}, {F::ColDesconto, u"1"_qs}}
            << QStringList{u"3,99"_qs, u"2,500"_qs, u"9,98"_qs, u"1,00"_qs, u"8,98"_qs}
            << QStringList{u"19,98"_qs, u"1,00"_qs, u"18,98"_qs};
        QTest::newRow("valor unitário com milhar")
            << Edicoes{{F::ColValorUnitario, u"1.234,5"_qs}}
            << QStringList{u"1234,50"_qs, u"1,000"_qs, u"1234,50"_qs, u"0,00"_qs, u"1234,50"_qs}
            << QStringList{u"1244,50"_qs, u"0,00"_qs, u"1244,50"_qs};
    }
    void edicaoRecalculaLinhaETotais() {
        QFETCH(Edicoes, edicoes);
        QFETCH(QStringList, linha);
        QFETCH(QStringList, totais);
        Pedido p;
        p.abre();
        p.valida();
        p.item(kOutroProduto, 1, 10);
        // The second row, so that an edit landing on the first one shows.
        const qint64 item = p.item(kProduto, 1, 3.99);
        p.tela->Totaliza_Pedido();

        for (const auto& [coluna, texto] : edicoes)
            QVERIFY(p.edita(1, coluna, texto));

        QCOMPARE(p.mensagens.textos(), QStringList());
        QCOMPARE(p.celulas(1), linha);
        QCOMPARE(p.celulas(0),
                 (QStringList{u"10,00"_qs, u"1,000"_qs, u"10,00"_qs, u"0,00"_qs, u"10,00"_qs}));
        QCOMPARE(p.totais(), totais);
        const QStringList colunas{u"Valor_Unitario"_qs, u"Qd"_qs, u"Valor_Total"_qs,
                                  u"Desconto_Item"_qs, u"Total_Item"_qs};
        for (int i = 0; i < colunas.size(); ++i)
            QCOMPARE(p.doItem(colunas[i], item).toDouble(), LeNumero(linha[i]));
        const QSqlRecord cabecalho = p.cabecalho();
        QCOMPARE(cabecalho.value(u"Total_Produtos"_qs).toDouble(), LeNumero(totais[0]));
        QCOMPARE(cabecalho.value(u"Desconto"_qs).toDouble(), LeNumero(totais[1]));
        QCOMPARE(cabecalho.value(u"Total_NF"_qs).toDouble(), LeNumero(totais[2]));
        QCOMPARE(cabecalho.value(u"Total_Venda"_qs), cabecalho.value(u"Total_NF"_qs));
    }

    void edicaoQueNaoENumeroERecusada_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::newRow("letras na quantidade") << int(Frm_Pedido::ColQD) << u"abc"_qs;
        QTest::newRow("número com letra no valor")
            << int(Frm_Pedido::ColValorUnitario) << u"3,99x"_qs;
        QTest::newRow("desconto vazio") << int(Frm_Pedido::ColDesconto) << QString();
    }
    void edicaoQueNaoENumeroERecusada() {
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        Pedido p;
        bEstoquePedido = true;
        p.defineEstoque(kProduto, 100);
        p.abre();
        p.valida();
        // Not yet taken out of stock: any synchronisation would move it.
        const qint64 item = p.item(kProduto, 1, 3.99);
        p.tela->Totaliza_Pedido();
        const QStringList celulas = p.celulas(0);
        const QStringList totais = p.totais();

        QVERIFY(!p.edita(0, coluna, texto));

        QCOMPARE(p.celulas(0), celulas);
        QCOMPARE(p.totais(), totais);
        QCOMPARE(p.doItem(u"Qd"_qs, item).toDouble(), 1.0);
        QCOMPARE(p.doItem(u"Valor_Unitario"_qs, item).toDouble(), 3.99);
        QCOMPARE(p.doItem(u"Desconto_Item"_qs, item).toDouble(), 0.0);
        QCOMPARE(p.doItem(u"Estoque_baixado"_qs, item).toDouble(), 0.0);
        QCOMPARE(p.estoque(kProduto), 100.0);
        QCOMPARE(p.cabecalho().value(u"Total_NF"_qs).toDouble(), 3.99);
    }

    void edicaoMoveEstoqueSoPelaQuantidade_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("estoquePedido");
        QTest::addColumn<double>("estoqueDepois");
        QTest::addColumn<double>("baixadoDepois");

        using F = Frm_Pedido;
        QTest::newRow("quantidade, loja move estoque")
            << int(F::ColQD) << u"2,500"_qs << true << 97.5 << 2.5;
        QTest::newRow("quantidade, loja não move estoque")
            << int(F::ColQD) << u"2,500"_qs << false << 100.0 << 0.0;
        QTest::newRow("desconto") << int(F::ColDesconto) << u"1,00"_qs << true << 100.0 << 0.0;
        QTest::newRow("valor unitário")
            << int(F::ColValorUnitario) << u"4,00"_qs << true << 100.0 << 0.0;
    }
    void edicaoMoveEstoqueSoPelaQuantidade() {
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(bool, estoquePedido);
        QFETCH(double, estoqueDepois);
        QFETCH(double, baixadoDepois);
        Pedido p;
        bEstoquePedido = estoquePedido;
        p.defineEstoque(kProduto, 100);
        p.abre();
        p.valida();
        // Entered while the shop did not move stock: any synchronisation would take it out.
        const qint64 item = p.item(kProduto, 1, 3.99);

        QVERIFY(p.edita(0, coluna, texto));

        QCOMPARE(p.mensagens.textos(), QStringList());
        QCOMPARE(p.estoque(kProduto), estoqueDepois);
        QCOMPARE(p.doItem(u"Estoque_baixado"_qs, item).toDouble(), baixadoDepois);
    }

    void totalizaGravaSomasComNuloZero_data() {
        QTest::addColumn<QList<QVariantList>>("itens"); // Valor_Total, Desconto_Item, Total_Item
        QTest::addColumn<QStringList>("totais");

        const QVariant nulo;
        QTest::newRow("pedido sem itens")
            << QList<QVariantList>() << QStringList{u"0,00"_qs, u"0,00"_qs, u"0,00"_qs};
        QTest::newRow("nulos contam zero")
            << QList<QVariantList>{{5.0, nulo, nulo}, {nulo, 1.0, 3.0}, {2.5, 0.5, 2.0}}
            << QStringList{u"7,50"_qs, u"1,50"_qs, u"5,00"_qs};
    }
    void totalizaGravaSomasComNuloZero() {
        QFETCH(QList<QVariantList>, itens);
        QFETCH(QStringList, totais);
        Pedido p;
        p.abre();
        p.valida();
        // Totals of an item removed since: all of them must be replaced.
        p.item(kOutroProduto, 3, 33.33);
        p.tela->Totaliza_Pedido();
        p.banco.executa(u"DELETE FROM Tb_PrevendaXItem"_qs);
        for (const QVariantList& v : itens)
            p.banco.executa(u"INSERT INTO Tb_PrevendaXItem (ID_Prevenda, Codigo, Valor_Total, "
                            "Desconto_Item, Total_Item) VALUES (?, ?, ?, ?, ?)"_qs,
                            {static_cast<qint64>(dIdPreVenda), kProduto, v[0], v[1], v[2]});
        p.recarregaItens();

        p.tela->Totaliza_Pedido();

        QCOMPARE(p.totais(), totais);
        const QSqlRecord cabecalho = p.cabecalho();
        QCOMPARE(cabecalho.value(u"Total_Produtos"_qs).toDouble(), LeNumero(totais[0]));
        QCOMPARE(cabecalho.value(u"Desconto"_qs).toDouble(), LeNumero(totais[1]));
        QCOMPARE(cabecalho.value(u"Total_NF"_qs).toDouble(), LeNumero(totais[2]));
        QCOMPARE(cabecalho.value(u"Total_Venda"_qs).toDouble(), LeNumero(totais[2]));
    }

    void excluirSemItemSelecionado_data() {
        QTest::addColumn<bool>("comItem");
        QTest::newRow("pedido sem itens") << false;
        QTest::newRow("logo após totalizar") << true;
    }
    void excluirSemItemSelecionado() {
        QFETCH(bool, comItem);
        Pedido p;
        p.abre();
        p.valida();
        if (comItem)
            p.item(kProduto, 1, 3.99);
        p.tela->Totaliza_Pedido();
        QCoreApplication::processEvents();
        // The item entry enables it once an item is stored.
        p.botao("Cmd_excluir_item")->setEnabled(true);

        p.botao("Cmd_excluir_item")->click();

        QCOMPARE(p.mensagens.textos(), QStringList{kSemProduto});
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::Critical);
        QCOMPARE(p.banco.valor(u"SELECT count(*) FROM Tb_PrevendaXItem"_qs).toInt(),
                 comItem ? 1 : 0);
    }

    void excluirItemSelecionado_data() {
        QTest::addColumn<QVariant>("marca"); // bEstoque; invalid: NULL
        QTest::addColumn<double>("baixado");
        QTest::addColumn<bool>("estoquePedido");
        QTest::addColumn<double>("estoqueDepois");

        QTest::newRow("devolve o baixado, não a quantidade, com a loja já sem estoque no pedido")
            << QVariant(1) << 1.5 << false << 101.5;
        QTest::newRow("sem baixa não move") << QVariant(0) << 0.0 << true << 100.0;
        QTest::newRow("linha antiga sem marca") << QVariant() << 0.0 << true << 100.0;
    }
    void excluirItemSelecionado() {
        QFETCH(QVariant, marca);
        QFETCH(double, baixado);
        QFETCH(bool, estoquePedido);
        QFETCH(double, estoqueDepois);
        Pedido p;
        bEstoquePedido = estoquePedido;
        p.defineEstoque(kProduto, 100);
        p.defineEstoque(kOutroProduto, 40);
        p.abre();
        p.valida();
        const qint64 fica = p.item(kOutroProduto, 1, 10);
        const qint64 sai = p.item(kProduto, 4, 3.99, marca, baixado);
        p.tela->Totaliza_Pedido();
        QCoreApplication::processEvents();
        p.botao("Cmd_excluir_item")->setEnabled(true);

        p.c<QTableView>("Dtg_itens")->selectRow(1);
        QCOMPARE(Ado().Ado_Pedido_Item.recordset()->posicao(), 1);
        p.botao("Cmd_excluir_item")->click();

        QCOMPARE(p.mensagens.textos(), QStringList{u"Item Excluido com Sucesso!"_qs});
        QCOMPARE(p.mensagens.ultima().icone, QMessageBox::NoIcon);
        QVERIFY(p.doItem(u"ID_Item"_qs, sai).isNull());
        QCOMPARE(p.doItem(u"ID_Item"_qs, fica).toLongLong(), fica);
        QCOMPARE(p.estoque(kProduto), estoqueDepois);
        QCOMPARE(p.estoque(kOutroProduto), 40.0);
        QCOMPARE(p.totais(), (QStringList{u"10,00"_qs, u"0,00"_qs, u"10,00"_qs}));
        QCOMPARE(p.cabecalho().value(u"Total_NF"_qs).toDouble(), 10.0);
        QCOMPARE(dCodigoProduto, 0.0);
    }

    void fecharDescarrega_data() {
        QTest::addColumn<bool>("comEsc");
        QTest::newRow("Fechar") << false;
        QTest::newRow("Esc") << true;
    }
    void fecharDescarrega() {
        QFETCH(bool, comEsc);
        Pedido p;
        p.abre();
        p.valida();
        bPrecoAtacado = true;
        bModoConsultaPedido = 1;
        QVERIFY(!Ado().Ado_Pedido.recordSource().isEmpty());

        AoAbrirTelaModal([comEsc](QDialog* tela) {
            if (comEsc)
                QTest::keyClick(tela, Qt::Key_Escape);
            else
                Controle<QToolButton>(tela, "Cmd_Fechar")->click();
        });
        p.tela->exec();

        QCOMPARE(dIdPreVenda, 0.0);
        QCOMPARE(bModoConsultaPedido, quint8(0));
        QVERIFY(!bPrecoAtacado);
        QCOMPARE(Ado().Ado_Pedido.recordSource(), QString());
        QVERIFY(p.mensagens.textos().isEmpty());
    }
};

ZENTARA_REGISTRA_TESTE(TestePedido)
#include "tst_Pedido.moc"
