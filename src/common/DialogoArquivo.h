#pragma once

#include <QString>

class QWidget;

// The program's file dialogs. On Unix a lock belongs to the process and the file, not to the
// descriptor that took it: closing any descriptor of a file drops every lock the process held
// on it. Qt's dialog learns a file's type and icon by reading the file, so listing the folder
// of the embedded database would take SQLite's locks away from the open connection. These
// dialogs tell files apart by their names only, and never open one. A name typed with wildcards
// (* ? [ ]) filters the list, as the dialogs of Windows do; it is never handed back as a file.
//
// A dialog to name a file to write, starting at sugestao (folder and proposed name); empty
// text when the user gives up.
QString EscolheArquivoParaGravar(QWidget* pai, const QString& titulo, const QString& sugestao,
                                 const QString& filtro);
