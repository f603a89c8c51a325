// A stand-in for the shop's updater in the tests, a real program on every system: it counts its
// starts in inicios.txt beside itself and reports its work done (DONE=1) in the hand-off file,
// as the real one does.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Every DONE line of the hand-off file becomes DONE=1, its line ending kept.
std::string marcaFeito(std::string texto) {
    std::string::size_type inicio = 0;
    while (inicio < texto.size()) {
        std::string::size_type fim = texto.find('\n', inicio);
        if (fim == std::string::npos)
            fim = texto.size();
        std::string::size_type conteudo = fim;
        if (conteudo > inicio && texto[conteudo - 1] == '\r')
            --conteudo;
        if (texto.compare(inicio, 5, "DONE=") == 0)
            texto.replace(inicio, conteudo - inicio, "DONE=1");
        inicio = texto.find('\n', inicio);
        if (inicio == std::string::npos)
            break;
        ++inicio;
    }
    return texto;
}

} // namespace

int main(int, char* argv[]) {
    const std::filesystem::path pasta = std::filesystem::absolute(argv[0]).parent_path();
    std::ofstream(pasta / "inicios.txt", std::ios::app) << "x\n";
    const std::filesystem::path ini = pasta / "atualizador.ini";
    std::ifstream entrada(ini, std::ios::binary);
    if (!entrada)
        return 0;
    const std::string texto{std::istreambuf_iterator<char>(entrada),
                            std::istreambuf_iterator<char>()};
    entrada.close();
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << marcaFeito(texto);
    return 0;
}
