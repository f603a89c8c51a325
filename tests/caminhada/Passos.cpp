/*
 * Turns a seed into a fixed list of steps, and each step into a line of text. Sorteio wraps one
 * generator seeded once per sequence. GeraSequencia draws the length, always opens with
 * NovoPedido, then picks each next action by the weights of kPesos and lets passo fill that
 * action's fields. Every value is drawn in a fixed order, so the same seed always yields the same
 * steps. A change to the order or number of draws in any helper therefore changes every later step
 * of every seed. Descreve reads a step back without drawing anything.
 */
#include "Passos.h"

#include "orders/Frm_Pedido.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace Caminhada {

namespace {

// Every draw of a sequence goes through one Sorteio, so the draws depend only on the seed and on
// the order of the calls.
class Sorteio {
public:
    explicit Sorteio(quint64 semente) : gerador_(semente) {}
    // Gives a value from 0 up to limite - 1; limite must be positive.
    int ate(int limite) { return static_cast<int>(gerador_.bounded(limite)); }
    // True for porCento of the hundred values 0 to 99: chance(60) is true when the draw is 0 to
    // 59.
    bool chance(int porCento) { return ate(100) < porCento; }
    // Gives each entry the same odds, so an entry listed twice is twice as likely. Leitor, for
    // example, is listed twice among the four item entries and comes half the time.
    template <typename T> T um(const QList<T>& opcoes) {
        return opcoes[ate(static_cast<int>(opcoes.size()))];
    }

private:
    QRandomGenerator gerador_;
};

// Quantities as the cash register style box takes them: the digits of thousandths.
QString quantidade(Sorteio& s) {
    // Six times in ten, one of the listed digit strings; otherwise a number from 1 to 9999 written
    // as its digits.
    if (s.chance(60))
        return s.um<QString>({u"1000"_s, u"2000"_s, u"500"_s, u"1500"_s, u"2500"_s, u"3333"_s,
                              u"12345"_s, u"1"_s, u"10000"_s, u"750"_s});
    return QString::number(1 + s.ate(9999));
}

QString preco(Sorteio& s) {
    // Four times in five, a price from 1 to 5000 in the box's digits; otherwise one from 1 to
    // 100000.
    return QString::number(1 + s.ate(s.chance(80) ? 5000 : 100000));
}

ItemDigitado item(Sorteio& s) {
    ItemDigitado i;
    // A pick from 0 to 999, which the step maps onto the shop's products when it runs.
    i.produto = s.ate(1000);
    i.quantidade = quantidade(s);
    i.entrada =
        s.um<Entrada>({Entrada::Teclado, Entrada::Leitor, Entrada::Leitor, Entrada::Colado});
    // About a third of the items type a price; the rest keep the product's own price.
    if (s.chance(35))
        i.preco = preco(s);
    i.quantidadeNegativa = s.chance(8);
    // The short-circuit skips the draw when no price was typed. A minus sign is therefore only
    // asked for on a typed price, and such items use one draw fewer.
    i.precoNegativo = !i.preco.isEmpty() && s.chance(15);
    return i;
}

// Only Comum, Negativo and Texto draw from the generator. The two kinds based on the row return an
// empty text, which the step fills from the grid when it runs.
QString textoDaCelula(Sorteio& s, ValorCelula valor) {
    switch (valor) {
    case ValorCelula::Comum:
        return s.um<QString>({u"1"_s, u"2"_s, u"3"_s, u"0,5"_s, u"2,5"_s, u"1,25"_s, u"10"_s,
                              u"0,35"_s, u"7,99"_s, u"1,999"_s});
    case ValorCelula::Zero:
        return u"0"_s;
    case ValorCelula::Negativo:
        return s.um<QString>({u"-1"_s, u"-2,5"_s, u"-0,01"_s});
    case ValorCelula::Noves:
        return QString(20, u'9');
    case ValorCelula::Texto:
        return s.um<QString>({u"12abc"_s, u"1.000,50"_s, u" 7 "_s, u"--3"_s, u"1e3"_s, u"abc"_s});
    case ValorCelula::MaiorQueALinha:
    case ValorCelula::TodaALinha:
        break; // from the line, when the step runs
    }
    return {};
}

// The list spellings, the same words in lower case or with a stray space, and one condition that
// kCondicoes lacks.
QString condicaoDigitada(Sorteio& s) {
    return s.um<QString>({u"A VISTA"_s, u"ROTATIVO"_s, u"PARCELADO"_s, u"rotativo"_s, u"a vista"_s,
                          u"parcelado"_s, u"ROTATIVO "_s, u" A VISTA"_s, u"30 DIAS"_s});
}

// sim and escolha are drawn for every action before its own fields, so each step starts with the
// same two draws whatever its action.
Passo passo(Sorteio& s, Acao acao) {
    Passo p;
    p.acao = acao;
    p.sim = s.chance(60);
    // From 0 to 999, resolved against whatever rows, customers, orders or sellers the screen has
    // when the step runs.
    p.escolha = s.ate(1000);
    switch (acao) {
    case Acao::NovoPedido:
        p.texto =
            s.um<QString>({u"BALCAO"_s, u"OBRA DA RUA 7"_s, u"CLIENTE DE PASSAGEM"_s, u"MARIA"_s});
        break;
    case Acao::Cliente:
        p.cliente = s.um<TipoCliente>({TipoCliente::Comum, TipoCliente::Comum,
                                       TipoCliente::Bloqueado, TipoCliente::Bloqueado,
                                       TipoCliente::Estrangeiro, TipoCliente::Nenhum});
        break;
    case Acao::IncluiItens:
        for (int n = 1 + s.ate(3); n > 0; --n)
            p.itens.append(item(s));
        break;
    case Acao::EditaCelula:
        // QD and Desconto are each listed twice, so each comes two times in five and the unit
        // price one time in five.
        p.coluna = s.um<int>({Frm_Pedido::ColQD, Frm_Pedido::ColQD, Frm_Pedido::ColValorUnitario,
                              Frm_Pedido::ColDesconto, Frm_Pedido::ColDesconto});
        p.valor = s.um<ValorCelula>(
            {ValorCelula::Comum, ValorCelula::Comum, ValorCelula::Comum, ValorCelula::Zero,
             ValorCelula::Negativo, ValorCelula::MaiorQueALinha, ValorCelula::TodaALinha,
             ValorCelula::TodaALinha, ValorCelula::Noves, ValorCelula::Texto});
        p.texto = textoDaCelula(s, p.valor);
        // Texto is always pasted and then draws no chance, because of the short-circuit; every
        // other kind is pasted 15 times in 100 and typed otherwise.
        p.entrada =
            p.valor == ValorCelula::Texto || s.chance(15) ? Entrada::Colado : Entrada::Teclado;
        break;
    case Acao::Pagamento: {
        // A three-bit mask from 1 to 7, never 0, so at least one box changes. For example, 5
        // (binary 101) sets the form and the installments and leaves the condition as it is.
        const int quais = 1 + s.ate(7); // which of the three boxes change
        if (quais & 1)
            // Mostly BOLETO or OUTROS, the forms whose receivables the rules are about.
            p.forma = s.chance(60) ? 3 + s.ate(2) : s.ate(static_cast<int>(kFormas.size()));
        if (quais & 2) {
            // Half the time a list index, otherwise a typed or pasted text, never both in one
            // step.
            if (s.chance(50)) {
                p.condicao = s.ate(static_cast<int>(kCondicoes.size()));
            } else {
                p.condicaoDigitada = condicaoDigitada(s);
                p.entrada = s.chance(30) ? Entrada::Colado : Entrada::Teclado;
            }
        }
        if (quais & 4)
            p.parcelas = 1 + s.ate(12);
        break;
    }
    case Acao::Receber:
        // ate(3) gives 0 to 2 and the loop runs down to 0 inclusive. That makes one to three
        // Calcular or Excluir commands, then one Salvar or Sair: two to four commands in all.
        for (int n = s.ate(3); n >= 0; --n)
            p.faturas.append(s.chance(75) ? ComandoFaturas::Calcular : ComandoFaturas::Excluir);
        p.faturas.append(s.chance(60) ? ComandoFaturas::Salvar : ComandoFaturas::Sair);
        break;
    case Acao::Gravar:
        // Gravar may skip printing with Nenhum, while Imprimir always picks one of the two
        // layouts.
        p.layout = s.um<LayoutImpressao>(
            {LayoutImpressao::Nenhum, LayoutImpressao::Resumida, LayoutImpressao::Detalhada});
        break;
    case Acao::Imprimir:
        p.layout = s.chance(50) ? LayoutImpressao::Resumida : LayoutImpressao::Detalhada;
        break;
    case Acao::ExcluiItem:
    case Acao::Fechar:
    case Acao::Reabre:
    case Acao::ExcluiPedido:
        break;
    }
    return p;
}

// How often each action comes, in a hundred steps.
struct Peso {
    Acao acao;
    // Out of the sum of kPesos, which adds up to 100.
    int peso;
};
// A sale on credit needs a customer, a form that makes receivables, "Receber" and "Gravar"
// before its items change again: a new order, which starts it all over, comes seldom.
constexpr Peso kPesos[] = {
    {Acao::NovoPedido, 4}, {Acao::Cliente, 9},    {Acao::IncluiItens, 17}, {Acao::EditaCelula, 16},
    {Acao::ExcluiItem, 6}, {Acao::Pagamento, 12}, {Acao::Receber, 13},     {Acao::Gravar, 12},
    {Acao::Imprimir, 4},   {Acao::Fechar, 3},     {Acao::Reabre, 3},       {Acao::ExcluiPedido, 1},
};

// A cumulative pick: the draw, below the weights' sum, loses each weight in table order until it
// falls below one. For example, a draw of 15 leaves 11 after NovoPedido's 4 and 2 after Cliente's
// 9, and 2 is below IncluiItens's 17.
Acao sorteiaAcao(Sorteio& s) {
    // Summed on each call, so a changed weight in kPesos needs no other change.
    int total = 0;
    for (const Peso& p : kPesos)
        total += p.peso;
    int sorte = s.ate(total);
    for (const Peso& p : kPesos) {
        if (sorte < p.peso)
            return p.acao;
        sorte -= p.peso;
    }
    return Acao::Fechar;
}

} // namespace

