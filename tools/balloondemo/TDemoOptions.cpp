// SPDX-License-Identifier: GPL-3.0-or-later
#include "TDemoOptions.h"

#include <functional>
#include <utility>

namespace {

// Turns the command line into a TDemoOptions by way of a single table. Each row of Arguments pairs
// a name with its help and a function that stores the value and returns an error text, empty on
// success. ParseDemoArguments finds the row for each word and applies it, and DemoUsage prints the
// same rows, so a new row is both accepted and documented.
struct TDemoArgument {
    const char* Name;
    const char* Value; // nullptr for a flag
    const char* Help;
    std::function<QString(TDemoOptions&, const QString&)> Apply;
};

QString ParsePoint(const QString& text, std::optional<QPoint>& point) {
    const QStringList parts = text.split(',');
    bool okX = false;
    bool okY = false;
    // Without exactly two parts both flags stay false, so "10" and "10,20,30" fail just as "10,x"
    // does, and point keeps its old value. Spaces around a number are allowed.
    const int x = parts.size() == 2 ? parts[0].trimmed().toInt(&okX) : 0;
    const int y = parts.size() == 2 ? parts[1].trimmed().toInt(&okY) : 0;
    if (!okX || !okY)
        return QStringLiteral("expected X,Y, got \"%1\"").arg(text);
    point = QPoint(x, y);
    return {};
}

const std::pair<const char*, TMsgDlgType> TypeNames[] = {
    {"information", mtInformation},
    {"warning", mtWarning},
    {"error", mtError},
    {"confirmation", mtConfirmation},
};

// The match is exact and case-sensitive; an unknown name leaves type as it was.
QString ParseType(const QString& text, TMsgDlgType& type) {
    for (const auto& [name, value] : TypeNames) {
        if (text == QLatin1String(name)) {
            type = value;
            return {};
        }
    }
    return QStringLiteral("expected information, warning, error or confirmation, got \"%1\"")
        .arg(text);
}

// In the order of TMsgDlgBtn.
const char* const ButtonNames[] = {"yes",    "no",  "ok",      "cancel",   "abort", "retry",
                                   "ignore", "all", "notoall", "yestoall", "help"};

QString ParseButtons(const QString& text, std::optional<TMsgDlgButtons>& buttons) {
    // The set is gathered apart and stored only once every name is known. An empty text stores an
    // empty set, which is not the same as an optional that was never set.
    TMsgDlgButtons set;
    for (const QString& name : text.split(',', Qt::SkipEmptyParts)) {
        int b = 0;
        // The position in ButtonNames is the enum value: "retry" stops at 5 and is cast to the
        // button numbered 5. The bound is tested first, so the array is not read past "help".
        while (b <= mbHelp && name.trimmed() != QLatin1String(ButtonNames[b]))
            ++b;
        if (b > mbHelp)
            return QStringLiteral("unknown button \"%1\"").arg(name);
        set.Include(static_cast<TMsgDlgBtn>(b));
    }
    buttons = set;
    return {};
}

// A null Value marks a flag, whose function is handed an empty string. The order of the rows is
// the order of the usage text.
const TDemoArgument Arguments[] = {
    {"--kind", "KIND", "what the balloon shows: message, query, tips, guide or hint",
     [](TDemoOptions& o, const QString& v) {
         o.Kind = v;
         return QString();
     }},
    {"--stage", "X,Y", "the stage's top-left corner (default: screen size less 150)",
     [](TDemoOptions& o, const QString& v) { return ParsePoint(v, o.Stage); }},
    {"--no-stage", nullptr, "no stage: the balloon stands in the middle of the screen",
     [](TDemoOptions& o, const QString&) {
         o.NoStage = true;
         return QString();
     }},
    {"--thought", nullptr, "a thought balloon instead of a speech balloon",
     [](TDemoOptions& o, const QString&) {
         o.Thought = true;
         return QString();
     }},
    {"--text", "TEXT", "the balloon's text",
     [](TDemoOptions& o, const QString& v) {
         o.Text = v;
         return QString();
     }},
    {"--title", "TITLE", "the balloon's title",
     [](TDemoOptions& o, const QString& v) {
         o.Title = v;
         return QString();
     }},
    {"--rtl", nullptr, "right-to-left layout",
     [](TDemoOptions& o, const QString&) {
         o.RightToLeft = true;
         return QString();
     }},
    {"--modal", nullptr, "run the balloon's modal loop",
     [](TDemoOptions& o, const QString&) {
         o.Modal = true;
         return QString();
     }},
    {"--type", "TYPE", "the message's icon: information, warning, error or confirmation",
     [](TDemoOptions& o, const QString& v) { return ParseType(v, o.Type); }},
    {"--buttons", "B,B,...",
     "the message's buttons: yes, no, ok, cancel, abort, retry, ignore, "
     "all, notoall, yestoall, help (modal unless none)",
     [](TDemoOptions& o, const QString& v) { return ParseButtons(v, o.Buttons); }},
    {"--check", "TEXT", "a check box with this caption under the message",
     [](TDemoOptions& o, const QString& v) {
         o.Check = v;
         return QString();
     }},
    {"--input", "TEXT", "what the query's input box holds at first",
     [](TDemoOptions& o, const QString& v) {
         o.Input = v;
         return QString();
     }},
    {"--classic", nullptr, "the classic look of the buttons instead of the Office 2000 one",
     [](TDemoOptions& o, const QString&) {
         o.Classic = true;
         return QString();
     }},
    {"--topics", "N", "the guide's or hint's topics: \"Тема 1\" to \"Тема N\" (default 12)",
     [](TDemoOptions& o, const QString& v) {
         bool ok = false;
         o.Topics = v.toInt(&ok);
         // toInt gives 0 for text that is no number, and 0 is a legal count, so only the flag
         // tells the two apart.
         if (!ok || o.Topics < 0 || o.Topics > 10000)
             return QStringLiteral("expected a number from 0 to 10000, got \"%1\"").arg(v);
         return QString();
     }},
};

// Names must match in full, with no abbreviations; the pointer leads into the static table and
// stays valid.
const TDemoArgument* Find(const QString& name) {
    for (const TDemoArgument& argument : Arguments) {
        if (name == QLatin1String(argument.Name))
            return &argument;
    }
    return nullptr;
}

} // namespace

