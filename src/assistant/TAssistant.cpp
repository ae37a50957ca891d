// SPDX-License-Identifier: GPL-3.0-or-later
#include "assistant/TAssistant.h"

#include "actor/TAssistantActor.h"
#include "balloon/TAssistantBalloon.h"
#include "balloon/TMessageContent.h"
#include "balloon/TMsgDlgOptions.h"
#include "formtext/EFormError.h"
#include "formtext/TFormReader.h"
#include "formtext/TFormWriter.h"
#include "platform/AsciiText.h"
#include "platform/GuiThread.h"
#include "platform/TScopeExit.h"
#include "playback/TAssistantDirector.h"
#include "playback/WaitWithMessages.h"
#include "sound/TSoundPlayer.h"
#include "stage/TAssistantStage.h"
#include "stage/THintBulb.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

namespace {

// IdleReset puts the director back to this level when the child clicks or drags the character or
// uses the balloon.
constexpr uint8_t FirstIdleLevel = TAssistantDirector::FirstIdleLevel;
// The director's row of the move table that the component uses.
constexpr uint8_t MoveMode = 3;

// Listed in the order of QThread::Priority, from IdlePriority (0) to TimeCriticalPriority (6),
// because ReadProperty casts the result of AsIdent straight to that type. InheritPriority has no
// name here; Priority() and SetPriority turn it into NormalPriority.
constexpr std::initializer_list<const char*> PriorityNames = {
    "tpIdle", "tpLowest", "tpLower", "tpNormal", "tpHigher", "tpHighest", "tpTimeCritical"};
// ReadProperty casts the result of AsIdent to TBiDiMode and SaveToText passes the enum value with
// this list, so the names must stay in the order of the enum.
constexpr std::initializer_list<const char*> BiDiModeNames = {
    "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"};

// Sets a flag until the scope ends, however it ends.
auto FlagScope(std::atomic<bool>& flag) {
    // A plain flag and not a count: an inner scope on the same flag would clear it for the outer
    // one. ShowCharacter and HideCharacter therefore return early when theirs is already set.
    flag = true;
    // The caller has to keep the result in a named variable; a discarded one would clear the flag
    // at once.
    return TScopeExit([&flag] { flag = false; });
}

// The step of one axis towards its target: never past it, at least one pixel.
int StepTowards(int from, int to, int step) {
    // The proportional step that StepMove works out for the shorter axis can round down to 0: 5
    // pixels against 100 with a step of 8 gives 5 * 8 / 100 = 0. That axis still moves by one
    // pixel.
    if (step == 0)
        step = 1;
    // From 10 to 13 with a step of 8 gives 13, not 18.
    if (to > from)
        return std::min(from + step, to);
    if (to < from)
        return std::max(from - step, to);
    return from;
}

} // namespace

// A child of the dock site that tells the component when the site goes. The site deletes its
// children in the order they came, and this one always came before the docked stage, so the
// stage can still be taken out of the site before the site deletes it.
class TAssistant::TDockWatch : public QObject {
public:
    // The site becomes the parent, so its destruction deletes the watch, and the watch's
    // destructor makes the call.
    TDockWatch(QWidget* site, std::function<void()> gone) : QObject(site), FGone(std::move(gone)) {}
    ~TDockWatch() override {
        if (FGone)
            FGone();
    }
    // Empties the callback, so that deleting the watch on purpose is not taken for the end of the
    // site.
    void Release() { FGone = nullptr; }

private:
    std::function<void()> FGone;
};

// Built in the order of dependence: the director first, as the voice and the stage both take it,
// and the stage before the balloon that is attached to it. The director is wired before the stage
// exists; its OnIdle hook copes with a null FStage.
TAssistant::TAssistant(QObject* owner, std::unique_ptr<TSoundPlayer> soundPlayer,
                       TAssistantVoice::TSpeechMaker makeSpeech)
    : QObject(owner) {
    FDirector = std::make_unique<TAssistantDirector>(std::move(soundPlayer));
    WireDirector();
    FVoice = std::make_unique<TAssistantVoice>(*FDirector, std::move(makeSpeech));
    FStage = std::make_unique<TAssistantStage>(FDirector.get());
    FStage->setGeometry(0, 0, 0, 0);
    FStage->SetDraggable(true);
    WireStage();
    FOwnBalloon = std::make_unique<TAssistantBalloon>(nullptr);
    FOwnBalloon->SetStage(FStage.get());
    WireBalloon();
    FActiveBalloon = FOwnBalloon.get();
    // The end of speech closes a hint whose lifetime ran out while it was being read; see
    // HintLifetimeOver.
    FVoice->OnSpeechEnd = [this] { SpeechEnded(); };
    FHintTimer = new QTimer(this);
    FHintTimer->setSingleShot(true);
    connect(FHintTimer, &QTimer::timeout, this, &TAssistant::HintLifetimeOver);
    FWalkTimer = new QTimer(this);
    FWalkTimer->setInterval(MoveIntervalMs);
    FWalkTimer->setTimerType(Qt::PreciseTimer);
    // Re-armed before every step: Qt never fires a timer inside its own handler, and a handler
    // of OnMoving may wait (with messages) for the walk to end.
    FWalkTimer->setSingleShot(true);
    connect(FWalkTimer, &QTimer::timeout, this, &TAssistant::StepWalk);
}

TAssistant::~TAssistant() {
    FDestroying = true;
    // Silent first: the voice moves the mouth through the director.
    FVoice.reset();
    // An interruptible walk is merely given a new target by this call and would end at its next
    // step, so the timer is stopped right after. A blocking walk is waited for.
    FinishMove();
    FWalking = false;
    FWalkTimer->stop();
    // Deleted by hand because its parent is the dock site, which may outlive this component and
    // would otherwise call back into it later.
    if (FDockWatch) {
        FDockWatch->Release();
        delete FDockWatch;
        FDockWatch = nullptr;
    }
    // The hooks set in WireDirector use the stage, so the director is shut down and waited for
    // before the stage is deleted.
    FDirector->Shutdown();
    FDirector->wait();
    // Cleared before the balloon is deleted: BalloonOnStage, BalloonModal and BalloonKindOnScreen
    // test this pointer, so a hook that runs from here on finds no active balloon.
    FActiveBalloon = nullptr;
    FOwnBalloon.reset();
    FStage.reset();
    FDirector.reset();
}

