#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <functional>

class QWidget;

// Selects the whole text of the focused text or masked box.
void SelecionaCampo();

// The digits of the text read as a whole number, divided by the divisor and formatted with the
// given decimals and Brazilian thousands grouping: ("123456", 2, 100) gives "1.234,56".
// Empty or non-numeric text gives empty text.
QString FormataValor(const QString& texto, qint16 casasDecimais, double divisor);

// Types keys into the focused widget as the user would; "{backspace}" names the Backspace key.
// Without aguardar the keys are queued behind the current event, as a typed key would be.
void EnviaTeclas(const QString& teclas, bool aguardar);

// True when the text reads as a Brazilian number.
bool EhNumerico(const QString& texto);

// One-line behaviours the screens attach to their input controls.
namespace Campos {
void selecionaAoFocar(QWidget* campo);
void maiusculas(QWidget* campo);
void minusculas(QWidget* campo);
// Digits only, typed, pasted or dropped.
void somenteDigitos(QLineEdit* campo);
// Display-only text boxes: nothing typed, pasted, dropped or undone changes them.
void somenteLista(QLineEdit* campo);
// Money boxes: 2 decimals, typed digits count in cents, at most kMaiorValor.
void formataMoeda(QLineEdit* campo);
// Quantity boxes: 3 decimals, typed digits count in thousandths, at most kMaiorQuantidade.
void formataQuantidade(QLineEdit* campo);
// Search boxes: the search runs at every change, at once while searches are quick. After one
// that kept the screen longer than a few frames (a slow server), the next waits until the keys
// already typed are in and searches the newest text only: no search is run for a text the user
// has already typed past.
void buscaAoDigitar(QLineEdit* campo, std::function<void()> busca);
} // namespace Campos

// A masked box whose text reads with its prompt characters, so an untouched date box reads
// "__/__/____" rather than "//".
class CaixaMascarada : public QLineEdit {
    Q_OBJECT
public:
    // mascara uses '#' for a digit and 'A' for a letter or a digit (letters become capitals),
    // e.g. "##/##/####"; prompt fills the untyped places.
    explicit CaixaMascarada(const QString& mascara, QChar prompt = u'_', QWidget* pai = nullptr);

    QString Texto() const { return displayText(); }
    virtual void DefineTexto(const QString& texto);
    // The text without the prompt characters and the mask's literals is empty.
    bool Vazia() const;
    // Every place of the mask is typed.
    bool Completa() const { return hasAcceptableInput(); }

    const QString& Mascara() const { return mascara_; }
    // Another mask; what was typed is emptied.
    void DefineMascara(const QString& mascara);

private:
    QString mascara_;
    QChar prompt_;
};

// A Brazilian phone number: ten digits as "(##) ####-####", or a mobile's eleven as
// "(##)#####-####". Both take 14 characters, the width of the shop's phone columns. An eleventh
// digit typed into a full box turns it into the mobile form, and removing a digit from a mobile
// number turns it back; a stored number in either form shows as stored.
class CaixaTelefone : public CaixaMascarada {
    Q_OBJECT
public:
    static inline const QString kFixo = QStringLiteral("(##) ####-####");
    static inline const QString kCelular = QStringLiteral("(##)#####-####");

    explicit CaixaTelefone(QWidget* pai = nullptr);
    void DefineTexto(const QString& texto) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void ajustaForma();
    void aplica(const QString& mascara, const QString& digitos, qsizetype digitosAntesDoCursor);
    qsizetype digitosAntesDoCursor() const;
};

// A list box whose value changes only by choosing an entry of its list: typing, paste,
// drag-and-drop and undo cannot reach it, while Tab, Enter and Escape still move on and press
// the screen's buttons. The program may still show a text that is not on the list (a stored
// seller who left the shop), as the list boxes of the shop's other programs do.
class CaixaLista : public QComboBox {
    Q_OBJECT
public:
    explicit CaixaLista(QWidget* pai = nullptr);

    // The chosen entry, or the text the program set.
    QString texto() const;
    // Chooses the entry with that text, or shows the text without an entry.
    void defineTexto(const QString& texto);
    // Empties the list; the text shown stays.
    void limpaLista();
    void adicionaItens(const QStringList& itens);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void mostraTextoLivre(const QString& texto);
};

class QPlainTextEdit;
namespace Campos {
// Multi-line boxes take at most this many characters, as a line box with a maximum length does,
// and never half of one.
void limitaTamanho(QPlainTextEdit* campo, int maximo);
// Every text box of the screen keeps only text a database column can hold (TextoArmazenavel),
// typed, pasted or dropped; a line box cut at its maximum never keeps half a character. The
// screens' base applies it when a screen is first shown.
void protegeCaixas(QWidget* tela);
} // namespace Campos
