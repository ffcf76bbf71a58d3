// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/SubmissionLogText.h"

#include <QtTest>

// Qt Test pairs the function with its rows through the _data suffix, so both names must change
// together.
class tst_SubmissionLogText : public QObject
{
    Q_OBJECT
private slots:
    void submissionLogText_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("expected");
        // Even without rows the header keeps its blank line.
        QTest::newRow("empty log") << QStringList() << "Quillmere log file\r\n\r\n";
        // An empty row is kept as a blank line, and the last row ends in CRLF like the others.
        QTest::newRow("run")
            << QStringList { "Submitting feed to A ..", "Submitting feed to B ..",
                   "Submitting feed to B: Unable to submit", "", "Process completed successfully" }
            << "Quillmere log file\r\n\r\nSubmitting feed to A ..\r\n"
               "Submitting feed to B ..\r\nSubmitting feed to B: Unable to submit\r\n\r\n"
               "Process completed successfully\r\n";
    }
    void submissionLogText()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, expected);
        // The :: reaches the free function; without it the name would mean this slot, which takes
        // no arguments.
        QCOMPARE(::submissionLogText(rows), expected);
    }
};

QTEST_GUILESS_MAIN(tst_SubmissionLogText)
#include "tst_submissionlogtext.moc"
