// SPDX-License-Identifier: GPL-3.0-or-later
// Time from a Say to its first sound, against the length of the text said: the samples are
// played as they are made, so the wait should not grow with the text. The reference beside it
// is the time to make the whole text, which a voice that synthesised before it played would
// wait at least. The sound goes to a PulseAudio null sink, the real path short of a card.
//
// The same from the child's side: from the moment the frog's balloon has appeared
// (OnBalloonShow, the component reading its balloon aloud) to the first samples taken by the
// sound device.
#include "TBenchRecorder.h"
#include "TNullSinkServer.h"

#include "assistant/TAssistant.h"
#include "assistant/TAssistantVoice.h"
#include "balloon/TAssistantBalloon.h"
#include "sound/TSpeech.h"
#include "sound/TSpeechVoice.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

using TClock = std::chrono::steady_clock;

constexpr double GoalMs = 150;
constexpr const char* FirstBalloonOnly = "--first-balloon";

// Every text is said as the frog's balloon says it, after its title.
const QString Title = QStringLiteral("Dirura");

const QString& Text(int index) {
    static const QString texts[] = {
        QStringLiteral("Молодец!"),
        QStringLiteral("Количество ошибок: 3. "),
        QStringLiteral("Молодец! Все картинки расставлены правильно."),
        QStringLiteral("Найди, где стоит каждая картинка: сначала X, потом Y. Поставь каждую "
                       "картинку в её клетку. Нажми «Проверка», когда всё готово. Если строка "
                       "красная, посмотри на неё ещё раз. Если зелёная, всё правильно. Молодец, "
                       "ты сегодня хорошо поработал!"),
    };
    return texts[index];
}
constexpr int TextCount = 4;

TSpeech* Speech = nullptr;
TAssistant* Assistant = nullptr;

// Runs the event loop until the speech's next start or end, or a time-out; answers when it
// came.
TClock::time_point WaitFor(std::function<void()>& notification) {
    QEventLoop loop;
    TClock::time_point when{};
    notification = [&] {
        when = TClock::now();
        loop.quit();
    };
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    notification = nullptr;
    return when;
}

// Speech never heard is counted and timed as far past every goal, not skipped: the library's
// statistics crash on a repetition cut short.
int Unheard = 0;
constexpr double NeverHeard = 10.0;

void BM_FirstSound(benchmark::State& state) {
    const QString& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const TClock::time_point said = TClock::now();
        Speech->Say(Title, text);
        const TClock::time_point heard = WaitFor(Speech->OnSpeechStart);
        if (heard == TClock::time_point{}) {
            ++Unheard;
            state.SetIterationTime(NeverHeard);
            continue;
        }
        state.SetIterationTime(std::chrono::duration<double>(heard - said).count());
        Speech->Stop();
        WaitFor(Speech->OnSpeechEnd);
    }
}

// The balloon is a message without buttons, so that it stays up without a modal loop; the
// frog is not loaded, and the balloon appears in the middle of the screen.
void BM_BalloonToFirstSound(benchmark::State& state) {
    const QString& text = Text(static_cast<int>(state.range(0)));
    TAssistantVoice& voice = Assistant->Voice();
    TAssistantBalloon& balloon = *Assistant->OwnBalloon();
    // The clock starts in the balloon's own notification, before the component hears of it.
    const TNotifyEvent relay = balloon.OnBalloonShow;
    for (auto _ : state) {
        TClock::time_point shown{};
        balloon.OnBalloonShow = [&](QObject* sender) {
            shown = TClock::now();
            relay(sender);
        };
        Assistant->MessageDlg(text, mtInformation, {}, 0);
        const TClock::time_point heard = WaitFor(voice.OnSpeechStart);
        balloon.OnBalloonShow = relay;
        if (heard == TClock::time_point{} || shown == TClock::time_point{}) {
            ++Unheard;
            state.SetIterationTime(NeverHeard);
            balloon.Close();
            continue;
        }
        state.SetIterationTime(std::chrono::duration<double>(heard - shown).count());
        balloon.Close();
        WaitFor(voice.OnSpeechEnd);
    }
}

