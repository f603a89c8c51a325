#include "common/CamposEntrada.h"

#include "common/Formatos.h"
#include "common/Texto.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStylePainter>
#include <QTimer>
#include <QValidator>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

void SelecionaCampo() {
    if (auto* caixa = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        caixa->selectAll();
}

namespace {

// Every separator goes: the digits count in the smallest unit, wherever the separators were.
QString semSeparadores(QString texto) {
    return texto.remove(u'.').remove(u',');
}

} // namespace

QString FormataValor(const QString& texto, qint16 casasDecimais, double divisor) {
    const QString digitos = semSeparadores(texto);
    static const QRegularExpression soDigitos(u"^-?[0-9]+$"_s);
    if (!soDigitos.match(digitos).hasMatch())
        return {};
    const double valor = digitos.toDouble() / divisor;
    if (!std::isfinite(valor))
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

// A printable character typed as text; Ctrl and Alt combinations are commands (paste, undo,
// mnemonics), whatever text the keyboard attaches to them.
bool ehCaractere(const QKeyEvent* evento) {
    if (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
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
        const QString trocado = troca(texto);
        if (!ehCaractere(tecla) || trocado == texto)
            return false;
        QKeyEvent substituto(QEvent::KeyPress, tecla->key(), tecla->modifiers(), trocado,
                             tecla->isAutoRepeat(), static_cast<ushort>(tecla->count()));
        QApplication::sendEvent(alvo, &substituto);
        return true;
    }

private:
    QString troca(const QString& texto) const {
        return maiusculas_ ? texto.toUpper() : texto.toLower();
    }
    bool maiusculas_;
};

// Typed letters are dropped quietly; the validator also refuses pasted and dropped text.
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

bool mudaTexto(const QKeyEvent* tecla) {
    return ehCaractere(tecla) || tecla->key() == Qt::Key_Backspace ||
           tecla->key() == Qt::Key_Delete;
}

// The text with a typed character in place of the selection, or at the caret.
QString textoComTecla(const QLineEdit* caixa, const QString& tecla) {
    QString texto = caixa->text();
    if (caixa->hasSelectedText())
        return texto.replace(caixa->selectionStart(), caixa->selectedText().size(), tecla);
    return texto.insert(caixa->cursorPosition(), tecla);
}

// Formats while typing. A paste or a drop that does not read as a number is taken back
// whole: removing one character, as a key does, would leave the rest of the pasted text.
// Nor does the box take a digit or a paste beyond the largest value its column keeps: it
// would show a number that is not the one stored, or none a double holds at all.
class FiltroValor : public QObject {
public:
    FiltroValor(QLineEdit* caixa, qint16 casas, double divisor, double maximo)
        : QObject(caixa), caixa_(caixa), casas_(casas), divisor_(divisor),
          maiorEmUnidades_(std::round(maximo * divisor)), ultimoNumerico_(caixa->text()) {
        connect(caixa, &QLineEdit::textEdited, this, &FiltroValor::aoEditar);
        // A value the program puts in is the one a refused paste goes back to.
        connect(caixa, &QLineEdit::textChanged, this, [this](const QString& texto) {
            if (EhNumerico(texto))
                ultimoNumerico_ = texto;
        });
    }
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::FocusIn)
            pressionada_ = false;
        if (evento->type() == QEvent::KeyPress) {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            if (ehCaractere(tecla) && passaDoMaximo(textoComTecla(caixa_, tecla->text())))
                return true;
            // Delete edits as a key does, though it carries no text on every platform.
            digitando_ = mudaTexto(tecla);
            pressionada_ = true;
        }
        // A key pressed in another box that moved the focus here (Enter after a code, Tab)
        // is released here: it typed nothing, and formatting now would drop the selection
        // that lets the next digits replace the text.
        if (evento->type() != QEvent::KeyRelease || !std::exchange(pressionada_, false))
            return false;
        digitando_ = false;
        if (EhNumerico(caixa_->text()))
            formata();
        else if (!caixa_->text().isEmpty())
            EnviaTeclas(u"{backspace}"_s, false);
        if (caixa_->text().isEmpty())
            EnviaTeclas(u"0"_s, false);
        return false;
    }

private:
    bool passaDoMaximo(const QString& texto) const {
        bool numero = false;
        const double unidades = semSeparadores(texto).toDouble(&numero);
        return numero && std::fabs(unidades) > maiorEmUnidades_;
    }
    void formata() {
        caixa_->setText(FormataValor(caixa_->text(), casas_, divisor_));
        caixa_->setCursorPosition(static_cast<int>(caixa_->text().size()));
        ultimoNumerico_ = caixa_->text();
    }
    // A typed key is dealt with when it is released; anything else is checked at once.
    void aoEditar(const QString& texto) {
        if (digitando_)
            return;
        if (EhNumerico(texto) && !passaDoMaximo(texto))
            formata();
        else
            caixa_->setText(ultimoNumerico_);
    }

    QLineEdit* caixa_;
    qint16 casas_;
    double divisor_;
    double maiorEmUnidades_;
    QString ultimoNumerico_;
    bool digitando_ = false;
    bool pressionada_ = false;
};

