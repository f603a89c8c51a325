/*
 * Builds a font of the given size and weight from Calibri, falling back to Carlito when Calibri is
 * absent.
 */
#include "app/Fontes.h"

#include <QStringList>

QFont FonteCalibri(double pontos, bool negrito) {
    QFont fonte;
    fonte.setFamilies(QStringList{u"Calibri"_qs, u"Carlito"_qs});
    fonte.setPointSizeF(pontos);
    fonte.setBold(negrito);
    return fonte;
}
