/*
 * Starts the application with the Portuguese language setting and runs the pre-sale form. The form
 * is shown only if its load succeeds, and every database connection is closed after the event loop
 * ends.
 */
#include "app/Frm_PreVenda.h"
#include "common/Idioma.h"
#include "data/BaseDados.h"

#include <QApplication>
#include <QScreen>

namespace {

int mostraMenu(Frm_PreVenda& principal) {
    principal.adjustSize();
    // Centres the sized window in the available area of the screen it is on.
    principal.move(principal.screen()->availableGeometry().center() - principal.rect().center());
    principal.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    DefineIdiomaPortugues();
    Frm_PreVenda principal;
    // A failed Form_Load ends the program with status 0 and without showing anything.
    const int status = principal.Form_Load() ? mostraMenu(principal) : 0;
    FechaTodasConexoes();
    return status;
}
