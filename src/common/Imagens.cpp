#include "common/Imagens.h"

#include <QHash>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {
QString caminhoRecurso(const QString& nome) {
    return u":/resources/imagens/"_s + nome + u".png"_s;
}
} // namespace

// One icon per picture for the whole run: a new icon each time a screen opens would fill the
// pixmap cache with copies of the same pictures under new keys.
QIcon Icone(const QString& nome) {
    static QHash<QString, QIcon> icones;
    auto it = icones.find(nome);
    if (it == icones.end())
        it = icones.insert(nome, QIcon(caminhoRecurso(nome)));
    return it.value();
}

QPixmap Imagem(const QString& nome) {
    return QPixmap(caminhoRecurso(nome));
}
