#pragma once

#include <QDate>
#include <QString>
#include <functional>

// Size and seed of a generated shop; the defaults are the shop the benchmarks run on.
struct TamanhoLoja {
    int produtos = 200000;
    int clientes = 100000;
    int pedidos = 1000000;
    quint64 semente = 1;
    // Last day of the two years of orders; today when not valid.
    QDate ate;
};

// Builds a shop-sized database: the program's own embedded database (reference schema, sample
// shop, municipalities) upgraded as the program upgrades it at start, plus generated products
// with one stock row each, customers, and two years of orders with their items and, for those
// paid by "BOLETO" or "OUTROS", their installments. The same size, seed and last day give the
// same rows. The file appears, replacing an earlier one, only once complete; `etapa` hears the
// name of each step as it ends.
bool GeraLoja(const QString& arquivo, const TamanhoLoja& tamanho, QString* motivo,
              const std::function<void(const QString& etapa)>& etapa = {});
