// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>

#include <vector>

// Everything that changes from one frame of the frog to the next, as plain numbers, so that an
// animation is a list of poses that can be blended and the drawing code never needs to know
// which animation it draws. Body coordinates are those of a 128 × 128 frame with the frog
// sitting upright; the body transform (offset, tilt, stretch, scale) is applied around its feet.

enum class TEyeStyle { Open, Happy, Closed };

enum class TMouth { Smile, Grin, Open, Oh, Small, Yawn, Chew, Wavy };

enum class THeld { None, BookClosed, BookOpen, Pencil };

// A decoration drawn in frame coordinates, outside the body transform: stars, hearts, the fly,
// the sleeping "Z"s and the like.
enum class TPropKind { Star, Heart, Note, Sparkle, Puff, Fly, LetterZ, Question, Exclaim, Speed };

struct TFrogProp {
    TPropKind Kind = TPropKind::Star;
    QPointF Pos;
    qreal Size = 10;
    qreal Angle = 0;
    // Kind-dependent: the fly's wing beat, a puff's thinning, the direction of speed lines.
    qreal Phase = 0;
};

struct TFrogPose {
    QPointF Offset;
    qreal Tilt = 0;
    qreal StretchX = 1;
    qreal StretchY = 1;
    qreal Scale = 1;
    // 0 sits on its haunches, 1 has the back legs stretched out as in mid-jump.
    qreal Legs = 0;
    // -1 turned to the left of the picture, 1 to the right: face and belly slide sideways.
    qreal Turn = 0;

    QPointF Look;
    qreal Lids = 0;
    TEyeStyle Eyes = TEyeStyle::Open;
    // Positive lifts the brows (surprise, "let's see"), negative tilts them kindly inward.
    qreal Brows = 0;
    TMouth Mouth = TMouth::Smile;
    bool Blush = true;

    // Hands relative to their shoulders; the default rests them on the belly.
    QPointF HandL{6, 16};
    QPointF HandR{-6, 16};

    // The tongue reaches from the mouth towards this frame point while Tongue is above 0.
    qreal Tongue = 0;
    QPointF TongueTo;

    THeld Held = THeld::None;
    // How far the held pencil has travelled along its scribble, or which page the book shows.
    qreal HeldPhase = 0;

    std::vector<TFrogProp> Props;
};
