// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the wizard window keeps up with large loads, in-process, on whatever
// display the environment gives (tools/bench starts Xvfb when there is none):
//
//   a. the socket floor: the ping request the program sends, sent to a local
//      nginx by a minimal blocking socket client, one connection each; the
//      cost of the exchange itself, which no program can go below;
//   b. a run of 500 automatic directories on that nginx through the window:
//      time per exchange against the floor, and the longest time the event
//      loop could not answer the user meanwhile;
//   c. entering the directory list with 5,000 scripts, each directory's last
//      result read from a history of 100,000 rows and shown beside it;
//   d. a catalogue update that brings 5,000 new scripts;
//   e. the command line's run of the same 500 directories, 8 at once, and
//      of 500 that mix the protocols (ping, extended ping, WebSub publish,
//      notification address, IndexNow with its key file), per exchange
//      against the same floor;
//   f. 50 directories of which 10 never answer.
//
// Each load runs three times; the table at the end shows the medians, the
// spread, the anchor measured in the same run and the goal. The window's
// own probe (EventLoopProbe) measures the gaps.
#include "BenchFolders.h"
#include "OneCpu.h"
#include "catalogue/UpdateFile.h"
#include "support/ExternalServer.h"
#include "support/LoopbackServer.h"
#include "ui/Dialogs.h"
#include "ui/EndProgram.h"
#include "ui/EventLoopProbe.h"
#include "ui/StepTable.h"
#include "ui/WizardWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace {

constexpr int kDefaultRounds = 5;
constexpr int kPings = 500;
// The command line's run reports its time in milliseconds: more exchanges
// keep that rounding small.
constexpr int kCliPings = 1000;
constexpr int kLargeCatalogue = 5000;
// Runs in the large folder's history: 20 x 5,000 = 100,000 rows.
constexpr int kLargeHistoryRuns = 20;
// Generous: a slow machine makes the figures worse, never the run hang.
constexpr int kLoadTimeoutMs = 300000;
// After the list is full the loop runs this long more, so work the window
// left for later is counted in the gap too.
constexpr int kSettleMs = 200;
constexpr double kExchangeGoalRatio = 2.0;
constexpr double kManyJobsGoalRatio = 1.5;
constexpr double kGapGoalMs = 50.0;

// The feed every run reads first and pings with; set once nginx has a port.
QString g_feedUrl;
// The mixed run's feed, which names the hub its WebSub directories use.
QString g_mixedFeedUrl;
const QString kIndexNowKey = QStringLiteral("bench0123456789key");
// The mixed catalogue: a script of each protocol in turn, and the exchanges
// each costs (IndexNow fetches the key file, then posts).
struct MixedProtocol
{
    const char *element; // what the script says of its protocol
    const char *path; // where nginx answers it
    int exchanges;
};
const MixedProtocol kMixed[] = {
    { "", "/RPC2", 1 },
    { "<protocol>extended-ping</protocol>\r\n", "/RPC2", 1 },
    { "<protocol>websub</protocol>\r\n", "/hub", 1 },
    { "<protocol>get</protocol>\r\n", "/notify?u={url}", 1 },
    { "<protocol>indexnow</protocol>\r\n", "/indexnow", 2 },
};
const QString kEmail = QStringLiteral("bench@example.com");
const QString kCompleted = QStringLiteral("Process completed successfully");
// flerror 0: every directory accepts, so the run writes no failure rows.
const QString kPingAnswer = QStringLiteral(
    "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
    "<member><name>flerror</name><value><boolean>0</boolean></value></member>"
    "<member><name>message</name><value><string>Thanks for the ping.</string></value></member>"
    "</struct></value></param></params></methodResponse>");

// Python's own XML-RPC client, one connection per ping, as a second
// reference for what an exchange costs.
const char *const kPythonPings = R"(
import sys, time, xmlrpc.client
url, count, feed = sys.argv[1], int(sys.argv[2]), sys.argv[3]
start = time.perf_counter()
for _ in range(count):
    with xmlrpc.client.ServerProxy(url) as proxy:
        if proxy.weblogUpdates.ping("", feed).get("flerror"):
            sys.exit("the directory answered an error")
print((time.perf_counter() - start) / count * 1e6)
)";

// What a failed run must not leave behind: the nginx process and the
// files. Every folder the benchmark writes lives inside g_work.
std::unique_ptr<ExternalServer> g_nginx;
std::unique_ptr<QTemporaryDir> g_work;

void fail(const QString &why)
{
    std::fprintf(stderr, "bench_window: %s\n", qPrintable(why));
    g_nginx.reset();
    g_work.reset();
    std::exit(1);
}

