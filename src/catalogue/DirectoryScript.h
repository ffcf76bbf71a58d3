// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/TranslatableText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

// The two kinds of directory: told automatically, or sent a filled-in form.
// A script file's name starts with its kind's prefix.
enum class ScriptKind { Automatic, Manual };

QString scriptKindPrefix(ScriptKind kind);

// How a directory is told that a feed exists or changed. Each protocol has
// one sender and one judge in the submission engine; an automatic script
// names its protocol in <protocol>.
enum class Protocol {
    Ping, // an XML-RPC weblogUpdates.ping posted to the location
    // weblogUpdates.extendedPing (site, changed page and feed), and the plain
    // ping when the directory does not take it
    ExtendedPing,
    WebSub, // a publish form posted to a hub
    Get, // a notification address fetched with GET
    // the changed pages posted as JSON to a search engine, once the site
    // proves the key by serving it
    IndexNow,
    Form, // a manual directory's web form
    Unknown, // named by the script, but not one this program can send
};

// The name a script gives protocol in <protocol>; "form" for Form and empty
// for Unknown.
QString protocolName(Protocol protocol);
// The protocol an automatic script's <protocol> names (blanks around it and
// case do not matter); Unknown for any other text.
Protocol protocolNamed(const QString &name);

// One selectable variant of a group script.
struct SubDirectory
{
    QString name;
    QString location; // added to the script's location

    friend bool operator==(const SubDirectory &a, const SubDirectory &b)
    {
        return a.name == b.name && a.location == b.location;
    }
};

// Everything one script file holds, read from its text once and written by
// one writer. Values are kept as written: not trimmed, no entities decoded,
// placeholders ("{url}") unfilled.
struct DirectoryScript
{
    ScriptKind kind = ScriptKind::Automatic;
    // False when the file holds no non-empty <script> element: such a file
    // names no directory and is not listed.
    bool hasScriptElement = false;
    // False when nothing but <sub> elements (or nothing at all) is left once
    // they are taken out: nothing can be sent for it.
    bool hasOwnElements = false;
    QString name;
    QString location;
    QString protocolText; // <protocol> as written; empty without one
    QString post; // the form template (manual scripts and WebSub hubs)
    QString charset; // the character set form values are sent in
    QStringList failTexts; // every <fail>, in file order
    QString successText;
    QVector<SubDirectory> subs; // up to the first empty <sub>
    // Why the location, or the location with a sub's added, has no ASCII form
    // and cannot be sent; empty when it has.
    QString locationProblem;

    // Reads the text of a script file of kind. The location and the subs'
    // locations are taken in their ASCII form (IDNA host, path and query
    // percent-encoded as UTF-8), the form that is listed and sent.
    static DirectoryScript read(const QString &text, ScriptKind kind);
    // Reads a script file's bytes, as fileText turns them into text.
    static DirectoryScript readFile(const QByteArray &bytes, ScriptKind kind);
    // The text of a script file: UTF-8 when it says <encoding>utf-8</encoding>,
    // otherwise single-byte text as every script was before.
    static QString fileText(const QByteArray &bytes);
    // A script as the add-directory pages make it: an automatic one pings
    // its location and holds no form; a manual one sends its form in UTF-8,
    // which web forms made today expect.
    static DirectoryScript created(ScriptKind kind, const QString &name, const QString &location,
        const QString &post = QString());
    // The file text: one element a line between <script> and </script>, CR LF
    // line ends, inner lines indented by four spaces, values as they are.
    // Elements that are empty and say nothing by their presence are left out.
    // When a value holds a character the single-byte table lacks, the first
    // line inside <script> is <encoding>utf-8</encoding>.
    QString text() const;
    // text() as the file's bytes: UTF-8 when it says so, else single-byte.
    QByteArray fileBytes() const;

    // The protocol the script asks for. A manual script is a form; an
    // automatic one without <protocol> pings, or publishes to a hub when it
    // has a <post>, as scripts did before they could name one.
    Protocol protocol() const;
    // The protocol as lists show it: its name, or the unknown name as written.
    QString protocolShownName() const;
    // Why the script cannot be sent; empty when it can.
    QString cannotRunReason() const { return cannotRunText().english(); }
    TranslatableText cannotRunText() const;
    bool isGroup() const { return !subs.isEmpty(); }

    // Where a script's text starts in a longer text (an update block), from
    // from on; -1 when it holds none.
    static qsizetype startIn(QStringView text, qsizetype from = 0);
    static qsizetype startIn(const QByteArray &bytes, qsizetype from = 0);

    friend bool operator==(const DirectoryScript &a, const DirectoryScript &b);
    friend bool operator!=(const DirectoryScript &a, const DirectoryScript &b) { return !(a == b); }
};
