#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "ui/OptionsPage.h"

// Adding a script: whether it pings (automatic) or fills in a form (manual).
class NewScriptKindPage : public OptionsPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewScriptKindPage)
public:
    explicit NewScriptKindPage(QWidget *parent);

    ScriptKind kind() const;
    void choose(ScriptKind kind);
};
