#pragma once

#include <QToolButton>

// Graphical command button: picture above the caption. Caption keeps its '&' mnemonic.
QToolButton* CriaBotaoImagem(QWidget* pai, const QString& nomeObjeto, const QString& legenda,
                             const QString& dica, const QString& imagem);
