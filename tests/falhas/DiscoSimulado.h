#pragma once

// The disk under every embedded database the program opens, through SQLite's own file layer:
// while "cheio" is on, every write to a database, journal or log file fails as a full disk
// makes it fail, the same for every file and every page, which a page-count limit cannot do
// (a write that fits the pages it has would still succeed). Installed once, before any
// connection opens; it changes nothing while the disk is not full.
namespace DiscoSimulado {
bool instala();
void defineCheio(bool cheio);
} // namespace DiscoSimulado
