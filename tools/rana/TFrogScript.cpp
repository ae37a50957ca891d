// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrogScript.h"

// Builds an animation by appending frames shaped by a function of time, then wires up jumps
// between them. Add has to come first: Branch and ExitRange look frames up by number, and a
// missing one throws.
TFrogScript& TFrogScript::WithEndMode(int endMode, QString followUp) {
    FEndMode = endMode;
    FFollowUp = std::move(followUp);
    return *this;
}

int TFrogScript::Add(int count, int duration, const TFrogPose& base,
                     const std::function<void(TFrogPose&, qreal)>& shape) {
    const int first = Count();
    for (int i = 0; i < count; ++i) {
        TScriptFrame frame;
        frame.Pose = base;
        frame.Duration = duration;
        // Five frames get t = 0, 0.25, 0.5, 0.75 and 1; a lone frame gets 0, avoiding division by
        // zero.
        if (shape)
            shape(frame.Pose, count > 1 ? qreal(i) / (count - 1) : 0.0);
        FFrames.push_back(std::move(frame));
    }
    return first;
}

void TFrogScript::Branch(int frame, int probability, int target) {
    Frame(frame).Branches.push_back({probability, target});
}

void TFrogScript::ExitRange(int first, int last, int target) {
    for (int i = first; i <= last; ++i)
        Frame(i).Exit = target;
}
