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
// The answers are forgotten when the text, the font, the style or the
// margins change.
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
    // The text the answers are for: setText is not virtual, so a change is
    // found by comparing.
    mutable QString m_answeredText;
    mutable std::array<Answer, 4> m_answers;
    mutable size_t m_nextAnswer = 0;
};
