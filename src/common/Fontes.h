#pragma once

#include <QFont>

// The screens' typeface; where Calibri is missing the metric-compatible Carlito stands in.
QFont FonteCalibri(double pontos, bool negrito = false);
