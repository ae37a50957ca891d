// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actorwriter/ActorDescription.h"

#include <QImage>
#include <QVector>

// A small character drawn in code, shaped like a real one (a 128 x 128 blob with outlines,
// eyes and feet on a transparent background, squashing and blinking from frame to frame), for
// tests, benchmarks and fuzz seeds that need believable frames.
namespace SampleActor {

inline constexpr int Size = 128;
inline constexpr uint8_t Transparent = 0;

QVector<QRgb> Palette();
// Frame `phase` of a cycle of `phases`: an Indexed8 picture in Palette()'s indices.
QImage DrawFrame(int phase, int phases, int size = Size);

// An actor with the given animations: "Idle" (categories 33, 60), "Wave" (6), "Sad" (7), then
// "Extra1", "Extra2", ... (category 34), each of framesEach frames with a few branches, an exit
// path and a sound on its first frame.
TActorDescription Make(int animationCount = 3, int framesEach = 6, int size = Size);

} // namespace SampleActor
