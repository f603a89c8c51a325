/*
 * Builds the embedded SQLite database from scripts and a municipality list shipped as Qt
 * resources, and tells whether a file lies on a network share. CriaBancoEmbutido fills a temporary
 * file on its own uniquely named connection inside one transaction, then renames it into place, so
 * the target name is only ever given to a fully built database. ComandosDoScript splits a script
 * into the statements executaScript runs one by one.
 */
#include "data/BancoEmbutido.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUuid>

#ifdef Q_OS_WIN
#include <QDir>
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// An unreadable resource gives an empty string, which yields no commands, so executaScript then
// succeeds without running anything.
QString leRecurso(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool executaScript(QSqlDatabase& db, const QString& recurso, QString* motivo) {
    QSqlQuery consulta(db);
    for (const QString& comando : ComandosDoScript(leRecurso(recurso))) {
        if (!consulta.exec(comando)) {
            *motivo = consulta.lastError().text();
            return false;
        }
    }
    return true;
}

// Municipalities come from the IBGE list shipped with the program, one per line:
// cod_uf, sigla_uf, nome_uf, cod_municipio, nome_municipio.
bool insereMunicipios(QSqlDatabase& db, QString* motivo) {
    const QStringList linhas = leRecurso(u":/data/municipios_ibge.tsv"_s).split(u'\n');
    QSqlQuery consulta(db);
    consulta.prepare(u"INSERT INTO Tb_Cidade (Cod_Cidade, Nome_Cidade, Cod_UF) VALUES (?, ?, ?)"_s);
    // Starts at 1 to skip the header line of the list.
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QStringList campos = linhas[i].trimmed().split(u'\t');
        // Blank lines, such as the one after the final newline, have fewer than five fields and
        // are skipped.
        if (campos.size() < 5)
            continue;
        // Fields 3, 4 and 0 are the municipality code, its name and the state code, in the order
        // of the INSERT's placeholders.
        consulta.addBindValue(campos[3].toLongLong());
        consulta.addBindValue(campos[4]);
        consulta.addBindValue(campos[0].toInt());
        if (!consulta.exec()) {
            *motivo = consulta.lastError().text();
            return false;
        }
    }
    return true;
}

bool preencheBanco(const QString& arquivo, QString* motivo) {
    // A unique connection name keeps repeated creations from reusing or replacing another
    // connection.
    const QString nome = u"criacao-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, nome);
        db.setDatabaseName(arquivo);
        if (!db.open()) {
            *motivo = db.lastError().text();
        } else {
            db.transaction();
            // The && chain stops at the first failing step, leaving its message in motivo; the
            // rollback then leaves the file without partial data.
            ok = executaScript(db, u":/data/sql/esquema_sqlite.sql"_s, motivo) &&
                 executaScript(db, u":/data/sql/dados_exemplo.sql"_s, motivo) &&
                 insereMunicipios(db, motivo) && db.commit();
            if (!ok)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}

} // namespace

QStringList ComandosDoScript(const QString& script) {
    QString semComentarios;
    for (const QString& linha : script.split(u'\n')) {
        // Only whole lines starting with "--" are dropped; a comment after a statement on the same
        // line stays.
        if (!linha.trimmed().startsWith(u"--"_s))
            semComentarios += linha + u'\n';
    }
    QStringList comandos;
    // A ';' ends a command only when followed, after optional blanks or CR, by a newline, so one
    // inside a line stays; each kept line gets its newline back, so a last statement is split off
    // too. "A;\r\nB;\n" gives A and B.
    static const QRegularExpression fimComando(u";[ \\t\\r]*\\n"_s);
    for (const QString& comando : semComentarios.split(fimComando)) {
        if (!comando.trimmed().isEmpty())
            comandos.append(comando.trimmed());
    }
    return comandos;
}

bool CriaBancoEmbutido(const QString& arquivo, QString* motivo) {
    const QString temporario = arquivo + u".criando"_s;
    // Removes a temporary file left by an earlier failed attempt before building a new one.
    QFile::remove(temporario);
    if (!preencheBanco(temporario, motivo)) {
        QFile::remove(temporario);
        return false;
    }
    // QFile::rename does not overwrite, so an existing file at arquivo makes this fail and the
    // temporary file is removed.
    if (!QFile::rename(temporario, arquivo)) {
        *motivo = u"não foi possível gravar "_s + arquivo;
        QFile::remove(temporario);
        return false;
    }
    return true;
}

bool SistemaArquivosDeRede(const QByteArray& tipo) {
    // Kernel file systems of network shares, of cluster file systems reached over the network
    // and of a virtual machine's folders shared by its host; user-space ones are "fuse." and
    // the name of their program.
    static const QList<QByteArray> deRede{
        "nfs",    "nfs4", "cifs",    "smb",       "smb2",      "smb3",   "smbfs",
        "9p",     "afs",  "ncpfs",   "ncp",       "coda",      "ceph",   "glusterfs",
        "lustre", "gpfs", "beegfs",  "afpfs",     "webdav",    "davfs",  "sshfs",
        "rclone", "s3fs", "gcsfuse", "curlftpfs", "ceph-fuse", "vboxsf", "vmhgfs-fuse"};
    const QByteArray nome = tipo.toLower();
    // Lower-cased, and a "fuse." prefix is stripped: "FUSE.sshfs" is checked as "sshfs".
    return deRede.contains(nome.startsWith("fuse.") ? nome.mid(5) : nome);
}

bool ArquivoNaRede(const QString& arquivo) {
    const QString pasta = QFileInfo(arquivo).absolutePath();
#ifdef Q_OS_WIN
    // absolutePath uses forward slashes, so a UNC share path begins with "//".
    if (pasta.startsWith(u"//"_s))
        return true;
    // The first three characters, as "Z:/", become the drive root "Z:\" that GetDriveTypeW
    // expects.
    const std::wstring raiz = QDir::toNativeSeparators(pasta.left(3)).toStdWString();
    return GetDriveTypeW(raiz.c_str()) == DRIVE_REMOTE;
#else
    return SistemaArquivosDeRede(QStorageInfo(pasta).fileSystemType());
#endif
}
