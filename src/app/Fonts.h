// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// Fonts by family name and size as the forms give them. A pixel size is the character height
// (the em height without internal leading), as the forms mean it.
QFont FontPx(const QString& family, int pixels, bool bold = false, bool italic = false);
QFont FontPt(const QString& family, int points, bool bold = false, bool italic = false);

// Tells Qt which installed families stand in for the forms' Windows families where fontconfig
// knows no alias of its own. Call once after the application object exists.
void InstallFontSubstitutions();