// A new empty folder inside the work folder.
QString newFolder(const QString &name)
{
    const QString path = g_work->filePath(name);
    if (!QDir(path).removeRecursively() || !QDir().mkpath(path))
        fail(QStringLiteral("cannot make the folder ") + path);
    return path;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the event loop (never sleeping beside it, which the probe would
// count as a gap) until done() holds or timeoutMs passed.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(2);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return done();
}

void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    runUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
}

// A program folder with count automatic scripts that ping location.
void writeProgramFolder(
    const QString &folder, int count, const QString &location, const QByteArray &settings)
{
    const QString problem = BenchFolders::writePingFolder(folder, count, location, settings);
    if (!problem.isEmpty())
        fail(problem);
}

// A program folder with count automatic scripts on nginx at base, the
// protocols of kMixed in turn; returns the exchanges a run of them costs.
int writeMixedFolder(const QString &folder, int count, const QString &base)
{
    const QString scripts = folder + QStringLiteral("/scripts");
    if (!QDir().mkpath(scripts)
        || !writeFile(folder + QStringLiteral("/settings.dat"), "[Settings]\r\n"))
        fail(QStringLiteral("cannot write the program folder ") + folder);
    int exchanges = 0;
    for (int i = 1; i <= count; ++i) {
        const MixedProtocol &protocol = kMixed[(i - 1) % std::size(kMixed)];
        const QString number = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        const QByteArray script
            = QStringLiteral("<script>\r\n<name>Dir %1</name>\r\n"
                             "<location>%2%3</location>\r\n%4</script>\r\n")
                  .arg(number, base, QLatin1String(protocol.path), QLatin1String(protocol.element))
                  .toLatin1();
        if (!writeFile(scripts + QStringLiteral("/automatic_%1.xml").arg(number), script))
            fail(QStringLiteral("cannot write the scripts in ") + scripts);
        exchanges += protocol.exchanges;
    }
    return exchanges;
}

// A feed of ten pages on nginx at base, naming hub when it is given.
QByteArray benchFeed(const QString &base, const QString &hub)
{
    QString items;
    for (int i = 10; i >= 1; --i)
        items += QStringLiteral("<item><title>Page %1</title><link>%2/page-%1.html</link></item>")
                     .arg(i)
                     .arg(base);
    return QStringLiteral("<?xml version=\"1.0\"?><rss version=\"2.0\" "
                          "xmlns:atom=\"http://www.w3.org/2005/Atom\"><channel><title>Bench</title>"
                          "<link>%1/</link>%2%3</channel></rss>")
        .arg(base,
            hub.isEmpty() ? QString()
                          : QStringLiteral("<atom:link rel=\"hub\" href=\"%1\"/>").arg(hub),
            items)
        .toUtf8();
}

// Answers the window's message boxes so none blocks, and notes when the run
// says it completed.
struct MessageSeam
{
    QElapsedTimer *clock = nullptr;
    std::optional<qint64> completedNs;
    QStringList others;

    MessageSeam()
    {
        MessageBox::setTestHandler([this](const QString &text, bool question) {
            if (text == kCompleted && clock)
                completedNs = clock->nsecsElapsed();
            else
                others.append(text);
            return question ? MessageBox::Answer::No : MessageBox::Answer::Ok;
        });
        EndProgram::setTestHandler([] {});
    }
    ~MessageSeam()
    {
        MessageBox::setTestHandler({});
        EndProgram::setTestHandler({});
    }
};

template <typename T> T *control(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        fail(QStringLiteral("the window has no ") + QLatin1String(name));
    return found;
}

struct Window
{
    std::unique_ptr<WizardWindow> window;
    EventLoopProbe *probe = nullptr;
};

Window shownWindow(const QString &folder)
{
    Window shown;
    shown.window = std::make_unique<WizardWindow>(folder, false);
    shown.window->show();
    if (!QTest::qWaitForWindowExposed(shown.window.get()))
        fail(QStringLiteral("the window was never shown"));
    shown.probe = shown.window->findChild<EventLoopProbe *>();
    if (!shown.probe)
        fail(QStringLiteral("the window has no event loop probe"));
    return shown;
}

// Fills the automatic feed page the way a user would.
void fillAutomaticFeed(WizardWindow &window)
{
    window.enterPage(WizardPage::AutomaticFeed);
    control<QComboBox>(window, "automaticFeedBox")->setEditText(g_feedUrl);
    control<QLineEdit>(window, "emailBox")->setText(kEmail);
}

