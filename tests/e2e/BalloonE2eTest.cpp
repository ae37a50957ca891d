// SPDX-License-Identifier: GPL-3.0-or-later
#include "E2eHarness.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>

using namespace e2e;

namespace {

const QRgb Fill = qRgb(0xFF, 0xFF, 0xC0);

QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString Quote(const QString& s) {
    return "'" + QString(s).replace("'", "'\\''") + "'";
}

QRect ParseXywh(const QString& text) {
    const QStringList p = text.split(',');
    return QRect(p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt());
}

// L,T,R,B with right and bottom exclusive.
QRect ParseLtrb(const QString& text) {
    const QStringList p = text.split(',');
    return QRect(QPoint(p[0].toInt(), p[1].toInt()), QPoint(p[2].toInt() - 1, p[3].toInt() - 1));
}

// One facts line of balloondemo: "shown placement=P window=... body=... stage=... workarea=...".
struct TFacts {
    int Placement = -1;
    QRect Window;
    QRect Body;
    QRect Stage;
    QRect WorkArea;
};

TFacts ParseFacts(const QString& line) {
    TFacts facts;
    std::map<QString, QString> fields;
    for (const QString& word : line.split(' ', Qt::SkipEmptyParts)) {
        const int eq = word.indexOf('=');
        if (eq > 0)
            fields[word.left(eq)] = word.mid(eq + 1);
    }
    facts.Placement = fields["placement"].toInt();
    facts.Window = ParseXywh(fields["window"]);
    facts.Body = ParseLtrb(fields["body"]);
    facts.Stage = ParseLtrb(fields["stage"]);
    facts.WorkArea = ParseLtrb(fields["workarea"]);
    return facts;
}

bool IsDesktop(QRgb pixel) {
    return (pixel & 0xFFFFFF) == 0;
}

// balloondemo with the real frog under a window manager, its lines written to a file.
class BalloonE2e : public ::testing::Test {
protected:
    void Start(const QStringList& arguments) {
        FOut = ScratchDir() + "/demo.out";
        QString command = "exec " + Quote(BinDir() + "/balloondemo");
        for (const QString& a : arguments)
            command += ' ' + Quote(a);
        command += " > " + Quote(FOut);
        FDemo = FDisplay.Start({"/bin/sh", "-c", command.toStdString()});
    }

    QStringList Lines() const { return ReadFile(FOut).split('\n', Qt::SkipEmptyParts); }

    // The first line that begins with word, waiting for it.
    QString WaitLine(const QString& word, std::chrono::milliseconds timeout = Patience) {
        QString found;
        WaitUntil(
            [&] {
                for (const QString& line : Lines())
                    if (line == word || line.startsWith(word + ' '))
                        return !(found = line).isEmpty();
                return false;
            },
            timeout);
        return found;
    }

    bool HasLine(const QString& line) const { return Lines().contains(line); }

    // The windows of the screen from the bottom up, as the window manager stacks them.
    std::vector<unsigned long> Stacking() const {
        const std::string out =
            e2e::Run({"xprop", "-display", FDisplay.Name(), "-root", "_NET_CLIENT_LIST_STACKING"});
        std::vector<unsigned long> ids;
        const QString text = QString::fromStdString(out);
        const QRegularExpression id("0x[0-9a-fA-F]+");
        for (auto it = id.globalMatch(text); it.hasNext();)
            ids.push_back(it.next().captured().toULong(nullptr, 16));
        return ids;
    }