void TAssistant::WireDirector() {
    FDirector->Engine()->OnFrame = [this](TAssistantEngine*) {
        if (FDirector->Active())
            FStage->UpdateStageRegion();
    };
    FDirector->OnPlayStart = [this](TAssistantDirector*, uint32_t request) {
        if (OnPlayStart)
            OnPlayStart(this, request);
    };
    FDirector->OnPlayStop = [this](TAssistantDirector*, uint32_t request) {
        if (OnPlayStop && !FDestroying)
            OnPlayStop(this, request);
    };
    FDirector->OnIdle = [this](TAssistantDirector*, int level, bool& handled) {
        // A hidden character has no idle animations.
        if (!FStage || !FStage->Shown()) {
            handled = true;
            return;
        }
        if (OnIdle)
            OnIdle(this, level, handled);
    };
}

void TAssistant::WireStage() {
    TAssistantStage& stage = *FStage;
    stage.OnShow = [this](TAssistantStage*) {
        Raise(OnShow);
        ReplaceBalloonOnStage();
    };
    stage.OnHide = [this](TAssistantStage*) {
        if (FDestroying)
            return;
        // A modal balloon stays up (its loop is waiting for the child's answer); any other
        // goes with the character.
        if (BalloonOnStage() && FActiveBalloon->Shown()) {
            if (FActiveBalloon->InModalLoop())
                FActiveBalloon->UpdatePlacement();
            else
                FActiveBalloon->Close();
        }
        Raise(OnHide);
    };
    // A click counts as activity even when it is not passed on: the idle level is reset first, and
    // OnClick is then held back while a modal balloon waits for its answer or the character is
    // leaving.
    stage.OnClick = [this](TAssistantStage*) {
        IdleReset();
        if (!BalloonModal() && !FInHide)
            Raise(OnClick);
    };
    stage.OnDblClick = [this](TAssistantStage*) {
        if (!BalloonModal() && !FInHide)
            Raise(OnDblClick);
    };
    // The balloon stays suspended for the whole drag. OnDragStop releases it after
    // KeepStageOnScreen has settled where the character stands, so it comes back at the final
    // place.
    stage.OnDragStart = [this](TAssistantStage*) {
        IdleReset();
        SuspendBalloonOnStage(true);
        Raise(OnDragStart);
    };
    stage.OnDragging = [this](TAssistantStage*) { Raise(OnDragging); };
    stage.OnDragStop = [this](TAssistantStage*) {
        IdleReset();
        KeepStageOnScreen();
        SuspendBalloonOnStage(false);
        Raise(OnDragStop);
    };
    stage.OnResize = [this](TAssistantStage*) {
        if (LibraryOpen())
            Raise(OnResize);
    };
    stage.Bulb()->SetOnClick([this](THintBulb*) {
        IdleReset();
        Raise(OnHintBulbClick);
    });
}

// SetVisible and Loaded show the character only when this holds. Otherwise FVisible keeps the wish
// until SetActorLibrary opens a usable library and shows the character itself.
bool TAssistant::LibraryOpen() const {
    return !FDirector->Actor()->IsEmpty();
}

void TAssistant::IdleReset() {
    FDirector->SetIdleLevel(FirstIdleLevel);
}

void TAssistant::Raise(const TNotifyEvent& event) {
    if (event)
        event(this);
}

// ---- Balloon ---------------------------------------------------------------------------

void TAssistant::WireBalloon() {
    TAssistantBalloon& balloon = *FOwnBalloon;
    balloon.OnBalloonShow = [this](QObject*) { BalloonShown(); };
    balloon.OnBalloonHide = [this](QObject*) { BalloonHidden(); };
    balloon.OnAdjustCustomLabel = [this](QObject*, QWidget* label) {
        if (OnAdjustCustomLabel)
            OnAdjustCustomLabel(this, label);
    };
    // The hooks of the options are set apart from the balloon's own, so that they alone can be set
    // again after an Assign.
    WireOptionEvents();
}

// Copying options in copies their events too; these are put back after every copy.
void TAssistant::WireOptionEvents() {
    TAssistantBalloon& balloon = *FOwnBalloon;
    balloon.TipsDlg().SetOnTipsTipChange([this](QObject*) {
        IdleReset();
        // Another tip in the balloon on screen is new text to read.
        if (FActiveBalloon && FActiveBalloon->Shown() && FActiveBalloon->Kind() == bkTips)
            ReadBalloonAloud();
        Raise(OnTipsTipChange);
    });
    TGuideDlgOptions& guide = balloon.GuideDlg();
    guide.OnGuideRequestChange = [this](QObject*) {
        IdleReset();
        Raise(OnGuideRequestChange);
    };
    guide.OnGuideTopicClick = [this](QObject*, int32_t topic) {
        IdleReset();
        if (OnGuideTopicClick)
            OnGuideTopicClick(this, topic);
    };
    guide.OnGuideSearchClick = [this](QObject*) {
        IdleReset();
        Raise(OnGuideSearchClick);
    };
    guide.OnGuideOptionsClick = [this](QObject*) {
        IdleReset();
        // Without a handler the click leaves the balloon open; with one the balloon is closed
        // before the handler runs.
        if (!OnGuideOptionsClick)
            return;
        FActiveBalloon->Close();
        Raise(OnGuideOptionsClick);
    };
    // A guide button without a handler is disabled.
    guide.OnGuideGetBtnStates = [this](QObject*, bool& options, bool& search) {
        // This can turn a button off but not on: one that the options disable stays disabled even
        // when it has a handler.
        options = options && OnGuideOptionsClick;
        search = search && OnGuideSearchClick;
    };
    balloon.HintDlg().OnHintTopicClick = [this](QObject*, int32_t topic) {
        IdleReset();
        if (OnHintTopicClick)
            OnHintTopicClick(this, topic);
    };
}

// A tip or a hint takes the bulb off the stage, while a modal balloon of another kind just
// disables it. BalloonHidden undoes both.
void TAssistant::BalloonShown() {
    IdleReset();
    if (BalloonTipsOrHint())
        FStage->Bulb()->SetShown(false);
    if (BalloonModal())
        FStage->Bulb()->setEnabled(false);
    ReadBalloonAloud();
    Raise(OnBalloonShow);
}

