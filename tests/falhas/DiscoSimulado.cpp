/*
 * Wraps SQLite's default file layer in a copy that becomes the new default, so every connection
 * opened afterwards goes through it. On open, the wrapper sets up the real file in the same block,
 * right after its own header. Every file method passes straight to that real file, except a write,
 * which fails with SQLITE_FULL while the flag is on. instala must run before the connections it is
 * meant to reach are opened; defineCheio then switches the fault on and off at any time.
 */
#include "DiscoSimulado.h"

#include <atomic>
#include <sqlite3.h>

namespace {

// Atomic, so the flag can be set on one thread and read by a write running on another.
std::atomic<bool> discoCheio{false};
// Null until instala succeeds, which is also how a second instala call knows to do nothing.
sqlite3_vfs* real = nullptr;
// Static storage, because SQLite keeps the registered object's address for as long as it stays
// registered.
sqlite3_vfs simulado;

// Our file, followed in the same block by the real layer's file.
struct Arquivo {
    // Only the header. sizeof(Arquivo) is the offset at which the real layer's file begins.
    sqlite3_file base;
};

sqlite3_file* doReal(sqlite3_file* f) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<Arquivo*>(f) + 1);
}

int fecha(sqlite3_file* f) {
    return doReal(f)->pMethods->xClose(doReal(f));
}
int le(sqlite3_file* f, void* dados, int quantos, sqlite3_int64 posicao) {
    return doReal(f)->pMethods->xRead(doReal(f), dados, quantos, posicao);
}
int grava(sqlite3_file* f, const void* dados, int quantos, sqlite3_int64 posicao) {
    // What the real layer answers when the file system reports ENOSPC.
    if (discoCheio)
        return SQLITE_FULL;
    return doReal(f)->pMethods->xWrite(doReal(f), dados, quantos, posicao);
}
int trunca(sqlite3_file* f, sqlite3_int64 tamanho) {
    return doReal(f)->pMethods->xTruncate(doReal(f), tamanho);
}
int sincroniza(sqlite3_file* f, int modo) {
    return doReal(f)->pMethods->xSync(doReal(f), modo);
}
int tamanho(sqlite3_file* f, sqlite3_int64* saida) {
    return doReal(f)->pMethods->xFileSize(doReal(f), saida);
}
int trava(sqlite3_file* f, int nivel) {
    return doReal(f)->pMethods->xLock(doReal(f), nivel);
}
int destrava(sqlite3_file* f, int nivel) {
    return doReal(f)->pMethods->xUnlock(doReal(f), nivel);
}
int travaReservada(sqlite3_file* f, int* saida) {
    return doReal(f)->pMethods->xCheckReservedLock(doReal(f), saida);
}
int controle(sqlite3_file* f, int operacao, void* argumento) {
    return doReal(f)->pMethods->xFileControl(doReal(f), operacao, argumento);
}
int setor(sqlite3_file* f) {
    return doReal(f)->pMethods->xSectorSize(doReal(f));
}
int caracteristicas(sqlite3_file* f) {
    return doReal(f)->pMethods->xDeviceCharacteristics(doReal(f));
}
int mapeia(sqlite3_file* f, int pagina, int tamanhoPagina, int estende, void volatile** saida) {
    return doReal(f)->pMethods->xShmMap(doReal(f), pagina, tamanhoPagina, estende, saida);
}
int travaMemoria(sqlite3_file* f, int inicio, int quantos, int modo) {
    return doReal(f)->pMethods->xShmLock(doReal(f), inicio, quantos, modo);
}
void barreira(sqlite3_file* f) {
    doReal(f)->pMethods->xShmBarrier(doReal(f));
}
int desmapeia(sqlite3_file* f, int apaga) {
    return doReal(f)->pMethods->xShmUnmap(doReal(f), apaga);
}
int busca(sqlite3_file* f, sqlite3_int64 posicao, int quantos, void** saida) {
    return doReal(f)->pMethods->xFetch(doReal(f), posicao, quantos, saida);
}
int solta(sqlite3_file* f, sqlite3_int64 posicao, void* pagina) {
    return doReal(f)->pMethods->xUnfetch(doReal(f), posicao, pagina);
}

const sqlite3_io_methods metodos = {
    3,         fecha,          le,       grava, trunca,          sincroniza, tamanho,      trava,
    destrava,  travaReservada, controle, setor, caracteristicas, mapeia,     travaMemoria, barreira,
    desmapeia, busca,          solta};

// The name, flags and output are passed through unchanged. Only the file handed to the real layer
// differs: it is the block just past our header.
int abre(sqlite3_vfs*, const char* nome, sqlite3_file* f, int modo, int* saida) {
    f->pMethods = nullptr;
    const int rc = real->xOpen(real, nome, doReal(f), modo, saida);
    // The real file's methods are what decide whether SQLite closes it after a failure.
    if (doReal(f)->pMethods)
        f->pMethods = &metodos;
    return rc;
}

} // namespace

bool DiscoSimulado::instala() {
    if (real)
        return true;
    // A null name asks SQLite for the current default file layer.
    real = sqlite3_vfs_find(nullptr);
    if (!real || real->iVersion < 1)
        return false;
    // The copy keeps the real layer's other entries, so deleting, checking and naming files behave
    // as before. Only opening is replaced.
    simulado = *real;
    // The registration below links the copy into SQLite's list, so the real layer's link must not
    // be carried over.
    simulado.pNext = nullptr;
    simulado.zName = "zentara_disco_simulado";
    // SQLite allocates this many bytes for each open file, which leaves room for our header
    // followed by the real layer's whole file.
    simulado.szOsFile = static_cast<int>(sizeof(Arquivo)) + real->szOsFile;
    simulado.xOpen = abre;
    // The 1 makes this the default layer, so connections that name no file layer open through it.
    return sqlite3_vfs_register(&simulado, 1) == SQLITE_OK;
}

// Takes effect on the next write to any file already open through this layer; reads, locks and
// syncs never consult the flag.
void DiscoSimulado::defineCheio(bool cheio) {
    discoCheio = cheio;
}
