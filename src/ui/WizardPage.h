// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The wizard's pages. The numbers are the ones shown in debug mode.
enum class WizardPage {
    TaskMenu = 0,
    AutomaticFeed = 10,
    AutomaticDirectories = 11,
    AutomaticReady = 12,
    ManualFeed = 20,
    FeedDownload = 21,
    AuthorDetails = 22,
    FeedDetails = 23,
    DescriptionDetails = 24,
    ManualDirectories = 25,
    ManualReady = 26,
    CatalogueUpdate = 30,
    UpdateFinished = 31,
    SubmissionLog = 40,
    SubmissionFinished = 41,
    UpkeepMenu = 50,
    NewScriptKind = 60,
    NewScriptDetails = 61,
    NewScriptSaved = 62,
    RemoveScripts = 70,
    ScriptsRemoved = 71,
    IndexNowSetup = 80,
    PastSubmissions = 90,
    // Not a page: Finish was pressed, the program ends.
    End = -1,
};
