#pragma once

#include "support/BancoTeste.h"

#include "common/CamposEntrada.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace EntradaHostil {

// A text a user may type into any box, or paste where no key types it.
struct Hostil {
    const char* nome;
    QString digitado;
    // What a box that takes free text keeps of it, before its case and its size: a pasted NUL
    // is no character anyone meant to store.
    QString aceito;
    bool colado = false;
};

inline QList<Hostil> hostis() {
    const QString longo = u"0123456789ABCDEFGHIJ"_s.repeated(25);
    const QString emojis = u"\U0001F600"_s.repeated(300);
    const QString comNul = u"NO"_s + QChar(u'\0') + u"ME"_s;
    const QString direitaParaEsquerda =
        u"\u202E\u0623\u062D\u0645\u062F \u05E9\u05DC\u05D5\u05DD"_s;
    return {
        {"apóstrofo", u"'"_s, u"'"_s},
        {"OR 1=1", u"' OR 1=1 --"_s, u"' OR 1=1 --"_s},
        {"DROP TABLE", u"'; DROP TABLE CLIENTES; --"_s, u"'; DROP TABLE CLIENTES; --"_s},
        {"por cento", u"%"_s, u"%"_s},
        {"sublinhado", u"_"_s, u"_"_s},
        {"colchete", u"["_s, u"["_s},
        {"barra invertida", u"\\"_s, u"\\"_s},
        {"500 caracteres", longo, longo},
        {"NUL colado", comNul, u"NOME"_s, true},
        // Cut at an even and at an odd size, an emoji would be split in one of the two.
        {"emojis", emojis, emojis},
        {"emojis depois de uma letra", u"A"_s + emojis, u"A"_s + emojis},
        {"direita para a esquerda", direitaParaEsquerda, direitaParaEsquerda},
        {"fora do Windows-1252", u"ł€Ω中"_s, u"ł€Ω中"_s},
    };
}

// Whole characters of the text, as many as fit in a column of that many UTF-16 units.
inline QString cabe(const QString& texto, qsizetype maximo) {
    QString cabido;
    for (qsizetype i = 0; i < texto.size();) {
        const qsizetype tamanho = texto.at(i).isHighSurrogate() ? 2 : 1;
        if (cabido.size() + tamanho > maximo)
            break;
        cabido += texto.mid(i, tamanho);
        i += tamanho;
    }
    return cabido;
}

// Typed key by key into the box, as a user does (entering the box, selecting and deleting what
// it held first), or pasted with Ctrl+V where no key types the text.
inline void digita(QWidget* caixa, const Hostil& h) {
    caixa->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(caixa, Qt::Key_Delete);
    if (h.colado) {
        QApplication::clipboard()->setText(h.digitado);
        QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
    } else {
        for (qsizetype i = 0; i < h.digitado.size();) {
            const qsizetype tamanho = h.digitado.at(i).isHighSurrogate() ? 2 : 1;
            const QString caractere = h.digitado.mid(i, tamanho);
            const char16_t c = caractere.at(0).unicode();
            if (c >= 0x20 && c < 0x7F)
                QTest::keyClick(caixa, static_cast<char>(c));
            else
                QTest::sendKeyEvent(QTest::Click, caixa, Qt::Key_unknown, caractere,
                                    Qt::NoModifier);
            i += tamanho;
        }
    }
    QCoreApplication::processEvents();
}

// What the box shows: a masked box with its prompt in the places not typed.
inline QString textoDe(const QWidget* caixa) {
    if (const auto* mascarada = qobject_cast<const CaixaMascarada*>(caixa))
        return mascarada->Texto();
    if (const auto* linha = qobject_cast<const QLineEdit*>(caixa))
        return linha->text();
    return qobject_cast<const QPlainTextEdit*>(caixa)->toPlainText();
}

// Every table of the database as a count and a digest of its rows, in any order; one row may be
// left out, the one the action was meant to write.
struct Retrato {
    QMap<QString, QPair<int, QByteArray>> tabelas;

    bool operator==(const Retrato& outro) const { return tabelas == outro.tabelas; }
    QStringList diferencas(const Retrato& outro) const {
        QStringList nomes;
        for (auto it = tabelas.cbegin(); it != tabelas.cend(); ++it)
            if (outro.tabelas.value(it.key()) != it.value())
                nomes.append(it.key());
        for (auto it = outro.tabelas.cbegin(); it != outro.tabelas.cend(); ++it)
            if (!tabelas.contains(it.key()))
                nomes.append(it.key());
        return nomes;
    }
};

inline Retrato retrata(const BancoTeste& banco, const QString& tabelaDaLinha = {},
                       const QString& chave = {}, qint64 valorDaChave = -1) {
    Retrato retrato;
    QSqlDatabase db = banco.db();
    for (const QString& tabela : db.tables(QSql::Tables)) {
        if (tabela.startsWith(u"sqlite_"_s))
            continue;
        QSqlQuery consulta(db);
        consulta.setForwardOnly(true);
        if (!consulta.exec(u"SELECT * FROM "_s + tabela)) {
            retrato.tabelas.insert(tabela.toLower(), {-1, consulta.lastError().text().toUtf8()});
            continue;
        }
        const bool excluiLinha = tabela.compare(tabelaDaLinha, Qt::CaseInsensitive) == 0;
        QList<QByteArray> linhas;
        while (consulta.next()) {
            const QSqlRecord registro = consulta.record();
            if (excluiLinha && consulta.value(registro.indexOf(chave)).toLongLong() == valorDaChave)
                continue;
            QByteArray linha;
            for (int i = 0; i < registro.count(); ++i) {
                const QVariant v = consulta.value(i);
                linha += v.isNull() ? QByteArray("\x01") : v.toString().toUtf8();
                linha += '\x1f';
            }
            linhas.append(linha);
        }
        std::sort(linhas.begin(), linhas.end());
        QCryptographicHash resumo(QCryptographicHash::Sha1);
        for (const QByteArray& linha : linhas)
            resumo.addData(linha + '\x1e');
        retrato.tabelas.insert(tabela.toLower(),
                               {static_cast<int>(linhas.size()), resumo.result()});
    }
    return retrato;
}

// Counts what was tried and what went wrong, for the log.
struct Placar {
    int tentativas = 0;
    int efeitos = 0;
    QSet<QString> caixas;
    void conta(const QString& caixa, bool efeito) {
        ++tentativas;
        caixas.insert(caixa);
        if (efeito)
            ++efeitos;
    }
};

inline Placar& placar() {
    static Placar p;
    return p;
}

} // namespace EntradaHostil
