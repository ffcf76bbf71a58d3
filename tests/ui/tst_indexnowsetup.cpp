// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Setting up IndexNow in the window: the key made once and kept, a stored
// key that cannot be used, the key file saved, and the check of the file a
// loopback site serves.
#include "WizardFixture.h"
#include "submit/IndexNowKey.h"
#include "support/LoopbackServer.h"
#include "support/RefusingPort.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {

// Has the form isMadeKey asks for. Tests that store it beforehand know the key file's name and
// contents in advance.
const QString kKey = QStringLiteral("5e0f2c1d9a7b4c3e8f6a1b2c3d4e5f60");

// Reads the settings and not the window, so a test can compare what was kept with what the page
// shows.
QString storedKey(const SeamRecorder &seams)
{
    return seams.settings().value(SettingsKey::IndexNowKey);
}

QString status(WizardWindow &w)
{
    return textOf(w, QStringLiteral("keyFileStatusLabel"));
}

QPushButton *button(WizardWindow &w, const char *name)
{
    return control<QPushButton>(w, QLatin1String(name));
}

// A file that cannot be opened gives "<missing>", which lets a data row expect an absent file the
// same way it expects contents.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// \A and \z tie the pattern to the whole text; $ would also accept a line break after the key.
bool isMadeKey(const QString &key)
{
    return QRegularExpression(QStringLiteral("\\A[0-9a-f]{32}\\z")).match(key).hasMatch();
}

} // namespace

class tst_indexnowsetup : public QObject
{
    Q_OBJECT
private slots:
    void noKey_madeStoredAndKeptOnNextVisit();
    void storedKeyRefused_shownWithReasonAndReplacedOnlyOnRequest();
    void saveKeyFile_chosenPath_holdsExactlyTheKey_data();
    void saveKeyFile_chosenPath_holdsExactlyTheKey();
    void checkNow_servedFile_saysWhetherItIsRight_data();
    void checkNow_servedFile_saysWhetherItIsRight();
};

// Follows one key through its life: made on the first visit, stored, shown again after Back and
// Next, and found by a second window. Each later comparison is against the key read at the start,
// so a key made anew at any step fails the test.
void tst_indexnowsetup::noKey_madeStoredAndKeptOnNextVisit()
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::IndexNowSetup);
    QCOMPARE(w->currentPage(), WizardPage::IndexNowSetup);
    const QString key = textOf(*w, QStringLiteral("indexNowKeyBox"));
    QVERIFY2(isMadeKey(key), qPrintable(key));
    QCOMPARE(storedKey(seams), key);
    // The last page of its branch, left by Finish or by Back to the menu.
    QCOMPARE(button(*w, "nextButton")->text(), QStringLiteral("&Finish"));
    QVERIFY(button(*w, "backButton")->isEnabled());
    QVERIFY(!button(*w, "cancelButton")->isEnabled());
    // No address yet: nothing to check.
    QVERIFY(textOf(*w, QStringLiteral("keyFileAddressBox")).isEmpty());
    QVERIFY(!button(*w, "checkKeyFileButton")->isEnabled());

    // This port turns connections away, so a check ends as "Could not be reached" without a site
    // being needed.
    RefusingPort refusing;
    const QString site = QStringLiteral("http://127.0.0.1:%1").arg(refusing.port());
    // The key file belongs at the root of the site, so the feed's path is dropped: /blog/feed.xml
    // on this host becomes / followed by the key and ".txt".
    setText(*w, QStringLiteral("indexNowAddressBox"), site + QStringLiteral("/blog/feed.xml"));
    const QString keyFile = site + QLatin1Char('/') + key + QStringLiteral(".txt");
    QCOMPARE(textOf(*w, QStringLiteral("keyFileAddressBox")), keyFile);
    // Enter in the address checks it; it never presses Finish.
    QTest::keyClick(control(*w, QStringLiteral("indexNowAddressBox")), Qt::Key_Return);
    // Next reads "&Finish" here, so an Enter that reached it would have been counted as an end of
    // the program.
    QCOMPARE(seams.endCalls, 0);
    QCOMPARE(w->currentPage(), WizardPage::IndexNowSetup);
    // The reason in brackets depends on the system, so only the text up to the bracket is
    // compared.
    QTRY_VERIFY2_WITH_TIMEOUT(
        status(*w).startsWith(QStringLiteral("Could not be reached: ") + keyFile + " ("),
        qPrintable(status(*w)), 30000);

    button(*w, "copyKeyButton")->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), key);

    back(*w);
    QCOMPARE(w->currentPage(), WizardPage::UpkeepMenu);
    QCOMPARE(button(*w, "nextButton")->text(), QStringLiteral("&Next >"));
    QVERIFY(button(*w, "cancelButton")->isEnabled());
    // The page is entered a second time with a key already stored, and must show that one instead
    // of making another.
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::IndexNowSetup);
    QCOMPARE(textOf(*w, QStringLiteral("indexNowKeyBox")), key);

    // Another window on the same program folder finds the same key.
    w.reset();
    // The first window is gone by now, so the key can only come from the stored settings.
    auto again = shownWizard(seams);
    reach(*again, seams, WizardPage::IndexNowSetup);
    QCOMPARE(textOf(*again, QStringLiteral("indexNowKeyBox")), key);
    QCOMPARE(storedKey(seams), key);
    button(*again, "nextButton")->click();
    QCOMPARE(seams.endCalls, 1);
}

