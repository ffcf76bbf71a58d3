// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A small reader and writer of INI profile files ("[section]" lines,
// "key=value" lines, ";" or "#" comments), standing in for the classic
// profile functions: names match ignoring case, the first matching section
// and key win, other lines keep their text and order, lines end in CR LF and
// text is single-byte while every character fits; a file holding one that
// does not is written as UTF-8 with a byte order mark, and a file that starts
// with that mark is read, and kept, as UTF-8.

// The trimmed value, whatever its length; empty when the file, section or
// key is missing.
QString readIniValue(const QString &section, const QString &key, const QString &file);

// Replaces the value of the key in the first matching section, adds the key
// at the end of that section, or adds the section at the end of the file
// (creating the file). Nonzero on success. The file is replaced whole or not
// at all; on failure error (when given) says why.
int writeIniValue(const QString &section, const QString &key, const QString &value,
    const QString &file, QString *error = nullptr);

// Several writeIniValue calls on one section at once, in order, with one rewrite
// of the file.
int writeIniValues(const QString &section, const QList<QPair<QString, QString>> &values,
    const QString &file, QString *error = nullptr);

// The writes of one section, for writeIniSections.
struct IniSectionValues
{
    QString section;
    QList<QPair<QString, QString>> values;
    // Keys taken out of the section, every line of each, before the values
    // are written; the lines around them stay as they are.
    QStringList removedKeys = {};
};

// writeIniValues for several sections, in order, with one rewrite of the file:
// all of them are stored or none. A section without values or removed keys is
// left alone, and one that is missing is not made just to remove keys.
int writeIniSections(
    const QList<IniSectionValues> &sections, const QString &file, QString *error = nullptr);

// Every key of the first matching section with its value as readIniValue reads it,
// in file order; a key repeated later in the section is left out.
QList<QPair<QString, QString>> readIniSection(const QString &section, const QString &file);
