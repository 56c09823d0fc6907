#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The text of byte item v in the composer's byte lists and the received-list filter:
// "  65  41   A", "  10    A   LF", "255  FF".
QString ParameterItemText(uint8_t v);

// The 256 items in order, item v standing for the byte v.
QStringList ParameterItemTexts();
