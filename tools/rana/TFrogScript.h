// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TFrogPose.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// One frame of an animation as the choreography writes it: the pose to draw and how the player
// goes on from it. Frame numbers are 0-based within the animation.
struct TScriptBranch {
    int Probability = 0;
    int Target = 0;
};

struct TScriptFrame {
    TFrogPose Pose;
    int Duration = 10;
    // A sound name from TFrogSounds, empty for none.
    QString Sound;
    std::vector<TScriptBranch> Branches;
    std::optional<int> Exit;
};

// One animation of the frog with everything the library stores for it. A small builder too:
// frames are appended by generator functions of the time t in 0..1, so a movement is written
// once as a curve instead of as a list of near-identical poses.
class TFrogScript {
public:
    TFrogScript(QString name, std::vector<int> categories)
        : FName(std::move(name)), FCategories(std::move(categories)) {}

    const QString& Name() const { return FName; }
    const std::vector<int>& Categories() const { return FCategories; }
    int EndMode() const { return FEndMode; }
    const QString& FollowUp() const { return FFollowUp; }
    const std::vector<TScriptFrame>& Frames() const { return FFrames; }
    int Count() const { return static_cast<int>(FFrames.size()); }

    TFrogScript& WithEndMode(int endMode, QString followUp = {});

    // Appends `count` frames, calling `shape` with t from 0 to 1 inclusive (or just 0 for one
    // frame) on a copy of `base`; returns the number of the first frame appended.
    int Add(int count, int duration, const TFrogPose& base,
            const std::function<void(TFrogPose&, qreal)>& shape = {});

    TScriptFrame& Frame(int index) { return FFrames.at(index); }
    TScriptFrame& Last() { return FFrames.back(); }

    void Sound(int frame, const QString& sound) { Frame(frame).Sound = sound; }
    void Branch(int frame, int probability, int target);
    // Gives every frame in first..last an exit branch to `target`.
    void ExitRange(int first, int last, int target);

private:
    QString FName;
    std::vector<int> FCategories;
    int FEndMode = 0;
    QString FFollowUp;
    std::vector<TScriptFrame> FFrames;
};
