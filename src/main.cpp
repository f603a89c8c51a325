#include "app/CopiaDiaria.h"
#include "app/Frm_PreVenda.h"
#include "common/Idioma.h"
#include "data/BaseDados.h"

#include <QApplication>
#include <QScreen>

namespace {

int executaPrograma(QApplication& app) {
    Frm_PreVenda principal;
    if (!principal.Form_Load())
        return 0;
    principal.adjustSize();
    principal.move(principal.screen()->availableGeometry().center() - principal.rect().center());
    principal.show();
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    DefineIdiomaPortugues();
    // Zentara --restaura <cópia>: the copy in place of the database, with every counter closed.
    const QStringList argumentos = app.arguments();
    if (argumentos.size() == 3 && argumentos[1] == QStringLiteral("--restaura"))
        return CopiaDiaria::restauraDaLinhaDeComando(argumentos[2]) ? 0 : 1;
    const int status = executaPrograma(app);
    // The last connection to close leaves every save in the database file itself.
    FechaTodasConexoes();
    return status;
}
