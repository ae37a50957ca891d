// SPDX-License-Identifier: GPL-3.0-or-later
// What the frog says after a check, made by the speech voice: every outcome text is heard as
// Russian speech of a plausible length.
#include "AudioMeasures.h"
#include "app/TfMain.h"
#include "app/TfOne.h"
#include "app/TfTwo.h"
#include "sound/TSpeech.h"
#include "sound/TSpeechVoice.h"

#include <gtest/gtest.h>

namespace {

TEST(SpokenOutcome, EveryOutcomeTextIsAudibleSixteenBitSpeechOfOneToSixSeconds) {
    QString error;
    const std::unique_ptr<TSpeechVoice> voice = TSpeechVoice::Open({}, &error);
    ASSERT_NE(voice, nullptr) << error.toStdString();
    const QString texts[] = {TfMain::OutcomeText(3, TfOne::PraiseText()),
                             TfMain::OutcomeText(0, TfOne::PraiseText()),
                             TfMain::OutcomeText(0, TfTwo::PraiseText())};
    EXPECT_EQ(texts[0], "Количество ошибок: 3. ");
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // int16_t samples: the voice makes 16-bit audio by its type.
        const std::vector<int16_t> samples =
            voice->SynthesizeAll(TSpeech::SpokenText(QString(), text));
        const double seconds = double(samples.size()) / voice->SampleRate();
        EXPECT_GE(seconds, 1.0);
        EXPECT_LE(seconds, 6.0);
        EXPECT_GT(AudioMeasures::HeardSeconds(samples, voice->SampleRate()), 0.8);
        EXPECT_GT(AudioMeasures::Rms(samples), 1000);
    }
}

} // namespace
