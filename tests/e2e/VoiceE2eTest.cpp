// SPDX-License-Identifier: GPL-3.0-or-later
// The frog's voice through the real sound path: the game runs on a private X server with
// openbox, its sound goes to a PulseAudio null sink of the test's own, and the sink's monitor
// is recorded to hear what the frog said. The recordings are kept beside the screenshots.
#include "AudioMeasures.h"
#include "E2eHarness.h"
#include "TNullSinkSuite.h"
#include "assistant/SpokenRussian.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

using namespace e2e;

namespace {

constexpr int Rate = 22050;
const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
const QString CoordinatesCaption = QStringLiteral("Поставь координаты");
const QPoint MenuOrigin(312, 234);
// The frog at (screen width - 150, screen height - 150); a point on its body.
const QPoint FrogBody = QPoint(874, 618) + QPoint(64, 84);
// "Проверка" in the level 1 exercise's client area.
const QPoint CheckButton(294, 248);

enum TFrogMenuItem { miReadAloud, miMute };

// The frog's sounds are short tones (at most about half a second in all for an outcome); its
// speech is words for seconds. These are the seconds of sound (10 ms windows louder than
// the level) that tell them apart, with room for a busy machine.
constexpr double SpeechAtLeast = 1.2;
constexpr double FrameSoundsAtMost = 0.8;
constexpr double Silence = 0.05;

double LoudSeconds(const std::vector<int16_t>& samples) {
    constexpr size_t Window = Rate / 100;
    size_t loud = 0;
    for (size_t at = 0; at + Window <= samples.size(); at += Window)
        loud += AudioMeasures::Rms(std::span(samples).subspan(at, Window)) >= 300 ? 1 : 0;
    return double(loud) / 100;
}

void SaveWave(const QString& name, const std::vector<int16_t>& samples) {
    const QString dir = QStringLiteral(KV_SHOTS_DIR);
    QDir().mkpath(dir);
    QFile file(dir + "/" + name + ".wav");
    if (!file.open(QIODevice::WriteOnly))
        return;
    const auto u32 = [&](uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    file.write("RIFF");
    u32(36 + bytes);
    file.write("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(Rate);
    u32(Rate * 2);
    u16(2);
    u16(16);
    file.write("data");
    u32(bytes);
    file.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Waits until the recording holds ms of sound after its first samples (from): the sound's own
// time, which a busy machine does not stretch.
void Listen(const TNullSinkServer::TRecording& recording, size_t from, int ms) {
    const size_t until = from + static_cast<size_t>(ms) * Rate / 1000;
    EXPECT_TRUE(WaitUntil([&] { return recording.SoFar().size() >= until; }))
        << "the recording stopped short";
}

class Voice : public TNullSinkSuite {
protected:
    // The game on the display, its sound on the null sink, its settings in a scratch folder;
    // what it writes on standard error goes to the file when one is named.
    void StartGame(const std::vector<std::string>& more = {}, const QString& errors = {}) {
        std::vector<std::string> env = FDisplay.Env();
        env.push_back("PULSE_SERVER=" + Server->Environment().value("PULSE_SERVER").toStdString());
        env.push_back("XDG_CONFIG_HOME=" + ConfigHome().toStdString());
        env.insert(env.end(), more.begin(), more.end());
        std::vector<std::string> argv{(BinDir() + "/kvadrel").toStdString()};
        if (!errors.isEmpty())
            argv = {"/bin/sh", "-c", "exec \"$0\" 2>\"$1\"", argv[0], errors.toStdString()};
        FGame = std::make_unique<TProcess>(argv, env, BinDir().toStdString());
        const unsigned long menu = FDisplay.FindWindow(MenuCaption);
        ASSERT_NE(menu, 0u);
        ASSERT_FALSE(FDisplay.WaitPainted(menu).isNull());
    }
    QString ConfigHome() const { return FScratch + "/config"; }

    // Opens "Поставь координаты" at level 1 and answers its client area's origin.
    QPoint OpenCoordinates() {
        FDisplay.Click(MenuOrigin + QPoint(200, 72 + 16));
        const unsigned long window = FDisplay.FindWindow(CoordinatesCaption);
        EXPECT_NE(window, 0u);
        FExercise = window;
        FDisplay.Activate(window);
        EXPECT_FALSE(FDisplay.WaitPainted(window).isNull());
        return FDisplay.WindowGeometry(window).topLeft();
    }

    // Presses "Проверка" with the answers the exercise opened with (all 0: errors), records
    // what is heard for the given time from the moment the frog's balloon is on screen, and
    // leaves the balloon up.
    std::vector<int16_t> CheckAndListen(QPoint exercise, int ms, const QString& name) {
        TNullSinkServer::TRecording recording(*Server, Rate);
        EXPECT_TRUE(recording.IsRecording());
        // The monitor's sound reaches the recording: it hears from the click on.
        Listen(recording, 0, 10);
        FDisplay.Click(exercise + CheckButton);
        FBalloon = FDisplay.FindWindow(QStringLiteral("balloon"));
        EXPECT_NE(FBalloon, 0u) << "the frog's balloon";
        FDisplay.WaitPainted(FBalloon);
        Listen(recording, recording.SoFar().size(), ms);
        const std::vector<int16_t> heard = recording.Stop();
        SaveWave(name, heard);
        std::printf("%s: %.2f s heard in %.2f s\n", qPrintable(name), LoudSeconds(heard),
                    double(heard.size()) / Rate);
        return heard;
    }

    void PressOK() {
        FDisplay.Activate(FBalloon);
        FDisplay.Key("Return");
        EXPECT_TRUE(WaitUntil([&] { return FDisplay.FindWindow("balloon", {}) == 0; }));
    }

    // Opens the frog's right-click menu and chooses an item with the keyboard, as a child
    // who cannot read the words yet might not; the open menu is kept as a screenshot.
    void ChooseFromFrogMenu(TFrogMenuItem item, const QString& shot) {
        FDisplay.Click(FrogBody, 3);
        const unsigned long menu = FDisplay.FindWindow(QStringLiteral("Лягушка"));
        ASSERT_NE(menu, 0u) << "the frog's menu";
        FDisplay.WaitPainted(menu);
        FDisplay.SaveScreenshot(shot);
        for (int i = 0; i <= item; ++i)
            FDisplay.Key("Down");
        FDisplay.Key("Return");
        ASSERT_TRUE(WaitUntil([&] { return FDisplay.FindWindow("Лягушка", {}) == 0; }));
    }

    void QuitGame() {
        FDisplay.Close(FExercise);
        ASSERT_TRUE(WaitUntil([&] { return FDisplay.FindWindow(CoordinatesCaption, {}) == 0; }));
        ASSERT_FALSE(FDisplay.WaitPainted(FDisplay.FindWindow(MenuCaption)).isNull());
        FDisplay.Click(MenuOrigin + QPoint(200, 208 + 16));
        EXPECT_EQ(FGame->Wait(20000), 0);
    }

    TDisplay FDisplay{true};
    QString FScratch = ScratchDir();
    std::unique_ptr<TProcess> FGame;
    unsigned long FExercise = 0;
    unsigned long FBalloon = 0;
};

TEST_F(Voice, AfterACheckWithErrorsTheFrogIsHeardWhileItsBalloonIsUpAndSilentAfterOK) {
    StartGame();
    const QPoint exercise = OpenCoordinates();
    // "Dirura. Количество ошибок: пять." lasts more than two seconds: OK cuts it short.
    const std::vector<int16_t> up = CheckAndListen(exercise, 2000, "voice-balloon-up");
    FDisplay.SaveScreenshot("voice-balloon-up");
    PressOK();
    // What the sound path held at OK may still come out for a moment: the first 300 ms of the
    // recording are left out, the 1.5 s after them must be quiet.
    TNullSinkServer::TRecording after(*Server, Rate);
    constexpr size_t Grace = Rate * 300 / 1000;
    Listen(after, Grace, 1500);
    std::vector<int16_t> quiet = after.Stop();
    quiet.erase(quiet.begin(),
                quiet.begin() + static_cast<std::ptrdiff_t>(std::min(Grace, quiet.size())));
    SaveWave("voice-after-ok", quiet);
    EXPECT_GE(LoudSeconds(up), SpeechAtLeast) << "the balloon was not read aloud";
    EXPECT_LE(LoudSeconds(quiet), Silence) << "the speech went on after OK";
}

TEST_F(Voice, TheFrogsMenuSwitchesSpeechAndSoundOffAndTheChoiceStaysAfterARestart) {
    StartGame();
    ChooseFromFrogMenu(miReadAloud, "voice-menu-first");
    QPoint exercise = OpenCoordinates();
    const std::vector<int16_t> unread = CheckAndListen(exercise, 2500, "voice-not-read");
    PressOK();
    EXPECT_LE(LoudSeconds(unread), FrameSoundsAtMost) << "read aloud after it was switched off";

    ChooseFromFrogMenu(miMute, "voice-menu-read-off");
    const std::vector<int16_t> muted = CheckAndListen(exercise, 2500, "voice-muted");
    PressOK();
    EXPECT_LE(LoudSeconds(muted), Silence) << "a sound without sound";
    QuitGame();

    {
        const QSettings settings(ConfigHome() + "/Kvadrel/kvadrel.conf", QSettings::IniFormat);
        EXPECT_EQ(settings.value("Frog/ReadAloud").toString(), "false");
        EXPECT_EQ(settings.value("Frog/Mute").toString(), "true");
    }

    StartGame();
    exercise = OpenCoordinates();
    const std::vector<int16_t> stillMuted = CheckAndListen(exercise, 2500, "voice-still-muted");
    PressOK();
    EXPECT_LE(LoudSeconds(stillMuted), Silence) << "the sound came back with the restart";

    ChooseFromFrogMenu(miMute, "voice-menu-remembered");
    const std::vector<int16_t> stillUnread = CheckAndListen(exercise, 2500, "voice-still-not-read");
    PressOK();
    const double frameSounds = LoudSeconds(stillUnread);
    EXPECT_GT(frameSounds, Silence) << "no sound after the sound was switched on";
    EXPECT_LE(frameSounds, FrameSoundsAtMost) << "reading aloud came back with the restart";

    ChooseFromFrogMenu(miReadAloud, "voice-menu-sound-on");
    const std::vector<int16_t> read = CheckAndListen(exercise, 2500, "voice-read-again");
    PressOK();
    EXPECT_GE(LoudSeconds(read), SpeechAtLeast) << "switching reading aloud on again";
}

// A child who cannot read yet rests the pointer on «Выход» and hears it; resting it on the
// menu's picture beside the buttons says nothing.
TEST_F(Voice, ThePointerRestingOnExitForASecondSaysItsWord) {
    StartGame();
    // The frog, which speaks the words, comes after the menu's first paint and greets.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const auto restOn = [&](QPoint at, const QString& name) {
        FDisplay.MoveTo(MenuOrigin + QPoint(20, 150));
        TNullSinkServer::TRecording recording(*Server, Rate);
        EXPECT_TRUE(recording.IsRecording());
        Listen(recording, 0, 10);
        FDisplay.MoveTo(at);
        Listen(recording, recording.SoFar().size(), 1500);
        const std::vector<int16_t> heard = recording.Stop();
        SaveWave(name, heard);
        return LoudSeconds(heard);
    };
    const double beside = restOn(MenuOrigin + QPoint(60, 150), "voice-rest-beside-buttons");
    const double exit = restOn(MenuOrigin + QPoint(200, 208 + 16), "voice-rest-on-exit");
    FDisplay.SaveScreenshot("voice-rest-on-exit");
    std::printf("heard %.2f s on «Выход», %.2f s beside the buttons\n", exit, beside);
    EXPECT_GE(exit, 0.2) << "«Выход» was not heard";
    EXPECT_LE(beside, Silence) << "a word without a button";
}

// A click on the frog: it hops with a croak; clicked again soon after, it reacts quietly.
TEST_F(Voice, AClickOnTheFrogCroaksOnceInAWhile) {
    StartGame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // A click while the game is in the background only brings it to the front.
    FDisplay.Activate(FDisplay.FindWindow(MenuCaption));
    const auto clickAndListen = [&](const QString& name) {
        TNullSinkServer::TRecording recording(*Server, Rate);
        EXPECT_TRUE(recording.IsRecording());
        Listen(recording, 0, 10);
        FDisplay.Click(FrogBody);
        Listen(recording, recording.SoFar().size(), 1500);
        const std::vector<int16_t> heard = recording.Stop();
        SaveWave(name, heard);
        return LoudSeconds(heard);
    };
    const double first = clickAndListen("voice-frog-clicked");
    FDisplay.SaveScreenshot("voice-frog-clicked");
    const double again = clickAndListen("voice-frog-clicked-again");
    std::printf("a click on the frog: %.2f s heard, again: %.2f s\n", first, again);
    EXPECT_GE(first, 0.1) << "no croak";
    EXPECT_LE(again, Silence) << "a croak at every click";
}

// The seconds from the first loud 10 ms window to the last.
double LoudSpan(const std::vector<int16_t>& samples) {
    constexpr size_t Window = Rate / 100;
    int first = -1;
    int last = -1;
    for (size_t at = 0, i = 0; at + Window <= samples.size(); at += Window, ++i)
        if (AudioMeasures::Rms(std::span(samples).subspan(at, Window)) >= 300) {
            first = first < 0 ? int(i) : first;
            last = int(i);
        }
    return first < 0 ? 0 : double(last - first + 1) / 100;
}

// What eSpeak NG itself makes of the text in the game's voice and pace (Russian, 150 words a
// minute), as samples at the recording's rate.
std::vector<int16_t> SpokenByESpeak(const QString& text, const QString& wave) {
    int status = -1;
    Run({"espeak-ng", "-v", "ru", "-s", "150", "-w", wave.toStdString(), text.toStdString()},
        &status);
    EXPECT_EQ(status, 0);
    QFile file(wave);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll().mid(44);
    std::vector<int16_t> samples(size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The task of «Поставь координаты» is heard as its own words: neither the balloon's title
// before it (the length eSpeak NG gives the text alone, within a tenth) nor an English letter
// name in it (the phonemes eSpeak NG gives the spoken string).
TEST_F(Voice, TheTaskIsHeardWithoutTheTitleAndItsLettersInRussian) {
    const QString task = QStringLiteral("Найди, где стоит каждая картинка: сначала X, потом Y.");
    const QString spoken = SpokenRussian(task);
    const auto phonemes = [](const QString& text) {
        return QString::fromStdString(
            e2e::Run({"espeak-ng", "-q", "-x", "-v", "ru", text.toStdString()}));
    };
    ASSERT_TRUE(phonemes(task).contains("(en)")) << "the letters as written are said in English";
    const QString said = phonemes(spoken);
    EXPECT_FALSE(said.contains("(en)")) << said.toStdString();
    for (const char* english : {"Eks", "waI"})
        EXPECT_FALSE(said.contains(english)) << said.toStdString();

    StartGame();
    // The frog comes after the menu and greets with a sound of its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    TNullSinkServer::TRecording recording(*Server, Rate);
    ASSERT_TRUE(recording.IsRecording());
    Listen(recording, 0, 10);
    FDisplay.Click(MenuOrigin + QPoint(200, 72 + 16));
    FExercise = FDisplay.FindWindow(CoordinatesCaption);
    ASSERT_NE(FExercise, 0u);
    Listen(recording, recording.SoFar().size(), 7000);
    const std::vector<int16_t> heard = recording.Stop();
    SaveWave("voice-task", heard);
    const double own = LoudSpan(SpokenByESpeak(spoken, FScratch + "/task.wav"));
    const double game = LoudSpan(heard);
    std::printf("the task: %.2f s heard, %.2f s by eSpeak NG alone\n", game, own);
    ASSERT_GT(own, 1.0);
    EXPECT_NEAR(game, own, own / 10);
}

TEST_F(Voice, WithoutTheRussianVoiceTheGameIsSilentAndWorksAsBefore) {
    // eSpeak NG takes its data from an empty folder: no Russian voice, nor any other.
    const QString data = FScratch + "/no-voices";
    ASSERT_TRUE(QDir().mkpath(data + "/espeak-ng-data"));
    const QString errors = FScratch + "/stderr.txt";
    StartGame({"ESPEAK_DATA_PATH=" + data.toStdString()}, errors);
    const QPoint exercise = OpenCoordinates();
    const std::vector<int16_t> heard = CheckAndListen(exercise, 2500, "voice-missing");
    FDisplay.SaveScreenshot("voice-missing");
    EXPECT_EQ(FDisplay.FindWindow(QStringLiteral("Квадрель"), {}), 0u) << "a message box";
    PressOK();
    EXPECT_LE(LoudSeconds(heard), FrameSoundsAtMost) << "something spoke without a voice";
    QuitGame();

    QFile printed(errors);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(printed.readAll()).split('\n');
    EXPECT_EQ(lines.filter(QRegularExpression("^Speech is off: ")).size(), 1)
        << lines.join('\n').toStdString();
}

// In English the frog reads with eSpeak NG's English voice: with every voice there but the
// Russian, the English game is heard reading its balloon where the Russian one is silent.
TEST_F(Voice, InEnglishTheFrogReadsWithTheEnglishVoice) {
    const QString data = FScratch + "/no-russian/espeak-ng-data";
    ASSERT_TRUE(QDir().mkpath(FScratch + "/no-russian"));
    int status = -1;
    e2e::Run({"cp", "-r", "/usr/lib/x86_64-linux-gnu/espeak-ng-data", data.toStdString()}, &status);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(QFile::remove(data + "/ru_dict"));
    const std::string dataPath = "ESPEAK_DATA_PATH=" + (FScratch + "/no-russian").toStdString();
    const std::vector<std::string> english{dataPath, "LANG=en_US.UTF-8", "LANGUAGE="};
    std::vector<std::string> argv{(BinDir() + "/kvadrel").toStdString()};
    std::vector<std::string> env = FDisplay.Env();
    env.push_back("PULSE_SERVER=" + Server->Environment().value("PULSE_SERVER").toStdString());
    env.push_back("XDG_CONFIG_HOME=" + ConfigHome().toStdString());
    env.insert(env.end(), english.begin(), english.end());
    FGame = std::make_unique<TProcess>(argv, env, BinDir().toStdString());
    const unsigned long menu = FDisplay.FindWindow(QStringLiteral("Kvadrel - Main menu"));
    ASSERT_NE(menu, 0u);
    ASSERT_FALSE(FDisplay.WaitPainted(menu).isNull());
    FDisplay.Click(MenuOrigin + QPoint(200, 72 + 16));
    FExercise = FDisplay.FindWindow(QStringLiteral("Type the coordinates"));
    ASSERT_NE(FExercise, 0u);
    FDisplay.Activate(FExercise);
    ASSERT_FALSE(FDisplay.WaitPainted(FExercise).isNull());
    // "Mistakes: five." is heard for about a second.
    const std::vector<int16_t> heard = CheckAndListen(FDisplay.WindowGeometry(FExercise).topLeft(),
                                                      2500, "voice-english-without-russian");
    FDisplay.SaveScreenshot("voice-english-without-russian");
    PressOK();
    // Shorter than the Russian, the English words still outlast the frog's own sounds.
    EXPECT_GT(LoudSeconds(heard), FrameSoundsAtMost) << "the English balloon was not read aloud";
}

// eSpeak NG crashes on a Russian dictionary cut short; it does so in the game's speech helper,
// and the game goes on silent, saying so once. The next start, on good data, speaks again.
TEST_F(Voice, ASpeechHelperCrashingOnDamagedDataLeavesTheGameSilentUntilItsNextStart) {
    const QString from = QStringLiteral("/usr/lib/x86_64-linux-gnu/espeak-ng-data");
    const QString data = FScratch + "/damaged/espeak-ng-data";
    ASSERT_TRUE(QDir().mkpath(data));
    for (const QString& name : QDir(from).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from + "/" + name, data + "/" + name));
    ASSERT_TRUE(QFile::link(from + "/voices", data + "/voices"));
    ASSERT_TRUE(QFile::link(from + "/lang", data + "/lang"));
    ASSERT_TRUE(QFile::resize(data + "/ru_dict", 2000));
    const QString errors = FScratch + "/stderr.txt";

    const auto started = std::chrono::steady_clock::now();
    StartGame({"ESPEAK_DATA_PATH=" + QFileInfo(data).path().toStdString()}, errors);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    QPoint exercise = OpenCoordinates();
    const std::vector<int16_t> crashed = CheckAndListen(exercise, 2500, "voice-helper-crashed");
    PressOK();
    EXPECT_LE(LoudSeconds(crashed), FrameSoundsAtMost) << "spoken on damaged data";
    const std::vector<int16_t> again = CheckAndListen(exercise, 2500, "voice-helper-still-off");
    PressOK();
    EXPECT_GT(LoudSeconds(again), Silence) << "the frog's own sounds went with the speech";
    EXPECT_LE(LoudSeconds(again), FrameSoundsAtMost) << "a second helper in the same run";
    QuitGame();
    QFile printed(errors);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(printed.readAll());
    EXPECT_EQ(lines, "Speech is off: the speech helper was killed by signal 11\n");

    StartGame();
    exercise = OpenCoordinates();
    const std::vector<int16_t> spoken = CheckAndListen(exercise, 2500, "voice-helper-restarted");
    PressOK();
    EXPECT_GE(LoudSeconds(spoken), SpeechAtLeast) << "silent after a restart on good data";
    QuitGame();
}

} // namespace

// An answer that is no number brings the frog's own error balloon, read aloud: what is heard
// lasts as long as eSpeak NG takes for the message alone, not the count of errors.
TEST_F(Voice, AnAnswerThatIsNoNumberIsTheFrogsErrorReadAloud) {
    const QString message = QStringLiteral("Заполни все поля целыми числами - координатами.");
    StartGame();
    const QPoint exercise = OpenCoordinates();
    FDisplay.Key("a");
    FDisplay.Key("Return");
    const std::vector<int16_t> heard = CheckAndListen(exercise, 6000, "voice-not-a-number");
    FDisplay.SaveScreenshot("voice-not-a-number");
    const double own =
        LoudSpan(SpokenByESpeak(SpokenRussian(message), FScratch + "/not-a-number.wav"));
    const double game = LoudSpan(heard);
    std::printf("the error: %.2f s heard, %.2f s by eSpeak NG alone\n", game, own);
    ASSERT_GT(own, 1.0);
    EXPECT_NEAR(game, own, own / 10);
    PressOK();
}
