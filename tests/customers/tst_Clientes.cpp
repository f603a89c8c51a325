/*
 * Drives the customer registration form through the Cadastro fixture: each test opens the form,
 * either blank or on a stored customer, then types keys, picks list entries and clicks buttons. It
 * then checks the widgets, the messages the fixture recorded and the CLIENTES rows read back from
 * the database. Tests with a matching _data function get one run per row, reading the columns by
 * name with QFETCH. The helpers in the anonymous namespace compare database rows: colunasDe lists
 * the columns, diferencas reports columns that changed between two readings, and confere checks a
 * row against expected values. Globals such as iModoCadastroCliente and the dCodigo codes are read
 * after actions, so their values carry over from one step to the next.
 */
#include "FixtureClientes.h"
#include "support/Registro.h"
#include "support/SaidaDaTela.h"
#include "support/TeclaNaPergunta.h"

#include "common/Formatos.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWindow>

using namespace Qt::StringLiterals;
using namespace Variaveis_Globais;
using namespace FixtureClientes;

namespace {

// Collects the field names of a record in column order, so callers can walk a row by name; an
// empty record gives an empty list and so no comparisons at all.
QStringList colunasDe(const QSqlRecord& registro) {
    QStringList nomes;
    for (int i = 0; i < registro.count(); ++i)
        nomes.append(registro.fieldName(i));
    return nomes;
}

// The columns that differ between two readings of a row.
QStringList diferencas(const QSqlRecord& antes, const QSqlRecord& depois) {
    QStringList diferentes;
    // Only the columns of the first reading are walked. Each mismatch becomes "column: old ->
    // new", so a failing QCOMPARE against an empty list prints every changed value; for example
    // NOME going from ANA to ANA B yields "NOME: ANA -> ANA B".
    for (const QString& coluna : colunasDe(antes))
        if (antes.value(coluna) != depois.value(coluna))
            diferentes.append(coluna + u": "_s + antes.value(coluna).toString() + u" -> "_s +
                              depois.value(coluna).toString());
    return diferentes;
}

// Compares a stored row with the expected values; an invalid value means NULL.
QStringList confere(const QSqlRecord& linha, const QVariantMap& esperado) {
    QStringList erros;
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        const QVariant valor = linha.value(it.key());
        // Values are compared as text, so an expected int 1 matches a stored 1 and an expected
        // "1990-02-01" matches a stored value whose text is that. An invalid expectation passes
        // only when the column is NULL, so empty text does not count as NULL.
        const bool igual =
            it.value().isValid() ? valor.toString() == it.value().toString() : valor.isNull();
        if (!igual)
            erros.append(it.key() + u" = "_s + valor.toString());
    }
    return erros;
}

} // namespace

// Each private slot is one QtTest case. A slot ending in _data fills the rows for the slot of the
// same name without that suffix, and a new Cadastro is built in every run.
class TesteCadastroClientes : public QObject {
    Q_OBJECT
private slots:
    // A blank form starts as a CNPJ with the empty CNPJ mask, Brazil and ATIVO.
    void abreParaNovoCliente() {
        Cadastro f;
        f.abreNovo();
        QCOMPARE(f.lista("Cmb_Tipo_Documento")->texto(), u"CNPJ"_s);
        QCOMPARE(f.mascarada("Msk_Documento")->Texto(), u"__.___.___/____-__"_s);
        QCOMPARE(f.lista("Cmb_Pais")->texto(), u"BRASIL"_s);
        QCOMPARE(f.lista("Cmb_Status")->texto(), u"ATIVO"_s);
        // Command2 is the button the delete tests below press; with no customer loaded it must be
        // disabled.
        QVERIFY(!f.c<QToolButton>("Command2")->isEnabled());
        // Labels painted red mark required fields; the list is compared as an ordered QStringList,
        // so the order in which findChildren returns them matters as well.
        QStringList vermelhos;
        for (QLabel* rotulo : f.tela->findChildren<QLabel*>())
            if (rotulo->palette().color(QPalette::WindowText) == Qt::red)
                vermelhos.append(rotulo->text());
        QCOMPARE(vermelhos,
                 (QStringList{u"Tipo de Documento:"_s, u"CPF / CNPJ:"_s, u"Nome / Razão Social:"_s,
                              u"Endereço:"_s, u"Bairro:"_s, u"CEP:"_s, u"País:"_s, u"UF:"_s,
                              u"Cidade:"_s, u"Status"_s}));
    }

    // Every sample customer opens in the form and is saved back without a single change: the
    // masks, dates, codes and lists read what the register holds.
    void amostraAbreEGravaSemMudar_data() {
        QTest::addColumn<int>("codigo");
        // The register must hold sample customers with codes 1 through 12; each becomes its own
        // row named "cliente N".
        for (int codigo = 1; codigo <= 12; ++codigo)
            QTest::addRow("cliente %d", codigo) << codigo;
    }
    void amostraAbreEGravaSemMudar() {
        QFETCH(int, codigo);
        Cadastro f;
        // The row is read before the form touches it, so the save can be compared column by column
        // with what was there.
        const QSqlRecord antes = f.cliente(codigo);
        f.abreCliente(codigo);
        QVERIFY(f.c<QToolButton>("Command2")->isEnabled());
        // Tipo_Cli 0 is shown as CPF and any other value as CNPJ, the same mapping the documentos
        // test checks when writing.
        QCOMPARE(f.lista("Cmb_Tipo_Documento")->texto(),
                 antes.value(u"Tipo_Cli"_s).toInt() == 0 ? u"CPF"_s : u"CNPJ"_s);
        QCOMPARE(f.mascarada("Msk_Documento")->Texto(), antes.value(u"CPF"_s).toString());
        QCOMPARE(f.mascarada("Msk_Fone")->Texto(), antes.value(u"TELEFONE"_s).toString());

        f.clica("Cmd_Cadastrar");

        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        // An empty difference list means the save wrote back every column unchanged, dates and
        // codes included.
        QCOMPARE(diferencas(antes, f.cliente(codigo)), QStringList{});
        // After saving, the name box is cleared and the mode global drops to 0, the state of a
        // blank form.
        QCOMPARE(f.caixa("Txt_RS")->text(), QString());
        QCOMPARE(int(iModoCadastroCliente), 0);
    }