void TAssistant::ReadBalloonAloud() {
    // Gone first while the component is destroyed.
    if (!FVoice)
        return;
    // Runs for a balloon just shown and again when the tip in it changes. FActiveBalloon must be
    // set by then, as it is used here without a test.
    FVoice->BalloonShown(TAssistantBalloon::LabelCaption(FActiveBalloon->Msg));
}

void TAssistant::BalloonHidden() {
    IdleReset();
    if (FVoice)
        FVoice->BalloonHidden();
    // Worked out afresh each time a balloon goes: the bulb can be clicked if OnHintBulbClick has a
    // handler at this moment.
    FStage->Bulb()->setEnabled(static_cast<bool>(OnHintBulbClick));
    // Unlike BulbFree, this does not ask about the balloon, since that is the thing going away. A
    // move, a showing or a hiding under way still keeps the bulb back, and each of them settles it
    // at its own end.
    FStage->Bulb()->SetShown(FHintBulb && !IsMoving() && !FInShow && !FInHide);
    if (!FDestroying)
        Raise(OnBalloonHide);
}

bool TAssistant::BalloonOnStage() const {
    return FActiveBalloon && FActiveBalloon->Stage() == FStage.get();
}

bool TAssistant::BalloonModal() const {
    return FActiveBalloon && FActiveBalloon->InModalLoop();
}

bool TAssistant::BalloonTipsOrHint() const {
    const TBalloonKind kind = BalloonKindOnScreen();
    return kind == bkTips || kind == bkHint;
}

// A suspended balloon still counts: it is out of sight for a move or a drag and comes back
// afterwards. Without this the bulb could be brought out beside a tip that is about to return.
TBalloonKind TAssistant::BalloonKindOnScreen() const {
    if (!FActiveBalloon || !(FActiveBalloon->Shown() || FActiveBalloon->Suspended()))
        return bkNone;
    return FActiveBalloon->Kind();
}

void TAssistant::SuspendBalloon(bool value) {
    if (FActiveBalloon)
        FActiveBalloon->SetSuspended(value);
}

void TAssistant::SuspendBalloonOnStage(bool value) {
    if (BalloonOnStage())
        SuspendBalloon(value);
}

// Brings the balloon along after the stage has jumped or changed its dock site. The steps of a
// walk do without it, because BeginMove suspends the balloon until EndMove.
void TAssistant::ReplaceBalloonOnStage() {
    if (BalloonOnStage() && FActiveBalloon->Shown())
        FActiveBalloon->UpdatePlacement();
}

TBalloonOptions& TAssistant::Balloon() const {
    return FOwnBalloon->BalloonOptions();
}

void TAssistant::SetBalloon(const TBalloonOptions* value) {
    // A null changes nothing. WireOptionEvents sets no hooks on these options or on those of
    // MsgDlg, so neither setter needs to wire them again, unlike the three for tips, guide and
    // hint.
    if (value)
        Balloon().Assign(*value);
}

TMsgDlgOptions& TAssistant::MsgDlg() const {
    return FOwnBalloon->MsgDlg();
}

void TAssistant::SetMsgDlg(const TMsgDlgOptions* value) {
    if (value)
        MsgDlg().Assign(*value);
}

TTipsDlgOptions& TAssistant::TipsDlg() const {
    return FOwnBalloon->TipsDlg();
}

void TAssistant::SetTipsDlg(const TTipsDlgOptions* value) {
    if (!value)
        return;
    TipsDlg().Assign(*value);
    WireOptionEvents();
}

TGuideDlgOptions& TAssistant::GuideDlg() const {
    return FOwnBalloon->GuideDlg();
}

void TAssistant::SetGuideDlg(const TGuideDlgOptions* value) {
    if (!value)
        return;
    GuideDlg().Assign(*value);
    WireOptionEvents();
}

THintDlgOptions& TAssistant::HintDlg() const {
    return FOwnBalloon->HintDlg();
}

void TAssistant::SetHintDlg(const THintDlgOptions* value) {
    if (!value)
        return;
    HintDlg().Assign(*value);
    WireOptionEvents();
}

uint16_t TAssistant::MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                int32_t HelpCtx) {
    return MessageDlg(Msg, DlgType, Buttons, HelpCtx, NoDefaultButton);
}

uint16_t TAssistant::MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                int32_t HelpCtx, TMsgDlgBtn DefaultButton) {
    // A non-blocking walk is not waited for: the call returns 0 and no question is asked. A
    // blocking one is allowed to end first.
    if (!WaitMoveEnd())
        return 0;
    FActiveBalloon = FOwnBalloon.get();
    // No context menu on the character while it speaks; the menu comes back however the
    // balloon ends.
    const QPointer<QMenu> menu = FStage->PopupMenu();
    FStage->SetPopupMenu(nullptr);
    // The menu is held in a QPointer because it may be deleted while the balloon waits for its
    // answer; the guard then puts back a null instead of a dangling pointer.
    const TScopeExit menuBack([this, &menu] { FStage->SetPopupMenu(menu); });
    return static_cast<uint16_t>(
        FActiveBalloon->MessageDlg(Msg, DlgType, Buttons, HelpCtx, DefaultButton));
}

uint16_t TAssistant::MessageDlg(const QString& Title, const QString& Msg, TMsgDlgType DlgType,
                                TMsgDlgButtons Buttons, int32_t HelpCtx) {
    // The title belongs to the options that later messages use too, so it is swapped for this one
    // call. The guard puts the old one back even when the call returns 0 early or throws.
    TMsgDlgOptions& options = MsgDlg();
    const QString title = options.Title();
    options.SetTitle(Title);
    const TScopeExit titleBack([&options, &title] { options.SetTitle(title); });
    return MessageDlg(Msg, DlgType, Buttons, HelpCtx, NoDefaultButton);
}

void TAssistant::SetMessageButtonCaption(TMsgDlgBtn Button, const QString& Caption) {
    FOwnBalloon->Contents().Message().SetButtonCaption(Button, Caption);
}

