#pragma once

#include "catalogue/ScriptCatalogue.h"

#include <QString>

// What the user submits: the values that fill a directory's placeholders.
struct Submission
{
    ScriptKind kind = ScriptKind::Automatic;
    QString feedUrl; // {url}
    QString name; // {author} of a form; {name} of a ping (the weblog's name)
    QString email; // {email}
    QString title; // {title}
    QString description; // {description}
    QString keywords; // {keywords}
};
