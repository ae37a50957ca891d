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
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using TClock = std::chrono::steady_clock;

constexpr double GoalMs = 150;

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

void BM_FirstSound(benchmark::State& state) {
    const QString& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const TClock::time_point said = TClock::now();
        Speech->Say(Title, text);
        const TClock::time_point heard = WaitFor(Speech->OnSpeechStart);
        if (heard == TClock::time_point{}) {
            state.SkipWithError("the speech never started");
            return;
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
            state.SkipWithError("the balloon was not read aloud");
            return;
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
    TNullSinkServer server;
    if (!server.Start()) {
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
    std::printf("\nFirst sound, same run (goal: within %.0f ms of the balloon on screen):\n",
                GoalMs);
    std::printf("%6s %9s %19s %17s %21s\n", "chars", "spoken s", "balloon to sound ms",
                "Say to sound ms", "whole synthesis ms");
    bool met = true;
    for (int i = 0; i < TextCount; ++i) {
        const double balloon = recorder.Seconds(Name("BM_BalloonToFirstSound", i)) * 1000;
        const double first = recorder.Seconds(Name("BM_FirstSound", i)) * 1000;
        const double whole = recorder.Seconds(Name("BM_WholeSynthesis", i)) * 1000;
        const double spoken =
            double(voice->SynthesizeAll(TSpeech::SpokenText(Title, Text(i))).size()) /
            voice->SampleRate();
        const bool ok = balloon > 0 && balloon <= GoalMs && first <= GoalMs;
        std::printf("%6lld %9.2f %19.1f %17.1f %21.1f  %s\n",
                    static_cast<long long>(Text(i).size()), spoken, balloon, first, whole,
                    ok ? "met" : "NOT MET");
        met = met && ok;
    }
    const bool firstOk = firstBalloonMs > 0 && firstBalloonMs <= GoalMs;
    std::printf("the first balloon, its voice loaded then: %.1f ms from the balloon to its "
                "sound  %s\n",
                firstBalloonMs, firstOk ? "met" : "NOT MET");
    met = met && firstOk;
    Speech = nullptr;
    Assistant = nullptr;
    benchmark::Shutdown();
    return met ? 0 : 1;
}
