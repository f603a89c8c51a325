#pragma once

#include "common/Tela.h"
#include "printing/LayoutRelatorio.h"

#include <functional>

class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

// The modal preview of a report on its printer: the pages as they will print, zoom, printing
// on that printer, and "Salvar PDF", which writes the same pages to a PDF file the user names.
class PreviaRelatorio : public Tela {
    Q_OBJECT
public:
    PreviaRelatorio(QPrinter& impressora, const Relatorio& relatorio, QWidget* pai = nullptr);

    // For a report without a printer: the pages are still shown and saved, "Imprimir" is off.
    void desativaImpressao();

    void Imprimir();
    void Salvar_Pdf();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void montaBarra();
    QAction* criaComando(const char* nome, const QString& legenda, const QKeySequence& atalho);
    void ocupaATela();

    QPrinter& impressora_;
    const Relatorio& relatorio_;
    QPrintPreviewWidget* previa_ = nullptr;
    QToolBar* barra_ = nullptr;
};

// Prints the report on its printer and tells the user which printer it went to, or that it
// could not be printed.
void EnviaParaImpressora(const Relatorio& relatorio, QPrinter& impressora);

// Writes the report as a PDF file; false when the file cannot be written.
bool GravaPdf(const Relatorio& relatorio, const QString& caminho);

// Where "Salvar PDF" proposes to save: the user's documents folder and the report's file name.
QString SugestaoArquivoPdf(const Relatorio& relatorio);

// The file chooser of "Salvar PDF": gets the proposed path, returns the chosen one or empty
// text when the user gives up. Tests put their own here; an empty one restores the dialog.
using EscolhaArquivoPdf = std::function<QString(QWidget* pai, const QString& sugestao)>;
void DefineEscolhaArquivoPdf(EscolhaArquivoPdf escolha);
