#include "common/Imagens.h"

#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {
QString caminhoRecurso(const QString& nome) {
    return u":/resources/imagens/"_s + nome + u".png"_s;
}
} // namespace

QIcon Icone(const QString& nome) {
    return QIcon(caminhoRecurso(nome));
}

QPixmap Imagem(const QString& nome) {
    return QPixmap(caminhoRecurso(nome));
}
