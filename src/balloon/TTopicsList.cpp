// SPDX-License-Identifier: GPL-3.0-or-later
#include "balloon/TTopicsList.h"

#include "formtext/TFormProperty.h"
#include "formtext/TFormWriter.h"

#include <QtEndian>

namespace {
// Four bytes of id, then one of flags: topic n starts at byte 5 * n, so topic 2 takes bytes 10 to
// 14.
constexpr int TopicBytes = 5;
}

TTopicsList::~TTopicsList() {
    // The options go before the strings, as Clear frees them from last to first.
    SetOnChange(nullptr);
    // Emptied here because in the base destructor the Deleting override no longer applies and
    // FTopics is already gone.
    Clear();
}

std::unique_ptr<TOptionsObject> TTopicsList::NewInstance() const {
    return std::make_unique<TTopicsList>();
}

// Keeps FTopics parallel to the captions, index for index. Moving FAdopted out leaves it null, so
// the next insertion gets default options again.
void TTopicsList::Inserted(int index) {
    auto topic = FAdopted ? std::move(FAdopted) : std::make_unique<TTopicOptions>();
    FTopics.insert(FTopics.begin() + index, std::move(topic));
}

void TTopicsList::Deleting(int index) {
    FTopics.erase(FTopics.begin() + index);
}

int TTopicsList::AddObject(const QString& caption, TOptionsObject* object) {
    // The object has to be in FAdopted before Add runs, because Inserted picks it up from there.
    if (auto* topic = dynamic_cast<TTopicOptions*>(object))
        FAdopted.reset(topic);
    return Add(caption);
}

void TTopicsList::Assign(const TOptionsObject& source) {
    const auto* list = AssignSource<TStringList>(source);
    if (list == this)
        return;
    BeginUpdate();
    // The captions come first: the loop below needs one topic of this list for each topic of the
    // source.
    TStringList::Assign(source);
    if (auto* topics = dynamic_cast<const TTopicsList*>(list))
        for (int index = 0; index < Count(); ++index)
            FTopics[index]->Assign(*topics->FTopics[index]);
    EndUpdate();
}

QByteArray TTopicsList::OptionsData() const {
    QByteArray data(Count() * TopicBytes, '\0');
    for (int index = 0; index < Count(); ++index) {
        char* record = data.data() + index * TopicBytes;
        qToLittleEndian<int32_t>(FTopics[index]->TopicID(), record);
        record[4] = char(FTopics[index]->Flags());
    }
    return data;
}

void TTopicsList::ReadOptionsData(const TFormProperty& property) {
    const QByteArray data = property.AsBinary();
    // Checked before any topic is touched, so data of a wrong length changes nothing; three topics
    // need exactly 15 bytes.
    if (data.size() != qsizetype(Count()) * TopicBytes)
        property.Fail(QStringLiteral("%1 bytes for %2 topics (5 bytes a topic)")
                          .arg(data.size())
                          .arg(Count()));
    for (int index = 0; index < Count(); ++index) {
        const char* record = data.constData() + index * TopicBytes;
        FTopics[index]->SetTopicID(qFromLittleEndian<int32_t>(record));
        FTopics[index]->SetFlags(uint8_t(record[4]));
    }
}

// Without an ancestor form to compare with, the options are written whenever there are topics.
void TTopicsList::WriteProperties(TFormWriter& writer, const QString& prefix) const {
    // The captions are written ahead of the options, as ReadOptionsData measures its data against
    // the topics already in the list.
    TStringList::WriteProperties(writer, prefix);
    if (Count() > 0)
        writer.WriteBinary(prefix + QStringLiteral("Options"), OptionsData());
}

void TTopicsList::ReadProperty(const TFormProperty& property, int depth) {
    if (property.Name(depth) == QLatin1String("Options") && property.IsLast(depth))
        return ReadOptionsData(property);
    TStringList::ReadProperty(property, depth);
}
