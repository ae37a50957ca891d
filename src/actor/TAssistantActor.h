// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "actor/ActorRecords.h"
#include "actor/TActorModule.h"
#include "platform/TCriticalSection.h"
#include "platform/TNotifyEvent.h"

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The character of the assistant as its actor library describes it: opens and closes the
// library, checks its descriptor, counts the animations of every category and answers the
// lookups of the director and the engine. Failures to open are EActorError.
//
// Open, Close and LibraryName run on the main thread. The lookups take no lock and may be
// called from the main and director threads while a library is open; the engine brackets
// its reads from Module() with Lock and Unlock, and OnClose lets the director stop the engine
// before anything is freed.
class TAssistantActor {
public:
    using TNotifyEvent = TNotifyEventOf<TAssistantActor>;

    TAssistantActor();
    ~TAssistantActor();
    TAssistantActor(const TAssistantActor&) = delete;
    TAssistantActor& operator=(const TAssistantActor&) = delete;

    const QString& LibraryName() const { return FLibraryName; }
    // Closes the open library and opens the new one, unless only the ASCII letter case
    // differs. On a failure the name is cleared again and the EActorError passes on.
    void SetLibraryName(const QString& name);

    bool IsEmpty() const { return !FModule; }
    void Open();
    void Close();

    uint16_t AnimationCount() const;
    uint16_t ActorWidth() const;
    uint16_t ActorHeight() const;
    uint8_t TransparentIndex() const;
    // The colour table of every frame: 256 opaque colours, empty while closed. Indices past
    // the palette's own entry count are black.
    const QVector<QRgb>& Palette() const { return FPalette; }
    const TActorInfo* Info() const { return FInfo; }
    const TAnimationInfo* AnimationInfo(uint16_t number) const;
    uint16_t CategoryCount(uint8_t category) const;

    // An animation of the category: with n = 0 one at random, otherwise the n-th member
    // (n mod count when n is beyond the count). 0 when there is none.
    uint16_t FindAnimation(uint8_t category, uint16_t n = 0) const;
    // The highest-numbered animation whose name equals name, ignoring ASCII letter case.
    uint16_t IndexOfAnimation(const QByteArray& name) const;

    void Lock() { FLock.Enter(); }
    void Unlock() { FLock.Leave(); }
    // The same for std::lock_guard.
    void lock() { Lock(); }
    void unlock() { Unlock(); }
    // The open library, from which the engine reads animation and sound resources; null
    // while closed.
    const TActorModule* Module() const { return FModule.get(); }

    TNotifyEvent OnOpen;
    TNotifyEvent OnClose;

private:
    // Empty when the descriptor is sound; otherwise what is wrong with it.
    QString ReadActorInfo();
    void CountCategories();
    void MakePalette();
    void Forget();

    std::unique_ptr<TActorModule> FModule;
    QVector<QRgb> FPalette;
    QString FLibraryName;
    const TActorInfo* FInfo = nullptr;
    TCriticalSection FLock;
    std::array<uint16_t, CountedCategories> FCategoryCounts{};

    // The descriptor copied out of the library into records of our own.
    TActorInfo FInfoRecord{};
    std::vector<TAnimationInfo> FAnimations;
};
