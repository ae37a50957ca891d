// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assistant/TAboutMe.h"
#include "assistant/TAssistantVoice.h"
#include "balloon/BalloonTypes.h"
#include "platform/TCriticalSection.h"
#include "platform/TEvent.h"
#include "platform/TGuarded.h"
#include "sound/TSoundPlayer.h"

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QTimer;
class TAssistantBalloon;
class TAssistantDirector;
class TAssistantStage;
class TBalloonOptions;
class TGuideDlgOptions;
class THintDlgOptions;
class TMsgDlgOptions;
class TTipsDlgOptions;

using TPlayEvent = std::function<void(QObject* Sender, uint32_t RequestID)>;
// Level is 1, 2 or 3; a handler that has taken care of the idle time sets Handled.
using TIdleEvent = std::function<void(QObject* Sender, int32_t Level, bool& Handled)>;

enum TBiDiMode : uint8_t {
    bdLeftToRight,
    bdRightToLeft,
    bdRightToLeftNoAlign,
    bdRightToLeftReadingOnly
};

// The one object through which the application deals with the animated character. It owns
// the director (with the actor library and the engine), the stage window with its hint bulb,
// and the balloon; it shows and hides the character, loads actor libraries, plays animations
// by category, puts the character at a screen point or walks it there, and raises the events
// of its parts as its own, with itself as sender, making the character fresh again (idle level
// 33) whenever the user does something with it. Its settings are read from the owner form's
// text (LoadFromText) and written back (SaveToText).
//
// Threads: the component belongs to the GUI thread; every property write and operation runs
// there, and so do its events, except OnPlayStart and OnPlayStop (engine thread) and OnIdle
// (director thread), which are raised as the director calls them: their handlers must not
// touch widgets.
class TAssistant : public QObject {
    Q_OBJECT

public:
    enum TOperation { opInsert, opRemove };

    // The categories the component asks for on its own.
    static constexpr uint8_t LeaveCategory = 32;
    static constexpr uint8_t RestCategory = 60;
    static constexpr uint8_t AppearCategory = 64;
    // The pace of MoveTo: one step of MoveStep pixels per interval.
    static constexpr int MoveIntervalMs = 25;

    // The character starts hidden, without a library. A sound player may be handed in for the
    // engine, and a maker of the speech that reads balloons aloud; without them it makes its
    // own.
    explicit TAssistant(QObject* owner = nullptr,
                        std::unique_ptr<TSoundPlayer> soundPlayer = nullptr,
                        TAssistantVoice::TSpeechMaker makeSpeech = nullptr);
    // Finishes a move, shuts the director down and frees the balloon, the stage and the
    // director, in that order.
    ~TAssistant() override;

    // The published settings as form text ("object TAssistant", only what differs from the
    // defaults), and reading them back: the component counts as being loaded meanwhile, and
    // Loaded follows. A component named in DockSite or PopupMenu is looked up by object name
    // among the owner's descendants. Damaged text or an unknown property raises EFormError.
    QString SaveToText() const;
    void LoadFromText(const QString& text);
    bool Loading() const { return FLoading; }
    bool Destroying() const { return FDestroying; }

