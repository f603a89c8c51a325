#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh, empty application folder for one test; the program's globals start from scratch
// and nothing leaks into the next test. Restores the previous state when it goes away.
class PastaTemporaria {
public:
    PastaTemporaria();
    ~PastaTemporaria();

    QString caminho(const QString& nomeArquivo = {}) const;
    QByteArray le(const QString& nomeArquivo) const;
    void grava(const QString& nomeArquivo, const QByteArray& conteudo) const;

private:
    QTemporaryDir dir_;
};
