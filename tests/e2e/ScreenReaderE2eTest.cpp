// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a screen reader meets it: on a private X server with openbox, a private session
// bus of the test's own and the desktop's accessibility bus on it (at-spi2-core), the game's
// accessible tree and events are read with pyatspi, as Orca reads them, through
// AccessibleProbe.py beside this file. The frog's voice goes to a null sink of the test's own,
// to hear it give way to a screen reader.
#include "AudioMeasures.h"
#include "E2eHarness.h"
#include "TNullSinkSuite.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace e2e;

namespace {

const QString MenuCaption = QStringLiteral("Квадрель - Главное меню");
const QString CoordinatesCaption = QStringLiteral("Поставь координаты");
const QString PicturesCaption = QStringLiteral("Расставь картинки");
const QString ConfigCaption = QStringLiteral("Сложность");
const QPoint MenuOrigin(312, 234);
// The frog at (screen width - 150, screen height - 150); a point on its body.
const QPoint FrogBody = QPoint(874, 618) + QPoint(64, 84);
// In the level 1 exercise's client area: "Проверка", and the board cell with coordinates
// (2, 2).
const QPoint CheckButton(294, 248);
const QPoint BoardCell22(8 + 33 * 2 + 16, 16 + 33 * 3 + 16);
const std::string Python = "/usr/bin/python3";
const std::string Probe = std::string(KV_E2E_SOURCE_DIR) + "/AccessibleProbe.py";

using TRecord = QJsonObject;
using TRecords = std::vector<TRecord>;

TRecords ParseLines(const QByteArray& text) {
    TRecords records;
    for (const QByteArray& line : text.split('\n'))
        if (!line.trimmed().isEmpty())
            records.push_back(QJsonDocument::fromJson(line).object());
    return records;
}

QString Str(const TRecord& record, const char* key) {
    return record.value(QLatin1String(key)).toString();
}
bool Flag(const TRecord& record, const char* key) {
    return record.value(QLatin1String(key)).toBool();
}

// Whether a screen reader would meet the object and have nothing to call it by: it is there (not
// hidden) and shown, focusable or holds text, yet has no name. Separators carry no name by
// their nature.
bool Unnamed(const TRecord& record) {
    if (!Flag(record, "visible") || Str(record, "role") == "separator" ||
        Str(record, "role") == "application")
        return false;
    const bool matters =
        Flag(record, "showing") || Flag(record, "focusable") || !Str(record, "text").isEmpty();
    return matters && Str(record, "name").isEmpty();
}

std::string Describe(const TRecord& record) {
    return QJsonDocument(record).toJson(QJsonDocument::Compact).toStdString();
}

// A private session bus, with the desktop's accessibility bus launcher activated on it and
// accessibility switched on, as a desktop does for its screen reader.
class TAccessibilityBus {
public:
    explicit TAccessibilityBus(const TDisplay& display)
        : FSocket((ScratchDir() + "/session-bus").toStdString()) {
        FDaemon = display.Start(
            {"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + FSocket});
        WaitUntil([&] { return std::filesystem::exists(FSocket); });
        FEnv = display.Env();
        FEnv.push_back(Address());
        FReady = SetStatus("IsEnabled", true);
    }
    ~TAccessibilityBus() {
        FDaemon->Kill();
        FDaemon->Wait(5000);
    }
    bool Ready() const { return FReady; }
    std::string Address() const { return "DBUS_SESSION_BUS_ADDRESS=unix:path=" + FSocket; }
    const std::vector<std::string>& Env() const { return FEnv; }

    // Sets one of org.a11y.Status's switches (IsEnabled, ScreenReaderEnabled).
    bool SetStatus(const std::string& property, bool value) const {
        int status = -1;
        Run({"gdbus", "call", "--session", "-d", "org.a11y.Bus", "-o", "/org/a11y/bus", "-m",
             "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", property,
             value ? "<true>" : "<false>"},
            &status, FEnv, Patience);
        return status == 0;
    }

private:
    std::string FSocket;
    std::unique_ptr<TProcess> FDaemon;
    std::vector<std::string> FEnv;
    bool FReady = false;
};

// The events a screen reader hears, written down by the probe from its start on.
class TListener {
public:
    TListener(const std::vector<std::string>& env)
        : FFile(ScratchDir() + "/events-" + QString::number(++Count) + ".jsonl") {
        FProbe = std::make_unique<TProcess>(
            std::vector<std::string>{"/bin/sh", "-c", "exec \"$0\" \"$1\" listen >\"$2\"", Python,
                                     Probe, FFile.toStdString()},
            env);
        FReady = WaitUntil([&] { return !Heard().empty(); });
    }
    bool Ready() const { return FReady; }
    TRecords Heard() const {
        QFile file(FFile);
        return file.open(QIODevice::ReadOnly) ? ParseLines(file.readAll()) : TRecords{};
    }
    // Waits for an event that satisfies the condition; answers it, or an empty record.
    TRecord WaitFor(const std::function<bool(const TRecord&)>& condition) const {
        TRecord found;
        WaitUntil([&] {
            for (const TRecord& record : Heard())
                if (condition(record)) {
                    found = record;
                    return true;
                }
            return false;
        });
        return found;
    }
    // An event a screen reader speaks from (a notification shown, an object focused, a window
    // activated) whose object's name or description holds the text.
    TRecord WaitForText(const QString& text) const {
        return WaitFor([&](const TRecord& record) {
            const QString event = Str(record, "event");
            const bool on = record.value("detail1").toInt() == 1;
            const bool spoken = event == "window:activate" ||
                                (on && event == "object:state-changed:showing" &&
                                 Str(record, "role") == "notification") ||
                                (on && event == "object:state-changed:focused");
            return spoken && (Str(record, "name").contains(text) ||
                              Str(record, "description").contains(text));
        });
    }
    std::string Report() const {
        std::string all;
        for (const TRecord& record : Heard())
            all += Describe(record) + "\n";
        return all;
    }

private:
    static inline int Count = 0;
    QString FFile;
    std::unique_ptr<TProcess> FProbe;
    bool FReady = false;
};

class ScreenReaderBase {
protected:
    void StartGame(const std::vector<std::string>& more = {}) {
        ASSERT_TRUE(FBus.Ready()) << "the accessibility bus did not start";
        std::vector<std::string> env = FBus.Env();
        env.push_back("XDG_CONFIG_HOME=" + FScratch.toStdString() + "/config");
        env.insert(env.end(), more.begin(), more.end());
        FGame = std::make_unique<TProcess>(
            std::vector<std::string>{(BinDir() + "/kvadrel").toStdString()}, env,
            BinDir().toStdString());
        FMenu = FDisplay.FindWindow(MenuCaption);
        ASSERT_NE(FMenu, 0u);
        ASSERT_FALSE(FDisplay.WaitPainted(FMenu).isNull());
        // The frog comes after the menu's first picture.
        ASSERT_TRUE(WaitUntil([&] { return !Find("Лягушка Dirura").isEmpty(); }))
            << "the frog's window is not on the bus";
    }

    // Every object of the game's windows, as the probe walks them now.
    TRecords Tree() const {
        int status = -1;
        const std::string out = Run({Python, Probe, "tree"}, &status, FBus.Env(), Patience);
        EXPECT_EQ(status, 0) << out;
        return ParseLines(QByteArray::fromStdString(out));
    }
    TRecord Find(const QString& name) const {
        for (const TRecord& record : Tree())
            if (Str(record, "name") == name && Flag(record, "visible"))
                return record;
        return {};
    }
    // Fails on every object a screen reader would find without a name; the step says where.
    void ExpectAllNamed(const std::string& step) const {
        for (const TRecord& record : Tree())
            EXPECT_FALSE(Unnamed(record)) << step << ": " << Describe(record);
    }

    unsigned long OpenExercise(int button, const QString& caption) {
        FDisplay.Click(MenuOrigin + QPoint(200, button + 16));
        const unsigned long window = FDisplay.FindWindow(caption);
        EXPECT_NE(window, 0u) << caption.toStdString();
        FDisplay.Activate(window);
        EXPECT_FALSE(FDisplay.WaitPainted(window).isNull());
        FOrigin = FDisplay.WindowGeometry(window).topLeft();
        return window;
    }
    void CloseExercise(unsigned long window, const QString& caption) {
        FDisplay.Close(window);
        ASSERT_TRUE(WaitUntil([&] { return FDisplay.FindWindow(caption, {}) == 0; }));
        ASSERT_FALSE(FDisplay.WaitPainted(FDisplay.FindWindow(MenuCaption)).isNull());
    }
    // "Проверка", the frog's outcome balloon up, its focused OK pressed.
    void Check(const std::function<void()>& whileUp = {}) {
        FDisplay.Click(FOrigin + CheckButton);
        const unsigned long balloon = FDisplay.FindWindow(QStringLiteral("balloon"));
        ASSERT_NE(balloon, 0u) << "the frog's balloon";
        FDisplay.WaitPainted(balloon);
        if (whileUp)
            whileUp();
        FDisplay.Activate(balloon);
        FDisplay.Key("Return");
        EXPECT_TRUE(WaitUntil([&] { return FDisplay.FindWindow("balloon", {}) == 0; }));
    }

    TDisplay FDisplay{true};
    TAccessibilityBus FBus{FDisplay};
    QString FScratch = ScratchDir();
    std::unique_ptr<TProcess> FGame;
    unsigned long FMenu = 0;
    QPoint FOrigin;
};

class ScreenReader : public ::testing::Test, protected ScreenReaderBase {};

TEST_F(ScreenReader, EveryWindowAndPartHasANameARoleAndTheWordsOfTheGame) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ExpectAllNamed("menu");
    EXPECT_EQ(Str(Find(MenuCaption), "role"), "frame");
    for (const char* button : {"Поставь координаты", "Расставь картинки", "Сложность", "Выход"})
        EXPECT_EQ(Str(Find(QString::fromUtf8(button)), "role"), "push button") << button;

    // The difficulty dialog; Esc closes it and the keys are back on the button that opened it.
    FDisplay.Activate(FMenu);
    FDisplay.Key("Down");
    FDisplay.Key("Down");
    FDisplay.Key("Return");
    const unsigned long config = FDisplay.FindWindow(ConfigCaption);
    ASSERT_NE(config, 0u);
    FDisplay.WaitPainted(config);
    ExpectAllNamed("difficulty");
    EXPECT_EQ(Str(Find(QStringLiteral("Легко")), "role"), "radio button");
    FDisplay.Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return FDisplay.FindWindow(ConfigCaption, {}) == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return Flag(Find(ConfigCaption), "focused"); }))
        << "after Esc the focus is not on «Сложность»";

    // The coordinates exercise with its task told, its grid's editor open, then the outcome.
    const unsigned long one = OpenExercise(72, CoordinatesCaption);
    ASSERT_TRUE(WaitUntil([&] { return !Find("Dirura").isEmpty(); })) << "the task's balloon";
    ExpectAllNamed("coordinates");
    EXPECT_EQ(Str(Find(CoordinatesCaption), "role"), "frame");
    EXPECT_EQ(Str(Find(QStringLiteral("Поле")), "role"), "table");
    EXPECT_EQ(Str(Find(QStringLiteral("Картинки")), "role"), "list");
    EXPECT_EQ(Str(Find(QStringLiteral("Ответы")), "role"), "table");
    EXPECT_EQ(Str(Find(QStringLiteral("Лягушка Dirura")), "role"), "frame");
    const TRecord task = Find(QStringLiteral("Задание"));
    EXPECT_EQ(Str(task, "role"), "push button");
    EXPECT_TRUE(Flag(task, "focusable")) << "«Задание» is out of the keys' reach";
    // Enter goes from X to Y: the second row's X gets its editor.
    FDisplay.Key("1");
    FDisplay.Key("Return");
    FDisplay.Key("2");
    FDisplay.Key("Return");
    FDisplay.Key("3");
    EXPECT_TRUE(WaitUntil([&] {
        return Str(Find(QStringLiteral("X, строка 2")), "role") == "text";
    })) << "the editor of the second row's X";
    ExpectAllNamed("coordinates, editing");
    ASSERT_NO_FATAL_FAILURE(Check([&] { ExpectAllNamed("coordinates, outcome"); }));
    ASSERT_NO_FATAL_FAILURE(CloseExercise(one, CoordinatesCaption));

    const unsigned long two = OpenExercise(112, PicturesCaption);
    ExpectAllNamed("pictures");
    ASSERT_NO_FATAL_FAILURE(CloseExercise(two, PicturesCaption));
}