    TAboutMe* About() const { return FAbout; }
    void SetAbout(TAboutMe* value) { FAbout = value; }
    QString ActorLibrary() const;
    // Hides the character while the library changes; a failure to open the new one passes on
    // its EActorError after OnChange, except while loading from the form.
    void SetActorLibrary(const QString& value);
    bool AlwaysOnTop() const;
    void SetAlwaysOnTop(bool value);
    bool AutoIdle() const;
    void SetAutoIdle(bool value);
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    bool BlockingMove() const { return FBlockingMove; }
    void SetBlockingMove(bool value) { FBlockingMove = value; }
    bool Draggable() const;
    void SetDraggable(bool value);
    // The control the stage is docked into while shown; the component hears of its
    // destruction and undocks the stage.
    QWidget* DockSite() const { return FDockSite; }
    void SetDockSite(QWidget* value);
    bool FastShowHide() const { return FFastShowHide; }
    void SetFastShowHide(bool value) { FFastShowHide = value; }
    int32_t StageLeft() const;
    void SetStageLeft(int32_t value);
    int32_t StageTop() const;
    void SetStageTop(int32_t value);
    bool HintBulb() const { return FHintBulb; }
    void SetHintBulb(bool value);
    // The stage's popup menu (not owned).
    QMenu* PopupMenu() const;
    void SetPopupMenu(QMenu* value);
    QThread::Priority Priority() const;
    void SetPriority(QThread::Priority value);
    uint16_t MinIdleTime() const;
    void SetMinIdleTime(uint16_t value);
    uint16_t MaxIdleTime() const;
    void SetMaxIdleTime(uint16_t value);
    uint8_t MoveStep() const { return FMoveStep; }
    void SetMoveStep(uint8_t value);
    // Silences the frame sounds and the voice.
    bool Mute() const;
    void SetMute(bool value);
    // Every balloon that appears is read aloud once (TAssistantVoice).
    bool ReadAloud() const { return FVoice->ReadAloud(); }
    void SetReadAloud(bool value) { FVoice->SetReadAloud(value); }
    TAssistantVoice& Voice() const { return *FVoice; }
    uint16_t Speed() const;
    void SetSpeed(uint16_t value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    // The balloon's option objects. Writing copies the contents of a given object in (nothing
    // for none); the component keeps the option objects' events for itself.
    TBalloonOptions& Balloon() const;
    void SetBalloon(const TBalloonOptions* value);
    TMsgDlgOptions& MsgDlg() const;
    void SetMsgDlg(const TMsgDlgOptions* value);
    TTipsDlgOptions& TipsDlg() const;
    void SetTipsDlg(const TTipsDlgOptions* value);
    TGuideDlgOptions& GuideDlg() const;
    void SetGuideDlg(const TGuideDlgOptions* value);
    THintDlgOptions& HintDlg() const;
    void SetHintDlg(const THintDlgOptions* value);

    // Says Msg in the balloon beside the character, as a modal message dialog: answers the
    // modal result of the button chosen (at once and 0 for no buttons). During an
    // interruptible move it shows nothing and answers 0; the character's popup menu is put
    // away meanwhile.
    uint16_t MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int32_t HelpCtx);
    uint16_t MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int32_t HelpCtx, TMsgDlgBtn DefaultButton);
    // The same under a title of its own instead of MsgDlg's, for this one message.
    uint16_t MessageDlg(const QString& Title, const QString& Msg, TMsgDlgType DlgType,
                        TMsgDlgButtons Buttons, int32_t HelpCtx);
    // A caption of the game's own for a message button in place of the stock one; an empty
    // caption brings the stock one back.
    void SetMessageButtonCaption(TMsgDlgBtn Button, const QString& Caption);
    // Tells Text in the hint balloon (HintDlg's icon, title and topics, Text as its
    // description) without taking the activation, so the focus stays where the user types; a
    // click on the balloon closes it, and a later balloon replaces it. It also goes by itself
    // once HintLifetime has passed and its reading aloud has ended. Returns at once. During
    // an interruptible move it shows nothing.
    void TellHint(const QString& Text);
    // How long a told hint stays up at least, in milliseconds; 0 keeps it up until it is
    // closed.
    static constexpr int DefaultHintLifetime = 10000;
    int HintLifetime() const { return FHintLifetime; }
    void SetHintLifetime(int value) { FHintLifetime = value; }
    // Closes the hint balloon when one is on screen or suspended; any other balloon stays.
    void CloseHint();
    // The kind of the balloon on screen or suspended, bkNone when there is none.
    TBalloonKind BalloonKindOnScreen() const;
    TAssistantBalloon* OwnBalloon() const { return FOwnBalloon.get(); }
    TAssistantBalloon* ActiveBalloon() const { return FActiveBalloon; }

    // A random animation of the category, queued; 0 and nothing done while the character is
    // hidden or being hidden.
    uint32_t Play(uint8_t Category);
    // Puts the stage at the screen point at once, keeping its size.
    void PlaceAt(int32_t X, int32_t Y);
    bool IsShown() const;
    void ShowCharacter(bool Fast);
    void HideCharacter(bool Fast);

    // The three parts of a move. A caller sets MoveTarget, calls BeginMove and, when it
    // answered true, StepMove until it answers false, then EndMove. They run on the GUI
    // thread.
    virtual bool BeginMove();
    virtual bool StepMove(int32_t StepX, int32_t StepY);
    virtual void EndMove();
    // Cuts an interruptible move short where the stage stands, or waits for the end of one
    // that is not.
    virtual void FinishMove();
    // Gives the stage DockSite's window as its parent, or none, then puts it on top and
    // reshapes it.
    virtual void DockStage();

    bool IsMoving() const { return FMoveCount != 0; }
    bool MoveInterruptible() const;
    // False at once during an interruptible move; otherwise waits for a move to end.
    bool WaitMoveEnd();
    QPoint MoveTarget() const;
    void SetMoveTarget(const QPoint& value);
    uint8_t CurrentMoveCategory() const { return FCurrentMoveCategory; }
    int32_t MoveCount() const { return FMoveCount; }

    // Walks the character to (X, Y), the stage's new top-left corner (screen coordinates, or
    // the dock site's while docked): sets MoveTarget and calls BeginMove, then StepMove with
    // MoveStep-pixel steps every MoveIntervalMs on the GUI thread's timer until the stage has
    // arrived, then EndMove; the hop animation of the direction of travel plays meanwhile.
    // A hidden character is put there at once (false). Without BlockingMove the walk goes on
    // after the call returns true and counts as interruptible: MessageDlg refuses to speak
    // and FinishMove stops it where it stands. With BlockingMove the call returns once the
    // character has arrived, keeping the windows painting (user input is dropped meanwhile),
    // and nothing can cut the walk short. A walk still under way when MoveTo is called again
    // ends where it stands first.
    bool MoveTo(int32_t X, int32_t Y);

    TAssistantStage* Stage() const { return FStage.get(); }
    TAssistantDirector* Director() const { return FDirector.get(); }

    TPlayEvent OnPlayStart;
    TPlayEvent OnPlayStop;
    TIdleEvent OnIdle;
    TNotifyEvent OnDragStart;
    TNotifyEvent OnDragging;
    TNotifyEvent OnDragStop;
    TNotifyEvent OnMoveStart;
    TNotifyEvent OnMoving;
    TNotifyEvent OnMoveStop;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnChange;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnResize;
    TNotifyEvent OnHintBulbClick;
    TNotifyEvent OnBalloonShow;
    TNotifyEvent OnBalloonHide;
    TCustomLabelEvent OnAdjustCustomLabel;
    TNotifyEvent OnTipsTipChange;
    TNotifyEvent OnGuideRequestChange;
    TNotifyEvent OnGuideSearchClick;
    TNotifyEvent OnGuideOptionsClick;
    TTopicClickEvent OnGuideTopicClick;
    TTopicClickEvent OnHintTopicClick;

