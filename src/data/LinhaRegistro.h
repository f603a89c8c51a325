#pragma once

#include <QVariant>
#include <QVector>

// One row of a record set: its values, the values as stored (to find the row again, to undo
// edits and to see whether another terminal changed it since), which columns were changed, and
// whether it is still to be inserted.
struct LinhaRegistro {
    QVector<QVariant> valores;
    QVector<QVariant> originais;
    QVector<bool> alteradas;
    bool nova = false;

    static LinhaRegistro lida(QVector<QVariant> valores) {
        LinhaRegistro linha;
        linha.alteradas = QVector<bool>(valores.size(), false);
        linha.originais = valores;
        linha.valores = std::move(valores);
        return linha;
    }
};
