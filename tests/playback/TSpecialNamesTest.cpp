// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/TSpecialNames.h"

#include "actor/TAssistantActor.h"
#include "actorwriter/SampleActor.h"
#include "actorwriter/TActorLibraryWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Writes a library of eleven plain animations followed by the named ones, so that the first
// named animation is number 12, and opens it.
class TSpecialNamesTest : public ::testing::Test {
protected:
    // Copies the first sample animation for each name, so names[i] becomes animation 12 + i. Each
    // call writes a new file, actor1.aal, then actor2.aal, and leaves the one opened before
    // untouched. FNames is not updated here: a test has to call Resolve afterwards.
    void Open(const std::vector<QByteArray>& names) {
        TActorDescription actor = SampleActor::Make(11, 1, 16);
        for (const QByteArray& name : names) {
            TAnimationDescription animation = actor.Animations.front();
            animation.Name = name;
            animation.Categories = {};
            actor.Animations.push_back(animation);
        }
        const QString file = FDir.filePath(QString("actor%1.aal").arg(++FFiles));
        TActorLibraryWriter::WriteFile(actor, file);
        FActor.SetLibraryName(file);
    }

    // Declared before FActor and so destroyed after it: the actor is gone by the time the
    // directory with its library is deleted.
    QTemporaryDir FDir;
    int FFiles = 0;
    TAssistantActor FActor;
    TSpecialNames FNames;
};

// 12 Read, 13 ReadContinued, 14 ReadReturn, 15 GetAttention, 16 GetAttentionReturn: the
// attention group has no continuation, and there is no writing group.
const std::vector<QByteArray> ReadAndAttention = {"Read", "ReadContinued", "ReadReturn",
                                                  "getattention", "GetAttentionReturn"};

// The order of the names matters to the other tests: each group takes three positions, opening,
// continuation and return, so the returns sit at 2, 5 and 8. The names are there before any
// Resolve, while the numbers are 0 until then.
TEST_F(TSpecialNamesTest, NineNamesInThreeGroupsAllUnresolved) {
    const std::vector<QByteArray> expected = {
        "GetAttention", "GetAttentionContinued", "GetAttentionReturn",
        "Read",         "ReadContinued",         "ReadReturn",
        "Write",        "WriteContinued",        "WriteReturn"};
    for (int i = 0; i < TSpecialNames::Count; ++i) {
        EXPECT_EQ(FNames.Name(i), expected[static_cast<size_t>(i)]);
        EXPECT_EQ(FNames.AnimationAt(i), 0) << i;
    }
    EXPECT_EQ(FNames.AnimationAt(-1), 0);
    EXPECT_EQ(FNames.AnimationAt(9), 0);
    EXPECT_TRUE(FNames.Name(9).isEmpty());
}

TEST_F(TSpecialNamesTest, ResolvesEachNameToItsAnimationOrZero) {
    Open(ReadAndAttention);
    FNames.Resolve(FActor);
    // Position 0 finds animation 15 although the library spells it "getattention", so case does
    // not count. Position 1 and the whole writing group have no animation and give 0.
    const std::vector<uint16_t> expected = {15, 0, 16, 12, 13, 14, 0, 0, 0};
    for (int i = 0; i < TSpecialNames::Count; ++i)
        EXPECT_EQ(FNames.AnimationAt(i), expected[static_cast<size_t>(i)]) << FNames.Name(i).data();
}

TEST_F(TSpecialNamesTest, ResolvingAgainForgetsTheNumbersOfTheLastLibrary) {
    Open(ReadAndAttention);
    FNames.Resolve(FActor);
    // Write now has number 12, which belonged to Read in the first library. Read must drop to 0,
    // or two names would claim the same animation.
    Open({"Write", "WriteReturn"});
    FNames.Resolve(FActor);
    const std::vector<uint16_t> expected = {0, 0, 0, 0, 0, 0, 12, 0, 13};
    for (int i = 0; i < TSpecialNames::Count; ++i)
        EXPECT_EQ(FNames.AnimationAt(i), expected[static_cast<size_t>(i)]) << FNames.Name(i).data();

    FActor.Close();
    // Resolving against a closed actor is allowed and sets every number back to 0.
    FNames.Resolve(FActor);
    for (int i = 0; i < TSpecialNames::Count; ++i)
        EXPECT_EQ(FNames.AnimationAt(i), 0) << FNames.Name(i).data();
}

TEST_F(TSpecialNamesTest, ReturnIndexForOpeningsAndContinuations) {
    Open(ReadAndAttention);
    FNames.Resolve(FActor);
    // Pairs of animation number and expected position of its group's return. Animation 13 is
    // ReadContinued at position 4, so its return is at 5. A return itself, such as 14, needs no
    // further one and gives -1, as do animations without a special name.
    const std::vector<std::pair<uint16_t, int>> cases = {{12, 5},  {13, 5},  {14, -1}, {15, 2},
                                                         {16, -1}, {40, -1}, {1, -1}};
    for (const auto& [animation, expected] : cases)
        EXPECT_EQ(FNames.ReturnIndexFor(animation), expected) << "animation " << animation;
}

TEST_F(TSpecialNamesTest, NeedsReturnUnlessTheNextContinuesOrReturnsTheGroup) {
    Open(ReadAndAttention);
    FNames.Resolve(FActor);
    struct TCase {
        // The position of a return name, as ReturnIndexFor gives it, whereas Next is an animation
        // number. With 5 and 13, animation 13 sits at position 4, in the same group as 5 and not
        // its opening, so no return is needed.
        int ReturnIndex;
        uint16_t Next;
        bool Expected;
    };
    const std::vector<TCase> cases = {
        {5, 13, false}, // ReadContinued
        {5, 14, false}, // ReadReturn
        {5, 12, true},  // a new Read opens the group again
        {5, 40, true},  // unrelated
        {5, 16, true},  // the return of another group
        {5, 0, true},   // empty queue: finds the missing GetAttentionContinued, another group
        {2, 16, false}, // GetAttentionReturn
        {2, 15, true},  // GetAttention
        {2, 13, true},  // ReadContinued is another group's
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FNames.NeedsReturn(c.ReturnIndex, c.Next), c.Expected)
            << "return " << c.ReturnIndex << ", next " << c.Next;
}

} // namespace
