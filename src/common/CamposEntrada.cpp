#include "common/CamposEntrada.h"

#include "common/Formatos.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;

void SelecionaCampo() {
    if (auto* caixa = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        caixa->selectAll();
}

QString FormataValor(const QString& texto, qint16 casasDecimais, double divisor) {
    // Every separator goes before the division: the digits count in the smallest unit.
    QString digitos = texto;
    digitos.remove(u'.').remove(u',');
    bool ok = false;
    const double valor = digitos.toDouble(&ok) / divisor;
    if (!ok || !std::isfinite(valor))
        return {};
    return LocaleBrasil().toString(ArredondaDecimal(valor, casasDecimais), 'f', casasDecimais);
}

bool EhNumerico(const QString& texto) {
    bool ok = false;
    LeNumero(texto, &ok);
    return ok;
}

namespace {

QList<std::pair<int, QString>> teclasDoTexto(const QString& teclas) {
    QList<std::pair<int, QString>> lista;
    for (qsizetype i = 0; i < teclas.size(); ++i) {
        if (teclas.mid(i).startsWith(u"{backspace}"_s, Qt::CaseInsensitive)) {
            lista.append({Qt::Key_Backspace, QString(QChar(8))});
            i += 10;
            continue;
        }
        const QChar c = teclas.at(i);
        int tecla = Qt::Key_unknown;
        if (c.isDigit())
            tecla = Qt::Key_0 + c.digitValue();
        else if (c.isLetter())
            tecla = c.toUpper().unicode();
        lista.append({tecla, QString(c)});
    }
    return lista;
}

} // namespace

void EnviaTeclas(const QString& teclas, bool aguardar) {
    QWidget* alvo = QApplication::focusWidget();
    if (!alvo)
        return;
    for (const auto& [tecla, texto] : teclasDoTexto(teclas)) {
        for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
            if (aguardar) {
                QKeyEvent evento(tipo, tecla, Qt::NoModifier, texto);
                QApplication::sendEvent(alvo, &evento);
            } else {
                QApplication::postEvent(alvo, new QKeyEvent(tipo, tecla, Qt::NoModifier, texto));
            }
        }
    }
}

namespace {

bool ehCaractere(const QKeyEvent* evento) {
    return !evento->text().isEmpty() && evento->text().at(0).isPrint();
}

// Each behaviour is a small event filter owned by the control it serves.
class FiltroFoco : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // Deferred, so that the click that gave the focus does not clear the selection again.
        if (evento->type() == QEvent::FocusIn)
            QTimer::singleShot(0, alvo, [] { SelecionaCampo(); });
        return false;
    }
};

class FiltroCaixa : public QObject {
public:
    FiltroCaixa(QObject* pai, bool paraMaiusculas) : QObject(pai), maiusculas_(paraMaiusculas) {}
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        const QString trocado = maiusculas_ ? texto.toUpper() : texto.toLower();
        if (!ehCaractere(tecla) || trocado == texto)
            return false;
        QKeyEvent substituto(QEvent::KeyPress, tecla->key(), tecla->modifiers(), trocado,
                             tecla->isAutoRepeat(), static_cast<ushort>(tecla->count()));
        QApplication::sendEvent(alvo, &substituto);
        return true;
    }

private:
    bool maiusculas_;
};

class FiltroDigitos : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        return ehCaractere(tecla) && !tecla->text().at(0).isDigit();
    }
};

// Drops what would change the text; Tab, Enter and Escape still move on and press buttons.
class FiltroLista : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        return ehCaractere(tecla) || tecla->key() == Qt::Key_Backspace ||
               tecla->key() == Qt::Key_Delete;
    }
};

class FiltroValor : public QObject {
public:
    FiltroValor(QLineEdit* caixa, qint16 casas, double divisor)
        : QObject(caixa), caixa_(caixa), casas_(casas), divisor_(divisor) {}
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::KeyRelease)
            return false;
        if (EhNumerico(caixa_->text())) {
            caixa_->setText(FormataValor(caixa_->text(), casas_, divisor_));
            caixa_->setCursorPosition(static_cast<int>(caixa_->text().size()));
        } else if (!caixa_->text().isEmpty()) {
            EnviaTeclas(u"{backspace}"_s, false);
        }
        if (caixa_->text().isEmpty())
            EnviaTeclas(u"0"_s, false);
        return false;
    }

private:
    QLineEdit* caixa_;
    qint16 casas_;
    double divisor_;
};

// Key events of an editable combo box reach its line edit, not the box itself.
QObject* alvoDasTeclas(QWidget* campo) {
    if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit())
        return combo->lineEdit();
    return campo;
}

void instala(QWidget* campo, QObject* filtro) {
    alvoDasTeclas(campo)->installEventFilter(filtro);
}

} // namespace

namespace Campos {

void selecionaAoFocar(QWidget* campo) {
    campo->installEventFilter(new FiltroFoco(campo));
}
void maiusculas(QWidget* campo) {
    instala(campo, new FiltroCaixa(campo, true));
}
void minusculas(QWidget* campo) {
    instala(campo, new FiltroCaixa(campo, false));
}
void somenteDigitos(QWidget* campo) {
    instala(campo, new FiltroDigitos(campo));
}
void somenteLista(QWidget* campo) {
    instala(campo, new FiltroLista(campo));
}
void formataMoeda(QLineEdit* campo) {
    campo->installEventFilter(new FiltroValor(campo, 2, 100));
}
void formataQuantidade(QLineEdit* campo) {
    campo->installEventFilter(new FiltroValor(campo, 3, 1000));
}

} // namespace Campos

namespace {
QString mascaraQt(const QString& mascara, QChar prompt) {
    QString qt;
    for (QChar c : mascara)
        qt += c == u'#' ? QStringLiteral("9") : (QString(u'\\') + c);
    return qt + u';' + prompt;
}
} // namespace

CaixaMascarada::CaixaMascarada(const QString& mascara, QChar prompt, QWidget* pai)
    : QLineEdit(pai) {
    setInputMask(mascaraQt(mascara, prompt));
}

void CaixaMascarada::DefineTexto(const QString& texto) {
    setText(texto);
}

bool CaixaMascarada::Vazia() const {
    QString resto = text();
    for (QChar c : resto)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

namespace Campos {
void limitaTamanho(QPlainTextEdit* campo, int maximo) {
    QObject::connect(campo, &QPlainTextEdit::textChanged, campo, [campo, maximo] {
        const QString texto = campo->toPlainText();
        if (texto.size() <= maximo)
            return;
        const QSignalBlocker bloqueio(campo);
        campo->setPlainText(texto.left(maximo));
        campo->moveCursor(QTextCursor::End);
    });
}
} // namespace Campos
