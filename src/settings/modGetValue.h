#pragma once

#include <QString>
#include <QStringList>

// The settings file settings.dat in the program folder: sections "Settings"
// (Name, Email, Timeout, UpdateServer) and "Feeds" (the recent feed
// addresses: "mru" counts the numbered entries "1", "2", ... written so far;
// an entry superseded by a later one of the same address is left empty).

// Host asked for catalogue updates when "UpdateServer" of "Settings" is unset.
inline constexpr char kDefaultUpdateServer[] = "update.quillmere.org";
// Seconds a connection may stay silent when "Timeout" of "Settings" is unset
// or not a positive number.
inline constexpr int kDefaultTimeoutSeconds = 60;

QString SettingsPath();

// An empty section means "Settings".
QString GetValue(const QString &key, const QString &section = {});
void SetValue(const QString &key, const QString &value, const QString &section = {});

// Stores value as the newest entry of the section's recent list; an older
// entry equal to it ignoring case is emptied. A missing or unusable "mru"
// counts as 0.
void AddRecent(const QString &section, const QString &value);

// The non-empty entries of the section's recent list, newest first.
QStringList RecentEntries(const QString &section);

// "Timeout" of "Settings" in seconds; kDefaultTimeoutSeconds when missing or
// invalid (not a whole number from 1 to 2147483, so milliseconds fit an int).
int TimeoutSeconds();

// "UpdateServer" of "Settings", or kDefaultUpdateServer when it is empty.
QString UpdateServer();
