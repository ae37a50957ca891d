// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/BalloonPlacement.h"
#include "balloon/BalloonTypes.h"
#include "balloon/TBalloonContents.h"
#include "balloon/TBalloonControls.h"
#include "balloon/TBalloonOptions.h"
#include "balloon/TGuideDlgOptions.h"
#include "balloon/THintDlgOptions.h"
#include "balloon/TMsgDlgOptions.h"
#include "balloon/TTipsDlgOptions.h"
#include "stage/TAssistantStage.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QEventLoop;
class TBalloonContent;

// The window through which the character speaks: a borderless, shaped, stay-on-top window beside
// the stage, cut to a speech or thought balloon pointing at it, showing one kind of content at a
// time (a TBalloonContent each, made by TBalloonContents) over the controls the kinds share
// (TBalloonControls). It shows and hides, with or without taking the activation, appears with a
// growing outline, stays directly above its stage, and runs a modal loop in which only the stage
// and the balloon take input.
//
// Threads: a widget of the GUI thread. Only ShowBalloon may be called from another thread (it
// then posts its work to the GUI thread); Shown may be read from any thread.
class TAssistantBalloon : public QWidget, public TBalloonControls {
    Q_OBJECT

public:
    // The owner is the platform's component owner; the assistant passes none.
    explicit TAssistantBalloon(QWidget* owner = nullptr);
    ~TAssistantBalloon() override;

    // The five option objects, owned; the assistant publishes them.
    TBalloonOptions& BalloonOptions() { return FBalloonOptions; }
    TMsgDlgOptions& MsgDlg() { return FMsgDlg; }
    TTipsDlgOptions& TipsDlg() { return FTipsDlg; }
    TGuideDlgOptions& GuideDlg() { return FGuideDlg; }
    THintDlgOptions& HintDlg() { return FHintDlg; }

    // The stage the balloon points at; not owned. Attaching another re-places a shown balloon.
    TAssistantStage* Stage() const { return FStage; }
    void SetStage(TAssistantStage* stage);

