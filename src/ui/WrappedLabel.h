// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QString>

#include <array>

// A word-wrapped label that remembers its height for the last few widths it
// was asked about. A layout asks a wrapped label for its height for a width
// many times over, on every relayout of the page, and each answer lays out
// the whole text anew: a few hundred thousand instructions a time, so that
// showing one button under a page of such labels cost milliseconds.
// The answers are forgotten when the text, its format, the font, the style,
// the margins, the indent or the minimum width change.
class WrappedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit WrappedLabel(const QString &text = {}, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Answer
    {
        int width = -1;
        int height = 0;
    };
    // What the answers are for: setText and the like are not virtual, so a
    // change is found by comparing.
    struct Shape
    {
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        int minimumWidth = 0;
        int margin = 0;
        int indent = -1;
        bool wordWrap = true;
        bool operator==(const Shape &other) const
        {
            return text == other.text && format == other.format
                && minimumWidth == other.minimumWidth && margin == other.margin
                && indent == other.indent && wordWrap == other.wordWrap;
        }
    };
    mutable Shape m_answeredShape;
    mutable std::array<Answer, 4> m_answers;
    mutable size_t m_nextAnswer = 0;
};