// Uses a generator of its own, seeded with the seed mixed with a fixed constant. The profile
// therefore takes no draw from the sequence's generator, and the same seed always gives the same
// profile; bounded(2) makes each profile one chance in two.
bool ComoGerente(quint64 semente) {
    return QRandomGenerator(semente ^ 0x5eed).bounded(2) == 1;
}

Sequencia GeraSequencia(quint64 semente, int minimo, int maximo) {
    Sorteio s(semente);
    // From minimo to maximo inclusive: 20 and 40 give 20 plus a draw of 0 to 20.
    const int tamanho = minimo + s.ate(maximo - minimo + 1);
    Sequencia passos;
    // A sequence starts where the shop's day does: a new order.
    passos.append(passo(s, Acao::NovoPedido));
    while (passos.size() < tamanho)
        passos.append(passo(s, sorteiaAcao(s)));
    return passos;
}

namespace {

QString resposta(const Passo& p) {
    return p.sim ? u"Sim"_s : u"Não"_s;
}

// Names the three columns a step can edit; any other column is shown as its number.
QString nomeColuna(int coluna) {
    switch (coluna) {
    case Frm_Pedido::ColQD:
        return u"QD"_s;
    case Frm_Pedido::ColValorUnitario:
        return u"Valor Unitário"_s;
    case Frm_Pedido::ColDesconto:
        return u"Desconto"_s;
    default:
        return QString::number(coluna);
    }
}

// For example, product 12 with a negative quantity "500" read by the scanner gives "produto #12 qd
// '-500' (leitor)". An arg call with two strings fills %2 and %3 at once.
QString descreveItem(const ItemDigitado& i) {
    // In the order of Entrada's values, which are cast to index it.
    static const QStringList entradas{u"teclado"_s, u"leitor"_s, u"colado"_s};
    QString t = u"produto #%1 qd '%2%3'"_s.arg(i.produto).arg(
        i.quantidadeNegativa ? u"-"_s : QString(), i.quantidade);
    if (!i.preco.isEmpty())
        t += u" preço '%1%2'"_s.arg(i.precoNegativo ? u"-"_s : QString(), i.preco);
    return t + u" ("_s + entradas[static_cast<int>(i.entrada)] + u')';
}

} // namespace