int listRows(WizardWindow &window)
{
    return control<QListView>(window, "automaticDirectoryList")->model()->rowCount();
}

// ---- a. socket floor --------------------------------------------------------

// Where a reply read so far ends: after its header block and the body its
// Content-Length names. -1 while the header block is unfinished, 0 when it
// names no length (the reply then ends with the connection).
qsizetype replyEnd(const char *bytes, qsizetype size)
{
    const std::string_view reply(bytes, size_t(size));
    const size_t headerEnd = reply.find("\r\n\r\n");
    if (headerEnd == std::string_view::npos)
        return -1;
    constexpr std::string_view kLength = "\r\ncontent-length:";
    for (size_t line = reply.find("\r\n"); line < headerEnd; line = reply.find("\r\n", line + 2)) {
        if (::strncasecmp(bytes + line, kLength.data(), kLength.size()) == 0)
            return qsizetype(headerEnd + 4)
                + std::strtoll(bytes + line + kLength.size(), nullptr, 10);
    }
    return 0;
}

// The least a client can do for one exchange: a blocking socket that
// connects, sends the request, reads the reply up to the end its
// Content-Length names and closes, as the program does. Returns the reply's
// size in buffer, -1 when the exchange failed.
qsizetype exchange(
    const sockaddr_in &address, const QByteArray &request, char *buffer, qsizetype capacity)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    for (qsizetype sent = 0; ok && sent < request.size();) {
        const ssize_t n
            = ::send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
        ok = n > 0;
        sent += n;
    }
    qsizetype got = 0;
    qsizetype end = -1;
    while (ok && (end <= 0 || got < end) && got < capacity) {
        const ssize_t n = ::recv(fd, buffer + got, size_t(capacity - got), 0);
        if (n == 0) {
            // Only a reply without a length may end with the connection.
            ok = end == 0;
            break;
        }
        ok = n > 0;
        if (ok) {
            got += n;
            if (end < 0)
                end = replyEnd(buffer, got);
        }
    }
    ::close(fd);
    return ok && end >= 0 && got >= end ? got : -1;
}

// Microseconds per exchange of request with nginx, one connection each.
double socketFloorUs(quint16 port, const QByteArray &request, int count)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    char buffer[8192];
    qsizetype size = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count && size >= 0; ++i)
        size = exchange(address, request, buffer, sizeof buffer);
    const double us = double(clock.nsecsElapsed()) / 1e3 / count;
    // Checked once the clock has stopped: every reply is the same.
    const QByteArray reply(buffer, qMax<qsizetype>(size, 0));
    if (size < 0 || !reply.startsWith("HTTP/1.1 200") || !reply.contains("<boolean>0</boolean>"))
        fail(QStringLiteral("nginx did not answer the ping: ") + QString::fromLatin1(reply));
    return us;
}

// Microseconds per ping with Python's client; empty without python3.
std::optional<double> pythonPingsUs(quint16 port)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(python,
        { QStringLiteral("-c"), QString::fromLatin1(kPythonPings),
            QStringLiteral("http://127.0.0.1:%1/RPC2").arg(port), QString::number(kPings),
            g_feedUrl });
    if (!process.waitForFinished(kLoadTimeoutMs) || process.exitCode() != 0) {
        std::fprintf(stderr, "bench_window: the Python reference failed: %s\n",
            process.readAllStandardError().constData());
        return std::nullopt;
    }
    bool ok = false;
    const double us = process.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(us) : std::nullopt;
}

// ---- b. a run of 500 automatic directories -----------------------------------

struct Load
{
    double us = 0; // per exchange (b) or in all (c, d)
    double gapMs = 0;
};

Load automaticRun(const QString &folder, int count = kPings)
{
    // Declared before the window, so they outlive anything it does while it goes.
    QElapsedTimer clock;
    MessageSeam seam;
    Window shown = shownWindow(folder);
    WizardWindow &window = *shown.window;
    auto *next = control<QPushButton>(window, "nextButton");
    fillAutomaticFeed(window);
    next->click();
    // Next reads the feed before the list.
    runUntil([&] { return window.currentPage() != WizardPage::AutomaticFeed; }, kLoadTimeoutMs);
    if (window.currentPage() != WizardPage::AutomaticDirectories)
        fail(QStringLiteral("the feed page was not passed: ") + seam.others.join(QLatin1Char(' ')));
    // The list may be read in the background; Next comes back once it is shown.
    if (!runUntil([&] { return listRows(window) == count && next->isEnabled(); }, kLoadTimeoutMs))
        fail(QStringLiteral("the list never held %1 directories").arg(count));
    next->click();
    if (window.currentPage() != WizardPage::AutomaticReady)
        fail(QStringLiteral("the directory list was not passed"));

    seam.clock = &clock;
    shown.probe->reset();
    clock.start();
    next->click();
    if (!runUntil([&] { return seam.completedNs.has_value(); }, kLoadTimeoutMs))
        fail(QStringLiteral("the run did not complete"));
    if (!seam.others.isEmpty())
        fail(QStringLiteral("the run said: ") + seam.others.join(QLatin1Char(' ')));
    return { double(*seam.completedNs) / 1e3 / count, double(shown.probe->longestGapMs()) };
}

