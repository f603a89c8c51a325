#include "app/Frm_PreVenda.h"
#include "common/Idioma.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    DefineIdiomaPortugues();
    Frm_PreVenda principal;
    if (!principal.Form_Load())
        return 0;
    principal.adjustSize();
    principal.move(principal.screen()->availableGeometry().center() - principal.rect().center());
    principal.show();
    return app.exec();
}
