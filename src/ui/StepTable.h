// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/WizardPage.h"

class PageWidget;
class QWidget;

// Where Next and Back lead from each page, and how each page is made. Next
// may branch: a page's nextBranch() picks one of its next pages (the menus
// by the option chosen, the manual feed page by whether its address still
// has to be downloaded).
namespace StepTable {

WizardPage next(WizardPage from, int branch = 0);
WizardPage back(WizardPage from);
// The page's widget, named after its role; nullptr for End.
PageWidget *build(WizardPage page, QWidget *parent);

} // namespace StepTable
