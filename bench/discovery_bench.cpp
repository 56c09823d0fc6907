// What searching for the board costs: the real program, started with a private runtime device
// map and no board, measured by the processor time all its threads take per second while it
// searches (from /proc/<pid>/task/*/schedstat, in nanoseconds). Three maps:
//   empty    - the map folder holds nothing;
//   live500  - 500 registrations, each locked as a live registering process keeps it, that name
//              /dev/null (a device that is no serial terminal);
//   stale500 - the same 500 files with nobody holding their locks, as left by processes that died.
// Each map is run --runs times (3) for --seconds (20) after two seconds of settling; the median
// run is printed with the others.
//
//   build/bin/discovery_bench [--program path] [--seconds n] [--runs n] [map ...]
// --program: the program to measure (default: corvane-interface beside this benchmark), so an
// older build can be measured the same way. The program runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise, from a copy in a temporary folder (its settings go there).
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Entries = 500;
constexpr int SettleMs = 2000;

// Nanoseconds of processor time all threads of pid have taken; -1 once it is gone.
qint64 ProcessCpuNs(qint64 pid) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    if (!tasks.exists()) return -1;
    qint64 total = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task) + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

// The registrations of one map, with the locks of the live ones held here.
class Map {
public:
    Map(const QString& folder, const QByteArray& kind) {
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        if (kind == "empty") return;
        const bool live = kind == "live500";
        for (int i = 0; i < Entries; ++i) {
            const QString name = QStringLiteral("entry-%1").arg(i, 3, 10, QLatin1Char('0'));
            const QByteArray hidden = QFile::encodeName(folder + QStringLiteral("/.") + name);
            const int fd =
                ::open(hidden.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0) continue;
            if (live) ::flock(fd, LOCK_EX);
            [[maybe_unused]] const ssize_t written = ::write(fd, "/dev/null\n", 10);
            ::rename(hidden.constData(),
                     QFile::encodeName(folder + QLatin1Char('/') + name).constData());
            if (live)
                FLocks.push_back(fd);
            else
                ::close(fd);
        }
    }
    ~Map() {
        for (const int fd : FLocks) ::close(fd);
    }

private:
    std::vector<int> FLocks;
};

// One run: milliseconds of processor time per second of searching.
double Run(const QString& program, const QByteArray& kind, int seconds) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("corvane-interface"));
    if (!QFile::copy(program, copy)) return -1;
    const QString runtime = dir.filePath(QStringLiteral("run"));
    const Map map(runtime + QStringLiteral("/corvane-interface/serialcomm"), kind);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(copy, {});
    if (!process.waitForStarted(5000)) return -1;
    QThread::msleep(SettleMs);
    const qint64 before = ProcessCpuNs(process.processId());
    QThread::msleep(seconds * 1000UL);
    const qint64 after = ProcessCpuNs(process.processId());
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (before < 0 || after < 0) return -1;
    return double(after - before) / 1e6 / seconds;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/corvane-interface");
    int seconds = 20;
    int runs = 3;
    QList<QByteArray> maps;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--program") && i + 1 < args.size())
            program = args[++i];
        else if (args[i] == QStringLiteral("--seconds") && i + 1 < args.size())
            seconds = std::max(1, args[++i].toInt());
        else if (args[i] == QStringLiteral("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else
            maps << args[i].toLatin1();
    }
    if (maps.isEmpty()) maps = {"empty", "live500", "stale500"};
    std::printf("program: %s\n", qPrintable(program));
    for (const QByteArray& kind : maps) {
        std::vector<double> results;
        for (int r = 0; r < runs; ++r) results.push_back(Run(program, kind, seconds));
        std::vector<double> sorted = results;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        std::printf("%-9s median %7.2f ms/s (%5.2f%% of one core); runs:", kind.constData(), median,
                    median / 10.0);
        for (const double ms : results) std::printf(" %.2f", ms);
        std::printf(" ms/s over %d s each\n", seconds);
        std::fflush(stdout);
    }
    return 0;
}
