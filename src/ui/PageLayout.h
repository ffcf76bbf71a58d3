// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QColor;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// Building blocks shared by the wizard's pages, so every page lays out its
// texts, fields and buttons the same way.
namespace PageLayout {

// The page's own layout: a column filling the fixed page area.
QVBoxLayout *column(QWidget *page);
QLabel *addText(QVBoxLayout *layout, const QString &text);
QLabel *addHeading(QVBoxLayout *layout, const QString &text);
// A help text under an option: indented to the option's text; clicking it
// chooses the option.
QLabel *addHelp(QVBoxLayout *layout, const QString &text, QRadioButton *option);
// A field's label; the field takes the label's text as its accessible name.
QLabel *fieldLabel(const QString &text, QWidget *field);
QGridLayout *addGrid(QVBoxLayout *layout);
// The three example feed addresses beside a feed address field.
void addExamples(QGridLayout *grid, int row);
QPushButton *newPageButton(const QString &objectName, const QString &text);
void addButtonRow(QVBoxLayout *layout, QPushButton *button);
// The thin grey line between the bands and the pages.
QWidget *bandLine();
// Paints widget in one colour. A palette rather than a style sheet: one style
// sheet anywhere puts every widget of the window through the style sheet
// machinery, which costs memory and start-up time for a few plain areas.
QWidget *fillWith(QWidget *widget, const QColor &colour);
// Keeps widget at least as wide as its text: a longer translation widens
// the page instead of clipping the text.
void keepTextWhole(QWidget *widget);
// Selects a text box's whole text whenever it gets the focus, so typing
// replaces what was filled in.
void selectAllOnFocus(QWidget *box);

} // namespace PageLayout
