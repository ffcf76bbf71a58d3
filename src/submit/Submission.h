// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ScriptCatalogue.h"

#include <QString>
#include <QStringList>

// What the user submits: the values that fill a directory's placeholders.
struct Submission
{
    ScriptKind kind = ScriptKind::Automatic;
    QString feedUrl; // {url}
    QString name; // {author} of a form; {name} of a ping (the weblog's name)
    QString email; // {email}
    QString title; // {title}
    QString description; // {description}
    QString keywords; // {keywords}

    // What the feed says of itself, for the protocols that tell more than
    // its address; empty when the feed was not read.
    QString siteUrl; // the site the feed belongs to
    QStringList itemLinks; // its items' links, newest first
    // The address the feed names as its own (rel="self"); a hub's
    // subscribers follow that one, whatever address it was typed as.
    QString selfUrl;
    // The WebSub hubs the feed names, in ASCII form. Hubs reach only the
    // subscribers of feeds that name them.
    QStringList namedHubs;
    // The feed was read, so hubs, self and pages above are what it says,
    // not merely unknown.
    bool feedRead = false;

    // The key an IndexNow engine checks against the file the site serves.
    QString indexNowKey;
    // The addresses an IndexNow engine is told of: the feed and its new
    // pages. A run fills it in from what it sent before; empty, the feed
    // and its newest pages go.
    QStringList indexNowUrls;

    // The topic a hub is told of: the feed's own address for itself, else
    // the address the user gave.
    QString topicUrl() const { return selfUrl.isEmpty() ? feedUrl : selfUrl; }
};
