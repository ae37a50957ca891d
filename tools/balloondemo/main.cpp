// balloondemo: the frog on its stage with one balloon beside it, for people who put the frog
// into their own programs and for the end-to-end tests. It prints one line of facts when the
// balloon has appeared and one when it has closed; see README.md.
#include "TDemoOptions.h"

#include "balloon/TAssistantBalloon.h"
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
        .arg(Rect(balloon.BodyRect()), Rect(balloon.StageRect()), Rect(balloon.WorkArea()));
}

// What a kind needs to show itself and to report its end.
struct TDemo {
    TAssistantBalloon& Balloon;
    const TDemoOptions& Options;
    // Prints the result line and ends the program.
    std::function<void(const QString& result)> Finish;
};

// The message balloon: with --modal a text with an OK button in the balloon's modal loop (the
// result is the button's); without, a text without buttons shown without activation, which a
// click dismisses (result 0).
void ShowMessage(TDemo& demo) {
    demo.Balloon.MsgDlg().SetTitle(demo.Options.Title);
    if (!demo.Options.Modal) {
        demo.Balloon.OnBalloonHide = [&demo](QObject*) { demo.Finish(QStringLiteral("0")); };
        demo.Balloon.MessageDlg(demo.Options.Text, mtInformation, {}, 0);
        return;
    }
    const int result = demo.Balloon.MessageDlg(demo.Options.Text, mtInformation, {mbOK}, 0);
    demo.Finish(QString::number(result));
}

// One entry per kind; the other kinds of balloon add theirs here.
const std::map<QString, std::function<void(TDemo&)>> Kinds = {
    {QStringLiteral("message"), ShowMessage},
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
    QApplication app(argc, argv);
    TDemoOptions options;
    const QString error = ParseDemoArguments(app.arguments().mid(1), options);
    if (!error.isEmpty() || !Kinds.count(options.Kind)) {
        std::fputs(qPrintable((error.isEmpty() ? "unknown kind " + options.Kind : error) + "\n" +
                              DemoUsage()),
                   stderr);
        return 2;
    }

    std::unique_ptr<QWidget> host = MakeHost();
    TAssistantDirector director;
    director.SetAutoIdle(false);
    std::unique_ptr<TAssistantStage> stage;
    TAssistantBalloon balloon;
    if (options.RightToLeft)
        balloon.setLayoutDirection(Qt::RightToLeft);
    std::unique_ptr<TThoughtForcer> thought;
    if (options.Thought)
        thought = std::make_unique<TThoughtForcer>(balloon);

    if (!options.NoStage) {
        director.Actor()->SetLibraryName(QCoreApplication::applicationDirPath() + "/rana.aal");
        stage = std::make_unique<TAssistantStage>(&director);
        stage->setWindowTitle(QStringLiteral("stage"));
        director.Engine()->OnFrame = [&](TAssistantEngine*) { stage->UpdateStageRegion(); };
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint corner =
            options.Stage.value_or(QPoint(screen.width() - 150, screen.height() - 150));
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
    TDemo demo{balloon, options, [&](const QString& result) {
                   Say("result " + result);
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
