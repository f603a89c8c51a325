#include "common/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// qt_pt_BR gathers the catalogues of Qt's modules, qtbase's among them, and fails to load
// when one of them is missing; qtbase's alone then covers every dialog and menu the program
// shows. Without either (package qt6-translations-l10n) Qt's own texts stay in English. The
// Windows folder carries qtbase's catalogue in its own translations folder, beside the program.
void carregaTraducoesDoQt(const QLocale& idioma) {
    const QStringList pastas = {QCoreApplication::applicationDirPath() + u"/translations"_s,
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& pasta : pastas) {
        for (const QString& catalogo : {u"qt"_s, u"qtbase"_s}) {
            auto* traducao = new QTranslator(QCoreApplication::instance());
            if (traducao->load(idioma, catalogo, u"_"_s, pasta)) {
                QCoreApplication::installTranslator(traducao);
                return;
            }
            delete traducao;
        }
    }
}

} // namespace

void DefineIdiomaPortugues() {
    const QLocale idioma(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(idioma);
    carregaTraducoesDoQt(idioma);
}
