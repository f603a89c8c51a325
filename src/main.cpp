#include "app/Frm_PreVenda.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Frm_PreVenda principal;
    if (!principal.Form_Load())
        return 0;
    principal.adjustSize();
    principal.move(principal.screen()->availableGeometry().center() - principal.rect().center());
    principal.show();
    return app.exec();
}
