// SPDX-License-Identifier: GPL-3.0-or-later
#include "actor/TAssistantActor.h"

#include "actor/EActorError.h"
#include "actor/TByteReader.h"
#include "platform/AsciiText.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstring>
#include <mutex>

namespace {

// The file's bytes as a module, read once straight into the buffer the module keeps; null
// with the cause when it is no PE32 image or cannot be read.
std::unique_ptr<TActorModule> LoadModule(const QString& fileName, QString& cause) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        cause = "cannot read it: " + file.errorString();
        return nullptr;
    }
    const qint64 size = file.size();
    // The size is tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > MaxLibraryBytes) {
        cause = QString("it is larger than %1 MiB").arg(MaxLibraryBytes >> 20);
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (file.read(reinterpret_cast<char*>(bytes.data()), size) != size) {
        cause = "cannot read it: " + file.errorString();
        return nullptr;
    }
    TPeError error = TPeError::None;
    std::unique_ptr<TActorModule> module = TActorModule::Load(std::move(bytes), &error);
    if (!module)
        cause = PeErrorText(error);
    return module;
}

} // namespace

TAssistantActor::TAssistantActor() = default;

TAssistantActor::~TAssistantActor() {
    // OnClose still fires here, while the members it may look at are alive.
    Close();
}

// Close keeps the name, so setting the same name after Close opens nothing; Open does that.
void TAssistantActor::SetLibraryName(const QString& name) {
    if (SameTextAscii(name, FLibraryName))
        return;
    // Closing comes before the name changes, so an OnClose handler still reads the old
    // LibraryName.
    if (!FLibraryName.isEmpty())
        Close();
    FLibraryName = name;
    if (FLibraryName.isEmpty())
        return;
    try {
        Open();
    } catch (...) {
        // Without this the comparison at the top would return early when the same name is tried
        // again.
        FLibraryName.clear();
        throw;
    }
}

void TAssistantActor::Open() {
    if (FModule)
        return;
    // A folder is no file, as the platform's test for a file has it.
    const QFileInfo file(FLibraryName);
    if (!file.exists() || file.isDir())
        throw EActorError(FLibraryName, EActorError::FileNotFound);
    QString cause;
    {
        // The module, the records and the palette change under the lock that the engine holds
        // while it reads from Module().
        std::lock_guard guard(FLock);
        try {
            if (!file.isFile())
                cause = "it is not a regular file";
            else
                FModule = LoadModule(FLibraryName, cause);
            // An empty cause means success here; a failed check leaves the module loaded for the
            // moment, with the reason in cause.
            if (FModule)
                cause = ReadActorInfo();
        } catch (const std::bad_alloc&) {
            cause = "there is not enough memory to read it";
        }
        // Memory may run out or a check may fail halfway, so module, records and palette are
        // dropped together and FModule alone tells whether opening succeeded.
        if (!cause.isEmpty())
            Forget();
    }
    if (!FModule)
        throw EActorError(FLibraryName, EActorError::NotAnActorLibrary, cause);
    // The guard's scope has ended, so the handler runs without FLock held.
    if (OnOpen)
        OnOpen(this);
}

void TAssistantActor::Close() {
    if (!FModule)
        return;
    // The handler runs before the lock is taken, so an engine between Lock and Unlock can finish
    // its read while it is being stopped.
    if (OnClose)
        OnClose(this);
    std::lock_guard guard(FLock);
    Forget();
}

// Both callers hold FLock. With FInfo null the size and animation lookups answer 0 or null again.
void TAssistantActor::Forget() {
    FPalette.clear();
    FInfo = nullptr;
    FAnimations.clear();
    FModule.reset();
}