void BM_WholeSynthesis(benchmark::State& state) {
    const QString text = TSpeech::SpokenText(Title, Text(static_cast<int>(state.range(0))));
    QString error;
    const std::unique_ptr<TSpeechVoice> voice = TSpeechVoice::Open({}, &error);
    size_t samples = 0;
    for (auto _ : state) {
        samples = voice->SynthesizeAll(text).size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["spoken_s"] = double(samples) / voice->SampleRate();
}

BENCHMARK(BM_FirstSound)->DenseRange(0, TextCount - 1)->UseManualTime()->Iterations(10);
BENCHMARK(BM_BalloonToFirstSound)->DenseRange(0, TextCount - 1)->UseManualTime()->Iterations(10);
BENCHMARK(BM_WholeSynthesis)->DenseRange(0, TextCount - 1)->Unit(benchmark::kMillisecond);

// From the first balloon on screen to its first sound, the voice not yet loaded; 0 when it was
// never heard.
double FirstBalloonToFirstSoundMs(TAssistant& assistant) {
    TAssistantBalloon& balloon = *assistant.OwnBalloon();
    const TNotifyEvent relay = balloon.OnBalloonShow;
    TClock::time_point shown{};
    balloon.OnBalloonShow = [&](QObject* sender) {
        shown = TClock::now();
        relay(sender);
    };
    assistant.MessageDlg(Text(0), mtInformation, {}, 0);
    const TClock::time_point heard = WaitFor(assistant.Voice().OnSpeechStart);
    balloon.OnBalloonShow = relay;
    balloon.Close();
    if (heard == TClock::time_point{} || shown == TClock::time_point{})
        return 0;
    WaitFor(assistant.Voice().OnSpeechEnd);
    return std::chrono::duration<double, std::milli>(heard - shown).count();
}

std::string Name(const char* benchmark, int index) {
    return std::string(benchmark) + "/" + std::to_string(index) +
           (std::string(benchmark) == "BM_WholeSynthesis" ? "" : "/iterations:10/manual_time");
}

} // namespace

int main(int argc, char** argv) {
    // A child that times its first balloon alone, on its parent's sound server.
    const bool firstOnly = argc == 2 && std::strcmp(argv[1], FirstBalloonOnly) == 0;
    TNullSinkServer server;
    if (!firstOnly && !server.Start()) {
        std::fprintf(stderr, "speech_bench: no pulseaudio to make a null sink with\n");
        return 1;
    }
    // The balloon needs no screen of its own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TSpeech speech;
    TAssistant assistant;
    assistant.MsgDlg().SetTitle(Title);
    assistant.SetReadAloud(true);
    // The first balloon read aloud makes the voice: the wait the child meets once.
    const double firstBalloonMs = FirstBalloonToFirstSoundMs(assistant);
    if (firstOnly) {
        std::printf("%.3f\n", firstBalloonMs);
        return firstBalloonMs > 0 ? 0 : 1;
    }
    if (assistant.Voice().Speech() == nullptr)
        return 1;
    TSpeech& assistantSpeech = *assistant.Voice().Speech();
    QEventLoop loading;
    while (speech.VoiceState() == TSpeech::vsLoading ||
           assistantSpeech.VoiceState() == TSpeech::vsLoading)
        loading.processEvents(QEventLoop::AllEvents, 10);
    if (speech.VoiceState() != TSpeech::vsReady || assistantSpeech.VoiceState() != TSpeech::vsReady)
        return 1;
    Speech = &speech;
    Assistant = &assistant;

    TBenchRecorder::Initialize(argc, argv);
    TBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    QString error;
    const std::unique_ptr<TSpeechVoice> voice = TSpeechVoice::Open({}, &error);
    std::printf("\nFirst sound, same run:\n");
    bool met = Unheard == 0;
    if (Unheard > 0)
        std::printf("%d speeches were never heard: NOT MET\n", Unheard);
    for (int i = 0; i < TextCount; ++i) {
        const double spokenMs =
            double(voice->SynthesizeAll(TSpeech::SpokenText(Title, Text(i))).size()) /
            voice->SampleRate() * 1000;
        const auto ms = [&](const char* benchmark) {
            std::vector<double> samples = recorder.Samples(Name(benchmark, i));
            for (double& sample : samples)
                sample *= 1000;
            return TSampleSummary::Of(samples);
        };
        std::printf("a text of %lld characters, %.2f s spoken:\n",
                    static_cast<long long>(Text(i).size()), spokenMs / 1000);
        met = PrintGoal("  balloon on screen to its first sound", ms("BM_BalloonToFirstSound"),
                        "ms", GoalMs, true) &&
              met;
        met = PrintGoal("  Say to the first sound", ms("BM_FirstSound"), "ms", GoalMs, true) && met;
        // Made a hundred times faster than it is spoken, the synthesis is never what the
        // child waits for, even on a machine several times slower.
        met = PrintGoal("  the whole synthesis, 1 % of its spoken length", ms("BM_WholeSynthesis"),
                        "ms", spokenMs / 100, true) &&
              met;
    }
    // The first balloon of a process, its voice loaded then: a fresh process for each sample.
    std::vector<double> firstMs;
    for (size_t i = 0; i < TSampleSummary::MinSamples; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {FirstBalloonOnly});
        if (child.waitForFinished(60000) && child.exitCode() == 0)
            firstMs.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    if (firstMs.size() < TSampleSummary::MinSamples)
        std::printf("a process's first balloon was never heard: NOT MET\n");
    met = PrintGoal("the first balloon of a process to its first sound",
                    TSampleSummary::Of(firstMs), "ms", GoalMs, true) &&
          met;
    Speech = nullptr;
    Assistant = nullptr;
    benchmark::Shutdown();
    return met ? 0 : 1;
}