TEST_F(ScreenReader, OpeningChoosingPuttingAndCheckingAreEachHeardWithTheirWords) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const TListener listener(FBus.Env());
    ASSERT_TRUE(listener.Ready());

    const unsigned long one = OpenExercise(72, CoordinatesCaption);
    EXPECT_FALSE(listener.WaitForText(QStringLiteral("Найди, где стоит каждая картинка")).isEmpty())
        << "the task\n"
        << listener.Report();
    ASSERT_NO_FATAL_FAILURE(Check([&] {
        EXPECT_FALSE(listener.WaitForText(QStringLiteral("Количество ошибок: 5")).isEmpty())
            << "the outcome\n"
            << listener.Report();
    }));
    ASSERT_NO_FATAL_FAILURE(CloseExercise(one, CoordinatesCaption));

    const unsigned long two = OpenExercise(112, PicturesCaption);
    EXPECT_FALSE(listener.WaitForText(QStringLiteral("Поставь каждую картинку")).isEmpty())
        << listener.Report();
    // The third picture is the anchor.
    FDisplay.Key("3");
    EXPECT_FALSE(listener.WaitForText(QStringLiteral("Выбрано: якорь")).isEmpty())
        << "choosing\n"
        << listener.Report();
    FDisplay.Click(FOrigin + BoardCell22);
    EXPECT_FALSE(listener.WaitForText(QStringLiteral("X 2, Y 2: якорь")).isEmpty())
        << "putting\n"
        << listener.Report();
    FDisplay.Click(FOrigin + BoardCell22, 3);
    EXPECT_FALSE(listener.WaitForText(QStringLiteral("X 2, Y 2: пусто")).isEmpty())
        << "taking away\n"
        << listener.Report();
    ASSERT_NO_FATAL_FAILURE(CloseExercise(two, PicturesCaption));

    // Qt leaves popups out of the tree: the menu is heard as it opens.
    FDisplay.Click(FrogBody, 3);
    ASSERT_NE(FDisplay.FindWindow(QStringLiteral("Лягушка")), 0u);
    EXPECT_FALSE(listener.WaitForText(QStringLiteral("Лягушка: Читать вслух, Без звука")).isEmpty())
        << "the frog's menu\n"
        << listener.Report();
    FDisplay.Key("Escape");
}