// ---- c. the directory list of 5,000 scripts ------------------------------------

Load largeList(const QString &folder)
{
    // The moment the last row arrives, whichever way the list is filled;
    // declared before the window, so they outlive its signals.
    QElapsedTimer clock;
    std::optional<qint64> fullNs;
    MessageSeam seam;
    Window shown = shownWindow(folder);
    WizardWindow &window = *shown.window;
    fillAutomaticFeed(window);
    // Pages are built on first use; the list's model is watched from the start.
    window.pageWidget(WizardPage::AutomaticDirectories);
    auto *model = control<QListView>(window, "automaticDirectoryList")->model();
    const auto noteFull = [&clock, &fullNs, model] {
        if (!fullNs && model->rowCount() == kLargeCatalogue)
            fullNs = clock.nsecsElapsed();
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &window, noteFull);
    QObject::connect(model, &QAbstractItemModel::modelReset, &window, noteFull);

    shown.probe->reset();
    clock.start();
    // From Next, as the user waits: the feed is read, then the list filled.
    control<QPushButton>(window, "nextButton")->click();
    runUntil([&] { return window.currentPage() != WizardPage::AutomaticFeed; }, kLoadTimeoutMs);
    if (window.currentPage() != WizardPage::AutomaticDirectories)
        fail(QStringLiteral("the feed page was not passed: ") + seam.others.join(QLatin1Char(' ')));
    noteFull();
    if (!runUntil([&] { return fullNs.has_value(); }, kLoadTimeoutMs))
        fail(QStringLiteral("the list never held %1 directories").arg(kLargeCatalogue));
    // The last results come from the history off the window's thread; the
    // gap counts until they are shown too.
    if (!runUntil(
            [&] { return model->index(0, 0).data(Qt::ToolTipRole).isValid(); }, kLoadTimeoutMs))
        fail(QStringLiteral("the list never showed the directories' last results"));
    runFor(kSettleMs);
    return { double(*fullNs) / 1e3, double(shown.probe->longestGapMs()) };
}

// ---- d. an update of 5,000 blocks ----------------------------------------------

Load largeUpdate(quint16 port)
{
    // Every update starts from an empty catalogue.
    const QString folder = newFolder(QStringLiteral("update"));
    writeProgramFolder(folder, 0, QString(),
        QStringLiteral("[Settings]\r\nUpdateServer=127.0.0.1:%1\r\n").arg(port).toLatin1());
    MessageSeam seam;
    Window shown = shownWindow(folder);
    WizardWindow &window = *shown.window;

    QElapsedTimer clock;
    shown.probe->reset();
    clock.start();
    window.enterPage(WizardPage::CatalogueUpdate);
    if (!runUntil(
            [&] { return window.currentPage() == WizardPage::UpdateFinished; }, kLoadTimeoutMs))
        fail(QStringLiteral("the update did not finish"));
    const qint64 ns = clock.nsecsElapsed();
    const Load load { double(ns) / 1e3, double(shown.probe->longestGapMs()) };
    const int written
        = int(QDir(folder + QStringLiteral("/scripts")).entryList(QDir::Files).size());
    if (written != kLargeCatalogue)
        fail(QStringLiteral("the update wrote %1 scripts, not %2")
                 .arg(written)
                 .arg(kLargeCatalogue));
    return load;
}

// ---- e, f. the command line --------------------------------------------------------

// quillmere-submit, built beside the window's program in the build root.
QString submitProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../quillmere-submit");
}

QStringList submitArguments(const QString &feed, int jobs)
{
    return { QStringLiteral("ping"), feed, QStringLiteral("--name"), QStringLiteral("Bench"),
        QStringLiteral("--jobs"), QString::number(jobs), QStringLiteral("--no-save"),
        QStringLiteral("--json") };
}

