/*
 * Runs every registered test class in one offscreen application and exits with 1 if any of them
 * failed.
 */
#include "Registro.h"
#include "TransacaoAberta.h"

#include "common/Idioma.h"

#include <QApplication>
#include <QTest>

std::vector<Registro::Fabrica>& Registro::classes() {
    // A function-local static exists before the first static registration uses it.
    static std::vector<Fabrica> lista;
    return lista;
}

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DefineIdiomaPortugues();
    VigiaTelasComTransacao();
    int falhas = 0;
    for (const auto& fabrica : Registro::classes()) {
        auto teste = fabrica();
        falhas += QTest::qExec(teste.get(), argc, argv);
    }
    return falhas == 0 ? 0 : 1;
}