    TDisplay FDisplay{true};
    QString FOut;
    std::unique_ptr<TProcess> FDemo;
};

TEST_F(BalloonE2e, ModalMessagePointsAtTheFrogAndLeavesOnlyTheFrogUsable) {
    Start({"--modal", "--stage", "700,500"});
    const QString shown = WaitLine("shown", std::chrono::seconds(60));
    ASSERT_FALSE(shown.isEmpty()) << ReadFile(FOut).toStdString();
    const TFacts facts = ParseFacts(shown);
    EXPECT_EQ(facts.Stage, QRect(700, 500, 128, 128));
    EXPECT_EQ(facts.WorkArea, QRect(0, 0, 1024, 768));
    // Above the frog, its arrow down at it.
    EXPECT_TRUE(facts.Placement == 1 || facts.Placement == 2) << facts.Placement;

    const unsigned long balloon = FDisplay.FindWindow("balloon");
    const unsigned long stage = FDisplay.FindWindow("stage");
    const unsigned long host = FDisplay.FindWindow("balloondemo host");
    ASSERT_NE(balloon, 0u);
    ASSERT_NE(stage, 0u);
    ASSERT_NE(host, 0u);
    ASSERT_FALSE(FDisplay.WaitPainted(balloon).isNull());
    FDisplay.WaitForScreen([&](const QImage& shot) {
        int frog = 0;
        for (int y = facts.Stage.top(); y <= facts.Stage.bottom(); ++y)
            for (int x = facts.Stage.left(); x <= facts.Stage.right(); ++x)
                frog += IsDesktop(shot.pixel(x, y)) ? 0 : 1;
        return frog > 500;
    });
    EXPECT_EQ(FDisplay.WindowGeometry(balloon), facts.Window);
    // Directly above the stage, once the window manager has stacked the balloon.
    const auto balloonOverStage = [&] {
        const std::vector<unsigned long> order = Stacking();
        const auto at = std::find(order.begin(), order.end(), stage);
        return at != order.end() && at + 1 != order.end() && *(at + 1) == balloon;
    };
    WaitUntil(balloonOverStage);
    const std::vector<unsigned long> order = Stacking();
    const auto at = std::find(order.begin(), order.end(), stage);
    ASSERT_NE(at, order.end());
    ASSERT_NE(at + 1, order.end());
    EXPECT_EQ(*(at + 1), balloon);

    const QImage shot = FDisplay.SaveScreenshot("balloon-modal");
    // The body is the fill colour, inside its black outline.
    const QPoint bodyMiddle = facts.Window.topLeft() + QPoint(facts.Body.center().x(), 3);
    EXPECT_EQ(shot.pixel(bodyMiddle) & 0xFFFFFF, Fill & 0xFFFFFF);
    // The arrow: its lowest pixel of fill colour (the outline round it is black, as the desktop
    // is) lies just above the window's last row, over the frog's stage, with the frog below.
    QPoint tip(-1, -1);
    for (int y = facts.Window.bottom(); y > facts.Window.bottom() - 8 && tip.x() < 0; --y)
        for (int x = facts.Window.left(); x <= facts.Window.right() && tip.x() < 0; ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) == (Fill & 0xFFFFFF))
                tip = {x, y};
    ASSERT_GE(tip.x(), 0) << "no arrow at the bottom of the window";
    EXPECT_GE(tip.x(), facts.Stage.left());
    EXPECT_LE(tip.x(), facts.Stage.right());
    int frog = 0;
    for (int y = facts.Stage.top(); y <= facts.Stage.bottom(); ++y)
        frog += IsDesktop(shot.pixel(tip.x(), y)) ? 0 : 1;
    EXPECT_GT(frog, 20);

    // The other window of the program takes no clicks; the frog does.
    const QRect hostArea = FDisplay.WindowGeometry(host);
    FDisplay.Click(hostArea.topLeft() + QPoint(hostArea.width() - 40, hostArea.height() / 2));
    const QPoint frogMiddle = facts.Stage.center() + QPoint(0, 20);
    FDisplay.Click(frogMiddle);
    EXPECT_FALSE(WaitLine("stage click").isEmpty());
    EXPECT_FALSE(HasLine("host click"));

    // Dragging the frog suspends the balloon; it comes back at once beside the new place.
    FDisplay.Drag(frogMiddle, frogMiddle - QPoint(300, 200), 1);
    const QString resumed = WaitLine("resumed");
    ASSERT_FALSE(resumed.isEmpty());
    EXPECT_TRUE(HasLine("suspended"));
    const TFacts moved = ParseFacts(resumed);
    EXPECT_EQ(moved.Stage.topLeft(), facts.Stage.topLeft() - QPoint(300, 200));
    EXPECT_EQ(moved.Window.topLeft(), facts.Window.topLeft() - QPoint(300, 200));
    EXPECT_TRUE(WaitUntil([&] { return FDisplay.WindowGeometry(balloon) == moved.Window; }));
    const QImage after = FDisplay.SaveScreenshot("balloon-resumed");
    // Without the appearing effect, so it is not shown anew.
    const QStringList lines = Lines();
    EXPECT_EQ(lines.filter(QRegularExpression("^shown ")).size(), 1);