// The frog's voice and a screen reader's on the null sink.
class ScreenReaderVoice : public TNullSinkSuite, protected ScreenReaderBase {
protected:
    // Seconds of sound (10 ms windows louder than the level) heard from the click on
    // "Проверка" for 2.5 s with the outcome's balloon up.
    double HeardAtCheck() {
        constexpr int Rate = 22050;
        TNullSinkServer::TRecording recording(*Server, Rate);
        EXPECT_TRUE(recording.IsRecording());
        double seconds = 0;
        Check([&] {
            const size_t until = recording.SoFar().size() + Rate * 5 / 2;
            EXPECT_TRUE(WaitUntil([&] { return recording.SoFar().size() >= until; }));
            const std::vector<int16_t> heard = recording.Stop();
            constexpr size_t Window = Rate / 100;
            size_t loud = 0;
            for (size_t at = 0; at + Window <= heard.size(); at += Window)
                loud += AudioMeasures::Rms(std::span(heard).subspan(at, Window)) >= 300 ? 1 : 0;
            seconds = double(loud) / 100;
        });
        return seconds;
    }
    std::vector<std::string> Sound() const {
        return {"PULSE_SERVER=" + Server->Environment().value("PULSE_SERVER").toStdString()};
    }
};

// Speech lasts seconds; the frog's own frame sounds are short tones, at most about half a
// second for an outcome.
constexpr double SpeechAtLeast = 1.2;
constexpr double FrameSoundsAtMost = 0.8;

TEST_F(ScreenReaderVoice, WhileAScreenReaderRunsTheFrogDoesNotReadAloudAndAfterItDoesAgain) {
    ASSERT_TRUE(FBus.SetStatus("ScreenReaderEnabled", true));
    ASSERT_NO_FATAL_FAILURE(StartGame(Sound()));
    OpenExercise(72, CoordinatesCaption);
    const double withReader = HeardAtCheck();
    EXPECT_LE(withReader, FrameSoundsAtMost) << "the frog spoke over the screen reader";

    ASSERT_TRUE(FBus.SetStatus("ScreenReaderEnabled", false));
    // The game hears of it on the bus; the next check is read aloud again.
    const double without = HeardAtCheck();
    EXPECT_GE(without, SpeechAtLeast) << "no speech once the screen reader has gone";
}

} // namespace
