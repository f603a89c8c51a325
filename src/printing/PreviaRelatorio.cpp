#include "printing/PreviaRelatorio.h"

#include "common/DialogoArquivo.h"
#include "common/Mensagem.h"
#include "printing/RenderizadorRelatorio.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

EscolhaArquivoPdf& escolhaAtual() {
    static EscolhaArquivoPdf escolha;
    return escolha;
}

QString escolhePeloDialogo(QWidget* pai, const QString& sugestao) {
    return EscolheArquivoParaGravar(pai, u"Salvar PDF"_s, sugestao, u"Documento PDF (*.pdf)"_s);
}

QString comExtensaoPdf(const QString& caminho) {
    return caminho.endsWith(u".pdf"_s, Qt::CaseInsensitive) ? caminho : caminho + u".pdf"_s;
}

// "Imprimir (Ctrl+P)": the command as the button reads, and the key that runs it from anywhere
// in the window.
QString dicaComAtalho(QString legenda, const QKeySequence& atalho) {
    legenda.remove(u'&');
    if (atalho.isEmpty())
        return legenda;
    return u"%1 (%2)"_s.arg(legenda, atalho.toString(QKeySequence::NativeText));
}

} // namespace

PreviaRelatorio::PreviaRelatorio(QPrinter& impressora, const Relatorio& relatorio, QWidget* pai)
    : Tela(pai), impressora_(impressora), relatorio_(relatorio) {
    setObjectName(u"PreviaRelatorio"_s);
    setWindowTitle(u"Visualizar impressão - "_s + impressora.printerName());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    previa_ = new QPrintPreviewWidget(&impressora, this);
    previa_->setObjectName(u"Previa"_s);
    connect(previa_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* destino) { DesenhaRelatorio(relatorio_, *destino); });
    montaBarra();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra_);
    layout->addWidget(previa_);
    ocupaATela();
}

void PreviaRelatorio::montaBarra() {
    barra_ = new QToolBar(this);
    barra_->setObjectName(u"Barra"_s);
    const auto comando = [this](const char* nome, const QString& legenda,
                                const QKeySequence& atalho, auto funcao) {
        QAction* acao = criaComando(nome, legenda, atalho);
        connect(acao, &QAction::triggered, this, funcao);
        return acao;
    };
    comando("Act_Imprimir", u"&Imprimir"_s, QKeySequence::Print, [this] { Imprimir(); });
    comando("Act_SalvarPdf", u"Salvar &PDF"_s, QKeySequence::Save, [this] { Salvar_Pdf(); });
    barra_->addSeparator();
    comando("Act_AjustaLargura", u"A&justar à largura"_s, {}, [this] { previa_->fitToWidth(); });
    comando("Act_PaginaInteira", u"Página i&nteira"_s, {}, [this] { previa_->fitInView(); });
    comando("Act_Aumenta", u"&Aumentar"_s, QKeySequence::ZoomIn, [this] { previa_->zoomIn(); });
    comando("Act_Diminui", u"&Diminuir"_s, QKeySequence::ZoomOut, [this] { previa_->zoomOut(); });
    barra_->addSeparator();
    QAction* fechar = comando("Act_Fechar", u"&Fechar"_s, {}, [this] { accept(); });
    // Escape closes through the screen's cancel button, as on every screen.
    defineBotaoCancelar(qobject_cast<QAbstractButton*>(barra_->widgetForAction(fechar)));
    fechar->setToolTip(dicaComAtalho(fechar->text(), Qt::Key_Escape));
}

QAction* PreviaRelatorio::criaComando(const char* nome, const QString& legenda,
                                      const QKeySequence& atalho) {
    auto* acao = new QAction(legenda, this);
    acao->setObjectName(QString::fromLatin1(nome));
    // Set apart from the text, the button's caption keeps its '&': Alt and the letter press it.
    acao->setIconText(legenda);
    acao->setShortcut(atalho);
    acao->setToolTip(dicaComAtalho(legenda, atalho));
    barra_->addAction(acao);
    // A toolbar's buttons take no focus by default, which would leave them out of Tab's way.
    barra_->widgetForAction(acao)->setFocusPolicy(Qt::StrongFocus);
    return acao;
}

// The pages read best on the whole screen, and a window taller than the screen hides its
// bottom: maximised, the window manager fits it, title bar included, above the taskbar.
// Restored, or where nothing maximises it, it keeps to the usable area with room for its frame.
void PreviaRelatorio::ocupaATela() {
    const QMargins moldura(4, 30, 4, 4);
    const QWidget* referencia = parentWidget() ? parentWidget() : this;
    resize(referencia->screen()->availableGeometry().size().shrunkBy(moldura));
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Enter presses the command whose button has the focus, as Space does: the preview has no
// default command for it.
void PreviaRelatorio::keyPressEvent(QKeyEvent* evento) {
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    auto* botao = qobject_cast<QToolButton*>(focusWidget());
    if (enter && evento->modifiers() == Qt::NoModifier && botao && barra_->isAncestorOf(botao)) {
        botao->animateClick();
        return;
    }
    Tela::keyPressEvent(evento);
}

void PreviaRelatorio::desativaImpressao() {
    setWindowTitle(u"Visualizar impressão"_s);
    auto* imprimir = findChild<QAction*>(u"Act_Imprimir"_s);
    imprimir->setEnabled(false);
    // The reason was told once before the preview opened; the button only says it is off.
    imprimir->setToolTip(u"Imprimir: nenhuma impressora disponível para este relatório"_s);
}

void PreviaRelatorio::Imprimir() {
    EnviaParaImpressora(relatorio_, impressora_);
}

void PreviaRelatorio::Salvar_Pdf() {
    const EscolhaArquivoPdf escolha = escolhaAtual() ? escolhaAtual() : escolhePeloDialogo;
    const QString escolhido = escolha(this, SugestaoArquivoPdf(relatorio_));
    if (escolhido.isEmpty())
        return;
    const QString caminho = comExtensaoPdf(escolhido);
    if (!GravaPdf(relatorio_, caminho))
        MsgBox(u"Não foi possível gravar o arquivo %1."_s.arg(QDir::toNativeSeparators(caminho)),
               QMessageBox::Critical);
}

void EnviaParaImpressora(const Relatorio& relatorio, QPrinter& impressora) {
    if (DesenhaRelatorio(relatorio, impressora))
        MsgBox(u"O documento foi enviado para a impressora \"%1\"."_s.arg(impressora.printerName()),
               QMessageBox::Information);
    else
        MsgBox(u"Não foi possível imprimir na impressora \"%1\"."_s.arg(impressora.printerName()),
               QMessageBox::Critical);
}

bool GravaPdf(const Relatorio& relatorio, const QString& caminho) {
    QPdfWriter pdf(caminho);
    pdf.setCreator(u"Zentara"_s);
    pdf.setTitle(relatorio.nomeArquivoPdf);
    return DesenhaRelatorio(relatorio, pdf);
}

QString SugestaoArquivoPdf(const Relatorio& relatorio) {
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(pasta).filePath(relatorio.nomeArquivoPdf);
}

void DefineEscolhaArquivoPdf(EscolhaArquivoPdf escolha) {
    escolhaAtual() = std::move(escolha);
}