    // OK, the button in the middle at the bottom of the body, ends the loop with its result.
    const int x = moved.Window.left() + moved.Body.center().x();
    int y = moved.Window.top() + moved.Body.bottom() - 4;
    while (y > moved.Window.top() && (after.pixel(x, y) & 0xFFFFFF) == (Fill & 0xFFFFFF))
        --y;
    FDisplay.Click({x, y - 5});
    EXPECT_EQ(WaitLine("result"), "result 1");
    EXPECT_EQ(FDemo->Wait(), 0);
}

TEST_F(BalloonE2e, TheWindowManagersCloseCancelsTheModalBalloon) {
    Start({"--modal"});
    ASSERT_FALSE(WaitLine("shown", std::chrono::seconds(60)).isEmpty());
    const unsigned long balloon = FDisplay.FindWindow("balloon");
    ASSERT_NE(balloon, 0u);
    FDisplay.Close(balloon);
    EXPECT_EQ(WaitLine("result"), "result 2");
    EXPECT_EQ(FDemo->Wait(), 0);
}

TEST_F(BalloonE2e, AppearingOutlinesComeSeventyFiftyThirtyAndTenMillisecondsApart) {
    const QString watchOut = ScratchDir() + "/shapes.out";
    auto watcher = FDisplay.Start(
        {"/bin/sh", "-c",
         ("exec " + Quote(KV_TEST_BIN_DIR "/e2e_shapewatch") + " > " + Quote(watchOut))
             .toStdString()});
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(watchOut).startsWith("ready"); }));
    // The server stamps an outline when it gets to it, and a busy machine can hold one back by a
    // few milliseconds, which shortens the next gap as much: the pauses are measured on up to
    // three showings, and one of them must keep them all.
    const int expected[4] = {70, 50, 30, 10};
    std::string late;
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        // Neither the balloon nor the lines of the showing before may be taken for this one's.
        FDemo.reset();
        QFile::remove(ScratchDir() + "/demo.out");
        // A new program may be given the window ids of the one before.
        const qsizetype watchedBefore = ReadFile(watchOut).split('\n', Qt::SkipEmptyParts).size();
        Start({"--stage", "700,500"});
        const QString shown = WaitLine("shown", std::chrono::seconds(60));
        ASSERT_FALSE(shown.isEmpty());
        const TFacts facts = ParseFacts(shown);
        const unsigned long balloon = FDisplay.FindWindow("balloon");
        ASSERT_NE(balloon, 0u);
        // The balloon's shapes: nothing, four outlines growing about the body's middle, the
        // whole.
        std::vector<std::pair<long, QRect>> shapes;
        for (const QString& line :
             ReadFile(watchOut).split('\n', Qt::SkipEmptyParts).mid(watchedBefore)) {
            const QStringList w = line.split(' ');
            if (w.size() == 4 && w[0] == "shape" && w[1].toULong() == balloon)
                shapes.emplace_back(w[2].toLong(), ParseXywh(w[3]));
        }
        std::vector<std::pair<long, QRect>> frames;
        for (const auto& shape : shapes)
            if (shape.second.width() > 1 && facts.Window.width() > shape.second.width())
                frames.push_back(shape);
        ASSERT_EQ(frames.size(), 4u) << ReadFile(watchOut).toStdString();
        // The whole outline is also given once before the effect, when the balloon is placed.
        const auto lastFrame = std::find(shapes.begin(), shapes.end(), frames.back());
        const auto whole = std::find_if(lastFrame, shapes.end(), [&](const auto& s) {
            return s.second.width() == facts.Window.width();
        });
        ASSERT_NE(whole, shapes.end());
        late.clear();
        for (int i = 0; i < 4; ++i) {
            EXPECT_LT(frames[i].second.width(), i < 3 ? frames[i + 1].second.width() : 1 << 20);
            const long next = i < 3 ? frames[i + 1].first : whole->first;
            const long gap = next - frames[i].first;
            if (gap < expected[i] - 3 || gap > expected[i] + 40)
                late += "after outline " + std::to_string(i + 1) + ": " + std::to_string(gap) +
                        " ms instead of " + std::to_string(expected[i]) + "; ";
        }
        // The outlines grow by a tenth of the content's size a side about the content's middle
        // (the body less half the round corner).
        const int pw = facts.Body.width() - 7;
        const int ph = facts.Body.height() - 7;
        for (int i = 1; i <= 4; ++i) {
            const int dx = i * pw / 10;
            const int dy = i * ph / 10;
            EXPECT_EQ(frames[i - 1].second, QRect(pw / 2 - dx + facts.Body.left(),
                                                  ph / 2 - dy + facts.Body.top(), 2 * dx, 2 * dy))
                << "outline " << i;
        }
        if (late.empty())
            break;
        std::printf("showing %d: %s\n", showing, late.c_str());
    }
    EXPECT_EQ(late, "") << "the pauses between the outlines, in three showings";
}

