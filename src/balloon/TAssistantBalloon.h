// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "balloon/BalloonPlacement.h"
#include "balloon/BalloonTypes.h"
#include "balloon/TBalloonOptions.h"
#include "balloon/TGuideDlgOptions.h"
#include "balloon/THintDlgOptions.h"
#include "balloon/TMsgDlgOptions.h"
#include "balloon/TTipsDlgOptions.h"
#include "balloon/TTopicPage.h"
#include "stage/TAssistantStage.h"
#include "widgets/TOffice97Button.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QEventLoop;
class QFrame;
class QLabel;
class QPlainTextEdit;

// The window through which the character speaks: a borderless, shaped, stay-on-top top-level
// window beside the character's stage, cut to a speech or thought balloon pointing at it, with
// one kind of content at a time in its client panel. It shows and hides (also at the request
// of other threads), appears with a short growing-outline effect, stays directly above its
// stage, shows with or without taking the activation, and runs a modal loop of its own in
// which the application's other windows take no input while the stage and the balloon do.
//
// Threads: a widget of the GUI thread. Only ShowBalloon may be called from another thread (it
// then posts its work to the GUI thread); Shown may be read from any thread.
//
// How the class is split, so that each kind of content can be added on its own:
// - TAssistantBalloon.cpp: the window itself (creation, showing, suspension, the appearing
//   effect, z-order, activation, the modal loop, painting, Esc, ReplaceLabel, placement).
// - TAssistantBalloonContent.cpp: what all kinds share: CreateContentControls (the controls of
//   the client panel, made once by the constructor), OptionsChanged (the change hook of every
//   option object, and called once at creation), SetKind and ArrangeContent, which runs the
//   arranger of the current kind.
// - One file per kind of content (message and query, tips, guide, hint, topic pages), each
//   holding that kind's operations and its Arrange... function, declared below in the section
//   of its kind. A kind adds its arranger to the switch in ArrangeContent, its buttons to the
//   rebuild in OptionsChanged, and its own fields in its section here. The window needs of the
//   content only that it sizes ClientPanel, sets FocusControl and Thought, and then calls
//   ShowModal, ShowNoActivate or ShowActivate (and UpdatePlacement after a size change).
//
// What a kind of content is given by the shared machinery (section "Shared content machinery"):
// - its buttons, made by one recipe: ButtonWidth over the captions of the buttons that will be
//   present gives their common width; CreateButton makes a missing one (hidden, with its tag
//   and click handler); ApplyButtonRecipe gives it, every time the kind is built, its caption,
//   size, look, colours and fonts, and shows it only while the kind is on show; FreeButton lets
//   go of one that is no longer needed. The kind's Build...Buttons runs from OptionsChanged.
// - ArrangeHeader, which lays out icon, title and text from the top of ClientPanel, sets the
//   panel's width and answers where the kind's own controls go; the arranger then sets the
//   panel's height and calls MirrorIfRightToLeft last.
// - SetLabelCaption and SetIconPicture for the title, the text and the icon.
class TAssistantBalloon : public QWidget {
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

    // The geometry of the last placement: the window's rectangle on the screen, the body inside
    // it, the room of the arrow, the work area and the stage's rectangle.
    TRect WindowRect() const { return FWindowRect; }
    TRect BodyRect() const { return FBodyRect; }
    int BodyLeft() const { return FBodyRect.Left; }
    int BodyTop() const { return FBodyRect.Top; }
    int ArrowSize() const { return FArrowSize; }
    TRect WorkArea() const { return FWorkArea; }
    TRect StageRect() const { return FStageRect; }
    // The outline last given to the window, in window coordinates.
    const QRegion& Outline() const { return FOutline; }

    // Shows or hides the window; from any thread.
    void ShowBalloon(bool value);
    // Shows without taking the activation; a click on it closes it when nothing in it has the
    // focus. While suspended it only marks that there is content to show on resume.
    void ShowNoActivate();
    // The same, taking the activation.
    virtual void ShowActivate();
    // Shows with the activation and runs the modal loop until a result is set; answers it.
    // Answers mrCancel when the application quits meanwhile, and the current result at once,
    // without a loop, while suspended.
    virtual TModalResult ShowModal();
    // Ends the modal loop after a result was set, unless the close handling refuses.
    void CloseModal();
    // In the modal loop sets mrCancel, otherwise hides the balloon (through the close
    // handling).
    void Close();
    // Computes placement, bounds and, when due, the outline.
    void UpdatePlacement();
    // Replaces a title or message label by a new one of labelClass inside ClientPanel; a label
    // that is not a QLabel is given to OnAdjustCustomLabel. If that throws, the new label is
    // freed, the old one stays, and the exception passes on.
    void ReplaceLabel(QWidget*& label, const QMetaObject* labelClass);