void TAssistant::TellHint(const QString& Text) {
    // During a non-blocking walk the hint is dropped, and neither the description nor the timer is
    // touched.
    if (!WaitMoveEnd())
        return;
    FActiveBalloon = FOwnBalloon.get();
    HintDlg().SetDescription(Text);
    FActiveBalloon->ShowHintNoActivate();
    // A new hint starts with clean flags. A FHintDue left over from the hint before would close
    // this one at the first end of speech.
    FHintDue = false;
    FHintWaited = false;
    // With a lifetime of 0 or less no timer is started. Starting a timer that already runs begins
    // its time anew, so a hint that replaces another gets its full lifetime.
    if (FHintLifetime > 0)
        FHintTimer->start(FHintLifetime);
}

void TAssistant::HintLifetimeOver() {
    // The balloon may have been closed, or replaced by one of another kind, since the timer was
    // started.
    if (BalloonKindOnScreen() != bkHint || !FVoice)
        return;
    // Never cut short while it is being read: the end of its speech closes it then.
    if (FVoice->IsSpeaking()) {
        // SpeechEnded picks this up and closes the hint.
        FHintDue = true;
        return;
    }
    // A reading not yet begun gets one more lifetime to begin: a machine without sound never
    // begins it.
    if (FVoice->ReadingBalloon() && !std::exchange(FHintWaited, true)) {
        // The exchange lets this happen once per hint: with a lifetime of 5000 ms, a hint whose
        // reading does not begin is closed after 10000 ms.
        FHintTimer->start(FHintLifetime);
        return;
    }
    CloseHint();
}

void TAssistant::SpeechEnded() {
    // The flag is cleared whatever balloon is up now. CloseHint checks the kind itself, so a late
    // end of speech does not close a message or a tip.
    if (std::exchange(FHintDue, false))
        CloseHint();
}

void TAssistant::CloseHint() {
    if (BalloonKindOnScreen() == bkHint)
        FActiveBalloon->Close();
}

// ---- Form text -------------------------------------------------------------------------

QString TAssistant::SaveToText() const {
    // Just the values that differ from the defaults are written. The numbers compared with below
    // (1000, 8000, 8 and 100) have to be the values a new component starts with, or a value equal
    // to one of them would be lost when the text is read back.
    TFormWriter writer(QStringLiteral("TAssistant"));
    if (!ActorLibrary().isEmpty())
        writer.WriteString(QStringLiteral("ActorLibrary"), ActorLibrary());
    if (!AlwaysOnTop())
        writer.WriteBoolean(QStringLiteral("AlwaysOnTop"), false);
    if (!AutoIdle())
        writer.WriteBoolean(QStringLiteral("AutoIdle"), false);
    if (FBiDiMode != bdLeftToRight)
        writer.WriteIdent(QStringLiteral("BiDiMode"), FBiDiMode, BiDiModeNames);
    if (FBlockingMove)
        writer.WriteBoolean(QStringLiteral("BlockingMove"), true);
    if (!Draggable())
        writer.WriteBoolean(QStringLiteral("Draggable"), false);
    // The site is saved by its object name, which FindOwned looks up on reading; a site without a
    // name is left out. The bytes are kept in a local because the list given to WriteIdent points
    // into them.
    const QByteArray dockSite = FDockSite ? FDockSite->objectName().toLatin1() : QByteArray();
    if (!dockSite.isEmpty())
        writer.WriteIdent(QStringLiteral("DockSite"), 0, {dockSite.constData()});
    if (FFastShowHide)
        writer.WriteBoolean(QStringLiteral("FastShowHide"), true);
    if (StageLeft() != 0)
        writer.WriteInteger(QStringLiteral("StageLeft"), StageLeft());
    if (StageTop() != 0)
        writer.WriteInteger(QStringLiteral("StageTop"), StageTop());
    if (FHintBulb)
        writer.WriteBoolean(QStringLiteral("HintBulb"), true);
    const QByteArray menu = PopupMenu() ? PopupMenu()->objectName().toLatin1() : QByteArray();
    if (!menu.isEmpty())
        writer.WriteIdent(QStringLiteral("PopupMenu"), 0, {menu.constData()});
    if (Priority() != QThread::NormalPriority)
        writer.WriteIdent(QStringLiteral("Priority"), Priority(), PriorityNames);
    if (MinIdleTime() != 1000)
        writer.WriteInteger(QStringLiteral("MinIdleTime"), MinIdleTime());
    if (MaxIdleTime() != 8000)
        writer.WriteInteger(QStringLiteral("MaxIdleTime"), MaxIdleTime());
    if (FMoveStep != 8)
        writer.WriteInteger(QStringLiteral("MoveStep"), FMoveStep);
    if (Mute())
        writer.WriteBoolean(QStringLiteral("Mute"), true);
    if (ReadAloud())
        writer.WriteBoolean(QStringLiteral("ReadAloud"), true);
    if (Speed() != 100)
        writer.WriteInteger(QStringLiteral("Speed"), Speed());
    // This is the wish and not the state on screen: a character that waits for a usable library is
    // still saved as visible.
    if (FVisible)
        writer.WriteBoolean(QStringLiteral("Visible"), true);
    Balloon().WriteProperties(writer, QStringLiteral("Balloon."));
    MsgDlg().WriteProperties(writer, QStringLiteral("MsgDlg."));
    TipsDlg().WriteProperties(writer, QStringLiteral("TipsDlg."));
    GuideDlg().WriteProperties(writer, QStringLiteral("GuideDlg."));
    HintDlg().WriteProperties(writer, QStringLiteral("HintDlg."));
    return writer.Text();
}

void TAssistant::LoadFromText(const QString& text) {
    TFormReader reader(text);
    // Checked before the first property is set, so a text of another class changes nothing.
    if (reader.ClassName() != QLatin1String("TAssistant"))
        throw EFormError(QStringLiteral("The text holds a %1, not a TAssistant")
                             .arg(reader.ClassName())
                             .toStdString());
    // While this is set, ShowCharacter does nothing, SetDockSite just remembers the site, and
    // SetActorLibrary does not pass on the error of a library that cannot be opened. Loaded then
    // shows the character once all the properties are known.
    FLoading = true;
    try {
        for (const TFormProperty& property : reader.Properties())
            ReadProperty(property);
    } catch (...) {
        // Properties read before the failure keep their new values, and Loaded is not run.
        FLoading = false;
        throw;
    }
    FLoading = false;
    Loaded();
}

