#pragma once

#include <QIcon>
#include <QString>

// Pictures compiled into the program, by file name without extension ("salvar", "sair").
QIcon Icone(const QString& nome);
QPixmap Imagem(const QString& nome);
