#include "common/Fontes.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QFont FonteCalibri(double pontos, bool negrito) {
    QFont fonte;
    fonte.setFamilies(QStringList{u"Calibri"_s, u"Carlito"_s});
    fonte.setPointSizeF(pontos);
    fonte.setBold(negrito);
    return fonte;
}