    // Called when the balloon has finished appearing, when it is hidden for good, and for a new
    // title or message label that is not a QLabel.
    TNotifyEvent OnBalloonShow;
    TNotifyEvent OnBalloonHide;
    TCustomLabelEvent OnAdjustCustomLabel;
    // The close handling: OnCloseQuery may refuse, OnClose may change what closing does.
    std::function<bool(QObject* Sender)> OnCloseQuery;
    std::function<void(QObject* Sender, TCloseAction& Action)> OnClose;
    // Where an exception thrown by the close handling inside the modal loop is reported; the
    // loop goes on. Without one, it is written to the debug output.
    std::function<void(const std::exception& error)> OnException;

    // ---- Shared content machinery (TAssistantBalloonContent.cpp) ----

    // Re-applies the options after a change of Sender (any of the five option objects).
    void OptionsChanged(TOptionsObject* Sender);
    void SetKind(TBalloonKind kind);
    // Runs the current kind's arranger when Force is set or the balloon is shown, then
    // re-places a shown balloon.
    void ArrangeContent(bool Force);
    // The balloon's accessible name and description from its title and text.
    void NameForScreenReaders();

    // The height of "H" in the balloon font; the height of every command button (the line
    // height plus 10, at least the metrics' MinButtonHeight); the space added to a caption's
    // width for a button's width (MaxButtonSpacing, halved in the Office 2000 look).
    int LineHeight() const { return FLineHeight; }
    int ButtonHeight() const { return FButtonHeight; }
    int ButtonGap() const { return FButtonGap; }
    // The button recipe (see the class comment).
    int ButtonWidth(const QStringList& captions) const;
    TOffice97Button* CreateButton(int tag, TOffice97Button::TClickEvent onClick);
    void ApplyButtonRecipe(TOffice97Button& button, const QString& caption, int width,
                           TBalloonKind kind) const;
    static void FreeButton(TOffice97Button*& button);
    // Lays out icon, title and text at least MinWidth wide in all and at least ContentWidth
    // wide inside the margins; sets ClientPanel's width; answers the y below the text.
    int ArrangeHeader(int MinWidth, int ContentWidth);
    // In a right-to-left balloon, mirrors the shown controls of the client panel (and theirs).
    void MirrorIfRightToLeft();
    // The caption of the title or the text, whatever the label class.
    static void SetLabelCaption(QWidget* label, const QString& text);
    static QString LabelCaption(const QWidget* label);
    // A null picture hides the icon; any other shows in its own size.
    void SetIconPicture(const QImage& picture);
    bool HasIconPicture() const;

    // ---- Message content (TAssistantBalloonMessage.cpp) ----

