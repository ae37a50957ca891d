// SPDX-License-Identifier: GPL-3.0-or-later
// balloondemo: the frog on its stage with one balloon beside it, for people who put the frog
// into their own programs and for the end-to-end tests. It prints one line of facts when the
// balloon has appeared and one when it has closed; see README.md.
#include "TDemoOptions.h"

#include "balloon/TAssistantBalloon.h"
#include "platform/CommandLine.h"
#include "platform/WindowSystem.h"
#include "playback/TAssistantDirector.h"
#include "stage/TAssistantStage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

void Say(const QString& line) {
    std::fputs((line + '\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QString Rect(const TRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

// The facts of the balloon's place, as the first word's line prints them.
QString Facts(const char* word, const TAssistantBalloon& balloon) {
    const QRect w = balloon.geometry();
    return QStringLiteral("%1 placement=%2 window=%3,%4,%5,%6 body=%7 stage=%8 workarea=%9")
        .arg(QLatin1String(word))
        .arg(int(balloon.Placement()))
        .arg(w.x())
        .arg(w.y())
        .arg(w.width())
        .arg(w.height())
        .arg(Rect(balloon.Geometry().Body), Rect(balloon.Geometry().Layout.Stage),
             Rect(balloon.Geometry().Layout.WorkArea));
}

// What a kind needs to show itself and to report its end.
struct TDemo {
    TAssistantBalloon& Balloon;
    const TDemoOptions& Options;
    // Prints the result line ("result" alone for no result) and ends the program.
    std::function<void(const std::optional<QString>& result)> Finish;
};

const char* const CheckStates[] = {"unchecked", "checked", "grayed"};

// The message balloon with the buttons of --buttons (OK with --modal when none are given) in
// the balloon's modal loop (the result is the button's). Without buttons the text is shown
// without activation, and a click dismisses it (result 0). A help button has help context 1
// and prints "help 1" when pressed.
void ShowMessage(TDemo& demo) {
    TMsgDlgOptions& message = demo.Balloon.MsgDlg();
    message.SetTitle(demo.Options.Title);
    if (demo.Options.Check) {
        message.CheckBox().SetCaption(*demo.Options.Check);
        message.CheckBox().SetVisible(true);
    }
    const TMsgDlgButtons buttons =
        demo.Options.Buttons.value_or(demo.Options.Modal ? TMsgDlgButtons{mbOK} : TMsgDlgButtons{});
    if (buttons.IsEmpty()) {
        demo.Balloon.OnBalloonHide = [&demo](QObject*) { demo.Finish(QStringLiteral("0")); };
        demo.Balloon.MessageDlg(demo.Options.Text, demo.Options.Type, {}, 0);
        return;
    }
    demo.Balloon.OnHelp = [](QObject*, int32_t context) {
        Say(QStringLiteral("help %1").arg(context));
    };
    const int result = demo.Balloon.MessageDlg(demo.Options.Text, demo.Options.Type, buttons,
                                               buttons.Contains(mbHelp) ? 1 : 0);
    if (demo.Options.Check)
        Say(QStringLiteral("check ") + CheckStates[message.CheckBox().State()]);
    demo.Finish(QString::number(result));
}

// The query balloon: the text over an input box holding --input; the result is the typed text
// after OK or Enter, and nothing after Cancel or Esc.
void ShowQuery(TDemo& demo) {
    demo.Finish(demo.Balloon.QueryDlg(demo.Options.Title, demo.Options.Text, demo.Options.Input));
}

// The tips: five tips about the game, from the first; each tip shown prints "tip I".
void FillTips(TTipsDlgOptions& tips) {
    tips.Tips().SetList({
        QStringLiteral("Клетку находят по двум числам: сначала X по горизонтали, потом Y по "
                       "вертикали."),
        QStringLiteral("Нажми «Проверка», когда все ответы введены: верные строки станут "
                       "зелёными, неверные — красными."),
        QStringLiteral("Кнопка «Заново» раскладывает новые картинки."),
        QStringLiteral("Лягушку можно перетащить мышью в любое место экрана."),
        QStringLiteral("Чем выше уровень, тем больше клеток и картинок."),
    });
    tips.SetTipIndex(0);
}

// When a balloon that has no modal loop has gone for good (a search or the Tips button hides
// it only for a moment), the program ends with no result.
void FinishWhenGone(TDemo& demo) {
    demo.Balloon.OnBalloonHide = [&demo](QObject*) {
        QTimer::singleShot(0, [&demo] {
            if (!demo.Balloon.Shown())
                demo.Finish(std::nullopt);
        });
    };
}

void ShowTips(TDemo& demo) {
    FillTips(demo.Balloon.TipsDlg());
    demo.Balloon.TipsDlg().SetOnTipsTipChange([&demo](QObject*) {
        Say(QStringLiteral("tip %1").arg(demo.Balloon.TipsDlg().TipIndex()));
    });
    FinishWhenGone(demo);
    demo.Balloon.ShowTips();
}

// The topics of a guide or hint: the heading "Темы", then of "Тема 1" to "Тема N" (ids 101 on)
// those that contain request; "Тема 2" is bold.
void FillTopics(TTopicsList& topics, int count, const QString& request) {
    topics.BeginUpdate();
    topics.Clear();
    topics.Objects(topics.Add(QStringLiteral("Темы")))->SetFlags(TTopicOptions::tfHeading);
    for (int i = 1; i <= count; ++i) {
        const QString caption = QStringLiteral("Тема %1").arg(i);
        if (!caption.contains(request, Qt::CaseInsensitive))
            continue;
        TTopicOptions* topic = topics.Objects(topics.Add(caption));
        topic->SetTopicID(100 + i);
        if (i == 2)
            topic->SetFlags(TTopicOptions::tfBold | TTopicOptions::tfHoverBold);
    }
    topics.EndUpdate();
}

// Without --modal a click on a topic prints its id and ends the program; with it the modal
// loop gives the id back.
void ShowTopics(TDemo& demo, TTopicDlgOptions& options, TTopicClickEvent& onTopicClick) {
    options.SetTitle(demo.Options.Title);
    options.SetDescription(demo.Options.Text);
    FillTopics(options.Topics(), demo.Options.Topics, QString());
    onTopicClick = [&demo](QObject*, int32_t id) { demo.Finish(QString::number(id)); };
    const bool guide = &options == &demo.Balloon.GuideDlg();
    if (demo.Options.Modal) {
        const std::optional<int32_t> id = guide ? demo.Balloon.ShowGuideModal(demo.Options.Thought)
                                                : demo.Balloon.ShowHintModal(demo.Options.Thought);
        demo.Finish(id ? std::optional<QString>(QString::number(*id)) : std::nullopt);
        return;
    }
    FinishWhenGone(demo);
    if (guide)
        demo.Balloon.ShowGuide(demo.Options.Thought);
    else
        demo.Balloon.ShowHint(demo.Options.Thought);
}

// The guide: its Search refills the topics with those that contain the request, its Options
// prints "options", its Tips (classic look) shows the tips.
void ShowGuide(TDemo& demo) {
    TGuideDlgOptions& guide = demo.Balloon.GuideDlg();
    FillTips(demo.Balloon.TipsDlg());
    guide.SetRequest(demo.Options.Input);
    guide.OnGuideSearchClick = [&demo, &guide](QObject*) {
        Say(QStringLiteral("search ") + guide.Request());
        FillTopics(guide.Topics(), demo.Options.Topics, guide.Request().trimmed());
    };
    guide.OnGuideOptionsClick = [](QObject*) { Say(QStringLiteral("options")); };
    ShowTopics(demo, guide, guide.OnGuideTopicClick);
}

void ShowHint(TDemo& demo) {
    ShowTopics(demo, demo.Balloon.HintDlg(), demo.Balloon.HintDlg().OnHintTopicClick);
}

// One entry per kind; the other kinds of balloon add theirs here.
const std::map<QString, std::function<void(TDemo&)>> Kinds = {
    {QStringLiteral("message"), ShowMessage}, {QStringLiteral("query"), ShowQuery},
    {QStringLiteral("tips"), ShowTips},       {QStringLiteral("guide"), ShowGuide},
    {QStringLiteral("hint"), ShowHint},
};

// A window of the program that is not the frog's, as an exercise window is in the game: its
// button reports clicks, so that a test sees whether it takes input.
std::unique_ptr<QWidget> MakeHost() {
    auto host = std::make_unique<QWidget>();
    host->setWindowTitle(QStringLiteral("balloondemo host"));
    host->setGeometry(40, 40, 320, 60);
    auto* layout = new QHBoxLayout(host.get());
    auto* edit = new QLineEdit(host.get());
    auto* button = new QPushButton(QStringLiteral("Нажми"), host.get());
    layout->addWidget(edit);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, [] { Say(QStringLiteral("host click")); });
    host->show();
    host->activateWindow();
    edit->setFocus();
    return host;
}

// Makes a thought balloon of a kind that would show a speech balloon: once the window is
// being shown, before its appearing effect has run.
class TThoughtForcer : public QObject {
public:
    explicit TThoughtForcer(TAssistantBalloon& balloon) : FBalloon(balloon) {
        balloon.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &FBalloon && event->type() == QEvent::Show && !FBalloon.Thought()) {
            FBalloon.SetThought(true);
            FBalloon.UpdatePlacement();
        }
        return false;
    }

private:
    TAssistantBalloon& FBalloon;
};

} // namespace