void tst_indexnowsetup::storedKeyRefused_shownWithReasonAndReplacedOnlyOnRequest()
{
    SeamRecorder seams;
    // The key becomes part of a file name and of a web address, and this one would lead out of the
    // folder.
    const QString refused = QStringLiteral("../../etc/passwd");
    QVERIFY(seams.settings().setValue(SettingsKey::IndexNowKey, refused));
    // With a feed on record the page has an address to start from, so the empty key file address
    // below can only be due to the key.
    QVERIFY(seams.settings().addRecentFeed(QStringLiteral("http://127.0.0.1:1/feed.xml")));
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::IndexNowSetup);

    QCOMPARE(textOf(*w, QStringLiteral("indexNowKeyBox")), refused);
    // The label may say more than the reason, so it only has to contain it.
    QVERIFY2(textOf(*w, QStringLiteral("keyProblemLabel")).contains(IndexNowKey::problem(refused)),
        qPrintable(textOf(*w, QStringLiteral("keyProblemLabel"))));
    QVERIFY(button(*w, "newKeyButton")->isVisible());
    // Nothing is made of a key that cannot be used: no file, no address, no check.
    QVERIFY(textOf(*w, QStringLiteral("keyFileAddressBox")).isEmpty());
    for (const char *name : { "copyKeyButton", "saveKeyFileButton", "checkKeyFileButton" })
        QVERIFY2(!button(*w, name)->isEnabled(), name);
    // Showing the page must leave the stored value alone; it changes only by the click that
    // follows.
    QCOMPARE(storedKey(seams), refused);

    button(*w, "newKeyButton")->click();
    const QString made = textOf(*w, QStringLiteral("indexNowKeyBox"));
    QVERIFY2(isMadeKey(made), qPrintable(made));
    QCOMPARE(storedKey(seams), made);
    // The button is offered only while the key cannot be used, so it goes once a good one is
    // there.
    QVERIFY(!button(*w, "newKeyButton")->isVisible());
    // The address is now made from the recent feed, with its /feed.xml replaced by the new key's
    // file.
    QCOMPARE(textOf(*w, QStringLiteral("keyFileAddressBox")),
        QStringLiteral("http://127.0.0.1:1/") + made + QStringLiteral(".txt"));
    QVERIFY(button(*w, "checkKeyFileButton")->isEnabled());
}

