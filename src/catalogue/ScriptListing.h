// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ScriptCatalogue.h"

#include <QObject>

// Reads the directory list of a catalogue off the interface thread: a
// catalogue of thousands of scripts takes longer to read than a window may
// stand still.
class ScriptListing : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScriptListing)
public:
    explicit ScriptListing(QObject *parent = nullptr);

    // Reads the list of kind, as ScriptCatalogue::list gives it. A
    // listing already going is dropped without a signal. listed comes from
    // the event loop, never from inside start.
    void start(const ScriptCatalogue &catalogue, ScriptKind kind, const ScriptListOptions &options);
    // Drops the listing going, if any, without a signal.
    void stop();

    bool isRunning() const { return m_running; }

signals:
    void listed(const CatalogueList &list);

private:
    quint64 m_generation = 0; // bumped by start and stop; a stale result compares unequal
    bool m_running = false;
};