void TAssistant::ReadProperty(const TFormProperty& property) {
    const QString name = property.Name(0);
    // A name of several parts belongs to a group of options. The first part picks the group, and
    // the 1 passed on tells its reader to go on from the second part.
    if (!property.IsLast(0))
        return ReadOptionsProperty(property);
    if (name == QLatin1String("ActorLibrary"))
        return SetActorLibrary(property.AsString());
    if (name == QLatin1String("AlwaysOnTop"))
        return SetAlwaysOnTop(property.AsBoolean());
    if (name == QLatin1String("AutoIdle"))
        return SetAutoIdle(property.AsBoolean());
    if (name == QLatin1String("BiDiMode"))
        return SetBiDiMode(static_cast<TBiDiMode>(property.AsIdent(BiDiModeNames)));
    if (name == QLatin1String("BlockingMove"))
        return SetBlockingMove(property.AsBoolean());
    if (name == QLatin1String("Draggable"))
        return SetDraggable(property.AsBoolean());
    if (name == QLatin1String("DockSite"))
        return SetDockSite(FindOwned(property));
    if (name == QLatin1String("FastShowHide"))
        return SetFastShowHide(property.AsBoolean());
    if (name == QLatin1String("StageLeft"))
        return SetStageLeft(static_cast<int32_t>(property.AsInteger(INT32_MIN, INT32_MAX)));
    if (name == QLatin1String("StageTop"))
        return SetStageTop(static_cast<int32_t>(property.AsInteger(INT32_MIN, INT32_MAX)));
    if (name == QLatin1String("HintBulb"))
        return SetHintBulb(property.AsBoolean());
    if (name == QLatin1String("PopupMenu")) {
        QMenu* menu = qobject_cast<QMenu*>(FindOwned(property));
        if (!menu)
            property.Fail(QStringLiteral("%1 is not a popup menu").arg(property.FText));
        return SetPopupMenu(menu);
    }
    if (name == QLatin1String("Priority"))
        return SetPriority(static_cast<QThread::Priority>(property.AsIdent(PriorityNames)));
    if (name == QLatin1String("MinIdleTime"))
        return SetMinIdleTime(static_cast<uint16_t>(property.AsInteger(0, UINT16_MAX)));
    if (name == QLatin1String("MaxIdleTime"))
        return SetMaxIdleTime(static_cast<uint16_t>(property.AsInteger(0, UINT16_MAX)));
    if (name == QLatin1String("MoveStep"))
        return SetMoveStep(static_cast<uint8_t>(property.AsInteger(0, UINT8_MAX)));
    if (name == QLatin1String("Mute"))
        return SetMute(property.AsBoolean());
    if (name == QLatin1String("ReadAloud"))
        return SetReadAloud(property.AsBoolean());
    if (name == QLatin1String("Speed"))
        return SetSpeed(static_cast<uint16_t>(property.AsInteger(0, UINT16_MAX)));
    // For a hidden character this records the wish alone, as ShowCharacter returns while FLoading
    // is set. Visible may therefore stand before the library or the dock site in the text.
    if (name == QLatin1String("Visible"))
        return SetVisible(property.AsBoolean());
    property.FailUnknown();
}

void TAssistant::ReadOptionsProperty(const TFormProperty& property) {
    const QString name = property.Name(0);
    if (name == QLatin1String("Balloon"))
        return Balloon().ReadProperty(property, 1);
    if (name == QLatin1String("MsgDlg"))
        return MsgDlg().ReadProperty(property, 1);
    if (name == QLatin1String("TipsDlg"))
        return TipsDlg().ReadProperty(property, 1);
    if (name == QLatin1String("GuideDlg"))
        return GuideDlg().ReadProperty(property, 1);
    if (name == QLatin1String("HintDlg"))
        return HintDlg().ReadProperty(property, 1);
    property.FailUnknown();
}

// Looks among the widgets below the owner, at any depth, by object name. A component without an
// owner finds nothing. The widget still belongs to its parent.
QWidget* TAssistant::FindOwned(const TFormProperty& property) const {
    if (property.Kind() != TFormProperty::fkIdent)
        property.Fail(QStringLiteral("a component name is expected"));
    QObject* owner = parent();
    QWidget* found = owner ? owner->findChild<QWidget*>(property.FText) : nullptr;
    if (!found)
        property.Fail(QStringLiteral("no component is named %1").arg(property.FText));
    return found;
}

// By now the library, the position and the dock site are all set, whatever their order in the
// text. If no library could be opened, the character stays hidden and FVisible keeps the wish.
void TAssistant::Loaded() {
    if (FVisible && LibraryOpen())
        ShowCharacter(FFastShowHide);
}

void TAssistant::Notification(QObject* component, TOperation operation) {
    // Just the addresses are compared, because the component may already be in its destruction
    // when DockSiteDestroyed calls this.
    if (operation == opRemove && component && component == FDockSite.data())
        SetDockSite(nullptr);
}

// ---- Properties ------------------------------------------------------------------------

QString TAssistant::ActorLibrary() const {
    return FDirector->Actor()->LibraryName();
}

void TAssistant::SetActorLibrary(const QString& value) {
    TAssistantActor& actor = *FDirector->Actor();
    if (SameTextAscii(value, actor.LibraryName()))
        return;
    SuspendBalloonOnStage(true);
    // The error is held back to the end, so that the stage, the balloon and OnChange are first
    // settled for whatever library there is now. Throwing at once would leave the balloon
    // suspended.
    std::exception_ptr error;
    try {
        actor.SetLibraryName(value);
    } catch (...) {
        error = std::current_exception();
    }
    if (actor.IsEmpty()) {
        if (FStage->Shown()) {
            // HideCharacter clears FVisible, so the wish has to be set again after it.
            HideCharacter(true);
            // The character comes back when a usable library is set.
            FVisible = true;
        }
    } else {
        FStage->resize(actor.ActorWidth(), actor.ActorHeight());
        if (FStage->Shown()) {
            DockStage();
            // The frames carry their own colour table; a repaint shows the new colours.
            FStage->update();
            // The new character is already on screen and starts from its resting pose.
            FDirector->PlayCategory(RestCategory);
        } else if (FVisible) {
            // Comes up without the appearing animation, whatever FFastShowHide says.
            ShowCharacter(true);
        }
    }
    SuspendBalloonOnStage(false);
    Raise(OnChange);
    // While a form is being read, a library that cannot be opened does not keep the remaining
    // properties from being read.
    if (error && !FLoading)
        std::rethrow_exception(error);
}