// Pixels near a colour inside an area of a screenshot.
int CountNear(const QImage& shot, QRgb colour, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            count += std::abs(qRed(p) - qRed(colour)) < 40 &&
                     std::abs(qGreen(p) - qGreen(colour)) < 40 &&
                     std::abs(qBlue(p) - qBlue(colour)) < 40;
        }
    return count;
}

class MessageBalloonE2e : public BalloonE2e {
protected:
    // Starts the demo and waits until its balloon has appeared and has the keyboard; answers
    // the balloon's window on the screen.
    QRect StartShown(const QStringList& arguments) {
        // The lines of an earlier run in the same test must not be read as this run's.
        QFile::remove(ScratchDir() + "/demo.out");
        Start(arguments + QStringList{"--stage", "700,500"});
        const QString shown = WaitLine("shown", std::chrono::seconds(60));
        EXPECT_FALSE(shown.isEmpty()) << ReadFile(FOut).toStdString();
        const unsigned long balloon = FDisplay.FindWindow("balloon");
        EXPECT_NE(balloon, 0u);
        EXPECT_TRUE(WaitUntil([&] {
            return FDisplay.Xdotool({"getactivewindow"}) == std::to_string(balloon) + "\n";
        }));
        EXPECT_FALSE(FDisplay.WaitPainted(balloon).isNull());
        return ParseFacts(shown).Window;
    }
};

struct TKeyCase {
    QStringList Arguments;
    std::string Keys;
    const char* Result;
    const char* Shot; // a screenshot to look at, or none
    QRgb IconColour;
};

TEST_F(MessageBalloonE2e, KeysGiveTheResultsOfTheirButtons) {
    const QRgb information = qRgb(0x1E, 0x5A, 0xC8);
    const QRgb confirmation = qRgb(0x2A, 0x7A, 0x3A);
    const QRgb warning = qRgb(0xFF, 0xC8, 0x1E);
    const TKeyCase cases[] = {
        {{"--buttons", "ok", "--text", "Количество ошибок: 3. ", "--title", "Dirura"},
         "Return",
         "result 1",
         "message-errors",
         information},
        {{"--buttons", "ok"}, "Escape", "result 1", nullptr, information},
        {{"--type", "confirmation", "--buttons", "yes,no,cancel", "--check", "Больше не спрашивать",
          "--text", "Начать упражнение заново? Все ответы будут стёрты."},
         "Escape",
         "result 2",
         "message-yes-no-cancel",
         confirmation},
        {{"--type", "confirmation", "--buttons", "yes,no,cancel"},
         "Return",
         "result 6",
         nullptr,
         confirmation},
        {{"--type", "warning", "--buttons", "yes,no"}, "alt+n", "result 7", nullptr, warning},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Keys + " " + c.Arguments.join(' ').toStdString());
        const QRect window = StartShown(c.Arguments);
        const QImage shot = c.Shot ? FDisplay.SaveScreenshot(c.Shot) : FDisplay.Screenshot();
        EXPECT_GT(CountNear(shot, c.IconColour, window), 100);
        FDisplay.Key(c.Keys);
        EXPECT_EQ(WaitLine("result"), c.Result);
        EXPECT_EQ(FDemo->Wait(), 0);
    }
}

TEST_F(MessageBalloonE2e, WithoutACancelButtonEscDoesNothing) {
    StartShown({"--type", "error", "--buttons", "abort,retry,ignore"});
    FDisplay.Key("Escape");
    EXPECT_FALSE(WaitUntil([&] { return !WaitLine("result", std::chrono::seconds(0)).isEmpty(); },
                           std::chrono::seconds(2)));
    FDisplay.Key("alt+i");
    EXPECT_EQ(WaitLine("result"), "result 5");
}

