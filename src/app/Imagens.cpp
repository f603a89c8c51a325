/*
 * Loads icons and pictures by bare name from PNG files kept under one Qt resource folder.
 */
#include "app/Imagens.h"

#include <QPixmap>

namespace {
// The name "venda", for example, becomes ":/resources/imagens/venda.png".
QString caminhoRecurso(const QString& nome) {
    return u":/resources/imagens/"_qs + nome + u".png"_qs;
}
} // namespace

QIcon Icone(const QString& nome) {
    return QIcon(caminhoRecurso(nome));
}

QPixmap Imagem(const QString& nome) {
    return QPixmap(caminhoRecurso(nome));
}
