// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/StepTable.h"

#include <QtTest>

namespace {
using P = WizardPage;
} // namespace

// The wizard's step graph: where Back and Next lead from every page. Back
// "to itself" means Back is disabled there; End means Finish ends the program.
class tst_steptable : public QObject
{
    Q_OBJECT
private slots:
    void steps_everyPage_backAndNextTargets_data();
    void steps_everyPage_backAndNextTargets();
    void steps_pageOutsideTable_staysPut_data();
    void steps_pageOutsideTable_staysPut();
};

void tst_steptable::steps_everyPage_backAndNextTargets_data()
{
    QTest::addColumn<WizardPage>("page");
    QTest::addColumn<WizardPage>("back");
    QTest::addColumn<QList<WizardPage>>("next"); // by branch

    const struct
    {
        P page, back;
        QList<WizardPage> next;
    } rows[] = {
        // the task menu branches by the option chosen
        { P::TaskMenu, P::TaskMenu,
            { P::AutomaticFeed, P::ManualFeed, P::UpkeepMenu, P::End, P::End } },
        { P::AutomaticFeed, P::TaskMenu,
            { P::AutomaticDirectories, P::End, P::End, P::End, P::End } },
        { P::AutomaticDirectories, P::AutomaticFeed,
            { P::AutomaticReady, P::End, P::End, P::End, P::End } },
        { P::AutomaticReady, P::AutomaticDirectories,
            { P::SubmissionLog, P::End, P::End, P::End, P::End } },
        // the manual feed page skips the download of an address already downloaded
        { P::ManualFeed, P::TaskMenu,
            { P::FeedDownload, P::AuthorDetails, P::End, P::End, P::End } },
        { P::FeedDownload, P::ManualFeed, { P::AuthorDetails, P::End, P::End, P::End, P::End } },
        { P::AuthorDetails, P::ManualFeed, { P::FeedDetails, P::End, P::End, P::End, P::End } },
        { P::FeedDetails, P::AuthorDetails,
            { P::DescriptionDetails, P::End, P::End, P::End, P::End } },
        { P::DescriptionDetails, P::FeedDetails,
            { P::ManualDirectories, P::End, P::End, P::End, P::End } },
        { P::ManualDirectories, P::DescriptionDetails,
            { P::ManualReady, P::End, P::End, P::End, P::End } },
        { P::ManualReady, P::ManualDirectories,
            { P::SubmissionLog, P::End, P::End, P::End, P::End } },
        { P::CatalogueUpdate, P::UpkeepMenu,
            { P::UpdateFinished, P::End, P::End, P::End, P::End } },
        { P::UpdateFinished, P::UpdateFinished, { P::End, P::End, P::End, P::End, P::End } },
        { P::SubmissionLog, P::SubmissionLog,
            { P::SubmissionFinished, P::End, P::End, P::End, P::End } },
        { P::SubmissionFinished, P::SubmissionFinished,
            { P::End, P::End, P::End, P::End, P::End } },
        // the upkeep menu branches by the option chosen
        { P::UpkeepMenu, P::TaskMenu,
            { P::NewScriptKind, P::RemoveScripts, P::CatalogueUpdate, P::IndexNowSetup,
                P::PastSubmissions } },
        { P::NewScriptKind, P::UpkeepMenu,
            { P::NewScriptDetails, P::End, P::End, P::End, P::End } },
        { P::NewScriptDetails, P::NewScriptKind,
            { P::NewScriptSaved, P::End, P::End, P::End, P::End } },
        { P::NewScriptSaved, P::NewScriptSaved, { P::End, P::End, P::End, P::End, P::End } },
        { P::RemoveScripts, P::UpkeepMenu, { P::ScriptsRemoved, P::End, P::End, P::End, P::End } },
        { P::ScriptsRemoved, P::ScriptsRemoved, { P::End, P::End, P::End, P::End, P::End } },
        // the IndexNow set-up and past submissions finish, but Back still leads to the menu
        { P::IndexNowSetup, P::UpkeepMenu, { P::End, P::End, P::End, P::End, P::End } },
        { P::PastSubmissions, P::UpkeepMenu, { P::End, P::End, P::End, P::End, P::End } },
    };
    for (const auto &r : rows)
        QTest::addRow("page %d", int(r.page)) << r.page << r.back << r.next;
}

void tst_steptable::steps_everyPage_backAndNextTargets()
{
    QFETCH(WizardPage, page);
    QFETCH(WizardPage, back);
    QFETCH(QList<WizardPage>, next);
    QCOMPARE(StepTable::back(page), back);
    QCOMPARE(StepTable::next(page), next.first());
    for (int branch = 0; branch < next.size(); ++branch)
        QCOMPARE(StepTable::next(page, branch), next.at(branch));
    // a branch no page has leaves Next where it is
    QCOMPARE(StepTable::next(page, int(next.size())), page);
    QCOMPARE(StepTable::next(page, -1), page);
}

void tst_steptable::steps_pageOutsideTable_staysPut_data()
{
    QTest::addColumn<WizardPage>("page");
    QTest::newRow("end") << P::End;
    QTest::newRow("unknown number") << WizardPage(32);
}

void tst_steptable::steps_pageOutsideTable_staysPut()
{
    QFETCH(WizardPage, page);
    QCOMPARE(StepTable::next(page), page);
    QCOMPARE(StepTable::next(page, 2), page);
    QCOMPARE(StepTable::back(page), page);
}

QTEST_GUILESS_MAIN(tst_steptable)
#include "tst_steptable.moc"