void tst_indexnowsetup::saveKeyFile_chosenPath_holdsExactlyTheKey_data()
{
    QTest::addColumn<QString>("chosen"); // under a temporary folder; empty: cancelled
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("said");

    QTest::newRow("proposed name") << kKey + QStringLiteral(".txt") << kKey.toLatin1()
                                   << QStringLiteral("Saved the key file as ");
    // The folder "gone" is not created, so saving has to fail and the status has to say where.
    QTest::newRow("folder missing") << QStringLiteral("gone/k.txt") << QByteArray("<missing>")
                                    << QStringLiteral("The key file could not be saved to ");
    // An empty "said" means that the status must stay as it was.
    QTest::newRow("cancelled") << QString() << QByteArray("<missing>") << QString();
}

void tst_indexnowsetup::saveKeyFile_chosenPath_holdsExactlyTheKey()
{
    QFETCH(QString, chosen);
    QFETCH(QByteArray, file);
    QFETCH(QString, said);

    SeamRecorder seams;
    QVERIFY(seams.settings().setValue(SettingsKey::IndexNowKey, kKey));
    QTemporaryDir target;
    const QString path = chosen.isEmpty() ? QString() : target.filePath(chosen);
    seams.saveFileAnswer = path;
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::IndexNowSetup);
    const QString before = status(*w);

    button(*w, "saveKeyFileButton")->click();
    QCOMPARE(seams.proposedFileName, kKey + QStringLiteral(".txt"));
    // After a cancel there is no chosen path, so the test looks under the proposed name, where a
    // save that ignored the cancel could have put the file.
    QCOMPARE(fileBytes(chosen.isEmpty() ? target.filePath(kKey + ".txt") : path), file);
    if (said.isEmpty())
        QCOMPARE(status(*w), before);
    else
        QVERIFY2(status(*w).startsWith(said + path), qPrintable(status(*w)));
    // Success and failure alike are told in the page's status label, not by a notice.
    QVERIFY(seams.notices.isEmpty());
    QCOMPARE(storedKey(seams), kKey);
}

void tst_indexnowsetup::checkNow_servedFile_saysWhetherItIsRight_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("said"); // %1: the key file's address

    // The served file ends in a line break that the key does not have, and it still counts as
    // right.
    QTest::newRow("present and right")
        << QByteArray("HTTP/1.0 200 OK\r\n\r\n" + kKey.toLatin1() + "\n")
        << QStringLiteral("Right: the key file at %1 holds the key.");
    QTest::newRow("absent") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\nNo such file")
                            << QStringLiteral("Missing: %1 answered HTTP 404.");
    // Status 200 alone is not enough: a site may answer every address with its home page, so the
    // contents have to be compared.
    QTest::newRow("something else")
        << QByteArray("HTTP/1.0 200 OK\r\n\r\n<html>Home</html>")
        << QStringLiteral("Wrong: the file at %1 holds something else than "
                          "the key.");
}

void tst_indexnowsetup::checkNow_servedFile_saysWhetherItIsRight()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, said);

    LoopbackServer site;
    site.setReply({ reply });
    SeamRecorder seams;
    QVERIFY(seams.settings().setValue(SettingsKey::IndexNowKey, kKey));
    // The page starts from the feed last submitted.
    QVERIFY(seams.settings().addRecentFeed(site.url(QStringLiteral("/blog/feed.xml"))));
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::IndexNowSetup);
    const QString keyFile = site.url(QLatin1Char('/') + kKey + QStringLiteral(".txt"));
    QCOMPARE(textOf(*w, QStringLiteral("keyFileAddressBox")), keyFile);

    button(*w, "checkKeyFileButton")->click();
    // The window goes on while the site is asked.
    QCOMPARE(status(*w), QStringLiteral("Checking %1 ..").arg(keyFile));
    QTRY_COMPARE_WITH_TIMEOUT(status(*w), said.arg(keyFile), 30000);
    QCOMPARE(site.requests().size(), 1);
    // The request goes to the root of the site, without the feed's /blog folder.
    QVERIFY(site.requests().at(0).startsWith("GET /" + kKey.toLatin1() + ".txt HTTP/1.0\r\n"));
    QCOMPARE(storedKey(seams), kKey);
}

QTEST_MAIN(tst_indexnowsetup)
#include "tst_indexnowsetup.moc"
