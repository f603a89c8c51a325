#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Path of the shop-sized database the benchmarks run on: the file named by ZENTARA_BENCH_DB,
// else loja.db in the build's bench folder. When the file is missing it is generated first
// with the default size (about a minute and a half); empty, with the reason in motivo, when
// that fails. Needs a QCoreApplication: the SQL driver is a plugin.
QString ArquivoLojaGerada(QString* motivo);

// On PostgreSQL (ZENTARA_DB_DRIVER=postgresql) the shop is the server database of ZENTARA_DB_NAME,
// copied from the generated file by tools/carrega-loja-postgresql.sh.
// Points the program at the generated shop for one benchmark, as the start-up points it at its
// database: ZENTARA_DB_FILE, sIPServidor, sConexao and the shared record sources. A benchmark
// that only reads works on the file itself; one that writes asks for a copy of its own, which
// is removed, with the program's connection, when this goes away.
class LojaEmUso {
public:
    enum class Modo { Leitura, Copia };
    explicit LojaEmUso(Modo modo = Modo::Leitura);
    ~LojaEmUso();
    LojaEmUso(const LojaEmUso&) = delete;
    LojaEmUso& operator=(const LojaEmUso&) = delete;

    // False when the database could not be generated, copied or opened; motivo says why.
    bool ok() const { return !arquivo_.isEmpty(); }
    QString motivo() const { return motivo_; }
    QString arquivo() const { return arquivo_; }

private:
    // Points the program at the server (or 127.0.0.1 for a file) and opens the shop there.
    void abre(const QString& servidor, const QString& nome);

    std::unique_ptr<QTemporaryDir> copia_;
    QString arquivo_;
    QString motivo_;
    QByteArray arquivoAntes_;
};

// The program's own embedded database with its sample shop, created and upgraded as on a first
// start in a temporary application folder, for a benchmark that needs only a few rows of its
// own: never the installation's database.
class LojaExemplo {
public:
    LojaExemplo();
    ~LojaExemplo();
    LojaExemplo(const LojaExemplo&) = delete;
    LojaExemplo& operator=(const LojaExemplo&) = delete;

    // False when the folder or the database could not be made; motivo says why.
    bool ok() const { return motivo_.isEmpty(); }
    QString motivo() const { return motivo_; }

private:
    QTemporaryDir pasta_;
    QString motivo_;
};
