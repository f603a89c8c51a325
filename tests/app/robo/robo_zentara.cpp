// The user of the real program, played from inside its process: Qt loads this plugin when the
// program creates its application object, given
//   QT_PLUGIN_PATH=<the tests' plugins folder>  QT_QPA_GENERIC_PLUGINS=robo_zentara:ROTEIRO
// The program itself is the one installed, unchanged. Each step waits for what a user would
// see before acting on it, and prints what it did; a step whose screen never comes ends the
// program with status 3, naming the step and the screen in front.
//   fecha          closes the main window once it shows, with nothing else open
//   valida-pedido  opens the order screen, validates a new order and answers its message, includes
//                  an item (an order without items goes when its screen closes), closes the
//                  order screen, then the main window

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Generous: the first start creates the sample shop, and the machine may be busy.
constexpr qint64 kEsperaPassoMs = 90000;

void escreve(const QString& linha) {
    std::fputs(qPrintable(u"robo: "_s + linha + u'\n'), stdout);
    std::fflush(stdout);
}

QWidget* janelaPrincipal() {
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (janela->objectName() == u"Frm_PreVenda"_s && janela->isVisible())
            return janela;
    return nullptr;
}

QWidget* telaModal(const QString& nome) {
    QWidget* tela = QApplication::activeModalWidget();
    return tela && tela->objectName() == nome ? tela : nullptr;
}

template <typename T> T* controle(QWidget* tela, const char* nome) {
    return tela->findChild<T*>(QString::fromLatin1(nome));
}

// As a click that reaches the button once the robot's own turn is over: the screen it opens
// runs its own loop, and the robot goes on watching from inside it.
// With the mouse, as a user clicks: the focus moves to the button first, and the box being
// left does its work before the command runs.
void clica(QAbstractButton* botao) {
    QTimer::singleShot(0, botao, [botao] { QTest::mouseClick(botao, Qt::LeftButton); });
}

void fecha(QWidget* janela) {
    QTimer::singleShot(0, janela, &QWidget::close);
}

class Robo : public QObject {
public:
    explicit Robo(const QString& roteiro) {
        if (roteiro == u"valida-pedido"_s)
            validaPedido();
        fechaOMenu();
        relogio_.setInterval(25);
        connect(&relogio_, &QTimer::timeout, this, &Robo::vigia);
        QTimer::singleShot(0, this, [this] {
            decorrido_.start();
            relogio_.start();
        });
    }

private:
    // True once it found what it waits for and acted on it.
    struct Passo {
        QString nome;
        std::function<bool()> tenta;
    };

    void validaPedido() {
        passos_.append({u"abre o pedido"_s, [] {
                            QWidget* menu = janelaPrincipal();
                            if (!menu || QApplication::activeModalWidget())
                                return false;
                            clica(controle<QAbstractButton>(menu, "Cmd_Venda"));
                            return true;
                        }});
        passos_.append(
            {u"valida o pedido"_s, [] {
                 QWidget* tela = telaModal(u"Frm_Pedido"_s);
                 if (!tela)
                     return false;
                 controle<QLineEdit>(tela, "Txt_Identificacao")->setText(u"PEDIDO DO ROBO"_s);
                 auto* vendedor = controle<QComboBox>(tela, "Cmb_Vendedor");
                 vendedor->setCurrentIndex(vendedor->findText(u"ANA PAULA FERREIRA"_s));
                 clica(controle<QAbstractButton>(tela, "Cmd_Grava_NF"));
                 return true;
             }});
        passos_.append({u"responde à mensagem"_s, [this] {
                            auto* caixa =
                                qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                            if (!caixa)
                                return false;
                            escreve(u"mensagem: "_s + caixa->text());
                            if (caixa->text() != u"Dados validados com sucesso!"_s)
                                falha(u"a validação não deu certo"_s);
                            clica(caixa->button(QMessageBox::Ok));
                            return true;
                        }});
        passos_.append({u"abre a inclusão de itens"_s, [] {
                            QWidget* tela = telaModal(u"Frm_Pedido"_s);
                            if (!tela)
                                return false;
                            clica(controle<QAbstractButton>(tela, "Cmd_Produto"));
                            return true;
                        }});
        passos_.append({u"lê o código do produto"_s, [] {
                            QWidget* tela = telaModal(u"Frm_Pedido_Produto"_s);
                            if (!tela)
                                return false;
                            auto* codigo = controle<QLineEdit>(tela, "Txt_Codigo");
                            codigo->setText(u"7898345100010"_s);
                            QTest::keyClick(codigo, Qt::Key_Return);
                            return true;
                        }});
        passos_.append({u"inclui o item"_s, [] {
                            QWidget* tela = telaModal(u"Frm_Pedido_Produto"_s);
                            auto* confirma =
                                tela ? controle<QAbstractButton>(tela, "Cmd_Confirma_Venda")
                                     : nullptr;
                            if (!confirma || !confirma->isEnabled())
                                return false;
                            clica(confirma);
                            return true;
                        }});
        passos_.append({u"fecha a inclusão"_s, [] {
                            QWidget* tela = telaModal(u"Frm_Pedido_Produto"_s);
                            auto* confirma =
                                tela ? controle<QAbstractButton>(tela, "Cmd_Confirma_Venda")
                                     : nullptr;
                            if (!confirma || confirma->isEnabled())
                                return false;
                            fecha(tela);
                            return true;
                        }});
        passos_.append({u"fecha o pedido"_s, [] {
                            QWidget* tela = telaModal(u"Frm_Pedido"_s);
                            if (!tela)
                                return false;
                            fecha(tela);
                            return true;
                        }});
    }

    void fechaOMenu() {
        passos_.append({u"fecha a janela principal"_s, [] {
                            QWidget* menu = janelaPrincipal();
                            if (!menu || QApplication::activeModalWidget())
                                return false;
                            fecha(menu);
                            return true;
                        }});
    }

    void vigia() {
        if (atual_ >= passos_.size())
            return relogio_.stop();
        if (passos_[atual_].tenta()) {
            escreve(passos_[atual_].nome);
            ++atual_;
            decorrido_.restart();
        } else if (decorrido_.hasExpired(kEsperaPassoMs)) {
            falha(u"esperou demais"_s);
        }
    }

    [[noreturn]] void falha(const QString& motivo) const {
        QWidget* tela = QApplication::activeModalWidget();
        const auto* caixa = qobject_cast<const QMessageBox*>(tela);
        escreve(u"falhou em \""_s + passos_[atual_].nome + u"\": "_s + motivo + u"; à frente: "_s +
                (caixa  ? caixa->text()
                 : tela ? tela->objectName()
                        : u"nenhuma tela"_s));
        std::_Exit(3);
    }

    QList<Passo> passos_;
    qsizetype atual_ = 0;
    QTimer relogio_;
    QElapsedTimer decorrido_;
};

} // namespace

class RoboZentara : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "robo_zentara.json")
public:
    QObject* create(const QString&, const QString& roteiro) override { return new Robo(roteiro); }
};

#include "robo_zentara.moc"
