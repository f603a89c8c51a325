#include "printing/PreviaRelatorio.h"

#include "common/DialogoArquivo.h"
#include "common/Mensagem.h"
#include "printing/RenderizadorRelatorio.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>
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

} // namespace

PreviaRelatorio::PreviaRelatorio(QPrinter& impressora, const Relatorio& relatorio, QWidget* pai)
    : Tela(pai), relatorio_(relatorio) {
    setObjectName(u"PreviaRelatorio"_s);
    setWindowTitle(u"Visualizar impressão - "_s + impressora.printerName());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    previa_ = new QPrintPreviewWidget(&impressora, this);
    previa_->setObjectName(u"Previa"_s);
    connect(previa_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* destino) { DesenhaRelatorio(relatorio_, *destino); });

    auto* barra = new QToolBar(this);
    barra->setObjectName(u"Barra"_s);
    const auto acao = [this, barra](const char* nome, const QString& legenda,
                                    const QKeySequence& atalho, auto funcao) {
        QAction* a = barra->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        connect(a, &QAction::triggered, this, funcao);
        return a;
    };
    acao("Act_Imprimir", u"&Imprimir"_s, QKeySequence::Print, [this] { previa_->print(); });
    acao("Act_SalvarPdf", u"Salvar &PDF"_s, QKeySequence::Save, [this] { Salvar_Pdf(); });
    barra->addSeparator();
    acao("Act_AjustaLargura", u"A&justar à largura"_s, {}, [this] { previa_->fitToWidth(); });
    acao("Act_PaginaInteira", u"Página i&nteira"_s, {}, [this] { previa_->fitInView(); });
    acao("Act_Aumenta", u"&Aumentar"_s, QKeySequence::ZoomIn, [this] { previa_->zoomIn(); });
    acao("Act_Diminui", u"&Diminuir"_s, QKeySequence::ZoomOut, [this] { previa_->zoomOut(); });
    barra->addSeparator();
    QAction* fechar = acao("Act_Fechar", u"&Fechar"_s, {}, [this] { accept(); });
    defineBotaoCancelar(qobject_cast<QAbstractButton*>(barra->widgetForAction(fechar)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addWidget(previa_);
    resize(900, 800);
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
