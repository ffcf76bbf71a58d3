// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/StepTable.h"

#include "ui/AuthorPage.h"
#include "ui/DescriptionPage.h"
#include "ui/DirectoryChoicePage.h"
#include "ui/DownloadPage.h"
#include "ui/FeedAddressPage.h"
#include "ui/FeedTitlePage.h"
#include "ui/IndexNowSetupPage.h"
#include "ui/NewScriptKindPage.h"
#include "ui/NewScriptPage.h"
#include "ui/NewScriptSavedPage.h"
#include "ui/PastSubmissionsPage.h"
#include "ui/ReadyPage.h"
#include "ui/ScriptRemovalPage.h"
#include "ui/ScriptsRemovedPage.h"
#include "ui/SubmissionFinishedPage.h"
#include "ui/SubmissionLogPage.h"
#include "ui/TaskMenuPage.h"
#include "ui/UpdateFinishedPage.h"
#include "ui/UpkeepMenuPage.h"

#include <array>

namespace {

using P = WizardPage;
using Build = PageWidget *(*)(QWidget *parent);

template <typename T> PageWidget *make(QWidget *parent)
{
    return new T(parent);
}

struct Step
{
    WizardPage page;
    const char *objectName;
    Build build;
    WizardPage back;
    std::array<WizardPage, 5> next; // by branch; End where a branch does not exist
};

// Back is disabled on the pages whose back entry is the page itself.
const Step kSteps[] = {
    { P::TaskMenu, "taskMenuPage", make<TaskMenuPage>, P::TaskMenu,
        { P::AutomaticFeed, P::ManualFeed, P::UpkeepMenu, P::End, P::End } },
    { P::AutomaticFeed, "automaticFeedPage",
        [](QWidget *parent) -> PageWidget * {
            return FeedAddressPage::forAutomaticSubmission(parent);
        },
        P::TaskMenu, { P::AutomaticDirectories, P::End, P::End, P::End, P::End } },
    { P::AutomaticDirectories, "automaticDirectoriesPage",
        [](QWidget *parent) -> PageWidget * {
            return new DirectoryChoicePage(ScriptKind::Automatic, parent);
        },
        P::AutomaticFeed, { P::AutomaticReady, P::End, P::End, P::End, P::End } },
    { P::AutomaticReady, "automaticReadyPage",
        [](QWidget *parent) -> PageWidget * {
            return new ReadyPage(ScriptKind::Automatic, parent);
        },
        P::AutomaticDirectories, { P::SubmissionLog, P::End, P::End, P::End, P::End } },
    { P::ManualFeed, "manualFeedPage",
        [](QWidget *parent) -> PageWidget * {
            return FeedAddressPage::forManualSubmission(parent);
        },
        P::TaskMenu, { P::FeedDownload, P::AuthorDetails, P::End, P::End, P::End } },
    { P::FeedDownload, "feedDownloadPage",
        [](QWidget *parent) -> PageWidget * { return DownloadPage::forFeed(parent); },
        P::ManualFeed, { P::AuthorDetails, P::End, P::End, P::End, P::End } },
    { P::AuthorDetails, "authorPage", make<AuthorPage>, P::ManualFeed,
        { P::FeedDetails, P::End, P::End, P::End, P::End } },
    { P::FeedDetails, "feedTitlePage", make<FeedTitlePage>, P::AuthorDetails,
        { P::DescriptionDetails, P::End, P::End, P::End, P::End } },
    { P::DescriptionDetails, "descriptionPage", make<DescriptionPage>, P::FeedDetails,
        { P::ManualDirectories, P::End, P::End, P::End, P::End } },
    { P::ManualDirectories, "manualDirectoriesPage",
        [](QWidget *parent) -> PageWidget * {
            return new DirectoryChoicePage(ScriptKind::Manual, parent);
        },
        P::DescriptionDetails, { P::ManualReady, P::End, P::End, P::End, P::End } },
    { P::ManualReady, "manualReadyPage",
        [](QWidget *parent) -> PageWidget * { return new ReadyPage(ScriptKind::Manual, parent); },
        P::ManualDirectories, { P::SubmissionLog, P::End, P::End, P::End, P::End } },
    { P::CatalogueUpdate, "catalogueUpdatePage",
        [](QWidget *parent) -> PageWidget * { return DownloadPage::forCatalogueUpdate(parent); },
        P::UpkeepMenu, { P::UpdateFinished, P::End, P::End, P::End, P::End } },
    { P::UpdateFinished, "updateFinishedPage", make<UpdateFinishedPage>, P::UpdateFinished,
        { P::End, P::End, P::End, P::End, P::End } },
    { P::SubmissionLog, "submissionLogPage", make<SubmissionLogPage>, P::SubmissionLog,
        { P::SubmissionFinished, P::End, P::End, P::End, P::End } },
    { P::SubmissionFinished, "submissionFinishedPage", make<SubmissionFinishedPage>,
        P::SubmissionFinished, { P::End, P::End, P::End, P::End, P::End } },
    { P::UpkeepMenu, "upkeepMenuPage", make<UpkeepMenuPage>, P::TaskMenu,
        { P::NewScriptKind, P::RemoveScripts, P::CatalogueUpdate, P::IndexNowSetup,
            P::PastSubmissions } },
    { P::NewScriptKind, "newScriptKindPage", make<NewScriptKindPage>, P::UpkeepMenu,
        { P::NewScriptDetails, P::End, P::End, P::End, P::End } },
    { P::NewScriptDetails, "newScriptPage", make<NewScriptPage>, P::NewScriptKind,
        { P::NewScriptSaved, P::End, P::End, P::End, P::End } },
    { P::NewScriptSaved, "newScriptSavedPage", make<NewScriptSavedPage>, P::NewScriptSaved,
        { P::End, P::End, P::End, P::End, P::End } },
    { P::RemoveScripts, "removalPage", make<ScriptRemovalPage>, P::UpkeepMenu,
        { P::ScriptsRemoved, P::End, P::End, P::End, P::End } },
    { P::ScriptsRemoved, "removalResultPage", make<ScriptsRemovedPage>, P::ScriptsRemoved,
        { P::End, P::End, P::End, P::End, P::End } },
    // The last pages of their branches, but Back still leads to the menu:
    // the user may set up IndexNow and go on to add its directory, or look
    // at past submissions and go on to remove a directory that keeps failing.
    { P::IndexNowSetup, "indexNowSetupPage", make<IndexNowSetupPage>, P::UpkeepMenu,
        { P::End, P::End, P::End, P::End, P::End } },
    { P::PastSubmissions, "pastSubmissionsPage", make<PastSubmissionsPage>, P::UpkeepMenu,
        { P::End, P::End, P::End, P::End, P::End } },
};

const Step *stepOf(WizardPage page)
{
    for (const Step &step : kSteps) {
        if (step.page == page)
            return &step;
    }
    return nullptr;
}

} // namespace

namespace StepTable {

WizardPage next(WizardPage from, int branch)
{
    const Step *step = stepOf(from);
    if (!step || branch < 0 || std::size_t(branch) >= step->next.size())
        return from;
    return step->next[std::size_t(branch)];
}

WizardPage back(WizardPage from)
{
    const Step *step = stepOf(from);
    return step ? step->back : from;
}

PageWidget *build(WizardPage page, QWidget *parent)
{
    const Step *step = stepOf(page);
    if (!step)
        return nullptr;
    PageWidget *built = step->build(parent);
    built->setObjectName(QLatin1String(step->objectName));
    return built;
}

} // namespace StepTable
