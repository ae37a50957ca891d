// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TUserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

// Gives typed access to single settings in one INI file. The public calls go through Read and
// Write, which ask Usable first and then open a QSettings for that one call, so none is kept
// between calls. An empty optional means the key is absent or the path unusable, which keeps a
// stored false distinct from no choice.
TUserSettings::TUserSettings()
    : TUserSettings(UserFilePath(), [](const QString& line) {
          std::fprintf(stderr, "kvadrel: %s\n", line.toLocal8Bit().constData());
      }) {}

TUserSettings::TUserSettings(QString path, TReport report)
    : FPath(std::move(path)), FReport(std::move(report)) {}

// Where QSettings keeps the native settings of organisation "Kvadrel", application "kvadrel"
// on this platform; named here so that no other file is ever looked at.
QString TUserSettings::UserFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kvadrel/kvadrel.conf");
}

void TUserSettings::ReportOnce(bool& reported, const QString& line) {
    // The flag is set even when FReport is empty; each of the two flags silences only its own kind
    // of trouble.
    if (std::exchange(reported, true))
        return;
    if (FReport)
        FReport(line);
}

bool TUserSettings::Usable() {
    const QFileInfo info(FPath);
    // exists() follows links, so a dangling link counts as missing; isSymLink() sends it on to be
    // refused.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isFile())
        return true;
    ReportOnce(FUnusableReported,
               QStringLiteral("the settings file %1 is not a regular file; it is ignored")
                   .arg(QDir::toNativeSeparators(FPath)));
    return false;
}

std::optional<bool> TUserSettings::ReadBool(const QString& key) {
    const std::optional<QVariant> value = Read(key);
    // INI values come back as text: "false", "0" and an empty text give false, any other text
    // true.
    return value ? std::optional<bool>(value->toBool()) : std::nullopt;
}

std::optional<QString> TUserSettings::ReadText(const QString& key) {
    const std::optional<QVariant> value = Read(key);
    return value ? std::optional<QString>(value->toString()) : std::nullopt;
}

void TUserSettings::WriteBool(const QString& key, bool value) {
    Write(key, value);
}

void TUserSettings::WriteText(const QString& key, const QString& value) {
    Write(key, value);
}

std::optional<QVariant> TUserSettings::Read(const QString& key) {
    if (!Usable())
        return std::nullopt;
    const QSettings settings(FPath, QSettings::IniFormat);
    if (!settings.contains(key))
        return std::nullopt;
    return settings.value(key);
}

void TUserSettings::Write(const QString& key, const QVariant& value) {
    if (!Usable())
        return;
    QSettings settings(FPath, QSettings::IniFormat);
    settings.setValue(key, value);
    // Without this, setValue would only be queued and status() could not yet show a failed write.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        ReportOnce(FWriteFailReported,
                   QStringLiteral("cannot write the settings file %1; choices are not remembered")
                       .arg(QDir::toNativeSeparators(FPath)));
}
