/*
 * Builds the program's fonts: each starts from a default QFont, gets a family list tried in order,
 * so a missing first family gives way to the next, and a point size.
 */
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

QFont FonteArial(double pontos, bool negrito) {
    QFont fonte;
    fonte.setFamilies({u"Arial"_s, u"Liberation Sans"_s});
    fonte.setPointSizeF(pontos);
    fonte.setBold(negrito);
    return fonte;
}

QFont FonteMonoespacada(double pontos) {
    QFont fonte;
    fonte.setFamilies({u"Liberation Mono"_s, u"Courier New"_s, u"DejaVu Sans Mono"_s});
    // With none of the listed families installed, the hint lets Qt's matching still pick a
    // fixed-width face.
    fonte.setStyleHint(QFont::Monospace);
    fonte.setPointSizeF(pontos);
    return fonte;
}
