// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/TSpeech.h"

#include "AudioMeasures.h"
#include "ProcessEvents.h"
#include "sound/TSoundPlayer.h"
#include "sound/TSoundStream.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace {

TEST(TSpeechText, DropsAcceleratorsAndTrailingBlanks) {
    const struct {
        QString text, clean;
    } cases[] = {
        {"&OK", "OK"},
        {"Про&верка", "Проверка"},
        {"Чай && сахар", "Чай & сахар"},
        {"&&&Да", "&Да"},
        {"в конце &", "в конце"},
        {"Количество ошибок: 3. ", "Количество ошибок: 3."},
        {"две строки\r\n \t", "две строки"},
        {"  впереди остаётся", "  впереди остаётся"},
        {" \n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSpeech::CleanText(c.text), c.clean) << c.text.toStdString();
}

TEST(TSpeechText, TheTitleIsASentenceOfItsOwn) {
    EXPECT_EQ(TSpeech::SpokenText("Dirura", "Количество ошибок: 3. "),
              "Dirura. Количество ошибок: 3.");
    EXPECT_EQ(TSpeech::SpokenText("Внимание!", "Молодец! "), "Внимание! Молодец!");
    EXPECT_EQ(TSpeech::SpokenText("", "&Молодец "), "Молодец");
    EXPECT_EQ(TSpeech::SpokenText("&Dirura ", ""), "Dirura");
}

TEST(TSpeechVoice, MakesAudibleSixteenBitSpeechInMemory) {
    QString error;
    const std::unique_ptr<TSpeechVoice> voice = TSpeechVoice::Open({}, &error);
    ASSERT_NE(voice, nullptr) << error.toStdString();
    const std::vector<int16_t> samples = voice->SynthesizeAll("Раз, два, три.");
    const double seconds = double(samples.size()) / voice->SampleRate();
    EXPECT_GT(seconds, 0.5);
    EXPECT_LT(seconds, 4.0);
    EXPECT_GT(AudioMeasures::Rms(samples), 500);

    // A synthesis stopped from its samples stops at once.
    int chunks = 0;
    EXPECT_FALSE(voice->Synthesize("Раз, два, три.", [&](std::span<const int16_t>) {
        ++chunks;
        return false;
    }));
    EXPECT_EQ(chunks, 1);
}

// Without the library or without the voice: one line on standard error, and silence.
TEST(TSpeech, StaysSilentAndWorkingWithoutTheLibraryOrTheVoice) {
    const struct {
        const char* what;
        TSpeechVoice::TOptions options;
    } cases[] = {
        {"no library", {"libespeak-ng-not-here.so.1", "ru", 150, {}}},
        {"no voice", {"libespeak-ng.so.1", "no-such-voice", 150, {}}},
        // Only the very file is started, never one of the name on the PATH or here.
        {"no helper", {"libespeak-ng.so.1", "ru", 150, "kvadrel-speech"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        {
            TSpeech speech(c.options);
            EXPECT_TRUE(ProcessEventsUntil(
                [&] { return speech.VoiceState() == TSpeech::vsMissing; }, 10000));
            EXPECT_FALSE(speech.Say("Dirura", "Молодец!"));
            speech.Stop();
            speech.SetMute(true);
            EXPECT_FALSE(speech.IsSpeaking());
        }
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_EQ(printed.rfind("Speech is off: ", 0), 0u) << printed;
    }
}

// A player that keeps the streams it is given and, like the real one, refuses a new one while
// the last one has not ended; Stop ends it.
class TStreamKeeper : public TSoundPlayer {
public:
    bool PlayStream(std::shared_ptr<TSoundStream> stream) override {
        std::lock_guard lock(Mutex);
        if (!Streams.empty() && !Streams.back()->IsEnded()) {
            stream->End();
            ++Refused;
            return false;
        }
        Streams.push_back(stream);
        return true;
    }
    void Stop() override {
        std::shared_ptr<TSoundStream> last;
        {
            std::lock_guard lock(Mutex);
            if (!Streams.empty())
                last = Streams.back();
        }
        if (last)
            last->End();
    }
    std::vector<std::shared_ptr<TSoundStream>> Taken() {
        std::lock_guard lock(Mutex);
        return Streams;
    }

    std::mutex Mutex;
    std::vector<std::shared_ptr<TSoundStream>> Streams;
    int Refused = 0;
};

TEST(TSpeech, ASecondSayCutsTheFirstAndIsSaidWhole) {
    auto keeper = std::make_unique<TStreamKeeper>();
    TStreamKeeper* player = keeper.get();
    TSpeech speech({}, std::move(keeper));
    QString longText;
    for (int i = 1; i <= 40; ++i)
        longText += QStringLiteral("Это предложение номер %1. ").arg(i);
    ASSERT_TRUE(speech.Say("", longText));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !player->Taken().empty(); }));
    ASSERT_TRUE(speech.Say("", "Молодец!"));
    // The keeper plays the last stream it took to its end, as a sink would.
    qint64 played = 0;
    ASSERT_TRUE(ProcessEventsUntil([&] {
        const auto taken = player->Taken();
        char buffer[4096];
        if (taken.size() >= 2)
            while (const qint64 n = taken.back()->Read(buffer, sizeof buffer))
                played += n;
        return taken.size() >= 2 && taken.back()->AtEnd();
    }));
    const auto taken = player->Taken();
    EXPECT_EQ(player->Refused, 0);
    for (size_t i = 0; i + 1 < taken.size(); ++i)
        EXPECT_TRUE(taken[i]->IsEnded()) << "stream " << i << " was cut";
    EXPECT_FALSE(taken.back()->IsEnded());

    QString error;
    const auto voice = TSpeechVoice::Open({}, &error);
    ASSERT_NE(voice, nullptr);
    const double expected = double(voice->SynthesizeAll("Молодец!").size()) * 2;
    EXPECT_NEAR(double(played), expected, expected * 0.1);
}

// What a Say put on the player, read to its end as a sink would.
QByteArray SaidBytes(TSpeech& speech, TStreamKeeper& player, const QString& text,
                     const QString& voice) {
    const size_t before = player.Taken().size();
    EXPECT_TRUE(speech.Say("", text, voice));
    QByteArray said;
    EXPECT_TRUE(ProcessEventsUntil([&] {
        const auto taken = player.Taken();
        if (taken.size() <= before)
            return false;
        char buffer[4096];
        while (const qint64 n = taken.back()->Read(buffer, sizeof buffer))
            said.append(buffer, n);
        return taken.back()->AtEnd();
    }));
    return said;
}

double SynthesizedBytes(const QString& voiceName, const QString& text) {
    QString error;
    const auto voice =
        TSpeechVoice::Open({.VoiceName = voiceName, .Rate = 150, .HelperPath = {}}, &error);
    EXPECT_NE(voice, nullptr) << error.toStdString();
    return voice ? double(voice->SynthesizeAll(text).size() * sizeof(int16_t)) : 0;
}

// Each Say is spoken by the voice it names; the options' voice speaks when none is named, and
// when the one named cannot be had (with one line on standard error, once). The synthesis
// varies a little from one run to the next, so the voices are told apart by their length: the
// English voice spells a Russian word out letter by letter.
TEST(TSpeech, SpeaksEachSayInTheVoiceItNames) {
    auto keeper = std::make_unique<TStreamKeeper>();
    TStreamKeeper* player = keeper.get();
    TSpeech speech({}, std::move(keeper));
    const QString text = QStringLiteral("Молодец!");
    const double russian = SynthesizedBytes("ru", text);
    const double english = SynthesizedBytes("en", text);
    ASSERT_GT(english, russian * 2);
    const auto said = [&](const QString& voice) {
        return double(SaidBytes(speech, *player, text, voice).size());
    };

    EXPECT_NEAR(said("en"), english, english * 0.1);
    EXPECT_NEAR(said(""), russian, russian * 0.1);
    EXPECT_NEAR(said("ru"), russian, russian * 0.1);
    EXPECT_NEAR(said("en"), english, english * 0.1);

    testing::internal::CaptureStderr();
    EXPECT_NEAR(said("no-such-voice"), russian, russian * 0.1);
    EXPECT_NEAR(said("no-such-voice"), russian, russian * 0.1);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

// A speech helper of the test's own in a folder of its own (so that it is a helper of its own
// to the program): a copy of the real one, or a script standing in for a broken one.
class THelperFolder {
public:
    QString Copy() {
        const QString path = FDir.filePath("kvadrel-speech");
        QFile::copy(QCoreApplication::applicationDirPath() + "/kvadrel-speech", path);
        return path;
    }
    QString Script(const QByteArray& body) {
        const QString path = FDir.filePath("kvadrel-speech");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + body + "\n");
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private:
    QTemporaryDir FDir;
};

// eSpeak NG's data with the Russian dictionary cut short: the library crashes loading the voice.
QString DamagedEspeakData(const QTemporaryDir& dir) {
    const QString from = QStringLiteral("/usr/lib/x86_64-linux-gnu/espeak-ng-data");
    const QString to = dir.filePath("espeak-ng-data");
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + "/" + name, to + "/" + name);
    QDir().mkpath(to + "/voices");
    QFile::link(from + "/voices", to + "/voices");
    QFile::link(from + "/lang", to + "/lang");
    QFile::resize(to + "/ru_dict", 2000);
    return to;
}

// A helper that dies, answers nonsense or says nothing is lost: one line says so, the voice is
// refused, and so is every later one (no second line, no second helper in the same run).
TEST(TSpeechHelper, AHelperThatDiesOrTalksNonsenseLeavesTheProgramSilent) {
    QTemporaryDir data;
    const QString damaged = DamagedEspeakData(data);
    // In a sanitizer build the helper's sanitizer would catch the crash and exit instead.
    for (const char* options : {"ASAN_OPTIONS", "TSAN_OPTIONS"})
        qputenv(options, qgetenv(options) + ":handle_segv=0");
    const struct {
        const char* what;
        QByteArray script; // empty: the real helper, on the damaged data
        const char* said;
    } cases[] = {
        {"damaged data", {}, "was killed by signal 11"},
        {"crash", "kill -SEGV $$", "was killed by signal 11"},
        {"ends at once", "exit 0", "has ended"},
        {"nonsense", "printf 'Hello, this is not the answer'; sleep 10", "answered nonsense"},
        {"a rate that is no number", "printf 'R\\002\\000\\000\\000xy'; sleep 10",
         "answered nonsense"},
        {"silence", "exec sleep 60", "stopped answering"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        THelperFolder folder;
        const QString helper = c.script.isEmpty() ? folder.Copy() : folder.Script(c.script);
        if (c.script.isEmpty())
            qputenv("ESPEAK_DATA_PATH", QFileInfo(damaged).path().toUtf8());
        testing::internal::CaptureStderr();
        QString error = "unchanged";
        EXPECT_EQ(TSpeechVoice::Open({.HelperPath = helper}, &error), nullptr);
        EXPECT_EQ(error, "");
        EXPECT_EQ(TSpeechVoice::Open({.VoiceName = "en", .HelperPath = helper}, &error), nullptr);
        {
            TSpeech speech({.HelperPath = helper});
            EXPECT_TRUE(
                ProcessEventsUntil([&] { return speech.VoiceState() == TSpeech::vsMissing; }));
            EXPECT_FALSE(speech.Say("Dirura", "Молодец!"));
        }
        const std::string printed = testing::internal::GetCapturedStderr();
        qunsetenv("ESPEAK_DATA_PATH");
        EXPECT_EQ(printed, std::string("Speech is off: the speech helper ") + c.said + "\n");
    }
}

// The program's speech helpers started from path, running now.
std::vector<pid_t> Helpers(const QString& path) {
    std::vector<pid_t> helpers;
    for (const QString& task :
         QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A thread that ended since the listing has no children to read.
        QFile children("/proc/self/task/" + task + "/children");
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& pid : children.readAll().split(' '))
            if (QFile::symLinkTarget("/proc/" + pid.trimmed() + "/exe") ==
                QFileInfo(path).canonicalFilePath())
                helpers.push_back(pid.trimmed().toInt());
    }
    return helpers;
}

// The helper killed in the middle of a text: the text ends there, the speech is off from then
// on, and it says so once.
TEST(TSpeechHelper, AHelperKilledWhileSpeakingEndsTheTextAndTheSpeech) {
    THelperFolder folder;
    const QString helper = folder.Copy();
    auto keeper = std::make_unique<TStreamKeeper>();
    TStreamKeeper* player = keeper.get();
    TSpeech speech({.HelperPath = helper}, std::move(keeper));
    ASSERT_TRUE(ProcessEventsUntil([&] { return speech.VoiceState() == TSpeech::vsReady; }));
    QString longText;
    for (int i = 1; i <= 2000; ++i)
        longText += QStringLiteral("Это предложение номер %1. ").arg(i);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(speech.Say("", longText));
    // The keeper takes the samples as slowly as a sink, so the helper is still at work.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        const auto taken = player->Taken();
        return !taken.empty() && taken.back()->Available() > 0;
    }));
    const std::vector<pid_t> helpers = Helpers(helper);
    ASSERT_EQ(helpers.size(), 1u);
    kill(helpers[0], SIGKILL);
    EXPECT_TRUE(ProcessEventsUntil([&] { return speech.VoiceState() == TSpeech::vsMissing; }));
    EXPECT_TRUE(player->Taken().back()->IsEnded());
    EXPECT_FALSE(speech.Say("", "Молодец!"));
    EXPECT_TRUE(Helpers(helper).empty()); // ended and reaped
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "Speech is off: the speech helper has ended\n");
}

} // namespace