bool TAssistant::AlwaysOnTop() const {
    return FStage->AlwaysOnTop();
}

void TAssistant::SetAlwaysOnTop(bool value) {
    FStage->SetAlwaysOnTop(value);
}

bool TAssistant::AutoIdle() const {
    return FDirector->AutoIdle();
}

void TAssistant::SetAutoIdle(bool value) {
    FDirector->SetAutoIdle(value);
}

void TAssistant::SetBiDiMode(TBiDiMode value) {
    FBiDiMode = value;
    // The layout direction is the alignment: placement, the mirrored controls and the menu.
    // The other two right-to-left modes change the reading of the text only.
    const Qt::LayoutDirection direction =
        value == bdRightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    FStage->setLayoutDirection(direction);
    if (FActiveBalloon) {
        FActiveBalloon->setLayoutDirection(direction);
        // With bdRightToLeftNoAlign, for example, the layout stays left to right while the balloon
        // reads its text from right to left.
        FActiveBalloon->SetReadsRightToLeft(value != bdLeftToRight);
    }
}

bool TAssistant::Draggable() const {
    return FStage->Draggable();
}

void TAssistant::SetDraggable(bool value) {
    FStage->SetDraggable(value);
}

void TAssistant::SetDockSite(QWidget* value) {
    if (value == FDockSite.data())
        return;
    // The watch has to join the new site before DockStage puts the stage there: children are
    // deleted in the order they came, and the watch must get its turn first.
    WatchDockSite(value);
    FDockSite = value;
    // While loading, the site is just remembered; ShowCharacter docks the stage when Loaded calls
    // it. The watch is already in place by then.
    if (FLoading || FDestroying)
        return;
    // A hidden stage is kept out of the site, as HideCharacter also does, so that it is not
    // deleted along with the site.
    if (FStage->Shown())
        DockStage();
    else
        FStage->SetParentWindow(nullptr);
    ReplaceBalloonOnStage();
}

void TAssistant::WatchDockSite(QWidget* site) {
    if (FDockWatch) {
        FDockWatch->Release();
        delete FDockWatch;
        FDockWatch = nullptr;
    }
    if (site)
        FDockWatch = new TDockWatch(site, [this, site] { DockSiteDestroyed(site); });
}

void TAssistant::DockSiteDestroyed(QWidget* site) {
    // The watch is being deleted with its site.
    FDockWatch = nullptr;
    // This ends in SetDockSite(nullptr), which takes the stage out of the site. FDockWatch has to
    // be null by then, or WatchDockSite would delete the watch a second time.
    Notification(site, opRemove);
}

int32_t TAssistant::StageLeft() const {
    // In the dock site's coordinates while the stage is docked, and in those of the screen
    // otherwise.
    return FStage->x();
}

// Positions are taken into the window system's range first: beyond it Qt's own geometry sums
// overflow, and no screen lies there.
void TAssistant::SetStageLeft(int32_t value) {
    value = ClampToWindowSystem(value);
    if (value == FStage->x())
        return;
    FStage->move(value, FStage->y());
    ReplaceBalloonOnStage();
}

int32_t TAssistant::StageTop() const {
    return FStage->y();
}

void TAssistant::SetStageTop(int32_t value) {
    value = ClampToWindowSystem(value);
    if (value == FStage->y())
        return;
    FStage->move(FStage->x(), value);
    ReplaceBalloonOnStage();
}

void TAssistant::SetHintBulb(bool value) {
    if (value == FHintBulb)
        return;
    FHintBulb = value;
    // If something holds the bulb back now, the stored wish is used later: EndMove, BalloonHidden
    // and ShowCharacter each read FHintBulb when they finish.
    FStage->Bulb()->SetShown(value && !IsMoving() && BulbFree());
}

// Moves are left out on purpose of the callers: SetHintBulb tests IsMoving itself, while EndMove
// asks when its own move is still counted in FMoveCount.
bool TAssistant::BulbFree() const {
    return !FInShow && !FInHide && !BalloonTipsOrHint();
}

QMenu* TAssistant::PopupMenu() const {
    return FStage->PopupMenu();
}

void TAssistant::SetPopupMenu(QMenu* value) {
    if (value != FStage->PopupMenu())
        FStage->SetPopupMenu(value);
}

QThread::Priority TAssistant::Priority() const {
    // A thread started without a priority of its own runs at that of the GUI thread.
    const QThread::Priority priority = FDirector->Engine()->priority();
    return priority == QThread::InheritPriority ? QThread::NormalPriority : priority;
}

void TAssistant::SetPriority(QThread::Priority value) {
    if (value == QThread::InheritPriority)
        value = QThread::NormalPriority;
    FDirector->SetPriority(value);
}

uint16_t TAssistant::MinIdleTime() const {
    return FDirector->MinIdleTime();
}

void TAssistant::SetMinIdleTime(uint16_t value) {
    FDirector->SetMinIdleTime(value);
}

uint16_t TAssistant::MaxIdleTime() const {
    return FDirector->MaxIdleTime();
}

void TAssistant::SetMaxIdleTime(uint16_t value) {
    FDirector->SetMaxIdleTime(value);
}

void TAssistant::SetMoveStep(uint8_t value) {
    // A step of 0 is ignored and the old one kept, although a form text may hold it. SetSpeed
    // treats 0 the same way.
    if (value != 0)
        FMoveStep = value;
}

bool TAssistant::Mute() const {
    return FDirector->Engine()->Mute();
}

void TAssistant::SetMute(bool value) {
    FDirector->Engine()->SetMute(value);
    // The voice has a mute of its own, so both must be told. Mute() reads the engine's alone.
    FVoice->SetMute(value);
}

uint16_t TAssistant::Speed() const {
    return FDirector->Engine()->Speed();
}

