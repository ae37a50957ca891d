// SPDX-License-Identifier: GPL-3.0-or-later
// The built frog library as the assistant will read it: what the game and the director ask of
// it (categories, special names, loops that end through exit branches, follow-ups) and that
// nothing in it points outside itself. Pixels are for people to judge on the contact sheets.
#include "actor/Lzrw1KH.h"
#include "actor/TAnimationData.h"
#include "actor/TAssistantActor.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class RanaLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Actor = std::make_unique<TAssistantActor>();
        Actor->SetLibraryName(KV_RANA_LIBRARY);
        for (uint16_t n = 1; n <= Actor->AnimationCount(); ++n)
            Decoded.push_back(Decode(n));
    }
    static void TearDownTestSuite() {
        Decoded.clear();
        Actor.reset();
    }

    struct TDecoded {
        std::vector<uint8_t> Bytes;
        TAnimationData Data;
        TAnimationData::TParseResult Result = TAnimationData::prTooShort;
    };

    static std::shared_ptr<TDecoded> Decode(uint16_t number) {
        auto decoded = std::make_shared<TDecoded>();
        const TAnimationInfo* info = Actor->AnimationInfo(number);
        TByteReader resource(Actor->Module()->AnimationResource(info->ResourceId.Value()));
        if (DecompressStream(resource, decoded->Bytes) == drOk)
            decoded->Result =
                decoded->Data.Parse(decoded->Bytes, Actor->ActorWidth(), Actor->ActorHeight());
        return decoded;
    }

    static const TAnimationData& Data(uint16_t number) { return Decoded.at(number - 1)->Data; }

    static bool HasExitBranches(const TAnimationData& data) {
        for (int f = 0; f < data.FrameCount(); ++f)
            if (data.ExitBranch(f).Present)
                return true;
        return false;
    }

    // A branch of 100 % back to the same or an earlier frame: the animation never ends alone.
    static bool LoopsForever(const TAnimationData& data) {
        for (int f = 0; f < data.FrameCount(); ++f)
            for (int b = 0; b < TAnimationData::BranchCount; ++b)
                if (data.Branch(f, b).Probability == 100 && data.Branch(f, b).Target <= f)
                    return true;
        return false;
    }

    static bool StartsASound(const TAnimationData& data) {
        for (int f = 0; f < data.FrameCount(); ++f)
            if (data.Sound(f) != 0)
                return true;
        return false;
    }

    static std::vector<uint16_t> Members(uint8_t category) {
        std::vector<uint16_t> members;
        for (uint16_t n = 1; n <= Actor->AnimationCount(); ++n)
            if (Actor->AnimationInfo(n)->Categories.Contains(category))
                members.push_back(n);
        return members;
    }

    static inline std::unique_ptr<TAssistantActor> Actor;
    static inline std::vector<std::shared_ptr<TDecoded>> Decoded;
};

TEST_F(RanaLibrary, IsA128By128ActorWithEveryCategoryTheProgramAsksFor) {
    EXPECT_EQ(Actor->ActorWidth(), 128);
    EXPECT_EQ(Actor->ActorHeight(), 128);
    const struct {
        uint8_t Category;
        uint16_t AtLeast;
    } wanted[] = {{6, 2},  {7, 2},  {32, 1}, {33, 3}, {34, 2}, {35, 1}, {46, 1}, {47, 1}, {48, 1},
                  {49, 1}, {50, 1}, {51, 1}, {52, 1}, {53, 1}, {60, 1}, {64, 1}, {70, 1}, {71, 1}};
    for (const auto& [category, atLeast] : wanted)
        EXPECT_GE(Actor->CategoryCount(category), atLeast) << "category " << int(category);
}

TEST_F(RanaLibrary, EveryAnimationDecodesWithItsBranchesInsideIt) {
    // Parse refuses branch and exit targets past the last frame and probabilities above 100.
    for (uint16_t n = 1; n <= Actor->AnimationCount(); ++n)
        EXPECT_EQ(Decoded[n - 1]->Result, TAnimationData::prOk)
            << Actor->AnimationInfo(n)->NameBytes().constData();
}

