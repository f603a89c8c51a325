#include "data/Dialeto.h"

#include "data/BaseDados.h"

using namespace Qt::StringLiterals;

namespace Dialeto {

namespace {
bool sqlServer() {
    return DriverConfigurado() == Driver::SqlServer;
}
} // namespace

QString limite(qint64 linhas, qint64 deslocamento) {
    if (sqlServer())
        return u" OFFSET %1 ROWS FETCH NEXT %2 ROWS ONLY"_s.arg(deslocamento).arg(linhas);
    return u" LIMIT %1 OFFSET %2"_s.arg(linhas).arg(deslocamento);
}

QString textoDobrado(const QString& expressao) {
    if (sqlServer())
        return expressao + u" COLLATE Latin1_General_CI_AI"_s;
    // Registered on every embedded connection; see BaseDados.
    return u"zdobra("_s + expressao + u')';
}

QString padraoLike(const QString& texto, bool noInicio) {
    QString padrao;
    padrao.reserve(texto.size() + 4);
    for (QChar c : texto) {
        const bool especial =
            c == u'\\' || c == u'%' || c == u'_' || (sqlServer() && c == u'[');
        if (especial)
            padrao += u'\\';
        padrao += c;
    }
    return (noInicio ? QString() : u"%"_s) + padrao + u'%';
}

QString escapeLike() {
    return u" ESCAPE '\\'"_s;
}

QString criaPontoSalvamento(const QString& nome) {
    return (sqlServer() ? u"SAVE TRANSACTION "_s : u"SAVEPOINT "_s) + nome;
}

QString liberaPontoSalvamento(const QString& nome) {
    return sqlServer() ? QString() : u"RELEASE SAVEPOINT "_s + nome;
}

QString voltaAoPontoSalvamento(const QString& nome) {
    return (sqlServer() ? u"ROLLBACK TRANSACTION "_s : u"ROLLBACK TO SAVEPOINT "_s) + nome;
}

} // namespace Dialeto
