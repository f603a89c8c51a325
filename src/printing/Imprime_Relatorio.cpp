#include "printing/Imprime_Relatorio.h"

#include "common/Mensagem.h"
#include "printing/PreviaRelatorio.h"
#include "printing/RenderizadorRelatorio.h"

#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace {

SaidaRelatorio& saidaAtual() {
    static SaidaRelatorio saida;
    return saida;
}

void saidaPadrao(QPrinter& impressora, const Relatorio& relatorio, qint16 modo,
                 bool comImpressora) {
    if (modo == kModoImprimir) {
        EnviaParaImpressora(relatorio, impressora);
        return;
    }
    PreviaRelatorio previa(impressora, relatorio);
    if (!comImpressora)
        previa.desativaImpressao();
    previa.exec();
}

// setPrinterName with a name the system does not know silently keeps the previous printer.
bool selecionaImpressora(QPrinter& impressora, const QString& nome) {
    if (QPrinterInfo::printerInfo(nome).isNull())
        return false;
    impressora.setPrinterName(nome);
    return impressora.printerName() == nome;
}

// Why the report cannot go to the printer named; empty text when it can.
QString motivoSemImpressora(QPrinter& impressora, const QString& nome) {
    if (nome.isEmpty())
        return u"Não foi definida impressora padrão para este tipo de relatório nos parâmetros "
               "do sistema."_s;
    if (!selecionaImpressora(impressora, nome))
        return u"A impressora \"%1\", definida para este tipo de relatório nos parâmetros do "
               "sistema, não foi encontrada neste computador."_s.arg(nome);
    return {};
}

} // namespace

bool Imprime_Relatorio(const QString& nomeImpressora, const Relatorio& relatorio, qint16 modo) {
    QPrinter impressora(QPrinter::HighResolution);
    const QString motivo = motivoSemImpressora(impressora, nomeImpressora.trimmed());
    const bool comImpressora = motivo.isEmpty();
    if (!comImpressora) {
        MsgBox(motivo, QMessageBox::Critical);
        if (modo == kModoImprimir)
            return false;
        // The preview and "Salvar PDF" still give the document; the pages are laid out as a
        // PDF's, never as those of whatever printer the system would have chosen instead.
        impressora.setOutputFormat(QPrinter::PdfFormat);
    }
    impressora.setDocName(relatorio.nomeArquivoPdf);
    PreparaPagina(impressora, relatorio.layout);
    if (saidaAtual())
        saidaAtual()(impressora, relatorio, modo, comImpressora);
    else
        saidaPadrao(impressora, relatorio, modo, comImpressora);
    return true;
}

void DefineSaidaRelatorio(SaidaRelatorio saida) {
    saidaAtual() = std::move(saida);
}
