#pragma once

#include "data/CargaListas.h"

#include <QObject>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <memory>

// A list reading made on a connection of the program that, once it has counted, goes on as the
// reading of a long list does, row after row, until it is abandoned: its own connection stays
// open on the database meanwhile.
class LeituraPresa {
public:
    explicit LeituraPresa(const QSqlDatabase& db) {
        CargaListas::Passos passos;
        passos.conta = [](QSqlDatabase& conexao) -> std::optional<int> {
            QSqlQuery consulta(conexao);
            if (!consulta.exec(QStringLiteral("SELECT count(*) FROM CLIENTES")) || !consulta.next())
                return std::nullopt;
            return consulta.value(0).toInt();
        };
        passos.le = [](QSqlDatabase&, const CargaListas::Sinais& sinais, ListaDobrada&) {
            while (sinais.prossegue())
                QThread::msleep(5);
            return true;
        };
        carga_ = std::make_unique<CargaListas>(
            db, passos,
            CargaListas::Avisos{&contexto_, [this] { contada_ = true; }, [this] { lida_ = true; }});
    }

    // True once the reading has read the database and goes on reading.
    bool lendo() {
        return QTest::qWaitFor([this] { return contada_; }) && !lida_;
    }
    // True once the reading has stopped and told its end.
    bool terminada() {
        return QTest::qWaitFor([this] { return lida_; });
    }

private:
    QObject contexto_;
    bool contada_ = false;
    bool lida_ = false;
    std::unique_ptr<CargaListas> carga_;
};
