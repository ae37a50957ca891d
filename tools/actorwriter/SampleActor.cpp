// SPDX-License-Identifier: GPL-3.0-or-later
#include "actorwriter/SampleActor.h"

#include "actorwriter/WaveFile.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace SampleActor {

namespace {

// Builds a small actor in memory by drawing it, so that no picture or sound files are needed. Make
// assembles the animations, calls DrawFrame for each picture and adds one generated sound.
// DrawFrame paints in plain colours and hands the canvas to ToIndexed, which replaces each colour
// by its number. The enumerators, Colours and the first entries of Palette share one order and
// must change together.
enum TColour : uint8_t { cClear = 0, cOutline, cBody, cBelly, cEyeWhite, cPupil, cMouth, cFeet };

// Indexed by TColour, so the entry order has to follow the enumerators.
const QRgb Colours[] = {qRgb(255, 0, 255),   qRgb(20, 40, 20),    qRgb(70, 160, 60),
                        qRgb(190, 220, 120), qRgb(250, 250, 250), qRgb(10, 10, 10),
                        qRgb(170, 40, 40),   qRgb(230, 150, 40)};

// Expects pixels that are either clear or exactly one of Colours. Any other colour becomes the
// outline, so a new drawing colour must be added to Colours first.
QImage ToIndexed(const QImage& argb, const QVector<QRgb>& palette) {
    QHash<QRgb, uint8_t> index;
    for (int i = 0; i < static_cast<int>(std::size(Colours)); ++i)
        index.insert(Colours[i], static_cast<uint8_t>(i));
    QImage out(argb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uint8_t* row = out.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            row[x] = qAlpha(in[x]) == 0 ? uint8_t{cClear}
                                        : index.value(in[x] | 0xFF000000u, uint8_t{cOutline});
    }
    return out;
}

} // namespace

QVector<QRgb> Palette() {
    QVector<QRgb> palette(256);
    // A grey ramp fills all 256 entries, then the drawing colours replace the first eight.
    for (int i = 0; i < 256; ++i)
        palette[i] = qRgb(i, i, i);
    for (int i = 0; i < static_cast<int>(std::size(Colours)); ++i)
        palette[i] = Colours[i];
    return palette;
}

QImage DrawFrame(int phase, int phases, int size) {
    QImage canvas(size, size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    // One cycle of phases is a full turn. With no phases the angle stays 0, which avoids a
    // division by zero.
    const double t = phases > 0 ? 2 * M_PI * phase / phases : 0;
    const double s = size / 128.0;
    // The width is multiplied and the height divided by the same factor, so the body gets flatter
    // as it gets wider. At size 128, phase 2 of 8 gives 1.08, a width of 90.72 and a height of
    // about 64.8.
    const double squash = 1 + 0.08 * std::sin(t);
    const double w = 84 * s * squash;
    const double h = 70 * s / squash;
    const double cx = size / 2.0 + 4 * s * std::sin(t / 2);
    const double bottom = size - 14 * s;
    QPainter p(&canvas);
    // Antialiasing would blend colours at the edges, and ToIndexed would turn those blends into
    // outline pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen outline(QColor(Colours[cOutline]), std::max(1.0, 3 * s));
    p.setPen(outline);
    p.setBrush(QColor(Colours[cFeet]));
    p.drawEllipse(QRectF(cx - w / 2 - 4 * s, bottom - 12 * s, 30 * s, 14 * s));
    p.drawEllipse(QRectF(cx + w / 2 - 26 * s, bottom - 12 * s, 30 * s, 14 * s));
    p.setBrush(QColor(Colours[cBody]));
    p.drawEllipse(QRectF(cx - w / 2, bottom - h - 4 * s, w, h));
    p.setBrush(QColor(Colours[cBelly]));
    p.drawEllipse(QRectF(cx - w / 4, bottom - h * 0.55, w / 2, h * 0.45));
    const double eyeY = bottom - h - 14 * s;
    // The eyes close in phases 4, 9, 14 and so on.
    const bool blink = phase % 5 == 4;
    for (const double ex : {cx - w / 4, cx + w / 4}) {
        p.setBrush(QColor(Colours[cEyeWhite]));
        p.drawEllipse(QPointF(ex, eyeY + 10 * s), 12 * s, blink ? 2 * s : 12 * s);
        if (!blink) {
            p.setBrush(QColor(Colours[cPupil]));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(ex + 3 * s * std::cos(t), eyeY + 11 * s), 4 * s, 5 * s);
            p.setPen(outline);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(Colours[cMouth]), std::max(1.0, 3 * s)));
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. From 200 to
    // 340 degrees the arc runs through the bottom, which makes a smile.
    p.drawArc(QRectF(cx - 20 * s, bottom - h * 0.85, 40 * s, 16 * s), 200 * 16, 140 * 16);
    // Painting has to be finished before ToIndexed reads the canvas.
    p.end();
    return ToIndexed(canvas, Palette());
}

TActorDescription Make(int animationCount, int framesEach, int size) {
    TActorDescription actor;
    actor.Width = static_cast<uint16_t>(size);
    actor.Height = static_cast<uint16_t>(size);
    actor.Palette = Palette();
    actor.TransparentIndex = Transparent;
    const char* names[] = {"Idle", "Wave", "Sad"};
    const uint8_t categories[] = {33, 6, 7};
    for (int n = 0; n < animationCount; ++n) {
        TAnimationDescription animation;
        // The fourth animation, n = 3, is called "Extra1".
        animation.Name = n < 3 ? QByteArray(names[n]) : "Extra" + QByteArray::number(n - 2);
        animation.Categories = {n < 3 ? categories[n] : uint8_t{34}};
        if (n == 0)
            animation.Categories.insert(60);
        animation.EndMode = static_cast<uint8_t>(n % 3);
        // Only animations with end mode 1 get a follow-up, and it is animation 1.
        animation.FollowUp = n % 3 == 1 ? 1 : 0;
        for (int f = 0; f < framesEach; ++f) {
            TFrameDescription frame;
            // Adding n shifts the phase, so each animation starts one step later in the cycle than
            // the one before.
            frame.Image = DrawFrame(f + n, framesEach, size);
            frame.Duration = static_cast<uint8_t>(8 + f % 3);
            frame.Sound = f == 0 ? 1 : 0;
            // Odd frames other than the last may jump back to frame 0 or on to the next. With four
            // frames only frame 1 has branches, and frames 0 and 1 exit to frame 3.
            if (f + 1 < framesEach && f % 2 == 1)
                frame.Branches = {{30, 0}, {20, static_cast<uint8_t>(f + 1)}};
            if (f + 2 < framesEach)
                frame.ExitBranch = static_cast<uint8_t>(framesEach - 1);
            animation.Frames.push_back(frame);
        }
        actor.Animations.push_back(animation);
    }
    std::vector<int16_t> samples(800);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(i * 0.2) * (1.0 - i / 800.0));
    // The number must stay 1, because the first frame of each animation starts sound 1.
    actor.Sounds[1] = MakeWaveFile(samples, 8000);
    return actor;
}

} // namespace SampleActor
