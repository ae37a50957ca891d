// SPDX-License-Identifier: GPL-3.0-or-later
// The frog of the program benchmarks: the real frog on its stage, as the game shows it, playing
// its longest animation again and again at speed 100, so that what every frame costs the
// program, the X server and the window manager can be measured apart from the rest of the game.
// Argument: the actor library.
#include "actor/DecodeAnimation.h"
#include "playback/TAssistantDirector.h"
#include "stage/TAssistantStage.h"

#include <QApplication>
#include <QMetaObject>
#include <cstdio>

namespace {

uint16_t LongestAnimation(const TAssistantActor& actor) {
    uint16_t best = 0;
    int bestFrames = 0;
    std::vector<uint8_t> buffer;
    TAnimationData data;
    for (uint16_t n = 1; n <= actor.AnimationCount(); ++n) {
        if (DecodeAnimation(*actor.Module(), *actor.AnimationInfo(n), actor.ActorWidth(),
                            actor.ActorHeight(), buffer, data)
                .Ok() &&
            data.FrameCount() > bestFrames) {
            best = n;
            bestFrames = data.FrameCount();
        }
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    TAssistantDirector director;
    director.SetAutoIdle(false);
    TAssistantStage stage(&director);
    director.Engine()->OnFrame = [&](TAssistantEngine*) { stage.UpdateStageRegion(); };
    director.Actor()->SetLibraryName(QString::fromLocal8Bit(argv[1]));
    const uint16_t animation = LongestAnimation(*director.Actor());
    if (animation == 0)
        return 3;
    // Queued again as each play ends, from the GUI thread, as the game's requests come.
    director.OnPlayStop = [&](TAssistantDirector*, uint32_t) {
        QMetaObject::invokeMethod(
            &application, [&] { director.QueueAnimation(animation); }, Qt::QueuedConnection);
    };
    stage.setGeometry(800, 560, director.Actor()->ActorWidth(), director.Actor()->ActorHeight());
    director.SetActive(true);
    stage.SetShown(true);
    director.QueueAnimation(animation);
    std::printf("looping animation %d\n", animation);
    std::fflush(stdout);
    return QApplication::exec();
}
