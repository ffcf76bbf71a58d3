#include "ui/StepTable.h"

#include <array>

namespace {

using P = WizardPage;

struct Step
{
    WizardPage page;
    WizardPage back;
    std::array<WizardPage, 3> next; // by branch; End where a branch does not exist
};

// Back is disabled on the pages whose back entry is the page itself.
constexpr Step kSteps[] = {
    { P::TaskMenu, P::TaskMenu, { P::AutomaticFeed, P::ManualFeed, P::UpkeepMenu } },
    { P::AutomaticFeed, P::TaskMenu, { P::AutomaticDirectories, P::End, P::End } },
    { P::AutomaticDirectories, P::AutomaticFeed, { P::AutomaticReady, P::End, P::End } },
    { P::AutomaticReady, P::AutomaticDirectories, { P::SubmissionLog, P::End, P::End } },
    { P::ManualFeed, P::TaskMenu, { P::FeedDownload, P::AuthorDetails, P::End } },
    { P::FeedDownload, P::ManualFeed, { P::AuthorDetails, P::End, P::End } },
    { P::AuthorDetails, P::ManualFeed, { P::FeedDetails, P::End, P::End } },
    { P::FeedDetails, P::AuthorDetails, { P::DescriptionDetails, P::End, P::End } },
    { P::DescriptionDetails, P::FeedDetails, { P::ManualDirectories, P::End, P::End } },
    { P::ManualDirectories, P::DescriptionDetails, { P::ManualReady, P::End, P::End } },
    { P::ManualReady, P::ManualDirectories, { P::SubmissionLog, P::End, P::End } },
    { P::CatalogueUpdate, P::UpkeepMenu, { P::UpdateFinished, P::End, P::End } },
    { P::UpdateFinished, P::UpdateFinished, { P::End, P::End, P::End } },
    { P::SubmissionLog, P::SubmissionLog, { P::SubmissionFinished, P::End, P::End } },
    { P::SubmissionFinished, P::SubmissionFinished, { P::End, P::End, P::End } },
    { P::UpkeepMenu, P::TaskMenu, { P::NewScriptKind, P::RemoveScripts, P::CatalogueUpdate } },
    { P::NewScriptKind, P::UpkeepMenu, { P::NewScriptDetails, P::End, P::End } },
    { P::NewScriptDetails, P::NewScriptKind, { P::NewScriptSaved, P::End, P::End } },
    { P::NewScriptSaved, P::NewScriptSaved, { P::End, P::End, P::End } },
    { P::RemoveScripts, P::UpkeepMenu, { P::ScriptsRemoved, P::End, P::End } },
    { P::ScriptsRemoved, P::ScriptsRemoved, { P::End, P::End, P::End } },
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
    if (!step || branch < 0 || branch > 2)
        return from;
    return step->next[std::size_t(branch)];
}

WizardPage back(WizardPage from)
{
    const Step *step = stepOf(from);
    return step ? step->back : from;
}

} // namespace StepTable
