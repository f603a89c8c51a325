#pragma once

#include <QDialog>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

// The walk meets message boxes and screens it may not know yet: it must never wait on one.
namespace Caminhada {

// Answers every message box with the step's answer (Yes or No, Ok or Cancel) and records it;
// a box or a screen shown while a transaction is open is recorded as such, since nobody may
// wait inside one.
class Atendente : public QObject {
public:
    Atendente();
    ~Atendente() override;

    void defineResposta(bool sim) { sim_ = sim; }
    void limpa();
    const QStringList& textos() const { return textos_; }
    // What was shown with a transaction open, first of all, since the last limpa().
    const std::optional<QString>& comTransacao() const { return comTransacao_; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void confereTransacao(const QString& oQue);

    bool sim_ = true;
    QStringList textos_;
    std::optional<QString> comTransacao_;
};

// While it lives, acts on the modal screens that open, by their object names; a screen it has
// no action for is left at once and named in inesperadas. Only the newest one acts, so a
// screen opened from inside an action is the business of the helper armed there.
class AoAbrirTelas : public QObject {
public:
    using Acao = std::function<void(QDialog*)>;
    AoAbrirTelas(QHash<QString, Acao> acoes, QStringList& inesperadas);
    ~AoAbrirTelas() override;

private:
    void verifica();

    QHash<QString, Acao> acoes_;
    QStringList& inesperadas_;
    QPointer<QWidget> base_;
    QPointer<QDialog> alvo_;
    QTimer relogio_;
};

// Shown and active, so that clicks move the focus as they do for a user.
void Ativa(QWidget* tela);

} // namespace Caminhada