// Microseconds of wall time for `quillmere-submit ping` over folder's
// directories, the process's start and end included; runUs, when given,
// gets the run's own time from its JSON summary (from the first exchange to
// the last reply, without reading the catalogue and starting the process).
double submitWallUs(const QString &folder, int jobs, double *runUs = nullptr,
    const QString &feed = g_feedUrl, const QStringList &more = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLMERE_HOME"), folder);
    process.setProcessEnvironment(environment);
    // To a file, not a pipe: the program writes a line per directory, and a
    // benchmark woken to read each one would take the CPU it measures on.
    const QString output = g_work->filePath(QStringLiteral("submit-output.txt"));
    process.setStandardOutputFile(output, QIODevice::Truncate);
    process.setStandardErrorFile(g_work->filePath(QStringLiteral("submit-errors.txt")));
    QElapsedTimer clock;
    clock.start();
    process.start(submitProgram(), submitArguments(feed, jobs) + more);
    // Its exit status says whether every directory took the ping; either is
    // fine here, but it must end.
    if (!process.waitForFinished(kLoadTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() > 1)
        fail(QStringLiteral("quillmere-submit failed: ")
            + QString::fromLocal8Bit(
                readFile(g_work->filePath(QStringLiteral("submit-errors.txt")))));
    const double wallUs = double(clock.nsecsElapsed()) / 1e3;
    if (runUs) {
        const QList<QByteArray> lines = readFile(output).trimmed().split('\n');
        const QJsonObject summary = QJsonDocument::fromJson(lines.constLast()).object();
        if (!summary.value(QStringLiteral("summary")).toBool())
            fail(QStringLiteral("quillmere-submit wrote no summary"));
        // Every exchange counted must have been one that succeeded.
        if (summary.value(QStringLiteral("failed")).toInt() != 0)
            fail(QStringLiteral("directories failed: ") + QString::fromUtf8(lines.join('\n')));
        *runUs = summary.value(QStringLiteral("seconds")).toDouble() * 1e6;
    }
    return wallUs;
}

// A port that takes connections and never answers: the kernel completes the
// handshake for the listening socket, nobody reads, and the client's idle
// time-out is what ends the exchange.
struct SilentPort
{
    int fd = -1;
    quint16 port = 0;
    SilentPort()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), size) != 0
            || ::listen(fd, 64) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            fail(QStringLiteral("no silent port"));
        port = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(fd); }
};

// ---- the request bytes the floor sends ---------------------------------------

// What nginx would answer, from a scripted peer that records the request.
QList<QByteArray> scriptedPingReply()
{
    return { QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: ")
        + QByteArray::number(kPingAnswer.toLatin1().size()) + "\r\n\r\n" + kPingAnswer.toLatin1() };
}

// The exact bytes of one ping as the window sends it: a run of one
// directory through the window, to a peer that records them. nginx answers
// whatever port the Host line names, so the bytes hold for it too.
QByteArray windowPingRequest()
{
    LoopbackServer server;
    server.setReply(scriptedPingReply());
    const QString folder = newFolder(QStringLiteral("capture-window"));
    writeProgramFolder(folder, 1, server.url(QStringLiteral("/RPC2")), "[Settings]\r\n");
    automaticRun(folder, 1);
    if (server.requests().size() != 1)
        fail(QStringLiteral("could not capture the window's ping request"));
    return server.requests().constFirst();
}

// The same for quillmere-submit, started as the benchmark starts it.
QByteArray commandLinePingRequest()
{
    LoopbackServer server;
    server.setReply(scriptedPingReply());
    const QString folder = newFolder(QStringLiteral("capture-cli"));
    writeProgramFolder(folder, 1, server.url(QStringLiteral("/RPC2")), "[Settings]\r\n");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLMERE_HOME"), folder);
    process.setProcessEnvironment(environment);
    process.start(submitProgram(), submitArguments(g_feedUrl, 1));
    // The event loop runs meanwhile: the peer is in this process.
    if (!runUntil([&] { return process.state() == QProcess::NotRunning; }, kLoadTimeoutMs)
        || server.requests().size() != 1)
        fail(QStringLiteral("could not capture quillmere-submit's ping request: ")
            + QString::fromLocal8Bit(process.readAllStandardError()));
    return server.requests().constFirst();
}

// ---- the table -------------------------------------------------------------------

struct Spread
{
    double min = 0;
    double median = 0;
};

Spread spreadOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    if (n == 0)
        return {};
    const double median = n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
    return { values.constFirst(), median };
}

QString minMedian(const Spread &s, const char *unit, int decimals = 0)
{
    return QStringLiteral("%1 / %2 %3")
        .arg(s.min, 0, 'f', decimals)
        .arg(s.median, 0, 'f', decimals)
        .arg(QLatin1String(unit));
}