protected:
    // After the component has been read from its form: shows the character when Visible is
    // set and a library is open.
    virtual void Loaded();
    // A component this one asked to hear of is being inserted or removed.
    virtual void Notification(QObject* component, TOperation operation);

private:
    class TDockWatch;

    void WireDirector();
    void WireStage();
    void WireBalloon();
    void WireOptionEvents();
    void BalloonShown();
    void BalloonHidden();
    void ReadBalloonAloud();
    void HintLifetimeOver();
    void SpeechEnded();
    bool LibraryOpen() const;
    void IdleReset();
    void Raise(const TNotifyEvent& event);
    // Neither showing nor hiding, and no tips or hint balloon up: the bulb may be shown.
    bool BulbFree() const;
    void WatchDockSite(QWidget* site);
    void DockSiteDestroyed(QWidget* site);
    void MoveStage(const QPoint& point);
    // A stage dragged partly off the screen comes back whole into the free area of the screen
    // that holds most of it.
    void KeepStageOnScreen();
    void StepWalk();
    void EndWalk();
    void ReadProperty(const class TFormProperty& property);
    void ReadOptionsProperty(const class TFormProperty& property);
    QWidget* FindOwned(const class TFormProperty& property) const;

    // The balloon, as far as the component talks to it.
    bool BalloonOnStage() const;
    bool BalloonModal() const;
    bool BalloonTipsOrHint() const;
    void SuspendBalloon(bool value);
    void SuspendBalloonOnStage(bool value);
    void ReplaceBalloonOnStage();

    std::unique_ptr<TAssistantStage> FStage;
    std::unique_ptr<TAssistantDirector> FDirector;
    std::unique_ptr<TAssistantBalloon> FOwnBalloon;
    TAssistantBalloon* FActiveBalloon = nullptr;
    std::unique_ptr<TAssistantVoice> FVoice;
    TAboutMe* FAbout = nullptr;
    QPointer<QWidget> FDockSite;
    TDockWatch* FDockWatch = nullptr;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FHintBulb = false;
    bool FFastShowHide = false;
    bool FVisible = false;
    uint8_t FMoveStep = 8;
    bool FBlockingMove = false;

    std::atomic<int32_t> FMoveCount = 0;
    TEvent FMoveDoneEvent{true};
    // Set from any thread; StepMove holds it while it computes the step towards it.
    TGuarded<QPoint, TCriticalSection> FMoveTarget;
    std::atomic<bool> FInFinishMove = false;
    std::atomic<uint8_t> FCurrentMoveCategory = 0;
    // The request of the hop animation of the move in progress.
    uint32_t FMoveRequest = 0;

    std::atomic<bool> FInShow = false;
    std::atomic<bool> FInHide = false;
    bool FLoading = false;
    std::atomic<bool> FDestroying = false;

    // Drives MoveTo's steps; the walk it runs blocks its caller when FBlockingWalk.
    // A told hint's lifetime; once it is over, the hint goes as soon as it is not being read.
    QTimer* FHintTimer = nullptr;
    int FHintLifetime = DefaultHintLifetime;
    bool FHintDue = false;
    bool FHintWaited = false;

    QTimer* FWalkTimer = nullptr;
    bool FWalking = false;
    bool FBlockingWalk = false;
};
