// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/WrappedLabel.h"

#include <QEvent>

// Answers repeated height queries from a small cache that is emptied in two ways: heightForWidth
// compares the properties that change silently, and changeEvent reacts to the changes Qt
// announces.
WrappedLabel::WrappedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

int WrappedLabel::heightForWidth(int width) const
{
    // What else the label's height follows that sends it no event when set.
    const Shape shape { text(), textFormat(), minimumWidth(), margin(), indent(), wordWrap() };
    if (!(shape == m_answeredShape)) {
        m_answers.fill({});
        m_answeredShape = shape;
    }
    for (const Answer &answer : m_answers) {
        if (answer.width == width)
            return answer.height;
    }
    const int height = QLabel::heightForWidth(width);
    m_answers[m_nextAnswer] = { width, height };
    // The slot index runs 0, 1, 2, 3, 0, so a fifth new width overwrites the oldest answer.
    // Emptying the cache needn't reset it, as any slot will do then.
    m_nextAnswer = (m_nextAnswer + 1) % m_answers.size();
    return height;
}

void WrappedLabel::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
    case QEvent::LayoutDirectionChange:
        // Done before the base class sees the event, so a height asked for during its handling is
        // measured anew.
        m_answers.fill({});
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}