    // Shows a message with the MsgDlg options' title, the stock icon of DlgType (the options'
    // CustomIcon for mtCustom) and the buttons of the set, in their own order. With buttons it
    // runs the modal loop and answers the chosen button's result, the check box's state then in
    // MsgDlg().CheckBox(); with none it shows without activation and answers 0 at once.
    // DefaultButton, when in the set, takes the focus (Enter); otherwise OK, Yes or Retry does.
    // Esc presses Cancel, else No, else OK; with none of those Esc does nothing.
    int MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx,
                   TMsgDlgBtn DefaultButton = NoDefaultButton);
    // The help button calls this with the message's help context, and the balloon stays; with
    // no handler it does nothing. A help button of help context 0 is disabled.
    std::function<void(QObject* Sender, int32_t HelpContext)> OnHelp;
    int32_t HelpContext() const { return FHelpContext; }
    TMsgDlgType DlgType() const { return FDlgType; }
    TMsgDlgButtons ButtonSet() const { return FButtonSet; }
    int ButtonCount() const { return FButtonCount; }
    int MsgButtonWidth() const { return FMsgButtonWidth; }
    // The button of the current message, or none when it is not in the set.
    TOffice97Button* MsgButton(TMsgDlgBtn button) const { return FMsgButtons[button]; }
    static QString MsgDlgBtnCaption(TMsgDlgBtn button);

    // ---- Query content (TAssistantBalloonQuery.cpp) ----

    // Asks for one line of text: a modal speech balloon with the title, the text and the icon
    // (a null picture: none) over an input box that holds Text, all of it selected, with the
    // focus, and "&OK" and "Cancel" under it. Enter or OK answers the text in the box as it
    // then stands; Esc or Cancel answers nothing. Whatever the balloon showed before is hidden.
    std::optional<QString> QueryDlg(const QString& Title, const QString& Msg,
                                    const QString& Text = QString(),
                                    const QImage& Picture = QImage());
    int QueryButtonWidth() const { return FQueryButtonWidth; }
    // 0 is OK, 1 is Cancel; they live as long as the balloon.
    TOffice97Button* QueryButton(int index) const { return FQueryButtons.at(index); }

    // ---- Tips, guide and hint content (TAssistantBalloonTips/Guide/Hint/Topics.cpp) ----

    // Shows the tip TipsDlg().TipIndex() with the bulb before its first line and the buttons of
    // TipsDlg().VisibleButtons() ("&Back", "&Next", "Close"), without a modal loop, taking the
    // activation; returns at once. Next and Back change TipsDlg().TipIndex(), which shows the
    // new tip; Close and Esc hide the balloon. Whatever the balloon showed before is hidden.
    void ShowTips();

    // The guide balloon: GuideDlg()'s icon, title, description, a page of its topics, the
    // request box with "&Search" (when AcceptRequest) and the command buttons ("&Options" and
    // "&Search" in the Office 2000 look; "&Tips", "&Options", "Close" under a bold "&Search" in
    // the classic look). Set GuideDlg()'s texts, topics and events first. Both start on the
    // first page of topics, with the request box focused, and hide whatever was shown before.
    // ShowGuide returns at once; a click on a topic calls the topic's own OnClick or else
    // GuideDlg().OnGuideTopicClick, with the topic's id (its TopicID, or its index when that is
    // negative). ShowGuideModal runs the modal loop and answers the id of the topic clicked, or
    // nothing when the balloon was closed (Esc, Close) or the application quit; a topic whose
    // id is 0 does not end the loop. Thought chooses the thought-balloon outline.
    void ShowGuide(bool Thought = false);
    std::optional<int32_t> ShowGuideModal(bool Thought = false);
    // The hint balloon: HintDlg()'s icon, title, description, a page of its topics and "&OK"
    // (which, like Esc, closes it). Otherwise as the guide: ShowHint calls the topic's OnClick
    // or else HintDlg().OnHintTopicClick; ShowHintModal answers the chosen topic's id.
    void ShowHint(bool Thought = false);
    std::optional<int32_t> ShowHintModal(bool Thought = false);
    // The same hint balloon shown without taking the activation, so the focus stays where the
    // user types; a click on it (or its OK) closes it. Returns at once.
    void ShowHintNoActivate(bool Thought = false);

    // The search of the guide (its Search button and Enter in its request box): nothing without
    // GuideDlg().OnGuideSearchClick; otherwise the balloon is hidden, the handler refills the
    // topics (their changes are not shown meanwhile), and the guide appears again from its first
    // page. If the handler throws, the guide is arranged anew but stays hidden, the topics and
    // options are usable again, and the exception passes on. (From the button and the key the
    // exception is reported through OnException; a modal guide's loop then ends.)
    void GuideSearch();

    // The spaces put before every tip so that its first line starts right of the bulb.
    QString TipIndent() const { return FTipIndent; }
    int TipsButtonCount() const { return FTipsButtonCount; }
    int TipsButtonWidth() const { return FTipsButtonWidth; }
    // None for a button that is not among TipsDlg().VisibleButtons().
    TOffice97Button* TipsButton(TTipsDlgBtn button) const { return FTipsButtons[button]; }
    // The command row's buttons (which ones depends on the look) and their common width.
    int GuideButtonCount() const { return FGuideButtonCount; }
    int GuideButtonWidth() const { return FGuideButtonWidth; }
    // None for a command button that is not present; the paging buttons always exist.
    TOffice97Button* GuideButton(TGuideDlgBtn button) const;
    int HintButtonWidth() const { return FHintButtonWidth; }
    // 0 is OK, 1 the previous page, 2 the next page; they live as long as the balloon.
    TOffice97Button* HintButton(int index) const;
    // The topic pages of the guide and the hint (first topic, topics on the page, buttons).
    const TTopicPage& GuidePage() const { return *FGuidePage; }
    const TTopicPage& HintPage() const { return *FHintPage; }

    // ---- Content controls (made by CreateContentControls) ----
    // The client panel is the window's one direct child; the others lie inside it.
    QWidget* ClientPanel = nullptr;
    QLabel* Icon = nullptr;
    // Title and Msg are of the options' label class, so they may be other widgets than QLabel.
    QWidget* Title = nullptr;
    QWidget* Msg = nullptr;
    QFrame* DividerTop = nullptr;
    QFrame* DividerBottom = nullptr;
    QFrame* InputBoxBorder = nullptr;
    QPlainTextEdit* InputBox = nullptr;
    QWidget* TopicsPanel = nullptr;
    QCheckBox* CheckBox = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Window mechanics.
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

    // Content machinery (TAssistantBalloonContent.cpp).
    void CreateContentControls();
    // Whether Esc is left to the content: a message balloon with buttons has a cancel button.
    bool ContentHandlesEscape() const;
    // The input box's frame: light grey in the Office 2000 look, black in the classic one.
    void ColourInputBoxBorder();

    // Message content.
    void LoadMessageIcon();
    void BuildMessageButtons(TMsgDlgBtn DefaultButton);
    void ArrangeMessage();
    // Sets up the check box from the options; answers the width it needs, 0 when hidden.
    int PrepareCheckBox();
    void MessageButtonClick(QObject* Sender);
    void CheckBoxClick(QObject* Sender);

    // Query content.
    void BuildQueryButtons();
    void ArrangeQuery();
    void QueryButtonClick(QObject* Sender);
    // Enter (character 13) in the input box; the key goes on to the box unchanged.
    void InputBoxKeyPress(QObject* Sender, QChar& Key);

    // Tips content.
    void BuildTipsButtons();
    void MakeTipIndent();
    void UpdateTip();
    void ArrangeTips();
    void TipsButtonClick(QObject* Sender);

    // Guide content.
    void BuildGuideButtons();
    void ArrangeGuide();
    // What the rest of the guide needs below its topics.
    int GuideReserve() const;
    void PlaceGuideCommandButtons(int& y, int rowWidth);
    void UpdateGuideButtonStates();
    void GuideButtonClick(QObject* Sender);
    void InputBoxChange(QObject* Sender);

    // Hint content.
    void BuildHintButtons();
    void ArrangeHint();
    void HintButtonClick(QObject* Sender);

    // Topic pages (TAssistantBalloonTopics.cpp).
    TTopicPageLook TopicLook(int reserve) const;
    void TopicClick(QObject* Sender, const TTopicsList& topics, const TTopicClickEvent& event);
    void TurnPage(TTopicPage& page, bool next, void (TAssistantBalloon::*arrange)());
    // Hides the balloon and makes a guide or hint of the options as they are, from its first
    // page; the caller shows it.
    void PrepareTopicBalloon(TBalloonKind kind, bool thought);
    std::optional<int32_t> ShowTopicBalloonModal(TBalloonKind kind, bool thought);
    // Runs a handler of the user's action; what it throws is reported (OnException) instead of
    // unwinding through the event loop, and a modal loop left without its balloon ends.
    void Guarded(const std::function<void()>& action);
    void ReportError(const std::exception& error);
    // Tab moves through controls in this order.
    static void SetTabChain(const std::vector<QWidget*>& chain);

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
    TRect FWindowRect;
    TRect FBodyRect;
    int FArrowSize = 0;
    TRect FWorkArea;
    TRect FStageRect;
    // The inputs of the last placement, from which the outline is made.
    TPlacementInput FLayout;
    QRegion FOutline;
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

    // Shared content.
    int FLineHeight = 0;
    int FButtonHeight = 0;
    int FButtonGap = 0;

    // Message content.
    int32_t FHelpContext = 0;
    TMsgDlgType FDlgType = mtInformation;
    TMsgDlgButtons FButtonSet;
    int FButtonCount = 0;
    int FMsgButtonWidth = 0;
    std::array<TOffice97Button*, 11> FMsgButtons{};

    // Query content.
    int FQueryButtonWidth = 0;
    std::array<TOffice97Button*, 2> FQueryButtons{};

    // Tips content.
    QString FTipIndent;
    int FTipsButtonCount = 0;
    int FTipsButtonWidth = 0;
    std::array<TOffice97Button*, 3> FTipsButtons{};

    // Guide content: the command buttons gbClose..gbSearch; the paging buttons are the page's.
    int FGuideButtonCount = 0;
    int FGuideButtonWidth = 0;
    std::array<TOffice97Button*, 4> FGuideButtons{};
    std::unique_ptr<TTopicPage> FGuidePage;

    // Hint content.
    int FHintButtonWidth = 0;
    TOffice97Button* FHintOK = nullptr;
    std::unique_ptr<TTopicPage> FHintPage;
    // The id of the topic that ended a modal guide or hint.
    std::optional<int32_t> FChosenTopic;
};