    // Letters in the digit boxes go nowhere; names take capitals and the e-mail small letters.
    void regrasDeDigitacao_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("esperado");
        // "<" in a key string removes the character before it: "12a3<4" loses the letter, types 3,
        // erases it and ends at 124.
        QTest::newRow("número") << u"Txt_Numero"_s << u"12a3<4"_s << u"124"_s;
        QTest::newRow("suframa") << u"Txt_Suframa"_s << u"ab12"_s << u"12"_s;
        QTest::newRow("inscrição estadual") << u"Msk_IE"_s << u"1x2-3"_s << u"123"_s;
        QTest::newRow("nome") << u"Txt_RS"_s << u"joão"_s << u"JOÃO"_s;
        QTest::newRow("e-mail") << u"Txt_Email"_s << u"ANA@X.COM"_s << u"ana@x.com"_s;
        // The CNPJ mask takes letters in its first twelve places and shows them in capitals, but
        // its last two places take only digits, so a trailing "ab" leaves them blank.
        QTest::newRow("CNPJ alfanumérico")
            << u"Msk_Documento"_s << u"12abc34501de35"_s << u"12.ABC.345/01DE-35"_s;
        QTest::newRow("CNPJ sem letras nos dígitos verificadores")
            << u"Msk_Documento"_s << u"12abc34501deab"_s << u"12.ABC.345/01DE-__"_s;
        // The letter is dropped and the eight digits 11010000 fill the mask as 11.010-000.
        QTest::newRow("CEP") << u"Msk_CEP"_s << u"1101a0000"_s << u"11.010-000"_s;
    }
    void regrasDeDigitacao() {
        QFETCH(QString, campo);
        QFETCH(QString, teclas);
        QFETCH(QString, esperado);
        Cadastro f;
        f.abreNovo();
        // qPrintable gives a pointer that lives only until the end of this full expression, which
        // is long enough for the fixture call.
        f.digita(qPrintable(campo), teclas);
        auto* caixa = f.caixa(qPrintable(campo));
        // displayText is compared, so what the user sees, including mask separators and
        // placeholders, is what must match.
        QCOMPARE(caixa->displayText(), esperado);
    }

    void dataDeCadastroVaziaGanhaHoje() {
        Cadastro f;
        f.abreNovo();
        // Tabbing out of an empty Data Cad. fills today's date in dd/MM/yyyy.
        f.c<QWidget>("Msk_Cadastro")->setFocus(Qt::TabFocusReason);
        tab();
        QCOMPARE(f.mascarada("Msk_Cadastro")->Texto(),
                 QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        // The digits are read as day, month, year, so 01022020 shows as 01/02/2020 and replaces
        // the date filled in earlier.
        f.digita("Msk_Cadastro", u"01022020"_s);
        tab();
        QCOMPARE(f.mascarada("Msk_Cadastro")->Texto(), u"01/02/2020"_s);
    }

    // A new customer is registered today unless another date was typed, whether or not the
    // cursor passed through "Data Cad."; a customer stored without a date keeps none, since
    // nobody knows when that was.
    void dataDeCadastroAoGravar_data() {
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("teclas"); // typed into "Data Cad."
        QTest::addColumn<QDate>("gravada");  // null: NULL
        QTest::newRow("novo sem data") << true << QString() << QDate::currentDate();
        QTest::newRow("novo com data digitada") << true << u"01022020"_s << QDate(2020, 2, 1);
        QTest::newRow("guardado sem data") << false << QString() << QDate();
    }
    void dataDeCadastroAoGravar() {
        QFETCH(bool, novo);
        QFETCH(QString, teclas);
        QFETCH(QDate, gravada);
        Cadastro f;
        // For a new customer codigo stays 0 and the row is read back through ultimo() instead.
        qint64 codigo = 0;
        if (novo) {
            f.abreNovo();
            f.preencheObrigatorios();
        } else {
            // The row is inserted directly with no registration date; editing only its name must
            // not give it one.
            codigo = f.insere(u"CLIENTE SEM DATA"_s, kCpfNovo);
            f.abreCliente(codigo);
            f.digita("Txt_RS", u"CLIENTE AINDA SEM DATA"_s);
        }
        if (!teclas.isEmpty())
            f.digita("Msk_Cadastro", teclas);

        f.clica("Cmd_Cadastrar");

        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        const QVariant data = f.cliente(novo ? f.ultimo() : codigo).value(u"Data_Cadastro"_s);
        // Null-ness is checked on its own, since toDate on a NULL value also yields an invalid
        // QDate and would compare equal to QDate().
        QCOMPARE(data.isNull(), gravada.isNull());
        QCOMPARE(data.toDate(), gravada);
    }

    void tipoDeDocumentoTrocaAMascara() {
        Cadastro f;
        f.abreNovo();
        // Six digits go into the CNPJ mask first, so the switch to CPF is seen to clear them and
        // show the empty CPF mask.
        f.digita("Msk_Documento", u"112223"_s);
        QVERIFY(escolhe(f.lista("Cmb_Tipo_Documento"), u"CPF"_s));
        tab();
        QCOMPARE(f.mascarada("Msk_Documento")->Texto(), u"___.___.___-__"_s);
        // The letter is refused by the CPF mask, so only the six digits land.
        f.digita("Msk_Documento", u"5a29982"_s);
        QCOMPARE(f.mascarada("Msk_Documento")->Texto(), u"529.982.___-__"_s);
    }

    // ARGENTINA leaves the states behind; SP lists its own 645 cities, by name as a Brazilian
    // reads it; passing through the state box keeps the city, another state empties it.
    void paisUFECidades() {
        Cadastro f;
        f.abreNovo();
        // The globals are seeded with 9 so the test can tell that ARGENTINA resets them to 0
        // instead of leaving old values.
        dCodigoPais = dCodigoUF = dCodigoCidade = 9;
        QVERIFY(escolhe(f.lista("Cmb_Pais"), u"ARGENTINA"_s));
        tab();
        QCOMPARE(f.lista("Cmb_UF")->texto(), u"EX"_s);
        QCOMPARE(f.lista("Cmb_Cidade")->texto(), u"EXTERIOR"_s);
        QCOMPARE(QList<double>({dCodigoPais, dCodigoUF, dCodigoCidade}), QList<double>({0, 0, 0}));
        // A foreign country shows EX and EXTERIOR while the UF list itself holds no entries.
        QCOMPARE(f.lista("Cmb_UF")->count(), 0);

        QVERIFY(escolhe(f.lista("Cmb_Pais"), u"BRASIL"_s));
        tab();
        QVERIFY(escolhe(f.lista("Cmb_UF"), u"SP"_s));
        tab();
        // Choosing SP sets the state code to 35 and restores the country code 1058 that ARGENTINA
        // had set to 0.
        QCOMPARE(dCodigoUF, 35.0);
        QCOMPARE(dCodigoPais, 1058.0);
        CaixaLista* cidades = f.lista("Cmb_Cidade");
        QStringList nomes;
        for (int i = 0; i < cidades->count(); ++i)
            nomes.append(cidades->itemText(i));
        // The city list must hold exactly the Tb_Cidade rows for that state, and that count is
        // pinned to 645, so a changed table fails here instead of letting the first check pass on
        // a different number.
        QCOMPARE(nomes.size(),
                 f.banco.valor(u"SELECT count(*) FROM Tb_Cidade WHERE Cod_UF = 35"_s).toInt());
        QCOMPARE(f.banco.valor(u"SELECT count(*) FROM Tb_Cidade WHERE Cod_UF = 35"_s).toInt(), 645);
        QVERIFY(nomes.contains(u"Santos"_s));
        QVERIFY(!nomes.contains(u"Curitiba"_s));
        // Águas before Americana before Campinas shows the names sorted with accented letters
        // placed beside their plain forms; plain code point order would put Á after every
        // unaccented letter.
        QVERIFY(nomes.indexOf(u"Águas de Lindóia"_s) < nomes.indexOf(u"Americana"_s));
        QVERIFY(nomes.indexOf(u"Americana"_s) < nomes.indexOf(u"Campinas"_s));

        QVERIFY(escolhe(cidades, u"Santos"_s));
        // Focus enters the UF box and leaves it with no change, which must keep Santos.
        f.c<QWidget>("Cmb_UF")->setFocus(Qt::TabFocusReason);
        tab();
        QCOMPARE(cidades->texto(), u"Santos"_s);
        QVERIFY(escolhe(f.lista("Cmb_UF"), u"RJ"_s));
        tab();
        // Another state empties the chosen city but loads its own list, so Niterói is then
        // selectable.
        QCOMPARE(cidades->texto(), QString());
        QVERIFY(cidades->findText(u"Niterói"_s) >= 0);
    }

    // A lookup the database cannot answer is told, and the form goes on.
    void consultaQueFalhaEAvisada() {
        Cadastro f;
        // Renaming the city table makes the city lookup fail while the rest of the schema still
        // answers.
        f.banco.executa(u"ALTER TABLE Tb_Cidade RENAME TO Cidades"_s);
        f.abreNovo();
        QVERIFY(escolhe(f.lista("Cmb_UF"), u"SP"_s));
        tab();
        // Exactly one message is shown; it starts with the fixed sentence and a CRLF, with further
        // text after it.
        QCOMPARE(f.mensagens.mensagens().size(), 1);
        QVERIFY2(f.mensagens.ultima().texto.startsWith(
                     u"Não foi possível consultar o banco de dados.\r\n"_s),
                 qPrintable(f.mensagens.ultima().texto));
        // The chosen state stays, the city list stays empty and the focus still moves on to the
        // city box.
        QCOMPARE(f.lista("Cmb_UF")->texto(), u"SP"_s);
        QCOMPARE(f.lista("Cmb_Cidade")->count(), 0);
        QCOMPARE(f.focado(), u"Cmb_Cidade"_s);
    }

    // Salvar checks the fields in the form's order, says what is missing or wrong, takes the
    // focus there and writes nothing.
    void validacao_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("teclas"); // into the box; for a list, the entry shown
        QTest::addColumn<QString>("mensagem");

        // An empty campo means nothing was filled, so the first check in form order, the name, is
        // the one reported.
        QTest::newRow("nada preenchido")
            << QString() << QString() << u"Nome / Razão Social não informada!"_s;
        QTest::newRow("nome apagado")
            << u"Txt_RS"_s << QString() << u"Nome / Razão Social não informada!"_s;
        QTest::newRow("sem tipo de documento")
            << u"Cmb_Tipo_Documento"_s << QString() << u"Tipo de Documento não informado!"_s;
        QTest::newRow("documento apagado")
            << u"Msk_Documento"_s << QString() << u"Número do documento não informado!"_s;
        // Seven digits leave the document mask incomplete; a full document with a wrong check
        // digit is the separate invalid case below.
        QTest::newRow("documento incompleto")
            << u"Msk_Documento"_s << u"5299822"_s << u"Número do documento incompleto!"_s;
        QTest::newRow("CPF com dígito errado")
            << u"Msk_Documento"_s << u"52998224726"_s << u"CPF inválido!"_s;
        QTest::newRow("endereço") << u"Txt_Endereco"_s << QString() << u"Endereço não informado!"_s;
        QTest::newRow("bairro") << u"Txt_Bairro"_s << QString() << u"Bairro não informado!"_s;
        QTest::newRow("CEP") << u"Msk_CEP"_s << QString() << u"CEP não informado!"_s;
        QTest::newRow("CEP incompleto") << u"Msk_CEP"_s << u"1101"_s << u"CEP incompleto!"_s;
        QTest::newRow("país") << u"Cmb_Pais"_s << QString()
                              << u"País de Origem do Cliente não informado!"_s;
        QTest::newRow("UF") << u"Cmb_UF"_s << QString() << u"UF do Cliente não informado!"_s;
        QTest::newRow("cidade") << u"Cmb_Cidade"_s << QString()
                                << u"Cidade do Cliente não informado!"_s;
        QTest::newRow("status") << u"Cmb_Status"_s << QString()
                                << u"Status do Cliente não informado!"_s;
        QTest::newRow("fone incompleto") << u"Msk_Fone"_s << u"1198"_s << u"Fone incompleto!"_s;
        QTest::newRow("fone 2 incompleto") << u"Msk_Fax"_s << u"11"_s << u"Fone 2 incompleto!"_s;
        // 31/02/2023 fills the whole mask but is no calendar date, so the message is about
        // validity, not completeness.
        QTest::newRow("data que não existe")
            << u"Msk_Cadastro"_s << u"31022023"_s << u"Data Cad. inválida!"_s;
        QTest::newRow("nascimento incompleto")
            << u"Msk_Nascimento"_s << u"0101"_s << u"Data de Nasc. inválida!"_s;
    }
    void validacao() {
        QFETCH(QString, campo);
        QFETCH(QString, teclas);
        QFETCH(QString, mensagem);
        Cadastro f;
        f.abreNovo();
        const int antes = f.clientes();
        // With nothing filled the focus is expected on the name box; otherwise it goes to the
        // field this row broke.
        QString foco = campo.isEmpty() ? u"Txt_RS"_s : campo;
        if (!campo.isEmpty()) {
            // All required fields are filled first, so the one failing check is the one this row
            // breaks.
            f.preencheObrigatorios();
            // List fields get their shown text set directly, with empty text for a missing choice.
            // Any other field is cleared and then typed into, and an empty key string leaves it
            // blank.
            if (auto* lista = Controle<CaixaLista>(f.tela.get(), qPrintable(campo))) {
                lista->defineTexto(teclas);
            } else {
                f.apaga(qPrintable(campo));
                f.digita(qPrintable(campo), teclas);
            }
        }

        f.clica("Cmd_Cadastrar");

        QCOMPARE(f.mensagens.textos(), QStringList{mensagem});
        // Validation messages carry the Information icon, while the database and delete refusals
        // below use Critical.
        QCOMPARE(f.mensagens.ultima().icone, QMessageBox::Information);
        QCOMPARE(f.focado(), foco);
        // The row count is unchanged, so a failed check writes nothing.
        QCOMPARE(f.clientes(), antes);
        // The name CLIENTE NOVO that preencheObrigatorios typed must survive a failed check on
        // another field.
        if (campo != u"Txt_RS"_s && !campo.isEmpty())
            QCOMPARE(f.caixa("Txt_RS")->text(), u"CLIENTE NOVO"_s);
    }

    void nomeDeBrancosPassa() {
        Cadastro f;
        f.abreNovo();
        // A name of three spaces passes the required-name check; NOME then reads back empty, and
        // toString does not tell an empty text from NULL.
        f.preencheObrigatorios(u"   "_s);
        f.clica("Cmd_Cadastrar");
        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        QCOMPARE(f.cliente(f.ultimo()).value(u"NOME"_s).toString(), QString());
    }

    // New or changed documents are checked digit by digit; the CNPJ may carry letters.
    void documentos_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("resultado"); // the stored document, or the message

        QTest::newRow("CPF válido") << u"CPF"_s << u"52998224725"_s << u"529.982.247-25"_s;
        QTest::newRow("CPF com dígito errado")
            << u"CPF"_s << u"52998224752"_s << u"CPF inválido!"_s;
        // A CPF of one repeated digit is refused although it is complete, and so is the all-zero
        // CNPJ below.
        QTest::newRow("CPF de um só algarismo")
            << u"CPF"_s << u"11111111111"_s << u"CPF inválido!"_s;
        QTest::newRow("CNPJ válido") << u"CNPJ"_s << u"11222333000181"_s << u"11.222.333/0001-81"_s;
        QTest::newRow("CNPJ com dígito errado")
            << u"CNPJ"_s << u"11222333000182"_s << u"CNPJ inválido!"_s;
        QTest::newRow("CNPJ zerado") << u"CNPJ"_s << u"00000000000000"_s << u"CNPJ inválido!"_s;
        // Small letters typed into an alphanumeric CNPJ are stored in capitals with the mask's
        // punctuation.
        QTest::newRow("CNPJ alfanumérico válido")
            << u"CNPJ"_s << u"12abc34501de35"_s << u"12.ABC.345/01DE-35"_s;
        QTest::newRow("CNPJ alfanumérico com dígito errado")
            << u"CNPJ"_s << u"12ABC34501DE53"_s << u"CNPJ inválido!"_s;
        QTest::newRow("CNPJ alfanumérico só de letras")
            << u"CNPJ"_s << u"ZZ9ZZ9ZZ000191"_s << u"ZZ.9ZZ.9ZZ/0001-91"_s;
    }
    void documentos() {
        QFETCH(QString, tipo);
        QFETCH(QString, teclas);
        QFETCH(QString, resultado);
        Cadastro f;
        f.abreNovo();
        f.preencheObrigatorios();
        QVERIFY(escolhe(f.lista("Cmb_Tipo_Documento"), tipo));
        f.digita("Msk_Documento", teclas);
        const int antes = f.clientes();

        f.clica("Cmd_Cadastrar");

        // An expected result ending in "!" is a message; anything else is the document text the
        // row must hold.
        if (resultado.endsWith(u'!')) {
            QCOMPARE(f.mensagens.textos(), QStringList{resultado});
            QCOMPARE(f.focado(), u"Msk_Documento"_s);
            QCOMPARE(f.clientes(), antes);
            return;
        }
        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        const QSqlRecord linha = f.cliente(f.ultimo());
        QCOMPARE(linha.value(u"CPF"_s).toString(), resultado);
        // Tipo_Cli is written as 0 for CPF and 1 for CNPJ.
        QCOMPARE(linha.value(u"Tipo_Cli"_s).toInt(), tipo == u"CPF"_s ? 0 : 1);
    }

    // A customer of another country has no Brazilian document: nothing checks its digits.
    void estrangeiroSemDigitosBrasileiros() {
        Cadastro f;
        f.abreNovo();
        f.preencheObrigatorios();
        // Choosing EX as the state makes the customer foreign, so 12345678900, whose check digits
        // do not verify, is saved as typed.
        QVERIFY(escolhe(f.lista("Cmb_UF"), u"EX"_s));
        tab();
        f.digita("Msk_Documento", u"12345678900"_s);

        f.clica("Cmd_Cadastrar");

        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        const QSqlRecord linha = f.cliente(f.ultimo());
        QCOMPARE(linha.value(u"CPF"_s).toString(), u"123.456.789-00"_s);
        QCOMPARE(linha.value(u"UF"_s).toString(), u"EX"_s);
        // The city follows the state to EXTERIOR without being chosen.
        QCOMPARE(linha.value(u"CIDADE"_s).toString(), u"EXTERIOR"_s);
    }

    // A customer written by another program with a wrong check digit can still be edited; a
    // document typed over it is checked.
    void documentoGuardadoNaoEConferidoDeNovo() {
        Cadastro f;
        // The row is inserted directly with a document whose check digits do not verify.
        const qint64 codigo = f.insere(u"CLIENTE ANTIGO"_s, u"123.456.789-00"_s);
        f.abreCliente(codigo);
        f.digita("Txt_RS", u"CLIENTE ANTIGO ALTERADO"_s);
        f.clica("Cmd_Cadastrar");
        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        QCOMPARE(f.cliente(codigo).value(u"NOME"_s).toString(), u"CLIENTE ANTIGO ALTERADO"_s);

        // Once a new document is typed over the old one it is checked: the save is refused and the
        // stored CPF stays. Messages were not cleared, so the first save's confirmation is still
        // listed first.
        f.abreCliente(codigo);
        f.digita("Msk_Documento", u"12345678901"_s);
        f.clica("Cmd_Cadastrar");
        QCOMPARE(f.mensagens.textos(), (QStringList{kGravado, u"CPF inválido!"_s}));
        QCOMPARE(f.cliente(codigo).value(u"CPF"_s).toString(), u"123.456.789-00"_s);
    }

    // Ten digits are a landline, eleven a mobile; both fit the 14 characters of the column.
    void telefones_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QVariant>("gravado"); // invalid: NULL; a text ending in '!': message

        QTest::newRow("sem fone") << QString() << QVariant();
        QTest::newRow("fixo") << u"1932341188"_s << QVariant(u"(19) 3234-1188"_s);
        // A mobile number drops the space after the area code, so both layouts are 14 characters:
        // "(19) 3234-1188" and "(11)98765-4321".
        QTest::newRow("celular") << u"11987654321"_s << QVariant(u"(11)98765-4321"_s);
        // Erasing the last of eleven digits leaves ten, which fall back to the landline layout:
        // 1198765432 gives (11) 9876-5432.
        QTest::newRow("celular que perde um algarismo")
            << u"11987654321<"_s << QVariant(u"(11) 9876-5432"_s);
        // The keys place a 9 right after the area code of a ten-digit number, which turns it into
        // the mobile layout (11)93234-1188.
        QTest::newRow("9 posto depois do DDD")
            << u"1132341188^>>>9"_s << QVariant(u"(11)93234-1188"_s);
        // Seven digits are incomplete; the save stops with the focus on the phone box.
        QTest::newRow("incompleto") << u"1198765"_s << QVariant(u"Fone incompleto!"_s);
    }
    void telefones() {
        QFETCH(QString, teclas);
        QFETCH(QVariant, gravado);
        Cadastro f;
        f.abreNovo();
        f.preencheObrigatorios();
        f.digita("Msk_Fone", teclas);

        f.clica("Cmd_Cadastrar");

        if (gravado.toString().endsWith(u'!')) {
            QCOMPARE(f.mensagens.textos(), QStringList{gravado.toString()});
            QCOMPARE(f.focado(), u"Msk_Fone"_s);
            return;
        }
        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        const QVariant valor = f.cliente(f.ultimo()).value(u"TELEFONE"_s);
        // An empty phone must be stored as NULL, not as empty or mask-only text.
        QCOMPARE(valor.isNull(), !gravado.isValid());
        if (gravado.isValid())
            QCOMPARE(valor.toString(), gravado.toString());
    }

    void telefoneGuardadoAbreComoEsta_data() {
        QTest::addColumn<QString>("guardado");
        QTest::newRow("fixo") << u"(19) 3234-1188"_s;
        QTest::newRow("celular") << u"(11)98765-4321"_s;
    }
    void telefoneGuardadoAbreComoEsta() {
        QFETCH(QString, guardado);
        Cadastro f;
        const qint64 codigo = f.insere(u"CLIENTE FONE"_s, kCpfNovo);
        // Both phone columns are overwritten directly, so the masks must show the stored layout
        // exactly and write it back unchanged.
        f.banco.executa(u"UPDATE CLIENTES SET TELEFONE = ?, FAX = ? WHERE ID_CODIGO = ?"_s,
                        {guardado, guardado, codigo});
        f.abreCliente(codigo);
        QCOMPARE(f.mascarada("Msk_Fone")->Texto(), guardado);
        QCOMPARE(f.mascarada("Msk_Fax")->Texto(), guardado);
        f.clica("Cmd_Cadastrar");
        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        QCOMPARE(f.cliente(codigo).value(u"TELEFONE"_s).toString(), guardado);
        QCOMPARE(f.cliente(codigo).value(u"FAX"_s).toString(), guardado);
    }

    // What a new customer's row holds: the masked document and its type, the codes of the
    // state and of the city in that state, only the boxes that were filled.
    void valoresGravadosDeNovoCliente() {
        Cadastro f;
        f.abreNovo();
        const int antes = f.clientes();
        f.digita("Msk_Documento", u"11222333000181"_s);
        // The name typed with surrounding spaces and small letters must be stored trimmed and in
        // capitals.
        f.digita("Txt_RS", u" empresa x "_s);
        f.digita("Msk_IE", u"1234"_s);
        f.c<QCheckBox>("Chk_Isento_ICMS")->setFocus(Qt::TabFocusReason);
        // The checkbox is toggled with Space while it has focus, as a keyboard user would do it.
        QTest::keyClick(f.c<QCheckBox>("Chk_Isento_ICMS"), Qt::Key_Space);
        f.digita("Txt_Endereco", u"RUA B"_s);
        f.digita("Txt_Numero", u"10"_s);
        f.digita("Txt_Bairro", u"CENTRO"_s);
        f.digita("Msk_CEP", u"95290000"_s);
        QVERIFY(escolhe(f.lista("Cmb_UF"), u"RS"_s));
        tab();
        QVERIFY(escolhe(f.lista("Cmb_Cidade"), u"Bom Jesus"_s));
        f.digita("Msk_Fone", u"5432511234"_s);
        // Focus passes through Data Cad. without typing, so the stored date must be today's.
        f.c<QWidget>("Msk_Cadastro")->setFocus(Qt::TabFocusReason);
        f.digita("Msk_Nascimento", u"01021990"_s);
        // A one-letter contact is not stored, while the two letters of observation are kept, in
        // capitals.
        f.digita("Txt_Resp", u"x"_s);
        f.digita("Txt_Obs", u"ab"_s);

        f.clica("Cmd_Cadastrar");

        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        QCOMPARE(f.mensagens.ultima().icone, QMessageBox::Information);
        QCOMPARE(f.clientes(), antes + 1);
        // An invalid QVariant makes confere expect NULL, so boxes left empty must not be written
        // as empty text.
        const QVariant nulo;
        // Dates are given as ISO text because confere compares values as text.
        const QVariantMap esperado{{u"NOME"_s, u"EMPRESA X"_s},
                                   {u"CPF"_s, u"11.222.333/0001-81"_s},
                                   {u"Tipo_Cli"_s, 1},
                                   {u"IE"_s, u"1234"_s},
                                   {u"Isento_ICMS"_s, 1},
                                   {u"SUFRAMA"_s, nulo},
                                   {u"email"_s, nulo},
                                   {u"Endereco"_s, u"RUA B"_s},
                                   {u"Numero"_s, u"10"_s},
                                   {u"Complemento"_s, nulo},
                                   {u"Bairro"_s, u"CENTRO"_s},
                                   {u"CEP"_s, u"95.290-000"_s},
                                   {u"Cod_Pais"_s, 1058},
                                   {u"Pais"_s, u"BRASIL"_s},
                                   {u"Cod_UF"_s, 43},
                                   {u"UF"_s, u"RS"_s},
                                   {u"Cod_Cidade"_s, 4302303},
                                   {u"CIDADE"_s, u"Bom Jesus"_s},
                                   {u"TELEFONE"_s, u"(54) 3251-1234"_s},
                                   {u"FAX"_s, nulo},
                                   {u"Status"_s, u"ATIVO"_s},
                                   {u"Data_Cadastro"_s, QDate::currentDate().toString(Qt::ISODate)},
                                   {u"Data_Nascimento"_s, u"1990-02-01"_s},
                                   {u"Contato"_s, nulo},
                                   {u"OBS"_s, u"AB"_s}};
        QCOMPARE(confere(f.cliente(f.ultimo()), esperado), QStringList{});

        // Ready for the next customer, active as every new one.
        QCOMPARE(f.caixa("Txt_RS")->text(), QString());
        QCOMPARE(f.lista("Cmb_Tipo_Documento")->texto(), u"CNPJ"_s);
        QCOMPARE(f.lista("Cmb_Status")->texto(), u"ATIVO"_s);
        // The focus waits in the name box for the next entry.
        QCOMPARE(f.focado(), u"Txt_RS"_s);
        QCOMPARE(int(iModoCadastroCliente), 0);
    }

    // Emptying a box does not erase what is stored; a contact of one character is a slip.
    void edicaoGuardaOQueNaoFoiApagado_data() {
        QTest::addColumn<QString>("contato");
        QTest::addColumn<QVariant>("gravado");
        QTest::newRow("contato de um caractere") << u"x"_s << QVariant();
        QTest::newRow("contato de dois") << u"xy"_s << QVariant(u"XY"_s);
    }
    void edicaoGuardaOQueNaoFoiApagado() {
        QFETCH(QString, contato);
        QFETCH(QVariant, gravado);
        Cadastro f;
        // kSemVendas has an e-mail stored, and it is the customer with no sales that the delete
        // tests also use.
        f.abreCliente(kSemVendas);
        const int antes = f.clientes();
        // The e-mail box is emptied, yet the stored address must survive the save.
        f.apaga("Txt_Email");
        f.digita("Txt_Resp", contato);
        f.clica("Cmd_Cadastrar");
        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        QCOMPARE(f.clientes(), antes);
        const QSqlRecord linha = f.cliente(kSemVendas);
        QCOMPARE(linha.value(u"email"_s).toString(), u"maria.santos@email.com"_s);
        // One character of contact leaves the column NULL; two characters are stored in capitals.
        QCOMPARE(linha.value(u"Contato"_s).isNull(), !gravado.isValid());
        QCOMPARE(linha.value(u"Contato"_s).toString(), gravado.toString());
    }

    // The document of a customer anywhere in the register, not only in the list the search
    // shows, loads that customer instead of making a second one.
    void documentoJaCadastradoCarregaOCliente() {
        Cadastro f;
        // The customer record source is opened and filtered to names starting with MARIA, so João
        // is outside the list the search shows.
        RecordSource& fonte = Ado().Ado_Clientes;
        QVERIFY(fonte.executaJanela(ConsultaListaClientes(), u"CLIENTES"_s));
        QVERIFY(fonte.recordset()->filtra(u"NOME"_s, u"MARIA"_s, RecordSet::ModoFiltro::Inicio));
        f.abreNovo();
        QVERIFY(escolhe(f.lista("Cmb_Tipo_Documento"), u"CPF"_s));
        tab();
        // Leaving the box with João's CPF loads him: his name appears, the mode becomes 1 and the
        // record source moves onto his row.
        f.digita("Msk_Documento", u"31847506208"_s);
        tab();
        QCOMPARE(f.caixa("Txt_RS")->text(), u"JOÃO DA SILVA"_s);
        QCOMPARE(int(iModoCadastroCliente), 1);
        QCOMPARE(fonte.recordset()->value(u"ID_CODIGO"_s).toInt(), kComVendas);

        // Passing through the document of the customer being edited keeps what was typed.
        f.digita("Txt_RS", u"JOÃO DA SILVA JUNIOR"_s);
        // Tabbing through the document again while that same customer is loaded must not reload
        // him over the typed name.
        f.c<QWidget>("Msk_Documento")->setFocus(Qt::TabFocusReason);
        tab();
        QCOMPARE(f.caixa("Txt_RS")->text(), u"JOÃO DA SILVA JUNIOR"_s);
        const int antes = f.clientes();
        f.clica("Cmd_Cadastrar");
        // Saving updates kComVendas instead of adding a row.
        QCOMPARE(f.clientes(), antes);
        QCOMPARE(f.cliente(kComVendas).value(u"NOME"_s).toString(), u"JOÃO DA SILVA JUNIOR"_s);
    }

    // A customer with sales stays; one without is deleted only after a Yes.
    void excluir_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("excluido");

        const QString comVendas = u"Cliente não pode ser excluido!\r\nExiste registro de Vendas "
                                  u"para ele."_s;
        // Each row names a case; the slot builds the customer for it before pressing Command2.
        QTest::newRow("cupom e nota fiscal") << u"joao"_s << comVendas << false;
        QTest::newRow("só nota fiscal") << u"nfe"_s << comVendas << false;
        QTest::newRow("CNPJ alfanumérico num cupom") << u"alfanumerico"_s << comVendas << false;
        QTest::newRow("resposta não")
            << u"nao"_s << u"Deseja excluir o cliente selecionado ?"_s << false;
        QTest::newRow("resposta sim")
            << u"sim"_s << u"Deseja excluir o cliente selecionado ?"_s << true;
        QTest::newRow("cliente novo") << u"novo"_s << u"Favor Localizar Cliente!"_s << false;
    }
    void excluir() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QFETCH(bool, excluido);
        Cadastro f;
        qint64 codigo = kSemVendas;
        if (caso == u"joao"_s) {
            codigo = kComVendas;
        } else if (caso == u"nfe"_s) {
            codigo = f.insere(u"SÓ NOTA"_s, kCpfNovo);
            // The NF-e row carries the document as bare digits; the test expects that to count as
            // a sale of the customer inserted with kCpfNovo.
            f.banco.executa(u"INSERT INTO Tb_NFe (Codigo_Cliente) VALUES ('52998224725')"_s);
        } else if (caso == u"alfanumerico"_s) {
            // Written by another program in small letters; the receipt has the capitals.
            codigo = f.insere(u"ALFA"_s, u"12.abc.345/01de-35"_s, 1);
            // The match must ignore both the mask and the letter case, because only then do the
            // stored document and the receipt's agree.
            f.banco.executa(u"INSERT INTO Tb_Cupom (DOC) VALUES ('12ABC34501DE35')"_s);
        } else if (caso == u"nao"_s) {
            // Only the "nao" row sets an answer; the "sim" row expects the delete with the answer
            // the fixture gives by default.
            f.mensagens.responde(QMessageBox::No);
        }
        const int antes = f.clientes();
        const QString nome = f.cliente(codigo).value(u"NOME"_s).toString();
        if (caso == u"novo"_s) {
            // Enabled because the form opened on a customer; after a save it holds none.
            f.abreCliente(kSemVendas);
            f.clica("Cmd_Cadastrar");
            // That save's messages are cleared, so only the delete's message is checked.
            f.mensagens.limpa();
        } else {
            f.abreCliente(codigo);
        }

        f.clica("Command2");

        QCOMPARE(f.mensagens.textos(), QStringList{mensagem});
        const Mensagem& m = f.mensagens.ultima();
        // The confirmation has the program name as title, no icon, and Yes and No with No as the
        // default; refusals use Critical.
        if (mensagem.startsWith(u"Deseja"_s)) {
            QCOMPARE(m.titulo, kNomePrograma);
            QCOMPARE(m.icone, QMessageBox::NoIcon);
            QCOMPARE(m.botoes, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(m.padrao, QMessageBox::No);
        } else {
            QCOMPARE(m.icone, QMessageBox::Critical);
        }
        QCOMPARE(f.clientes(), excluido ? antes - 1 : antes);
        QCOMPARE(f.cliente(codigo).isEmpty(), excluido);
        if (caso != u"novo"_s)
            QCOMPARE(f.caixa("Txt_RS")->text(), excluido ? QString() : nome);
        // The mode stays 1 while a customer remains loaded and is 0 after a delete or when the
        // form holds none.
        QCOMPARE(int(iModoCadastroCliente), excluido || caso == u"novo"_s ? 0 : 1);
    }

    // After a delete the form holds a new customer: Salvar adds a row and changes no other.
    void excluirENovoClienteAcrescenta() {
        Cadastro f;
        f.abreCliente(kSemVendas);
        // Customer 3 is read first, to prove later that the insert after the delete leaves it
        // untouched.
        const QSqlRecord outro = f.cliente(3);
        f.clica("Command2");
        const int aposExcluir = f.clientes();
        f.preencheObrigatorios(u"CLIENTE DEPOIS DA EXCLUSÃO"_s);
        QVERIFY(escolhe(f.lista("Cmb_Status"), u"ATIVO"_s));
        f.clica("Cmd_Cadastrar");
        // The delete's question and the save's confirmation are both listed, in that order,
        // because the messages were not cleared between them.
        QCOMPARE(f.mensagens.textos(),
                 (QStringList{u"Deseja excluir o cliente selecionado ?"_s, kGravado}));
        QCOMPARE(f.clientes(), aposExcluir + 1);
        QCOMPARE(f.cliente(f.ultimo()).value(u"NOME"_s).toString(),
                 u"CLIENTE DEPOIS DA EXCLUSÃO"_s);
        QCOMPARE(diferencas(outro, f.cliente(3)), QStringList{});
    }

    // What the database refuses is told in Portuguese; the form keeps what was typed and the
    // next try, once the cause is gone, writes once.
    void recusaDoBanco_data() {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("inclusão") << u"INSERT"_s << u"Não foi possível gravar o cliente."_s;
        QTest::newRow("alteração") << u"UPDATE"_s << u"Não foi possível gravar o cliente."_s;
        QTest::newRow("exclusão") << u"DELETE"_s << u"Não foi possível excluir o cliente."_s;
    }
    void recusaDoBanco() {
        QFETCH(QString, operacao);
        QFETCH(QString, mensagem);
        Cadastro f;
        // The injected failure makes the operation on CLIENTES fail; its text, containing "falha
        // injetada", must follow the form's own sentence and a CRLF.
        f.banco.injetaFalha(u"CLIENTES"_s, operacao);
        const bool novo = operacao == u"INSERT"_s;
        if (novo) {
            f.abreNovo();
            f.preencheObrigatorios(u"CLIENTE RECUSADO"_s);
        } else {
            f.abreCliente(kSemVendas);
            f.digita("Txt_RS", u"CLIENTE RECUSADO"_s);
        }
        const int antes = f.clientes();
        // Insert and update are triggered by Cmd_Cadastrar, delete by Command2; the same button is
        // pressed again once the failure is withdrawn.
        const char* botao = operacao == u"DELETE"_s ? "Command2" : "Cmd_Cadastrar";

        f.clica(botao);

        const QStringList textos = f.mensagens.textos();
        QVERIFY2(textos.last().startsWith(mensagem + u"\r\n"_s), qPrintable(textos.last()));
        QVERIFY(textos.last().contains(u"falha injetada"_s));
        QCOMPARE(f.mensagens.ultima().icone, QMessageBox::Critical);
        // The typed name stays on screen after the refusal, and the row count is unchanged.
        QCOMPARE(f.caixa("Txt_RS")->text(), u"CLIENTE RECUSADO"_s);
        QCOMPARE(f.clientes(), antes);

        f.banco.retiraFalha(u"CLIENTES"_s);
        f.mensagens.limpa();
        f.clica(botao);
        // The second try shows no refusal, and an insert adds exactly one row.
        QCOMPARE(f.mensagens.textos().filter(u"Não foi possível"_s), QStringList{});
        if (novo) {
            QCOMPARE(f.clientes(), antes + 1);
            QCOMPARE(f.cliente(f.ultimo()).value(u"NOME"_s).toString(), u"CLIENTE RECUSADO"_s);
        } else if (operacao == u"UPDATE"_s) {
            QCOMPARE(f.cliente(kSemVendas).value(u"NOME"_s).toString(), u"CLIENTE RECUSADO"_s);
        } else {
            QVERIFY(f.cliente(kSemVendas).isEmpty());
        }
    }

    // Every blank form is a new customer as the one the form opens on: active, so the next
    // customer is saved without choosing a status.
    void clienteNovoComecaAtivo_data() {
        QTest::addColumn<QString>("comeco");
        QTest::newRow("ao abrir") << u"abre"_s;
        QTest::newRow("depois de gravar") << u"grava"_s;
        QTest::newRow("depois de excluir") << u"exclui"_s;
    }
    void clienteNovoComecaAtivo() {
        QFETCH(QString, comeco);
        Cadastro f;
        if (comeco == u"abre"_s) {
            f.abreNovo();
        } else {
            f.abreCliente(kSemVendas);
            f.clica(comeco == u"grava"_s ? "Cmd_Cadastrar" : "Command2");
        }
        // Every start must show ATIVO before anything is filled in.
        QCOMPARE(f.lista("Cmb_Status")->texto(), u"ATIVO"_s);
        f.mensagens.limpa();
        const int antes = f.clientes();

        // The status is never chosen here, yet the saved row must be ATIVO.
        f.preencheObrigatorios(u"CLIENTE SEGUINTE"_s);
        f.clica("Cmd_Cadastrar");

        QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        QCOMPARE(f.clientes(), antes + 1);
        QCOMPARE(f.cliente(f.ultimo()).value(u"Status"_s).toString(), u"ATIVO"_s);
    }

    // Leaving the form by Escape, by "Sair" or by the window's close box asks first when what
    // it shows was changed and not saved; No keeps the form with what was typed. Nothing
    // changed, nothing asked: the registration date the form fills by itself is no typing.
    void sairComAlteracoesPergunta_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("fecha");
        // Answers are kept as int because that is the column type; they are cast back to a
        // StandardButton before responde.
        const int nao = QMessageBox::No;
        const int sim = QMessageBox::Yes;
        QTest::newRow("novo digitado, Esc, Não") << u"digita"_s << u"Esc"_s << nao << true << false;
        QTest::newRow("novo digitado, Sair, Não")
            << u"digita"_s << u"Sair"_s << nao << true << false;
        QTest::newRow("novo digitado, janela, Não")
            << u"digita"_s << u"janela"_s << nao << true << false;
        QTest::newRow("novo digitado, Esc, Sim") << u"digita"_s << u"Esc"_s << sim << true << true;
        QTest::newRow("cliente alterado, Esc, Não")
            << u"altera"_s << u"Esc"_s << nao << true << false;
        QTest::newRow("novo intocado, Esc") << u"nada"_s << u"Esc"_s << nao << false << true;
        QTest::newRow("cliente intocado, janela")
            << u"abre"_s << u"janela"_s << nao << false << true;
        QTest::newRow("só a data automática, Sair")
            << u"data"_s << u"Sair"_s << nao << false << true;
        QTest::newRow("depois de gravar, Esc") << u"grava"_s << u"Esc"_s << nao << false << true;
    }
    void sairComAlteracoesPergunta() {
        QFETCH(QString, antes);
        QFETCH(QString, saida);
        QFETCH(int, resposta);
        QFETCH(bool, pergunta);
        QFETCH(bool, fecha);
        Cadastro f;
        // "altera" and "abre" start from a stored customer, every other row from a blank form.
        if (antes == u"altera"_s || antes == u"abre"_s)
            f.abreCliente(kSemVendas);
        else
            f.abreNovo();
        if (antes == u"digita"_s || antes == u"altera"_s) {
            f.digita("Txt_Complemento", u"apto 3"_s);
            f.digita("Txt_Obs", u"entregar de manhã"_s);
        } else if (antes == u"data"_s) {
            f.c<QWidget>("Msk_Cadastro")->setFocus(Qt::TabFocusReason);
            tab();
            // FormataData must give the same text the mask shows for today.
            QCOMPARE(f.mascarada("Msk_Cadastro")->Texto(), FormataData(QDate::currentDate()));
        } else if (antes == u"grava"_s) {
            f.preencheObrigatorios();
            f.clica("Cmd_Cadastrar");
            QCOMPARE(f.mensagens.textos(), QStringList{kGravado});
        }
        // Messages from the setup are cleared, and the answer to a possible question is set before
        // leaving.
        f.mensagens.limpa();
        f.mensagens.responde(static_cast<QMessageBox::StandardButton>(resposta));
        const int clientes = f.clientes();

        // SaiDaTela leaves by Esc, by the Sair button or by the window's close box, according to
        // saida.
        SaiDaTela(f.tela.get(), saida, Controle<QToolButton>(f.tela.get(), "Cmd_Sair"));

        const QStringList perguntas{u"Os dados do cliente não foram gravados."_s + kQuebraLinha +
                                    u"Deseja fechar o cadastro sem gravá-los?"_s};
        QCOMPARE(f.mensagens.textos(), pergunta ? perguntas : QStringList{});
        if (pergunta) {
            // No is the default button of the question.
            QCOMPARE(f.mensagens.ultima().botoes, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(f.mensagens.ultima().padrao, QMessageBox::No);
        }
        QCOMPARE(f.tela->isVisible(), !fecha);
        if (!fecha) {
            // After No the typed text is still there, in the capitals the boxes turn it into.
            QCOMPARE(f.caixa("Txt_Complemento")->text(), u"APTO 3"_s);
            QCOMPARE(f.c<QPlainTextEdit>("Txt_Obs")->toPlainText(), u"ENTREGAR DE MANHÃ"_s);
        }
        // Leaving never writes a row, whatever the answer.
        QCOMPARE(f.clientes(), clientes);
    }

    // Enter on a question whose Yes would throw something away answers No, on the box as the
    // program shows it.
    void enterNaPerguntaNaoDestroi_data() {
        QTest::addColumn<QString>("acao");
        QTest::newRow("excluir o cliente") << u"exclui"_s;
        QTest::newRow("sair com o digitado") << u"sai"_s;
    }
    void enterNaPerguntaNaoDestroi() {
        QFETCH(QString, acao);
        Cadastro f;
        f.abreCliente(kSemVendas);
        const QString nome = f.caixa("Txt_RS")->text();
        // enter records the text of each question box it meets and presses Return on it; exactly
        // one question is expected.
        TeclaNaPergunta enter(Qt::Key_Return);
        if (acao == u"exclui"_s) {
            f.clica("Command2");
        } else {
            f.digita("Txt_Complemento", u"fundos"_s);
            // Escape goes to whichever widget has focus, where a user's key press would land.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QCOMPARE(enter.textos().size(), 1);
        QVERIFY(f.tela->isVisible());
        QCOMPARE(f.caixa("Txt_RS")->text(), nome);
        QVERIFY(!f.cliente(kSemVendas).isEmpty());
        if (acao == u"sai"_s)
            QCOMPARE(f.caixa("Txt_Complemento")->text(), u"FUNDOS"_s);
    }
};

// The moc file included after this line supplies the meta-object code that Q_OBJECT needs for a
// class declared in a .cpp file, which lets QtTest find the slots.
ZENTARA_REGISTRA_TESTE(TesteCadastroClientes)
#include "tst_Clientes.moc"
