// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/ScriptListing.h"

#include "catalogue/BackgroundWork.h"

// Lists a catalogue in the background and emits only the latest request's result, matched by
// generation number.
ScriptListing::ScriptListing(QObject *parent)
    : QObject(parent)
{ }

void ScriptListing::start(
    const ScriptCatalogue &catalogue, ScriptKind kind, const ScriptListOptions &options)
{
    const quint64 generation = ++m_generation;
    m_running = true;
    // The work holds its own copies, so the caller's arguments need not outlive start.
    runInBackground<CatalogueList>(
        this, [catalogue, kind, options] { return catalogue.list(kind, options); },
        [this, generation](const CatalogueList &list) {
            if (generation != m_generation)
                return;
            // Cleared before the signal, so a slot that calls start again keeps its true.
            m_running = false;
            emit listed(list);
        });
}

void ScriptListing::stop()
{
    // The work itself runs on; only its result is dropped.
    ++m_generation;
    m_running = false;
}
