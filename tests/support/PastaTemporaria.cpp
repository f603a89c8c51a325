/*
 * Gives each test an empty temporary application folder: setup closes all record sources and the
 * default connection, resets globals and points the application and updater folders into it;
 * teardown closes them again, clears both folders and resets globals.
 */
#include "PastaTemporaria.h"

#include "app/Atualizador.h"
#include "common/PastaAplicacao.h"
#include "common/Variaveis_Globais.h"
#include "data/BaseDados.h"
#include "data/FontesCompartilhadas.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {
// Nothing of one test's database may reach the next one.
void fechaFontes() {
    // Each source is closed and left with no query or connection string from the previous test.
    for (RecordSource* f : Ado().todas()) {
        f->recordset()->fecha();
        f->setRecordSource({});
        f->setConnectionString({});
    }
    FechaConexao(kConexaoPadrao);
}
} // namespace

PastaTemporaria::PastaTemporaria() {
    fechaFontes();
    Variaveis_Globais::Reinicia();
    DefinePastaAplicacao(dir_.path());
    // The machine's own updater folder must never take part in a test.
    QDir(dir_.path()).mkpath(u"quedrano"_s);
    DefinePastaFixaAtualizador(dir_.path() + u"/quedrano"_s);
}

PastaTemporaria::~PastaTemporaria() {
    fechaFontes();
    DefinePastaAplicacao({});
    DefinePastaFixaAtualizador({});
    Variaveis_Globais::Reinicia();
}

QString PastaTemporaria::caminho(const QString& nomeArquivo) const {
    // An empty name gives the folder itself; "a.txt" gives the folder path plus "/a.txt".
    return nomeArquivo.isEmpty() ? dir_.path() : dir_.path() + u'/' + nomeArquivo;
}

QByteArray PastaTemporaria::le(const QString& nomeArquivo) const {
    QFile f(caminho(nomeArquivo));
    // A file that cannot be opened reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PastaTemporaria::grava(const QString& nomeArquivo, const QByteArray& conteudo) const {
    QFile f(caminho(nomeArquivo));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(conteudo);
}
