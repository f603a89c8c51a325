#pragma once

#include <QFont>

// The screens' typeface; where Calibri is missing the metric-compatible Carlito stands in.
QFont FonteCalibri(double pontos, bool negrito = false);
// The printed documents' typeface; Liberation Sans has Arial's metrics, so texts fit their
// boxes where Arial is missing.
QFont FonteArial(double pontos, bool negrito = false);
// For texts read character by character (a PIX payload).
QFont FonteMonoespacada(double pontos);