int main(int argc, char** argv) {
    // Taken before Qt reads them (Qt takes --title for itself on X11), and answered before
    // the application object, which needs a display.
    const QStringList arguments = CommandLineArguments(argc, argv);
    const TProgramUsage usage{QStringLiteral("balloondemo"), DemoUsage()};
    if (const std::optional<int> status = AnswerStandardOptions(arguments, usage))
        return *status;
    TDemoOptions options;
    QString error = ParseDemoArguments(arguments, options);
    if (error.isEmpty() && !Kinds.count(options.Kind))
        error = QStringLiteral("unknown kind \"%1\"").arg(options.Kind);
    if (!error.isEmpty())
        return UsageError(usage, error);
    ChooseWindowSystem(usage.Program);
    QApplication app(argc, argv);

    std::unique_ptr<QWidget> host = MakeHost();
    TAssistantDirector director;
    director.SetAutoIdle(false);
    std::unique_ptr<TAssistantStage> stage;
    TAssistantBalloon balloon;
    if (options.RightToLeft)
        balloon.setLayoutDirection(Qt::RightToLeft);
    if (options.Classic)
        balloon.BalloonOptions().SetOffice2000Look(false);
    balloon.OnException = [](const std::exception& e) {
        Say(QStringLiteral("error ") + QString::fromUtf8(e.what()));
    };
    std::unique_ptr<TThoughtForcer> thought;
    if (options.Thought)
        thought = std::make_unique<TThoughtForcer>(balloon);

    if (!options.NoStage) {
        director.Actor()->SetLibraryName(QCoreApplication::applicationDirPath() + "/rana.aal");
        stage = std::make_unique<TAssistantStage>(&director);
        stage->setWindowTitle(QStringLiteral("stage"));
        director.Engine()->OnFrame = [&](TAssistantEngine*) { stage->UpdateStageRegion(); };
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Where the window system can put a window, as the assistant takes its stage.
        const QPoint corner = ClampToWindowSystem(
            options.Stage.value_or(QPoint(screen.width() - 150, screen.height() - 150)));
        stage->setGeometry(
            QRect(corner, QSize(director.Actor()->ActorWidth(), director.Actor()->ActorHeight())));
        stage->OnClick = [](TAssistantStage*) { Say(QStringLiteral("stage click")); };
        // As the assistant does: the balloon waits hidden while the frog is carried about.
        stage->OnDragStart = [&](TAssistantStage*) {
            balloon.SetSuspended(true);
            Say(QStringLiteral("suspended"));
        };
        stage->OnDragStop = [&](TAssistantStage*) {
            balloon.SetSuspended(false);
            Say(Facts("resumed", balloon));
        };
        director.SetActive(true);
        stage->SetShown(true);
        director.PlayCategory(TAssistantDirector::RestCategory);
        balloon.SetStage(stage.get());
    }

    balloon.OnBalloonShow = [&](QObject*) { Say(Facts("shown", balloon)); };
    TDemo demo{balloon, options, [&](const std::optional<QString>& result) {
                   Say(result ? "result " + *result : QStringLiteral("result"));
                   QCoreApplication::quit();
               }};
    // The kind runs from the event loop, so that a modal balloon's loop runs inside the
    // application's and ends with it.
    QTimer::singleShot(0, [&] { Kinds.at(options.Kind)(demo); });
    const int status = app.exec();
    balloon.SetStage(nullptr);
    director.Shutdown();
    director.wait();
    return status;
}
