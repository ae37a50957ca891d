// SPDX-License-Identifier: GPL-3.0-or-later
#include "assistant/SpokenLanguage.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// A translation that knows only which voice is its language's.
class TVoiceTranslator : public QTranslator {
public:
    explicit TVoiceTranslator(QString voice) : FVoice(std::move(voice)) {}
    // The base class counts as empty when no translation file is loaded, and Qt does not accept an
    // empty translator in installTranslator.
    bool isEmpty() const override { return false; }
    // A null string tells Qt that this translator has no entry, so other texts fall through to
    // their source.
    QString translate(const char* context, const char* source, const char*, int) const override {
        return QByteArrayView(context) == "SpokenLanguage" && QByteArrayView(source) == "ru"
                   ? FVoice
                   : QString();
    }

private:
    QString FVoice;
};

TEST(SpokenInLanguage, TheTranslationInUseChoosesTheVoiceAndHowTheTextIsSaid) {
    const QString text = QStringLiteral("X (3; 5)");
    // With no translator installed the source text "ru" comes back itself, which makes Russian the
    // default voice.
    const TSpokenText russian = SpokenInLanguage(text);
    EXPECT_EQ(russian.Voice, "ru");
    EXPECT_EQ(russian.Text, "икс три, пять");

    TVoiceTranslator english(QStringLiteral("en"));
    ASSERT_TRUE(QCoreApplication::installTranslator(&english));
    const TSpokenText spoken = SpokenInLanguage(text);
    // Removed before the checks, so the English voice does not reach later tests.
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(spoken.Voice, "en");
    EXPECT_EQ(spoken.Text, "ex 3, 5");
}

} // namespace
