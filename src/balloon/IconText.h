// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

class TFormProperty;

// Icons in form text are PNG bytes, which keep every pixel and its alpha exactly.

// The icon as the option objects keep it: a null image stays null, any other becomes ARGB32.
QImage NormalizeIcon(const QImage& icon);
QByteArray IconToBytes(const QImage& icon);
// Raises EFormError through property when the bytes are no picture.
QImage IconFromProperty(const TFormProperty& property);
