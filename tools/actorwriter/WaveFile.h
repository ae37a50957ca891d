// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>
#include <span>

// A RIFF wave file of 16-bit mono PCM samples, as a sound resource of an actor library holds.
QByteArray MakeWaveFile(std::span<const int16_t> samples, int sampleRate);