// The case a box turns typed letters into, for what is pasted into it.
const char* const kCaso = "zentaraCaso";
// Marks a box whose paste is already taken care of.
const char* const kColagem = "zentaraColagem";

// Pasted text goes in cleaned, so a control character never takes a place of the box's maximum,
// and in the box's case, as typed text does. Masked boxes keep their own paste.
class FiltroColagem : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste))
            return false;
        QString texto = QApplication::clipboard()->text();
        const QString caso = alvo->property(kCaso).toString();
        if (caso == u"maiusculas"_s)
            texto = texto.toUpper();
        else if (caso == u"minusculas"_s)
            texto = texto.toLower();
        if (auto* linha = qobject_cast<QLineEdit*>(alvo)) {
            if (linha->isReadOnly() || !linha->inputMask().isEmpty())
                return false;
            linha->insert(TextoArmazenavel(texto, false));
            return true;
        }
        if (auto* varias = qobject_cast<QPlainTextEdit*>(alvo); varias && !varias->isReadOnly()) {
            varias->insertPlainText(TextoArmazenavel(texto, true));
            return true;
        }
        return false;
    }
};

void instalaColagem(QWidget* campo) {
    if (campo->property(kColagem).toBool())
        return;
    campo->setProperty(kColagem, true);
    campo->installEventFilter(new FiltroColagem(campo));
}

void instala(QWidget* campo, QObject* filtro) {
    campo->installEventFilter(filtro);
}

} // namespace

namespace Campos {

void selecionaAoFocar(QWidget* campo) {
    campo->installEventFilter(new FiltroFoco(campo));
}
void maiusculas(QWidget* campo) {
    instala(campo, new FiltroCaixa(campo, true));
    campo->setProperty(kCaso, u"maiusculas"_s);
    instalaColagem(campo);
}
void minusculas(QWidget* campo) {
    instala(campo, new FiltroCaixa(campo, false));
    campo->setProperty(kCaso, u"minusculas"_s);
    instalaColagem(campo);
}
void somenteDigitos(QLineEdit* campo) {
    instala(campo, new FiltroDigitos(campo));
    static const QRegularExpression digitos(u"[0-9]*"_s);
    campo->setValidator(new QRegularExpressionValidator(digitos, campo));
}
void somenteLista(QLineEdit* campo) {
    campo->setReadOnly(true);
}
void formataMoeda(QLineEdit* campo) {
    campo->installEventFilter(new FiltroValor(campo, 2, 100, kMaiorValor));
}
void formataQuantidade(QLineEdit* campo) {
    campo->installEventFilter(new FiltroValor(campo, 3, 1000, kMaiorQuantidade));
}

} // namespace Campos

