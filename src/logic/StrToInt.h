// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Reads a whole number the way the platform's text-to-integer conversion does: leading blanks
// are skipped, an optional sign follows, then decimal digits, or hexadecimal digits after "$",
// "x" or "0x" (either case). The number must end the text and fit in 32 bits; hexadecimal
// numbers may use all 32 bits, so "$FFFFFFFF" is -1. Anything else (an empty text, letters,
// trailing blanks, a fraction) answers nothing.
std::optional<std::int32_t> TryStrToInt(const QString& text);
