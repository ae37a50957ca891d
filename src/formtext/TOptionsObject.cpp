// SPDX-License-Identifier: GPL-3.0-or-later
#include "formtext/TOptionsObject.h"

#include "formtext/EAssignError.h"
#include "formtext/EFormError.h"
#include "formtext/TFormReader.h"
#include "formtext/TFormWriter.h"

QString TOptionsObject::SaveToText() const {
    TFormWriter writer{QLatin1String(ClassName())};
    WriteProperties(writer, QString());
    return writer.Text();
}

void TOptionsObject::LoadFromText(const QString& text) {
    TFormReader reader(text);
    if (reader.ClassName() != QLatin1String(ClassName()))
        throw EFormError(QStringLiteral("The text holds a %1, not a %2")
                             .arg(reader.ClassName(), QLatin1String(ClassName()))
                             .toStdString());
    // Everything is read into a scratch copy first, so that a fault on any line leaves this
    // object untouched and unannounced.
    std::unique_ptr<TOptionsObject> scratch = NewInstance();
    scratch->Assign(*this);
    for (const TFormProperty& property : reader.Properties())
        scratch->ReadProperty(property, 0);
    AssignRead(*scratch);
}

void TOptionsObject::AssignError(const TOptionsObject& source) const {
    throw EAssignError(source.ClassName(), ClassName());
}
