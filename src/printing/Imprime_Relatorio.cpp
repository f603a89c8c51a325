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

void saidaPadrao(QPrinter& impressora, const Relatorio& relatorio, qint16 modo) {
    if (modo == kModoImprimir) {
        EnviaParaImpressora(relatorio, impressora);
        return;
    }
    PreviaRelatorio previa(impressora, relatorio);
    previa.exec();
}

// setPrinterName with a name the system does not know silently keeps the previous printer.
bool selecionaImpressora(QPrinter& impressora, const QString& nome) {
    if (QPrinterInfo::printerInfo(nome).isNull())
        return false;
    impressora.setPrinterName(nome);
    return impressora.printerName() == nome;
}

} // namespace

bool Imprime_Relatorio(const QString& nomeImpressora, const Relatorio& relatorio, qint16 modo) {
    const QString nome = nomeImpressora.trimmed();
    if (nome.isEmpty()) {
        MsgBox(u"Não foi definida impressora padrão para este tipo de relatório nos parâmetros "
               "do sistema."_s,
               QMessageBox::Critical);
        return false;
    }
    QPrinter impressora(QPrinter::HighResolution);
    if (!selecionaImpressora(impressora, nome)) {
        MsgBox(u"A impressora \"%1\", definida para este tipo de relatório nos parâmetros do "
               "sistema, não foi encontrada neste computador."_s.arg(nome),
               QMessageBox::Critical);
        return false;
    }
    impressora.setDocName(relatorio.nomeArquivoPdf);
    PreparaPagina(impressora, relatorio.layout);
    if (saidaAtual())
        saidaAtual()(impressora, relatorio, modo);
    else
        saidaPadrao(impressora, relatorio, modo);
    return true;
}

void DefineSaidaRelatorio(SaidaRelatorio saida) {
    saidaAtual() = std::move(saida);
}
