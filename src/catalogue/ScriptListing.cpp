#include "catalogue/ScriptListing.h"

#include "catalogue/BackgroundWork.h"

ScriptListing::ScriptListing(QObject *parent)
    : QObject(parent)
{ }

void ScriptListing::start(
    const ScriptCatalogue &catalogue, ScriptKind kind, const ScriptListOptions &options)
{
    const quint64 generation = ++m_generation;
    m_running = true;
    runInBackground<QVector<ScriptEntry>>(
        this, [catalogue, kind, options] { return catalogue.entries(kind, options); },
        [this, generation](const QVector<ScriptEntry> &entries) {
            if (generation != m_generation)
                return;
            m_running = false;
            emit listed(entries);
        });
}

void ScriptListing::stop()
{
    ++m_generation;
    m_running = false;
}