TEST_F(MessageBalloonE2e, TheCheckBoxKeepsTheChildsTick) {
    const QRect window = StartShown({"--buttons", "ok", "--check", "Больше не спрашивать"});
    // The check box is the only white square in the balloon.
    const QImage shot = FDisplay.Screenshot();
    QPoint box(-1, -1);
    for (int y = window.top(); y <= window.bottom() && box.x() < 0; ++y)
        for (int x = window.left(); x <= window.right() && box.x() < 0; ++x)
            if (CountNear(shot, qRgb(255, 255, 255), QRect(x, y, 8, 8)) == 64)
                box = QPoint(x + 4, y + 4);
    ASSERT_GE(box.x(), 0);
    FDisplay.Click(box);
    FDisplay.Key("Return");
    EXPECT_EQ(WaitLine("check"), "check checked");
    EXPECT_EQ(WaitLine("result"), "result 1");
}

TEST_F(MessageBalloonE2e, AQueryGivesTheTypedTextOnEnterAndNothingOnEsc) {
    StartShown({"--kind", "query", "--text", "Как тебя зовут?", "--input", "Лягушка"});
    FDisplay.SaveScreenshot("query");
    // The old text is selected: typing replaces it. A slow typist, as xdotool loses letters
    // outside the keymap when it types fast.
    FDisplay.Xdotool({"type", "--delay", "150", "Ира"});
    FDisplay.Key("Return");
    EXPECT_EQ(WaitLine("result"), "result Ира");
    EXPECT_EQ(FDemo->Wait(), 0);

    StartShown({"--kind", "query", "--text", "Как тебя зовут?", "--input", "Лягушка"});
    FDisplay.Key("Escape");
    EXPECT_EQ(WaitLine("result"), "result");
}

// The glyphs at the left of a topic page's buttons (topics, "See previous...", "See more..."),
// top to bottom: the middle of each, found by the glyphs' navy ink in the balloon's left strip
// (the captions are black, the command buttons of the Office 2000 look have no glyph).
std::vector<QPoint> Glyphs(const QImage& shot, const QRect& window) {
    const QRgb ink = qRgb(0x0A, 0x24, 0x6A);
    // A ring's smoothed edge leaves rows of no pure ink: rows this close are one glyph.
    const int gap = 5;
    std::vector<QPoint> glyphs;
    int first = -1;
    int last = -1;
    int x = 0;
    const auto finish = [&] {
        if (first >= 0)
            glyphs.push_back(QPoint(x + 4, (first + last) / 2));
    };
    for (int y = 0; y <= window.bottom(); ++y) {
        const QRect row(window.left() + 4, y, 40, 1);
        if (CountNear(shot, ink, row) == 0)
            continue;
        if (first < 0 || y - last > gap) {
            finish();
            first = y;
            x = row.left();
            while (CountNear(shot, ink, QRect(x, y, 1, 1)) == 0)
                ++x;
        }
        last = y;
    }
    finish();
    return glyphs;
}

class TopicBalloonE2e : public MessageBalloonE2e {
protected:
    int Count(const QString& line) const { return int(Lines().count(line)); }
    int CountShown() const { return int(Lines().filter(QRegularExpression("^shown ")).size()); }

    // The glyphs once the pointer is out of the way (a hovered button wears a navy frame).
    std::vector<QPoint> GlyphsNow(const QRect& window) {
        FDisplay.MoveTo(QPoint(5, 740));
        std::vector<QPoint> glyphs;
        FDisplay.WaitForScreen([&](const QImage& shot) {
            glyphs = Glyphs(shot, window);
            return glyphs.size() >= 2;
        });
        return glyphs;
    }

    // Waits until the page shows other glyphs than before (it has turned); answers them.
    std::vector<QPoint> WaitTurned(const QRect& window, const std::vector<QPoint>& before) {
        FDisplay.MoveTo(QPoint(5, 740));
        std::vector<QPoint> glyphs;
        EXPECT_FALSE(FDisplay
                         .WaitForScreen([&](const QImage& shot) {
                             glyphs = Glyphs(shot, window);
                             return glyphs.size() >= 2 && glyphs != before;
                         })
                         .isNull());
        return glyphs;
    }
};