void TAssistant::SetSpeed(uint16_t value) {
    if (value != 0)
        FDirector->Engine()->SetSpeed(value);
}

// ---- Showing and hiding ----------------------------------------------------------------

void TAssistant::SetVisible(bool value) {
    if (value == FVisible)
        return;
    FVisible = value;
    // The stage can already be as wanted, because FVisible may be no more than a wish: a character
    // waiting for its library is not on screen, and setting false then just withdraws the wish.
    if (value == FStage->Shown())
        return;
    if (!value)
        HideCharacter(FFastShowHide);
    else if (LibraryOpen())
        ShowCharacter(FFastShowHide);
}

bool TAssistant::IsShown() const {
    return FStage->Shown();
}

void TAssistant::ShowCharacter(bool Fast) {
    // FInShow turns away a second call made while the first is still waiting for the appearance to
    // end.
    if (FInShow || FStage->Shown() || FLoading)
        return;
    const auto inShow = FlagScope(FInShow);
    FVisible = true;
    FDirector->SetActive(true);
    // The balloon is held back until the character has appeared or taken its resting pose.
    SuspendBalloonOnStage(true);
    DockStage();
    FStage->SetShown(true);
    if (Fast) {
        FDirector->PlayCategory(RestCategory);
    } else if (const uint32_t appear = FDirector->PlayCategory(AppearCategory); appear != 0) {
        FDirector->WaitForRequest(appear);
    } else {
        // PlayCategory returned 0, so there is no appearance to wait for, and the resting pose
        // takes its place.
        FDirector->PlayCategory(RestCategory);
    }
    SuspendBalloon(false);
    FStage->Bulb()->SetShown(FHintBulb);
}

void TAssistant::HideCharacter(bool Fast) {
    if (FInHide || !FStage->Shown())
        return;
    // While the waits below run, this flag makes Play return 0, keeps clicks from the handlers,
    // turns away a second hide and lets BeginMove place the stage without a walk.
    const auto inHide = FlagScope(FInHide);
    FStage->Bulb()->SetShown(false);
    SuspendBalloonOnStage(true);
    if (Fast) {
        FinishMove();
    } else {
        // Just a blocking move resets this event, so that is what is waited for here. Whatever
        // plays is then stopped, and the stage stays up until the leaving animation has been
        // played.
        WaitWithMessages(FMoveDoneEvent, INFINITE);
        FDirector->StopAll(false);
        FDirector->WaitForRequest(FDirector->PlayCategory(LeaveCategory));
    }
    // From here on the OnFrame hook leaves the stage's region alone.
    FDirector->SetActive(false);
    // Released before the stage is hidden, because the stage's OnHide hook looks for a balloon
    // that is shown, to close it or, if it is modal, to place it anew.
    SuspendBalloon(false);
    FStage->SetShown(false);
    FStage->SetParentWindow(nullptr);
    FVisible = false;
}

void TAssistant::DockStage() {
    FStage->SetParentWindow(FDockSite);
    // Taking the stage out of a site that is going away leaves it hidden.
    if (FStage->Shown() && !FStage->isVisible())
        FStage->show();
    FStage->KeepOnTop();
    FStage->UpdateStageRegion();
}

uint32_t TAssistant::Play(uint8_t Category) {
    // The 0 tells the caller that nothing was started, as the character is hidden or on its way
    // out.
    if (FInHide || !FStage->Shown())
        return 0;
    return FVoice->PlayCategory(Category);
}

void TAssistant::PlaceAt(int32_t X, int32_t Y) {
    const QPoint point = ClampToWindowSystem(QPoint(X, Y));
    if (point == FStage->pos())
        return;
    FStage->move(point);
    ReplaceBalloonOnStage();
}

void TAssistant::KeepStageOnScreen() {
    // Docked, the stage lives in its dock site's coordinates and is kept there.
    if (!FStage->isWindow())
        return;
    // The stage is frameless: its window is all there is of it on the screen.
    const QRect stage(FStage->pos(), FStage->size());
    QScreen* best = nullptr;
    // Starting below 0 lets a screen that shares nothing with the stage (area 0) be chosen too, so
    // a stage dragged off all the screens goes to the first in the list.
    qint64 bestArea = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(stage);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (best == nullptr)
        return;
    const QRect area = best->availableGeometry();
    // The right edge of a QRect is left + width - 1, hence the + 1. On a screen from 0 to 1919 a
    // stage 200 wide is held between 0 and 1720. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp does not allow; a stage wider than the screen goes to
    // its left edge.
    const int x =
        std::clamp(stage.x(), area.left(), std::max(area.left(), area.right() + 1 - stage.width()));
    const int y =
        std::clamp(stage.y(), area.top(), std::max(area.top(), area.bottom() + 1 - stage.height()));
    PlaceAt(x, y);
}

// ---- Moves -----------------------------------------------------------------------------

bool TAssistant::MoveInterruptible() const {
    // A blocking move resets the event before it begins. An event that is set while a move is
    // counted therefore means a walk that no caller of MoveTo is waiting for.
    return FMoveDoneEvent.IsSet() && IsMoving();
}

// Returns false at once for an interruptible walk, and the caller then gives up what it was about
// to do. True means that no move is under way any more.
bool TAssistant::WaitMoveEnd() {
    if (MoveInterruptible())
        return false;
    // A loop, because the wait can return for another reason than the event, and a handler run
    // during it may have started another move.
    while (IsMoving())
        WaitWithMessages(FMoveDoneEvent, INFINITE);
    return true;
}

// Read and written as a whole under the lock, so that x and y belong to the same target.
QPoint TAssistant::MoveTarget() const {
    return FMoveTarget.WithLocked([](const QPoint& target) { return target; });
}

void TAssistant::SetMoveTarget(const QPoint& value) {
    FMoveTarget.WithLocked([&](QPoint& target) { target = value; });
}

void TAssistant::FinishMove() {
    if (!IsMoving())
        return;
    // While this is set, StepMove works out no more steps and reports the walk as over.
    const auto inFinishMove = FlagScope(FInFinishMove);
    if (MoveInterruptible()) {
        // With the present position as the target, the next step finds the character arrived and
        // ends the walk. This returns without waiting for that step.
        SetMoveTarget(FStage->pos());
        return;
    }
    while (IsMoving())
        WaitWithMessages(FMoveDoneEvent, INFINITE);
}

