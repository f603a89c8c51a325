#pragma once

#include "data/CopiaSeguranca.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <thread>

// The day's copy of a database, made in a thread of its own, held between its first two steps
// until it is stopped: its connection stays open on the database meanwhile.
class CopiaPresa {
public:
    CopiaPresa(const QString& banco, const QString& pasta) {
        controle_.entrePassos = [this](int) {
            comecou_ = true;
            const QDeadlineTimer limite(30000);
            while (!controle_.cancelada && !limite.hasExpired())
                QThread::msleep(5);
        };
        linha_ = std::thread([this, banco, pasta] {
            resultado_ = CopiaBancoEmbutido(banco, pasta, QDate(2026, 12, 17), controle_);
        });
    }
    ~CopiaPresa() { termina(); }
    CopiaPresa(const CopiaPresa&) = delete;
    CopiaPresa& operator=(const CopiaPresa&) = delete;

    // True once the copy has read the database and waits between two steps.
    bool copiando() {
        return QTest::qWaitFor([this] { return comecou_.load(); });
    }
    // How the copy ended, once it ended.
    ResultadoCopia::Situacao termina() {
        if (linha_.joinable())
            linha_.join();
        return resultado_.situacao;
    }

private:
    ControleCopia controle_;
    std::atomic_bool comecou_ = false;
    ResultadoCopia resultado_;
    std::thread linha_;
};
