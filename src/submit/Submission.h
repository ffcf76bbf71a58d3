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

    // The key an IndexNow engine checks against the file the site serves.
    QString indexNowKey;
    // The addresses an IndexNow engine is told of: the feed and its new
    // pages. A run fills it in from what it sent before; empty, the feed
    // and its newest pages go.
    QStringList indexNowUrls;
};