void TAssistant::MoveStage(const QPoint& point) {
    FStage->move(point);
}

bool TAssistant::BeginMove() {
    // Counted before anything else, so that code running during the waits below finds a move under
    // way. The early return takes the count back; otherwise EndMove does.
    ++FMoveCount;
    // A character that is hidden or leaving does not walk: it is put on the target at once,
    // without OnMoveStart or OnMoveStop, and false tells MoveTo that no steps will follow.
    if (!FStage->Shown() || FInHide) {
        MoveStage(MoveTarget());
        --FMoveCount;
        return false;
    }
    // A disabled widget gets no mouse input, so the character cannot be clicked or dragged while
    // it walks. EndMove enables it again.
    FStage->setEnabled(false);
    SuspendBalloon(true);
    FStage->Bulb()->SetShown(false);
    FCurrentMoveCategory = FDirector->MoveCategory(MoveMode, FStage->geometry(), MoveTarget());
    FDirector->StopAll(false);
    FMoveRequest = FDirector->PlayCategory(FCurrentMoveCategory);
    FDirector->WaitForRequest(FMoveRequest);
    // From here on EndMove has to follow: it ends this hold, brings back the balloon and the bulb,
    // enables the stage and lowers FMoveCount.
    FDirector->BeginHold();
    Raise(OnMoveStart);
    return true;
}

bool TAssistant::StepMove(int32_t StepX, int32_t StepY) {
    QPoint next;
    bool result = false;
    FMoveTarget.WithLocked([&](const QPoint& target) {
        next = target;
        if (!FInFinishMove) {
            const QPoint from = FStage->pos();
            // Taken in 64 bits, since the difference of two 32-bit coordinates, and its product
            // with the step below, may not fit in 32.
            const int64_t dx = int64_t(target.x()) - from.x();
            const int64_t dy = int64_t(target.y()) - from.y();
            // The longer axis moves by its step, the other in proportion.
            if (std::llabs(dx) > std::llabs(dy))
                StepY = static_cast<int32_t>(std::llabs(dy) * StepX / std::llabs(dx));
            else if (dy != 0)
                StepX = static_cast<int32_t>(std::llabs(dx) * StepY / std::llabs(dy));
            // From (0, 0) to (100, 50) with steps of 8, x is the longer axis and StepY becomes 50
            // * 8 / 100 = 4, so the next point is (8, 4). When both differences are 0 neither
            // branch above runs, and nothing is divided by 0.
            next = QPoint(StepTowards(from.x(), target.x(), StepX),
                          StepTowards(from.y(), target.y(), StepY));
        }
        // The step that lands on the target gives false, so the last piece of the way is made
        // below without OnMoving, and StepWalk ends the walk.
        result = next != target;
    });
    // Done after the lock is released, so that a handler of OnMoving can itself read or change the
    // target.
    if (result) {
        MoveStage(next);
        Raise(OnMoving);
    } else if (!FInFinishMove || FInHide) {
        // When FinishMove cuts a walk short the stage stays where it is, unless the character is
        // being hidden; then it is put on the target.
        MoveStage(next);
    }
    return result;
}

void TAssistant::EndMove() {
    // A hop loops for ever: it is stopped here, so that it lands (its exit part) and the
    // resting pose follows, instead of hopping on the spot and holding up every request.
    if (FMoveRequest != 0 && FDirector->IsPending(FMoveRequest))
        FDirector->CancelRequest(FMoveRequest);
    else if (!FDirector->IsBusy())
        FDirector->PlayCategory(RestCategory);
    FMoveRequest = 0;
    FDirector->EndHold();
    // Gone already when the component ends a move in its destruction.
    if (FVoice)
        FVoice->ResumeTalking();
    SuspendBalloon(false);
    FStage->Bulb()->SetShown(FHintBulb && BulbFree());
    FStage->setEnabled(true);
    Raise(OnMoveStop);
    // Lowered last: handlers of OnMoveStop still find a move under way, and a loop waiting on
    // IsMoving goes on after the balloon, the bulb and the stage are restored.
    --FMoveCount;
}

bool TAssistant::MoveTo(int32_t X, int32_t Y) {
    // A walk still under way ends where the character stands, with its OnMoveStop and, if it was
    // blocking, its event, before the new target is set.
    if (FWalking)
        EndWalk();
    SetMoveTarget(QPoint(X, Y));
    // Copied once, because a handler that runs during BeginMove may change the property, while the
    // reset here and the wait below have to agree.
    const bool blocking = FBlockingMove;
    if (blocking)
        FMoveDoneEvent.Reset();
    if (!BeginMove()) {
        // No walk was started, so EndWalk will not set the event; left reset, it would hold up
        // HideCharacter.
        FMoveDoneEvent.Set();
        return false;
    }
    FBlockingWalk = blocking;
    FWalking = true;
    FWalkTimer->start();
    // For a non-blocking move true means that the walk has begun; the timer carries it on after
    // the return.
    if (!blocking)
        return true;
    // The timer's steps run among the messages that this wait handles. FWalking decides when to
    // leave, and the event just wakes the loop.
    while (FWalking) {
        if (WaitWithMessages(FMoveDoneEvent, INFINITE) != WAIT_OBJECT_0 && FWalking) {
            // The application is quitting: the character arrives at once.
            MoveStage(MoveTarget());
            EndWalk();
        }
    }
    return true;
}

void TAssistant::StepWalk() {
    FWalkTimer->start();
    // Both axes are offered the same step, and StepMove cuts down the shorter one. After the last
    // step EndWalk stops the timer that was armed above.
    if (!StepMove(FMoveStep, FMoveStep))
        EndWalk();
}

void TAssistant::EndWalk() {
    // Cleared, and the timer stopped, before EndMove raises OnMoveStop, so that no further step of
    // this walk runs while the handlers do.
    FWalking = false;
    FWalkTimer->stop();
    EndMove();
    if (FBlockingWalk) {
        FBlockingWalk = false;
        // Set after EndMove, so that the caller waiting in MoveTo goes on with the balloon, the
        // bulb and the stage already restored.
        FMoveDoneEvent.Set();
    }
}
