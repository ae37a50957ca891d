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

std::unique_ptr<TActorModule> LoadModule(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    return TActorModule::Load(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace

TAssistantActor::TAssistantActor() = default;

TAssistantActor::~TAssistantActor() {
    Close();
}

void TAssistantActor::SetLibraryName(const QString& name) {
    if (SameTextAscii(name, FLibraryName))
        return;
    if (!FLibraryName.isEmpty())
        Close();
    FLibraryName = name;
    if (FLibraryName.isEmpty())
        return;
    try {
        Open();
    } catch (...) {
        FLibraryName.clear();
        throw;
    }
}

void TAssistantActor::Open() {
    if (FModule)
        return;
    if (!QFileInfo::exists(FLibraryName))
        throw EActorError(FLibraryName, EActorError::FileNotFound);
    {
        std::lock_guard guard(FLock);
        FModule = LoadModule(FLibraryName);
        if (FModule && !ReadActorInfo())
            Forget();
    }
    if (!FModule)
        throw EActorError(FLibraryName, EActorError::NotAnActorLibrary);
    if (OnOpen)
        OnOpen(this);
}

void TAssistantActor::Close() {
    if (!FModule)
        return;
    if (OnClose)
        OnClose(this);
    std::lock_guard guard(FLock);
    Forget();
}

void TAssistantActor::Forget() {
    FPalette.clear();
    FInfo = nullptr;
    FAnimations.clear();
    FModule.reset();
}

bool TAssistantActor::ReadActorInfo() {
    TByteReader record(FModule->GetActorInfo());
    if (!record.Read(FInfoRecord))
        return false;
    const uint16_t count = FInfoRecord.AnimationCount.Value();
    if (FInfoRecord.Mark.Value() != ActorInfoMark || count == 0)
        return false;
    FAnimations.resize(count);
    for (TAnimationInfo& animation : FAnimations) {
        if (!record.Read(animation))
            return false;
    }
    FInfo = &FInfoRecord;
    CountCategories();
    MakePalette();
    return true;
}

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
    FPalette.resize(ActorPaletteSize);
    for (int i = 0; i < ActorPaletteSize; ++i) {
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
    if (n == 0)
        n = static_cast<uint16_t>(QRandomGenerator::global()->bounded(members) + 1);
    else if (n > members)
        n = n % members;
    uint16_t found = 0;
    uint16_t seen = 0;
    for (size_t i = 0; i < FAnimations.size(); ++i) {
        if (!FAnimations[i].Categories.Contains(category))
            continue;
        found = static_cast<uint16_t>(i + 1);
        if (++seen >= n)
            return found;
    }
    return found;
}

uint16_t TAssistantActor::IndexOfAnimation(const QByteArray& name) const {
    if (!FInfo || name.isEmpty())
        return 0;
    for (size_t i = FAnimations.size(); i > 0; --i) {
        if (SameTextAscii(FAnimations[i - 1].NameBytes(), name))
            return static_cast<uint16_t>(i);
    }
    return 0;
}
