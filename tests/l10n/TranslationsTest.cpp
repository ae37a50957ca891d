// SPDX-License-Identifier: GPL-3.0-or-later
#include "l10n/TTranslations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks the translations at run time and in their source files. At run time it switches the
// language through TTranslations and looks at one of Qt's own menu texts and one text of the game.
// For the files it runs lupdate on a scratch copy of each and reads the result with ReadMessages,
// so a text missing from the translation shows up as an unfinished message.
struct TMessage {
    QString Context;
    QString Source;
    QString Translation;
    bool Finished = true;
};

// Reads the file in one forward pass: a context's name comes before its messages and is kept for
// them, and each message is added empty, then filled in as its child elements arrive.
std::vector<TMessage> ReadMessages(const QString& tsFile) {
    QFile file(tsFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << tsFile.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<TMessage> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.push_back({context, {}, {}, true});
        } else if (xml.name() == u"source" && !messages.empty()) {
            messages.back().Source = xml.readElementText();
        } else if (xml.name() == u"translation" && !messages.empty()) {
            const QStringView type = xml.attributes().value(QStringLiteral("type"));
            // A finished translation has no type attribute; a value such as "unfinished" marks one
            // that is not.
            messages.back().Finished = type.isEmpty();
            // Plural forms are child elements of the translation. Without this flag they would
            // raise an XML error; with it their texts are joined.
            messages.back().Translation =
                xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // The loop also ends at the first XML error, so without this check a broken file would pass
    // for a short one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

bool HasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return text.contains(cyrillic);
}

// Makes a new menu on each call, because its texts are fixed in the language in use when it is
// created. The caller of createStandardContextMenu owns the menu, and the item's text may go on
// with a shortcut, so the tests compare only its beginning.
QString UndoItemOfLineEdit() {
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    return menu->actions().value(0)->text();
}

class TranslationsTest : public testing::Test {
protected:
    // The language is shared by the whole process, so it is put back for the tests that follow.
    void TearDown() override { TTranslations::Use(TLanguage::Russian); }
};

TEST_F(TranslationsTest, QtsOwnTextsFollowTheLanguage) {
    TTranslations::Use(TLanguage::Russian);
    EXPECT_EQ(TTranslations::InUse(), TLanguage::Russian);
    EXPECT_TRUE(UndoItemOfLineEdit().startsWith("&Отменить")) << UndoItemOfLineEdit().toStdString();

    TTranslations::Use(TLanguage::English);
    EXPECT_EQ(TTranslations::InUse(), TLanguage::English);
    EXPECT_EQ(UndoItemOfLineEdit().left(5), "&Undo");

    TTranslations::Use(TLanguage::Russian);
    EXPECT_TRUE(UndoItemOfLineEdit().startsWith("&Отменить"));
}

TEST_F(TranslationsTest, TheGamesTextsAreSourceTextsInRussianAndTranslatedInEnglish) {
    const std::vector<TMessage> messages =
        ReadMessages(QStringLiteral(KV_SOURCE_ROOT "/l10n/translations/kvadrel_en.ts"));
    // Must stop the test here, as front() on an empty vector is undefined.
    ASSERT_FALSE(messages.empty());
    const TMessage& message = messages.front();
    const QByteArray context = message.Context.toUtf8();
    const QByteArray source = message.Source.toUtf8();

    TTranslations::Use(TLanguage::English);
    EXPECT_EQ(QCoreApplication::translate(context, source), message.Translation);
    TTranslations::Use(TLanguage::Russian);
    EXPECT_EQ(QCoreApplication::translate(context, source), message.Source);
}

// lupdate on a copy of each .ts file finds every text the sources hand to tr(); one it adds,
// or one whose Russian changed, comes in unfinished.
TEST(TranslationFilesTest, EveryTextOfTheGameIsTranslatedWithoutCyrillic) {
    const QStringList tsFiles = QStringLiteral(KV_TS_FILES).split(u';', Qt::SkipEmptyParts);
    ASSERT_FALSE(tsFiles.isEmpty());
    QTemporaryDir scratch;
    for (const QString& tsFile : tsFiles) {
        const QString copy = scratch.filePath(tsFile.section(u'/', -1));
        ASSERT_TRUE(QFile::copy(tsFile, copy));
        // The copy takes over the original's permissions, which may be read-only, and lupdate has
        // to write to it.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QProcess lupdate;
        // Entries whose text has left the sources are dropped by -no-obsolete; kept, they would
        // carry a type and be counted as unfinished.
        lupdate.start(QStringLiteral(KV_LUPDATE),
                      {"-source-language", "ru", "-no-obsolete", "-locations", "none", "-silent",
                       "-I", KV_SOURCE_ROOT, QStringLiteral("@" KV_SOURCES_LIST), "-ts", copy});
        ASSERT_TRUE(lupdate.waitForFinished(120000));
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

        const std::vector<TMessage> messages = ReadMessages(copy);
        EXPECT_FALSE(messages.empty()) << "lupdate found no text in the sources";
        for (const TMessage& message : messages) {
            const std::string where = (message.Context + ": " + message.Source).toStdString();
            EXPECT_TRUE(message.Finished && !message.Translation.isEmpty())
                << tsFile.toStdString() << " has no translation for " << where
                << " (cmake --build <build> --target update_translations, then translate it)";
            if (tsFile.endsWith(u"_en.ts"))
                EXPECT_FALSE(HasCyrillic(message.Translation)) << where;
        }
    }
}

} // namespace
