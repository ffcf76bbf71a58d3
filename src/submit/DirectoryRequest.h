// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/DirectoryScript.h"
#include "submit/Submission.h"

#include <QString>

// One request to a directory: an empty body makes it a GET of the address,
// any other body a POST of that body.
struct DirectoryRequest
{
    QString address;
    QString body;
    // The body's Content-Type; empty, the client names one after the body.
    QString contentType;
};

// The senders, one per protocol. location is the script's location with the
// locations of the ticked subs riding along already added. Every value put
// into a placeholder is percent-encoded first, so no value can bring in
// another placeholder, a query parameter or a path segment.
DirectoryRequest pingRequest(
    const DirectoryScript &script, const QString &location, const Submission &submission);
// The script's form, or webSubPublishForm when it has none, posted to the hub.
DirectoryRequest webSubRequest(
    const DirectoryScript &script, const QString &location, const Submission &submission);
// The location with {url} and {name} filled in as UTF-8, fetched with GET.
DirectoryRequest getRequest(
    const DirectoryScript &script, const QString &location, const Submission &submission);
// weblogUpdates.extendedPing to the location, filled as pingRequest fills
// it: the site is the feed's site, else the feed address; the changed page
// the newest item's link, else the site.
DirectoryRequest extendedPingRequest(
    const DirectoryScript &script, const QString &location, const Submission &submission);
// The IndexNow submission posted to the location as UTF-8 JSON: the feed
// address's host, the key, the key file's address and the submission's
// indexNowUrls (the feed and its newest pages when the run left it empty).
DirectoryRequest indexNowRequest(
    const DirectoryScript &script, const QString &location, const Submission &submission);
// The GET of the key file the site must serve before an engine is told.
DirectoryRequest indexNowKeyFileRequest(const Submission &submission);
DirectoryRequest formRequest(
    const DirectoryScript &script, const QString &location, const Submission &submission);

// The publish form a WebSub hub takes.
QString webSubPublishForm();
