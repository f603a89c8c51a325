// A counter's daily copy killed at a chosen step: copia_interrompida <banco> <pasta> <AAAA-MM-DD>
// <passo>. The process ends by SIGKILL between that step and the next, as a power cut or a
// killed program would end it; with a step the copy never reaches it ends normally.
#include "data/CopiaSeguranca.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList argumentos = app.arguments();
    if (argumentos.size() != 5)
        return 2;
    const int passoFatal = argumentos[4].toInt();
    ControleCopia controle;
    controle.entrePassos = [passoFatal](int passo) {
        if (passo == passoFatal)
            std::raise(SIGKILL);
    };
    const ResultadoCopia r = CopiaBancoEmbutido(
        argumentos[1], argumentos[2], QDate::fromString(argumentos[3], Qt::ISODate), controle);
    return r.situacao == ResultadoCopia::Situacao::Feita ? 0 : 1;
}