// Returns an empty string on success, or the first error met. Options applied before the error
// keep their new values, and a repeated argument overrides the earlier one.
QString ParseDemoArguments(const QStringList& arguments, TDemoOptions& options) {
    for (int i = 0; i < arguments.size(); ++i) {
        const TDemoArgument* argument = Find(arguments[i]);
        if (!argument)
            return QStringLiteral("unknown argument \"%1\"").arg(arguments[i]);
        QString value;
        if (argument->Value) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("%1 needs %2").arg(argument->Name, argument->Value);
            // The next word is taken whatever it looks like, so "--text --rtl" sets the text to
            // "--rtl" and does not switch the layout.
            value = arguments[++i];
        }
        const QString error = argument->Apply(options, value);
        if (!error.isEmpty())
            return QStringLiteral("%1: %2").arg(argument->Name, error);
    }
    return {};
}

QString DemoUsage() {
    QString usage = QStringLiteral("usage: balloondemo [arguments]\n");
    for (const TDemoArgument& argument : Arguments) {
        // The table is UTF-8 source text, and some help speaks Russian.
        QString name = QString::fromUtf8(argument.Name);
        if (argument.Value)
            name += ' ' + QString::fromUtf8(argument.Value);
        // The negative width pads the name on the right to 16 characters, lining up the help; a
        // longer one such as "--buttons B,B,..." is not cut but pushes its help along.
        usage += QStringLiteral("  %1  %2\n").arg(name, -16).arg(QString::fromUtf8(argument.Help));
    }
    return usage;
}