TEST_F(TopicBalloonE2e, TipsTurnWithAltLettersTabAndEnterAndCloseWithEsc) {
    StartShown({"--kind", "tips"});
    FDisplay.SaveScreenshot("tips");
    EXPECT_EQ(Count("tip 0"), 1);
    FDisplay.Key("alt+n");
    EXPECT_FALSE(WaitLine("tip 1").isEmpty());
    FDisplay.SaveScreenshot("tips-next");
    // Tab reaches Back first; Enter presses it.
    FDisplay.Key("Tab");
    FDisplay.Key("Return");
    EXPECT_TRUE(WaitUntil([&] { return Count("tip 0") == 2; }));
    FDisplay.Key("Escape");
    EXPECT_EQ(WaitLine("result"), "result");
    EXPECT_EQ(FDemo->Wait(10000), 0);
}

TEST_F(TopicBalloonE2e, TheOffice2000GuidePagesSearchesAndGivesTheChosenTopic) {
    const QRect window = StartShown({"--kind", "guide", "--topics", "40"});
    FDisplay.SaveScreenshot("guide-office");
    const std::vector<QPoint> first = GlyphsNow(window);
    ASSERT_GE(first.size(), 3u);
    // The last glyph is "See more...".
    FDisplay.Click(first.back() + QPoint(20, 0));
    const std::vector<QPoint> second = WaitTurned(window, first);
    FDisplay.SaveScreenshot("guide-office-page2");
    EXPECT_EQ(second.back().y(), first.back().y()) << "See more... stays where it was";
    // From "See more..." Tab goes on to the request box.
    FDisplay.Key("Tab");
    FDisplay.Xdotool({"type", "--delay", "150", "3"});
    FDisplay.Key("Return");
    EXPECT_FALSE(WaitLine("search 3").isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return CountShown() == 2; }));
    // Alt and the underlined letter: Search again, and Options.
    FDisplay.Key("alt+s");
    EXPECT_TRUE(WaitUntil([&] { return Count("search 3") == 2 && CountShown() == 3; }));
    FDisplay.Key("alt+o");
    EXPECT_FALSE(WaitLine("options").isEmpty());
    // The box keeps the focus; Tab goes to Options, Search, then the first topic, "Тема 3".
    FDisplay.Key("Tab");
    FDisplay.Key("Tab");
    FDisplay.Key("Tab");
    FDisplay.Key("Return");
    EXPECT_EQ(WaitLine("result"), "result 103");
    EXPECT_EQ(FDemo->Wait(10000), 0);
}

TEST_F(TopicBalloonE2e, TheClassicModalGuidePagesByKeysAndItsTipsCloseWithEsc) {
    const QRect window = StartShown({"--kind", "guide", "--classic", "--modal", "--topics", "40"});
    FDisplay.SaveScreenshot("guide-classic");
    const std::vector<QPoint> first = GlyphsNow(window);
    // Back from the request box to "See more...", and Enter.
    FDisplay.Key("shift+Tab");
    FDisplay.Key("Return");
    WaitTurned(window, first);
    FDisplay.SaveScreenshot("guide-classic-page2");
    // Alt+T replaces the guide by the tips in the same balloon.
    FDisplay.Key("alt+t");
    EXPECT_TRUE(WaitUntil([&] { return CountShown() == 2; }));
    FDisplay.SaveScreenshot("guide-classic-tips");
    FDisplay.Key("Escape");
    EXPECT_EQ(WaitLine("result"), "result");
    EXPECT_EQ(FDemo->Wait(10000), 0);
}

TEST_F(TopicBalloonE2e, TheModalHintGivesTheClickedTopicOfTheSecondPage) {
    const QRect window = StartShown({"--kind", "hint", "--modal", "--topics", "40"});
    FDisplay.SaveScreenshot("hint");
    const std::vector<QPoint> first = GlyphsNow(window);
    // The topics of the first page, then "See more...".
    const int onFirstPage = int(first.size()) - 1;
    FDisplay.Click(first.back() + QPoint(20, 0));
    const std::vector<QPoint> second = WaitTurned(window, first);
    FDisplay.SaveScreenshot("hint-page2");
    ASSERT_GE(second.size(), 3u);
    // "See previous...", then the first topic of this page: the heading "Темы" has no glyph,
    // so the first page held "Тема 1" to "Тема <onFirstPage>".
    FDisplay.Click(second[1] + QPoint(20, 0));
    EXPECT_EQ(WaitLine("result"), QString("result %1").arg(101 + onFirstPage));
    EXPECT_EQ(FDemo->Wait(10000), 0);
}

} // namespace