    TBalloonKind Kind() const { return FKind; }
    TBalloonPlacement Placement() const { return FPlacement; }
    bool Suspended() const { return FSuspended; }
    // The title and text read right to left; where the layout direction is left to right, they
    // stay where that puts them.
    bool ReadsRightToLeft() const { return FReadsRightToLeft; }
    void SetReadsRightToLeft(bool value);
    // Hides the balloon for a while keeping its content, or shows it again at once, beside the
    // stage's place then, without the appearing effect.
    void SetSuspended(bool value);
    // The balloon is meant to be on screen (any thread).
    bool Shown() const { return FShown.load(); }
    bool InModalLoop() const { return FInModalLoop; }
    bool NoActivate() const { return FNoActivate; }
    // Thought-balloon outline instead of a speech balloon; the content sets it before showing.
    bool Thought() const { return FThought; }
    void SetThought(bool value) { FThought = value; }
    // The control made active when the balloon has appeared; kept over a suspension.
    QWidget* FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget* control) { FFocusControl = control; }
    TModalResult ModalResult() const { return FModalResult; }
    // In the modal loop a result other than mrNone ends it (through CloseModal).
    void SetModalResult(TModalResult value);
    // The pending appear timer, 0 when none.
    int AppearTimer() const { return FAppearTimer; }

    // The last placement, and the window's rectangle on the screen in it.
    const TBalloonGeometry& Geometry() const { return FGeometry; }
    TRect WindowRect() const { return FGeometry.Window; }

    // Shows or hides the window; from any thread.
    void ShowBalloon(bool value);
    // Shows without taking the activation; a click on it closes it when nothing in it has the
    // focus. While suspended it only marks that there is content to show on resume.
    void ShowNoActivate();
    // The same, taking the activation.
    virtual void ShowActivate();
    // Shows with the activation and runs the modal loop until a result is set; answers it:
    // mrCancel when the application quits meanwhile, the current result at once while suspended.
    virtual TModalResult ShowModal();
    // Ends the modal loop after a result was set, unless the close handling refuses.
    void CloseModal();
    // In the modal loop sets mrCancel, otherwise hides the balloon through the close handling.
    void Close();
    // Computes placement, bounds and, when due, the outline.
    void UpdatePlacement();

    // Called when the balloon has finished appearing and when it is hidden for good.
    TNotifyEvent OnBalloonShow;
    TNotifyEvent OnBalloonHide;
    // The close handling: OnCloseQuery may refuse, OnClose may change what closing does.
    std::function<bool(QObject* Sender)> OnCloseQuery;
    std::function<void(QObject* Sender, TCloseAction& Action)> OnClose;
    // Where an exception of the close handling in the modal loop, or of a handler of the user's
    // action, is reported; the loop goes on. Without one, it goes to the debug output.
    std::function<void(const std::exception& error)> OnException;

    // Re-applies the options after a change of Sender (any of the five option objects).
    void OptionsChanged(TOptionsObject* Sender);
    void SetKind(TBalloonKind kind);
    // Runs the current kind's arranger when Force is set or the balloon is shown, then
    // re-places a shown balloon.
    void ArrangeContent(bool Force);

    // The kinds of content, each with its own buttons and fields.
    TBalloonContents& Contents() const { return *FContents; }
    // The kinds' operations, each forwarded to its content class, where it is described
    // (OnHelp is TMessageContent's help button's).
    int MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx,
                   TMsgDlgBtn DefaultButton = NoDefaultButton);
    std::function<void(QObject* Sender, int32_t HelpContext)> OnHelp;
    std::optional<QString> QueryDlg(const QString& Title, const QString& Msg,
                                    const QString& Text = QString(),
                                    const QImage& Picture = QImage());
    void ShowTips();
    void ShowGuide(bool Thought = false);
    std::optional<int32_t> ShowGuideModal(bool Thought = false);
    void GuideSearch();
    void ShowHint(bool Thought = false);
    std::optional<int32_t> ShowHintModal(bool Thought = false);
    void ShowHintNoActivate(bool Thought = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void EnsureHandle();
    void ShowOnGuiThread(bool value);
    void ApplyActivation(bool activate);
    void StartAppear();
    void StopAppear();
    void RunAppearEffect();
    void SetWindowColor(const QColor& color);
    void SetShape(const QRegion& region);
    QRegion CreateOutline() const;
    TPlacementInput PlacementInput() const;
    void StackAboveStage();
    void DoHide();
    void KeyPress(int key, bool& handled);
    void MousePress();
    bool CloseQuery();
    void DoClose(TCloseAction& action);
    void BiDiModeChanged();
    TModalResult RunModalLoop();
    void CreateContentControls();

    TBalloonOptions FBalloonOptions;
    TMsgDlgOptions FMsgDlg;
    TTipsDlgOptions FTipsDlg;
    TGuideDlgOptions FGuideDlg;
    THintDlgOptions FHintDlg;
    QPointer<TAssistantStage> FStage;
    TBalloonKind FKind = bkNone;
    TBalloonPlacement FPlacement = bpCenter;
    bool FSuspended = false;
    bool FNoActivate = false;
    bool FInModalLoop = false;
    std::atomic<bool> FShown = false;
    int FAppearTimer = 0;
    bool FThought = false;
    QPointer<QWidget> FFocusControl;
    TBalloonGeometry FGeometry;
    // The one-pixel frame painted along the window's current shape.
    QRegion FFrame;
    bool FAppearing = false;
    bool FReleaseAfterLoop = false;
    // The window's colour: the border colour during the appearing effect, the fill after.
    QColor FWindowColor;
    TModalResult FModalResult = mrNone;
    // The modal loop's event loop while it runs; a result set meanwhile ends it.
    QEventLoop* FModalLoop = nullptr;
    bool FModalLoopEnded = false;
    // A hide posted from another thread skips DoHide, as the window system's own hide does.
    bool FHidingAsync = false;
    bool FDestroying = false;
    std::unique_ptr<TBalloonContents> FContents;
    TBalloonContent* FContent = nullptr; // the kind on show; none for bkNone
};