void printRow(const QString &what, const QString &measured, const QString &anchor,
    const QString &ratio, const QString &goal, const QString &met)
{
    std::printf("%-34s %-18s %-22s %-11s %-9s %s\n", qPrintable(what), qPrintable(measured),
        qPrintable(anchor), qPrintable(ratio), qPrintable(goal), qPrintable(met));
}

// A time per exchange against its floor: the ratio of the medians is judged,
// the ratio of the minimums shown beside it.
void printRatioRow(const QString &what, const Spread &measured, const Spread &floor, double goal)
{
    const double ratio = floor.median > 0 ? measured.median / floor.median : 0;
    const double minRatio = floor.min > 0 ? measured.min / floor.min : 0;
    printRow(what, minMedian(measured, "us"), minMedian(floor, "us") + QStringLiteral(" floor"),
        QStringLiteral("%1 (%2)").arg(ratio, 0, 'f', 2).arg(minRatio, 0, 'f', 2),
        goal > 0 ? QStringLiteral("<= %1").arg(goal) : QStringLiteral("-"),
        goal <= 0                        ? "-"
            : ratio > 0 && ratio <= goal ? "met"
                                         : "NOT met");
}

void printGapRow(const QString &what, const Spread &gap)
{
    printRow(what, minMedian(gap, "ms"), QStringLiteral("-"), QStringLiteral("-"),
        QStringLiteral("<= %1 ms").arg(kGapGoalMs), gap.median <= kGapGoalMs ? "met" : "NOT met");
}

} // namespace