QString TAssistantActor::ReadActorInfo() {
    TActorInfoError error = TActorInfoError::None;
    // An empty span from GetActorInfo makes the Read below fail, so that one test covers a missing
    // descriptor too, and error supplies the wording.
    TByteReader record(FModule->GetActorInfo(&error));
    if (!record.Read(FInfoRecord))
        return ActorInfoErrorText(error);
    const uint16_t count = FInfoRecord.AnimationCount.Value();
    const uint16_t width = FInfoRecord.Width.Value();
    const uint16_t height = FInfoRecord.Height.Value();
    const uint16_t paletteVersion = FInfoRecord.Palette.Version.Value();
    const uint16_t paletteEntries = FInfoRecord.Palette.NumEntries.Value();
    if (FInfoRecord.Mark.Value() != ActorInfoMark)
        return QString("the mark is %1, not %2").arg(FInfoRecord.Mark.Value()).arg(ActorInfoMark);
    if (count == 0)
        return "it has no animations";
    if (width > MaxActorSide || height > MaxActorSide)
        return QString("the frame size %1 x %2 is beyond %3 x %3")
            .arg(width)
            .arg(height)
            .arg(MaxActorSide);
    // The version is printed in hexadecimal: 512 would show as 0x200.
    if (paletteVersion != PaletteVersion)
        return QString("the palette's version is 0x%1, not 0x300").arg(paletteVersion, 0, 16);
    // MakePalette relies on this limit, since it writes one element of FPalette for each entry.
    if (paletteEntries > ActorPaletteSize)
        return QString("the palette has %1 entries, more than %2")
            .arg(paletteEntries)
            .arg(ActorPaletteSize);
    // The animation records follow the descriptor directly, so the same reader carries on where it
    // stopped. A count larger than the data holds ends in a failed Read, and Open then discards
    // the partly filled list.
    FAnimations.resize(count);
    for (TAnimationInfo& animation : FAnimations) {
        if (!record.Read(animation))
            return ActorInfoErrorText(TActorInfoError::RecordOutside);
    }
    // Set only after the last check has passed, because the lookups take a non-null FInfo as proof
    // of a valid descriptor.
    FInfo = &FInfoRecord;
    CountCategories();
    MakePalette();
    return {};
}

// An animation counts once in each category it belongs to, so the counts may add up to more than
// AnimationCount.
void TAssistantActor::CountCategories() {
    FCategoryCounts.fill(0);
    for (auto animation = FAnimations.rbegin(); animation != FAnimations.rend(); ++animation) {
        for (int category = 0; category < CountedCategories; ++category) {
            if (animation->Categories.Contains(category))
                ++FCategoryCounts[category];
        }
    }
}

void TAssistantActor::MakePalette() {
    // This fill also sizes the table, which Forget left empty, so the loop below can assign by
    // index.
    FPalette.fill(qRgb(0, 0, 0), ActorPaletteSize);
    const int entries = FInfoRecord.Palette.NumEntries.Value();
    for (int i = 0; i < entries; ++i) {
        const TPaletteEntry& entry = FInfoRecord.Palette.Entries[i];
        FPalette[i] = qRgb(entry.Red, entry.Green, entry.Blue);
    }
}

uint16_t TAssistantActor::AnimationCount() const {
    return FInfo ? FInfo->AnimationCount.Value() : 0;
}

uint16_t TAssistantActor::ActorWidth() const {
    return FInfo ? FInfo->Width.Value() : 0;
}

uint16_t TAssistantActor::ActorHeight() const {
    return FInfo ? FInfo->Height.Value() : 0;
}

uint8_t TAssistantActor::TransparentIndex() const {
    return FInfo ? FInfo->TransparentIndex : 0;
}

// Numbers start at 1, so number 1 is FAnimations[0] and 0 means none. The pointer is good only
// until the library closes.
const TAnimationInfo* TAssistantActor::AnimationInfo(uint16_t number) const {
    if (!FInfo || number == 0 || number > FAnimations.size())
        return nullptr;
    return &FAnimations[number - 1];
}

uint16_t TAssistantActor::CategoryCount(uint8_t category) const {
    return category < CountedCategories ? FCategoryCounts[category] : 0;
}

uint16_t TAssistantActor::FindAnimation(uint8_t category, uint16_t n) const {
    if (!FInfo || category == 0 || category >= CountedCategories)
        return 0;
    const uint16_t members = FCategoryCounts[category];
    if (members == 0)
        return 0;
    // bounded gives 0 to members - 1, hence the + 1. With 5 members, n = 7 becomes 2, while n = 10
    // becomes 0, which the loop below treats like 1 and answers with the first member.
    if (n == 0)
        n = static_cast<uint16_t>(QRandomGenerator::global()->bounded(members) + 1);
    else if (n > members)
        n = n % members;
    uint16_t found = 0;
    uint16_t seen = 0;
    for (size_t i = 0; i < FAnimations.size(); ++i) {
        if (!FAnimations[i].Categories.Contains(category))
            continue;
        // The result is the animation's number, one above its index.
        found = static_cast<uint16_t>(i + 1);
        if (++seen >= n)
            return found;
    }
    return found;
}

uint16_t TAssistantActor::IndexOfAnimation(const QByteArray& name) const {
    if (!FInfo || name.isEmpty())
        return 0;
    // Here i is the animation's number, not its index; stopping at 1 keeps the unsigned counter
    // from wrapping below zero.
    for (size_t i = FAnimations.size(); i > 0; --i) {
        if (SameTextAscii(FAnimations[i - 1].NameBytes(), name))
            return static_cast<uint16_t>(i);
    }
    return 0;
}