// Each list follows the order of its enum's values, since each value is cast to an index. A value
// added to an enum needs its word added here in the same place.
QString Descreve(const Passo& p) {
    static const QStringList clientes{u"comum"_s, u"BLOQUEADO"_s, u"estrangeiro"_s, u"nenhum"_s};
    static const QStringList valores{
        u"comum"_s,        u"zero"_s,     u"negativo"_s, u"maior que a linha"_s,
        u"toda a linha"_s, u"20 noves"_s, u"texto"_s};
    static const QStringList faturas{u"Calcular"_s, u"Excluir"_s, u"Salvar"_s, u"Sair"_s};
    static const QStringList layouts{u"só fecha"_s, u"Resumida"_s, u"Detalhada"_s};
    switch (p.acao) {
    case Acao::NovoPedido:
        return u"Novo pedido '%1', vendedor #%2, fechar o anterior: %3"_s.arg(p.texto)
            .arg(p.escolha)
            .arg(resposta(p));
    case Acao::Cliente:
        return u"Pesquisar cliente %1 (#%2), perguntas: %3"_s
            .arg(clientes[static_cast<int>(p.cliente)])
            .arg(p.escolha)
            .arg(resposta(p));
    case Acao::IncluiItens: {
        QStringList itens;
        for (const ItemDigitado& i : p.itens)
            itens.append(descreveItem(i));
        return u"Incluir: "_s + itens.join(u"; "_s);
    }
    case Acao::EditaCelula:
        // The arg call with several strings fills %2 to %5 in one pass, after %1 takes the row
        // pick.
        return u"Grade: linha #%1, coluna %2, valor %3 '%4' %5, Enter"_s.arg(p.escolha).arg(
            nomeColuna(p.coluna), valores[static_cast<int>(p.valor)], p.texto,
            p.entrada == Entrada::Colado ? u"colado"_s : u"digitado"_s);
    case Acao::ExcluiItem:
        return u"Excluir item da linha #%1: %2"_s.arg(p.escolha).arg(resposta(p));
    case Acao::Pagamento: {
        QStringList partes;
        // Only the boxes the step changes are named: -1, 0 installments or a null condition text
        // mean the box stays as it is.
        if (p.forma >= 0)
            partes.append(u"forma "_s + kFormas[p.forma]);
        if (p.condicao >= 0)
            partes.append(u"condição da lista "_s + kCondicoes[p.condicao]);
        if (!p.condicaoDigitada.isNull())
            partes.append(u"condição %1 '%2'"_s.arg(
                p.entrada == Entrada::Colado ? u"colada"_s : u"digitada"_s, p.condicaoDigitada));
        if (p.parcelas > 0)
            partes.append(u"parcelas %1"_s.arg(p.parcelas, 2, 10, QLatin1Char('0')));
        return u"Pagamento: "_s + partes.join(u", "_s) + u", perguntas: "_s + resposta(p);
    }
    case Acao::Receber: {
        QStringList comandos;
        for (ComandoFaturas c : p.faturas)
            comandos.append(faturas[static_cast<int>(c)]);
        return u"Receber: "_s + comandos.join(u", "_s) + u", perguntas: "_s + resposta(p);
    }
    case Acao::Gravar:
        return u"Gravar, impressão: %1, perguntas: %2"_s.arg(layouts[static_cast<int>(p.layout)],
                                                             resposta(p));
    case Acao::Imprimir:
        return u"Imprimir %1"_s.arg(layouts[static_cast<int>(p.layout)]);
    case Acao::Fechar:
        return u"Fechar: "_s + resposta(p);
    case Acao::Reabre:
        return u"Consulta de pedidos: reabrir o pedido #%1, fechar o aberto: %2"_s.arg(p.escolha)
            .arg(resposta(p));
    case Acao::ExcluiPedido:
        return u"Excluir pedido: "_s + resposta(p);
    }
    return {};
}

} // namespace Caminhada