int main(int argc, char *argv[])
{
    // Before any thread or child process exists, so all of them inherit it.
    const int cpu = OneCpu::pin(OneCpu::requested());
    // Asks the window for its probe; it reads this when it is built.
    qputenv(EventLoopProbe::EnvironmentVariable, "1");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillmere"));
    // Windows come and go between the loads; that must not end the loop.
    QApplication::setQuitOnLastWindowClosed(false);

    const QStringList args = QCoreApplication::arguments();
    // "--run-only": the floors and the runs alone, for profiling them.
    const bool onlyRuns = args.contains(QStringLiteral("--run-only"));
    int rounds = kDefaultRounds;
    if (const qsizetype at = args.indexOf(QStringLiteral("--rounds")); at > 0)
        rounds = qMax(1, args.value(at + 1).toInt());

    // One nginx answers the pings and serves the update file, which is written
    // once its port is known: nginx reads it afresh for every request.
    g_work = std::make_unique<QTemporaryDir>();
    if (!g_work->isValid())
        fail(QStringLiteral("no temporary folder"));
    const QString served = newFolder(QStringLiteral("served"));
    const QString updateFile = served + QStringLiteral("/update.txt");
    g_nginx = std::make_unique<ExternalServer>();
    ExternalServer &nginx = *g_nginx;
    if (!nginx.startNginx(served,
            QStringLiteral("    location /RPC2 { default_type text/xml; return 200 '%1'; }\n"
                           "    location = /update.php { default_type text/plain; alias %2; }\n"
                           "    location = /hub { return 204; }\n"
                           "    location = /notify { default_type text/plain; return 200 'ok'; }\n"
                           "    location = /indexnow { return 202; }\n")
                .arg(kPingAnswer, updateFile)))
        fail(QStringLiteral("nginx did not start: ") + nginx.output());
    const quint16 port = nginx.port();
    const QString rpc = QStringLiteral("http://127.0.0.1:%1/RPC2").arg(port);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    g_feedUrl = base + QStringLiteral("/bench.xml");
    g_mixedFeedUrl = base + QStringLiteral("/mixed.xml");
    if (!writeFile(served + QStringLiteral("/bench.xml"), benchFeed(base, QString()))
        || !writeFile(served + QStringLiteral("/mixed.xml"), benchFeed(base, base + "/hub"))
        || !writeFile(served + QLatin1Char('/') + kIndexNowKey + QStringLiteral(".txt"),
            kIndexNowKey.toLatin1()))
        fail(QStringLiteral("cannot write the feeds"));

    const QString pingFolder = newFolder(QStringLiteral("ping"));
    const QString cliFolder = newFolder(QStringLiteral("cli"));
    const QString largeFolder = newFolder(QStringLiteral("large"));
    writeProgramFolder(pingFolder, kPings, rpc, "[Settings]\r\n");
    writeProgramFolder(cliFolder, kCliPings, rpc, "[Settings]\r\n");
    writeProgramFolder(largeFolder, kLargeCatalogue, rpc, "[Settings]\r\n");
    if (const QString problem
        = BenchFolders::writeHistory(largeFolder, kLargeCatalogue, kLargeHistoryRuns, g_feedUrl);
        !problem.isEmpty())
        fail(problem);
    QStringList skipped;
    const QByteArray update = buildUpdateBody(largeFolder + QStringLiteral("/scripts"), &skipped);
    if (!skipped.isEmpty() || !writeFile(updateFile, update))
        fail(QStringLiteral("cannot write the update file"));
    const QString mixedFolder = newFolder(QStringLiteral("mixed"));
    const int mixedExchanges = writeMixedFolder(mixedFolder, kPings, base);

    // Each floor sends the bytes of the run it is the anchor of.
    const QByteArray windowRequest = windowPingRequest();
    const QByteArray cliRequest = commandLinePingRequest();
    std::printf("Window: platform %s, nginx on port %u, update %lld bytes\n",
        qPrintable(QGuiApplication::platformName()), unsigned(port),
        static_cast<long long>(update.size()));
    std::printf("Ping request: %lld bytes from the window, %lld from quillmere-submit (%s)\n",
        static_cast<long long>(windowRequest.size()), static_cast<long long>(cliRequest.size()),
        windowRequest == cliRequest ? "the same bytes" : "they differ");
    if (cpu >= 0)
        std::printf("Pinned to CPU %d with nginx and every program started: an exchange between "
                    "two CPUs costs several times one on a single CPU and flips between the "
                    "two from run to run\n",
            cpu);
    else
        std::printf("NOT pinned to one CPU: the figures may flip between runs\n");
    std::printf("Floor: a blocking client sending the same request bytes (connect, write, read "
                "to Content-Length, close), in rounds interleaved with the runs\n");
    std::fflush(stdout);

    QList<double> windowFloorUs, cliFloorUs, pythonUs, runUs, runGapMs, oneJobUs, eightJobsUs,
        eightJobsWallUs, mixedUs, listUs, listGapMs, updateUs, updateGapMs;
    for (int round = 1; round <= rounds; ++round) {
        // Each figure right after a floor of its own, so both see the
        // machine in the same state.
        windowFloorUs.append(socketFloorUs(port, windowRequest, kPings));
        const Load run = automaticRun(pingFolder);
        runUs.append(run.us);
        runGapMs.append(run.gapMs);
        cliFloorUs.append(socketFloorUs(port, cliRequest, kCliPings));
        double us = 0;
        submitWallUs(cliFolder, 1, &us);
        oneJobUs.append(us / kCliPings);
        cliFloorUs.append(socketFloorUs(port, cliRequest, kCliPings));
        eightJobsWallUs.append(submitWallUs(cliFolder, 8, &us) / kCliPings);
        eightJobsUs.append(us / kCliPings);
        std::printf("  round %d: floor %.0f us, window %.0f us/ping (gap %.0f ms), floor %.0f us, "
                    "--jobs 1 %.0f us/ping, floor %.0f us, --jobs 8 %.0f us/ping",
            round, windowFloorUs.constLast(), run.us, run.gapMs,
            cliFloorUs.at(cliFloorUs.size() - 2), oneJobUs.constLast(), cliFloorUs.constLast(),
            eightJobsUs.constLast());
        if (!onlyRuns) {
            submitWallUs(mixedFolder, 8, &us, g_mixedFeedUrl,
                { QStringLiteral("--indexnow-key"), kIndexNowKey });
            mixedUs.append(us / mixedExchanges);
            if (const auto python = pythonPingsUs(port))
                pythonUs.append(*python);
            const Load list = largeList(largeFolder);
            listUs.append(list.us / 1e3);
            listGapMs.append(list.gapMs);
            const Load updated = largeUpdate(port);
            updateUs.append(updated.us / 1e3);
            updateGapMs.append(updated.gapMs);
            std::printf(", mixed %.0f us/exchange, list %.0f ms (gap %.0f ms), update %.0f ms "
                        "(gap %.0f ms)",
                mixedUs.constLast(), listUs.constLast(), list.gapMs, updateUs.constLast(),
                updated.gapMs);
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    // 50 directories of which 10 never answer, idle time-out 2 s: one at a
    // time against 8 at once. Once: the figures are whole seconds of waiting.
    constexpr int kSilentTimeoutS = 2;
    double oneAtATimeS = 0;
    double eightAtOnceS = 0;
    if (!onlyRuns) {
        const QString slowFolder = newFolder(QStringLiteral("slow"));
        writeProgramFolder(slowFolder, 40, rpc,
            QByteArray("[Settings]\r\nTimeout=") + QByteArray::number(kSilentTimeoutS) + "\r\n");
        const SilentPort silent;
        for (int i = 1; i <= 10; ++i) {
            const QByteArray script = QStringLiteral("<script>\r\n<name>Silent %1</name>\r\n"
                                                     "<location>http://127.0.0.1:%2/RPC2</location>"
                                                     "\r\n</script>\r\n")
                                          .arg(i)
                                          .arg(silent.port)
                                          .toLatin1();
            // Spread among the others, so each batch of eight meets some.
            if (!writeFile(slowFolder
                        + QStringLiteral("/scripts/automatic_%1_silent.xml")
                              .arg(i * 4, 3, 10, QLatin1Char('0')),
                    script))
                fail(QStringLiteral("cannot write the silent scripts"));
        }
        oneAtATimeS = submitWallUs(slowFolder, 1) / 1e6;
        eightAtOnceS = submitWallUs(slowFolder, 8) / 1e6;
    }

    // Every floor of the command line's rows is one series: they all send
    // the same bytes to the same server.
    const Spread windowFloor = spreadOf(windowFloorUs);
    const Spread cliFloor = spreadOf(cliFloorUs);
    std::printf(
        "\n%d rounds: minimum / median of each; ratio of the medians (of the minimums)\n", rounds);
    printRow(QStringLiteral("what"), QStringLiteral("measured"), QStringLiteral("anchor"),
        QStringLiteral("ratio"), QStringLiteral("goal"), QStringLiteral("met"));
    printRatioRow(QStringLiteral("window, %1 directories").arg(kPings), spreadOf(runUs),
        windowFloor, kExchangeGoalRatio);
    printGapRow(QStringLiteral("  longest gap during the run"), spreadOf(runGapMs));
    printRatioRow(QStringLiteral("quillmere-submit --jobs 1, %1").arg(kCliPings),
        spreadOf(oneJobUs), cliFloor, kExchangeGoalRatio);
    printRatioRow(QStringLiteral("quillmere-submit --jobs 8, %1").arg(kCliPings),
        spreadOf(eightJobsUs), cliFloor, kManyJobsGoalRatio);
    if (onlyRuns)
        return 0;
    printRow(QStringLiteral("  (with the process's start and end)"),
        minMedian(spreadOf(eightJobsWallUs), "us"), QStringLiteral("-"), QStringLiteral("-"),
        QStringLiteral("-"), QStringLiteral("-"));
    printRatioRow(QStringLiteral("  mixed protocols, %1 exchanges").arg(mixedExchanges),
        spreadOf(mixedUs), cliFloor, kManyJobsGoalRatio);
    if (!pythonUs.isEmpty())
        printRatioRow(QStringLiteral("  (Python xmlrpc.client, reference)"), spreadOf(pythonUs),
            windowFloor, 0);
    const double bound = 2.0 * kSilentTimeoutS + 1.0;
    printRow(QStringLiteral("50 with 10 silent, one at a time"),
        QStringLiteral("%1 s").arg(oneAtATimeS, 0, 'f', 1), QStringLiteral("-"),
        QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"));
    printRow(QStringLiteral("50 with 10 silent, eight at once"),
        QStringLiteral("%1 s").arg(eightAtOnceS, 0, 'f', 1),
        QStringLiteral("%1 s one at a time").arg(oneAtATimeS, 0, 'f', 1),
        QString::number(oneAtATimeS > 0 ? eightAtOnceS / oneAtATimeS : 0, 'f', 2),
        QStringLiteral("< %1 s").arg(bound, 0, 'f', 0), eightAtOnceS < bound ? "met" : "NOT met");
    printRow(QStringLiteral("list of %1 (with history): time until full").arg(kLargeCatalogue),
        minMedian(spreadOf(listUs), "ms"), QStringLiteral("-"), QStringLiteral("-"),
        QStringLiteral("-"), QStringLiteral("-"));
    printGapRow(QStringLiteral("list of %1 (with history): longest gap").arg(kLargeCatalogue),
        spreadOf(listGapMs));
    printRow(QStringLiteral("update of %1: time").arg(kLargeCatalogue),
        minMedian(spreadOf(updateUs), "ms"), QStringLiteral("-"), QStringLiteral("-"),
        QStringLiteral("-"), QStringLiteral("-"));
    printGapRow(
        QStringLiteral("update of %1: longest gap").arg(kLargeCatalogue), spreadOf(updateGapMs));
    // Before the application goes: the server is a QProcess.
    g_nginx.reset();
    g_work.reset();
    return 0;
}
