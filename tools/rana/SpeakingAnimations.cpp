// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrogChoreography.h"

#include "Motion.h"

using namespace Motion;

namespace {

TFrogScript Talking() {
    TFrogScript talk("Talking", {});
    // The mouth opens and closes at about the pace of syllables while the head nods a little
    // and one hand goes along, as a teacher's does; frames 0-11 repeat for as long as the
    // speech lasts, and every one of them can leave through its exit branch to the closed
    // smile of frame 12.
    const TMouth mouths[] = {TMouth::Open,  TMouth::Small, TMouth::Oh,   TMouth::Smile,
                             TMouth::Open,  TMouth::Small, TMouth::Oh,   TMouth::Open,
                             TMouth::Smile, TMouth::Oh,    TMouth::Open, TMouth::Small};
    constexpr int Loop = 12;
    for (int i = 0; i < Loop; ++i) {
        const qreal t = qreal(i) / Loop;
        talk.Add(1, 8, TFrogPose(), [mouth = mouths[i], t](TFrogPose& p, qreal) {
            p.Mouth = mouth;
            const bool open = mouth == TMouth::Open || mouth == TMouth::Oh;
            p.StretchY = 1 + (open ? 0.025 : 0);
            p.Tilt = 2.5 * Swing(t, 1);
            p.Brows = 0.4 + 0.3 * Arc(t);
            p.Look = {0.15 * Swing(t, 1), -0.1};
            p.HandR = Mix(RestHandR, QPointF(8, -8), Arc(t)) + QPointF(0, 3 * Swing(t, 2));
        });
    }
    const int closed = talk.Add(1, 10, TFrogPose());
    talk.Branch(Loop - 1, 100, 0);
    // Now and then a pause for breath skips ahead, so the loop is not a clockwork.
    talk.Branch(3, 25, 8);
    talk.ExitRange(0, Loop - 1, closed);
    return talk;
}

} // namespace

std::vector<TFrogScript> FrogChoreography::Speaking() {
    return {Talking()};
}