TEST_F(RanaLibrary, EverySoundAFrameNamesIsAWaveResource) {
    for (uint16_t n = 1; n <= Actor->AnimationCount(); ++n) {
        const TAnimationData& data = Data(n);
        for (int f = 0; f < data.FrameCount(); ++f) {
            if (data.Sound(f) == 0)
                continue;
            const auto wave = Actor->Module()->SoundResource(data.Sound(f));
            const QByteArray bytes(reinterpret_cast<const char*>(wave.data()), wave.size());
            EXPECT_TRUE(bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE")
                << Actor->AnimationInfo(n)->NameBytes().constData() << " frame " << f;
        }
    }
}

TEST_F(RanaLibrary, OutcomesOfACheckAreHeard) {
    for (const uint8_t category : {6, 7})
        for (const uint16_t n : Members(category))
            EXPECT_TRUE(StartsASound(Data(n))) << "animation " << n;
}

// A poke has its reaction with a croak and the same without, for the program to keep the
// croak for once in a while.
TEST_F(RanaLibrary, APokeIsAnsweredWithACroakOrQuietly) {
    for (const uint16_t n : Members(70))
        EXPECT_TRUE(StartsASound(Data(n))) << "animation " << n;
    for (const uint16_t n : Members(71))
        EXPECT_FALSE(StartsASound(Data(n))) << "animation " << n;
}

TEST_F(RanaLibrary, SleepAndHopsLoopUntilStoppedAndEndThroughExitBranches) {
    for (const uint8_t category : {35, 46, 47, 48, 49, 50, 51, 52, 53})
        for (const uint16_t n : Members(category)) {
            EXPECT_TRUE(LoopsForever(Data(n))) << "animation " << n;
            EXPECT_TRUE(HasExitBranches(Data(n))) << "animation " << n;
        }
}

// The component plays it by name for as long as the frog speaks, then stops it through its
// exit part; the voice is the only sound then.
TEST_F(RanaLibrary, TalkingLoopsSilentlyUntilStoppedAndEndsThroughExitBranches) {
    uint16_t talking = 0;
    for (uint16_t n = 1; n <= Actor->AnimationCount(); ++n)
        if (Actor->AnimationInfo(n)->NameBytes() == "Talking")
            talking = n;
    ASSERT_NE(talking, 0);
    EXPECT_TRUE(LoopsForever(Data(talking)));
    EXPECT_TRUE(HasExitBranches(Data(talking)));
    EXPECT_FALSE(StartsASound(Data(talking)));
}

TEST_F(RanaLibrary, SpecialGroupsEndByThemselvesSoTheirReturnPlays) {
    // An exit part or a follow-up would be played in place of the group's return, and an
    // endless continuation would hold the director, so neither is allowed here.
    for (const char* group : {"GetAttention", "Read", "Write"}) {
        const QByteArray opening(group);
        for (const QByteArray& name : {opening, opening + "Continued", opening + "Return"}) {
            const uint16_t n = Actor->IndexOfAnimation(name);
            ASSERT_NE(n, 0) << name.constData();
            EXPECT_FALSE(HasExitBranches(Data(n))) << name.constData();
            EXPECT_FALSE(LoopsForever(Data(n))) << name.constData();
            EXPECT_NE(Actor->AnimationInfo(n)->EndMode, 1) << name.constData();
        }
    }
}

TEST_F(RanaLibrary, UsesBothEndModesWithAValidFollowUp) {
    bool followUp = false, exitAlways = false;
    for (uint16_t n = 1; n <= Actor->AnimationCount(); ++n) {
        const TAnimationInfo* info = Actor->AnimationInfo(n);
        if (info->EndMode == 1) {
            followUp = true;
            EXPECT_GE(info->FollowUp.Value(), 1);
            EXPECT_LE(info->FollowUp.Value(), Actor->AnimationCount());
        }
        if (info->EndMode == 2) {
            exitAlways = true;
            EXPECT_TRUE(HasExitBranches(Data(n)));
        }
    }
    EXPECT_TRUE(followUp);
    EXPECT_TRUE(exitAlways);
}

} // namespace