namespace {

QString mascaraQt(const QString& mascara, QChar prompt) {
    QString qt;
    for (QChar c : mascara) {
        if (c == u'#')
            qt += u'9';
        else if (c == u'A')
            qt += u'N';
        else
            qt += QString(u'\\') + c;
    }
    // Letters typed in the places that take them are shown and kept as capitals.
    if (mascara.contains(u'A'))
        qt.prepend(u'>');
    return qt + u';' + prompt;
}

QString soDigitos(QStringView texto) {
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

} // namespace

CaixaMascarada::CaixaMascarada(const QString& mascara, QChar prompt, QWidget* pai)
    : QLineEdit(pai), prompt_(prompt) {
    DefineMascara(mascara);
}

void CaixaMascarada::DefineMascara(const QString& mascara) {
    mascara_ = mascara;
    clear();
    setInputMask(mascaraQt(mascara, prompt_));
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

CaixaTelefone::CaixaTelefone(QWidget* pai) : CaixaMascarada(kFixo, u'_', pai) {
    // Paste, drop and the keys alike: the form follows the count of digits.
    connect(this, &QLineEdit::textEdited, this, &CaixaTelefone::ajustaForma);
}

void CaixaTelefone::DefineTexto(const QString& texto) {
    const QString digitos = soDigitos(texto);
    if (digitos.size() == 11) {
        DefineMascara(kCelular);
        // A stored mobile number keeps its own text; one stored without the mask gets it.
        setText(texto.size() == kCelular.size() ? texto : digitos);
        return;
    }
    DefineMascara(kFixo);
    setText(texto);
}

qsizetype CaixaTelefone::digitosAntesDoCursor() const {
    return soDigitos(QStringView(displayText()).left(cursorPosition())).size();
}

void CaixaTelefone::aplica(const QString& mascara, const QString& digitos, qsizetype antes) {
    DefineMascara(mascara);
    setText(digitos);
    // The caret stays after the same digit it followed.
    qsizetype posicao = 0;
    qsizetype vistos = 0;
    while (posicao < mascara.size() && (vistos < antes || mascara.at(posicao) != u'#')) {
        if (mascara.at(posicao) == u'#')
            ++vistos;
        ++posicao;
    }
    setCursorPosition(static_cast<int>(posicao));
}

void CaixaTelefone::ajustaForma() {
    if (Mascara() == kCelular && !Completa())
        aplica(kFixo, soDigitos(displayText()), digitosAntesDoCursor());
}

void CaixaTelefone::keyPressEvent(QKeyEvent* evento) {
    const bool comando = evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const QString texto = evento->text();
    const bool digito = !comando && texto.size() == 1 && texto.at(0).isDigit();
    if (digito && Mascara() == kFixo && Completa() && !hasSelectedText()) {
        const qsizetype antes = digitosAntesDoCursor();
        QString digitos = soDigitos(displayText());
        digitos.insert(antes, texto);
        aplica(kCelular, digitos, antes + 1);
        emit textEdited(displayText());
        evento->accept();
        return;
    }
    if (evento->matches(QKeySequence::Paste)) {
        // The mask would keep only the first ten digits of a pasted mobile number.
        const int inicio = hasSelectedText() ? selectionStart() : cursorPosition();
        const int fim = hasSelectedText() ? selectionEnd() : cursorPosition();
        const QString colado = soDigitos(QApplication::clipboard()->text());
        const QString digitos = soDigitos(QStringView(displayText()).left(inicio)) + colado +
                                soDigitos(QStringView(displayText()).mid(fim));
        if (!colado.isEmpty() && digitos.size() <= 11) {
            aplica(digitos.size() == 11 ? kCelular : kFixo, digitos,
                   soDigitos(QStringView(displayText()).left(inicio)).size() + colado.size());
            emit textEdited(displayText());
            evento->accept();
            return;
        }
    }
    CaixaMascarada::keyPressEvent(evento);
}

namespace {

// Marks a box whose text is already kept storable, so a screen's own limit is not overlaid.
const char* const kProtegida = "zentaraTextoArmazenavel";

// A validator may change the text it is given: the box then shows, and signals, only the
// cleaned text, once, whether it was typed, pasted, dropped or set by the program. It is also
// where a cut at the box's maximum that left half an emoji is mended.
// A box of capitals gets them here too, so that pasted text reads as typed text does.
class ValidadorTexto : public QValidator {
public:
    ValidadorTexto(bool maiusculas, QObject* pai) : QValidator(pai), maiusculas_(maiusculas) {}
    State validate(QString& texto, int& posicao) const override {
        const QString limpo = ajusta(texto);
        if (limpo != texto) {
            posicao = static_cast<int>(ajusta(texto.left(posicao)).size());
            texto = limpo;
        }
        return Acceptable;
    }

private:
    QString ajusta(const QString& texto) const {
        const QString limpo = TextoArmazenavel(texto, false);
        return maiusculas_ ? limpo.toUpper() : limpo;
    }
    bool maiusculas_;
};

void ajustaTextoLongo(QPlainTextEdit* campo, qsizetype maximo) {
    const QString texto = campo->toPlainText();
    QString ajustado = TextoArmazenavel(texto, true);
    if (maximo >= 0)
        ajustado = CortaTexto(ajustado, maximo);
    if (ajustado == texto)
        return;
    // The box is set again, which calls this once more and finds nothing left to change.
    campo->setPlainText(ajustado);
    campo->moveCursor(QTextCursor::End);
}

void protegeTextoLongo(QPlainTextEdit* campo, qsizetype maximo) {
    campo->setProperty(kProtegida, true);
    QObject::connect(campo, &QPlainTextEdit::textChanged, campo,
                     [campo, maximo] { ajustaTextoLongo(campo, maximo); });
}

} // namespace

namespace {

// A search slower than this held the keys typed meanwhile: the next one waits for them.
constexpr qint64 kBuscaLentaMs = 50;

class BuscaAoDigitar : public QObject {
public:
    BuscaAoDigitar(QLineEdit* campo, std::function<void()> busca)
        : QObject(campo), busca_(std::move(busca)) {
        adiada_.setSingleShot(true);
        adiada_.setInterval(0);
        connect(&adiada_, &QTimer::timeout, this, &BuscaAoDigitar::busca);
        connect(campo, &QLineEdit::textChanged, this, &BuscaAoDigitar::mudou);
    }

private:
    void mudou() {
        if (lenta_)
            adiada_.start();
        else
            busca();
    }
    void busca() {
        QElapsedTimer relogio;
        relogio.start();
        busca_();
        lenta_ = relogio.elapsed() > kBuscaLentaMs;
    }

    std::function<void()> busca_;
    QTimer adiada_;
    bool lenta_ = false;
};

} // namespace

namespace Campos {

void buscaAoDigitar(QLineEdit* campo, std::function<void()> busca) {
    new BuscaAoDigitar(campo, std::move(busca));
}

void limitaTamanho(QPlainTextEdit* campo, int maximo) {
    protegeTextoLongo(campo, maximo);
}

void protegeCaixas(QWidget* tela) {
    for (QLineEdit* caixa : tela->findChildren<QLineEdit*>()) {
        instalaColagem(caixa);
        // Digits-only boxes already refuse every character but their own. A mask takes a pasted
        // NUL for one of its places: masked boxes are kept too.
        if (caixa->property(kProtegida).toBool() || caixa->validator())
            continue;
        caixa->setProperty(kProtegida, true);
        const bool maiusculas = caixa->property(kCaso).toString() == u"maiusculas"_s;
        caixa->setValidator(new ValidadorTexto(maiusculas, caixa));
        // What the program put in before the box was protected.
        const QString limpo = TextoArmazenavel(caixa->text(), false);
        if (limpo != caixa->text())
            caixa->setText(limpo);
    }
    for (QPlainTextEdit* caixa : tela->findChildren<QPlainTextEdit*>()) {
        instalaColagem(caixa);
        if (!caixa->property(kProtegida).toBool()) {
            protegeTextoLongo(caixa, -1);
            ajustaTextoLongo(caixa, -1);
        }
    }
}

} // namespace Campos

CaixaLista::CaixaLista(QWidget* pai) : QComboBox(pai) {
    setEditable(false);
    // The chosen entry replaces any text the program showed.
    connect(this, &QComboBox::activated, this, [this] { setPlaceholderText({}); });
}

QString CaixaLista::texto() const {
    return currentIndex() >= 0 ? currentText() : placeholderText();
}

void CaixaLista::mostraTextoLivre(const QString& texto) {
    setCurrentIndex(-1);
    setPlaceholderText(texto);
}

void CaixaLista::defineTexto(const QString& texto) {
    const int indice = findText(texto, Qt::MatchExactly);
    if (indice >= 0) {
        setPlaceholderText({});
        setCurrentIndex(indice);
        return;
    }
    mostraTextoLivre(texto);
}

void CaixaLista::limpaLista() {
    const QString atual = texto();
    clear();
    mostraTextoLivre(atual);
}

void CaixaLista::adicionaItens(const QStringList& itens) {
    const QString atual = texto();
    addItems(itens);
    defineTexto(atual);
}

// The text the program showed without an entry is held as the placeholder, which Qt paints in
// the grey of an empty box: a stored value is a value, and reads as one. The box's palette stays
// the one it inherits: the style caches the frame's pixmap under the palette, and a palette of
// its own for every box opened would fill that cache.
void CaixaLista::paintEvent(QPaintEvent*) {
    QStylePainter pintor(this);
    pintor.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opcao;
    initStyleOption(&opcao);
    if (currentIndex() < 0)
        opcao.currentText = placeholderText();
    pintor.drawComplexControl(QStyle::CC_ComboBox, opcao);
    pintor.drawControl(QStyle::CE_ComboBoxLabel, opcao);
}

void CaixaLista::keyPressEvent(QKeyEvent* evento) {
    // Any text a key carries, with Ctrl or Alt held too, would pick an entry by its first
    // letters: only the list chooses. Keys without text (arrows, F4) and Tab, Enter and Escape
    // go on.
    const QString texto = evento->text();
    const bool comTexto = !texto.isEmpty() && texto.at(0).category() != QChar::Other_Control;
    if (comTexto || mudaTexto(evento)) {
        evento->accept();
        return;
    }
    QComboBox::keyPressEvent(evento);
}
