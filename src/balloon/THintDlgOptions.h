#pragma once

#include "balloon/BalloonTypes.h"
#include "balloon/TTopicsList.h"

#include <QImage>

// The content of the hint balloon: icon, title, topics and description, with the topic-click
// event the balloon raises. Owned by the balloon window on the GUI thread; the assistant
// publishes it as its HintDlg property.
class THintDlgOptions : public TUpdatableOptions {
public:
    THintDlgOptions();

    const char* ClassName() const override { return "THintDlgOptions"; }
    // Copies Topics, Icon, Title and Description through the setters, then OnHintTopicClick.
    void Assign(const TOptionsObject& source) override;

    // A null image is no icon; icons are kept in 32-bit ARGB.
    const QImage& Icon() const { return FIcon; }
    void SetIcon(const QImage& value);
    QString Title() const { return FTitle; }
    void SetTitle(const QString& value) { SetField(FTitle, value); }
    // Every edit of the topics notifies.
    TTopicsList& Topics() { return FTopics; }
    const TTopicsList& Topics() const { return FTopics; }
    // Copies value in; none clears the topics.
    void SetTopics(const TStringList* value);
    QString Description() const { return FDescription; }
    void SetDescription(const QString& value) { SetField(FDescription, value); }

    TTopicClickEvent OnHintTopicClick;

    void WriteProperties(TFormWriter& writer, const QString& prefix) const override;
    void ReadProperty(const TFormProperty& property, int depth) override;

protected:
    std::unique_ptr<TOptionsObject> NewInstance() const override;

private:
    QImage FIcon;
    QString FTitle;
    TTopicsList FTopics;
    QString FDescription;
};
