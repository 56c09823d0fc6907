/*
 * Runs the board on one thread that owns the pty and turns its traffic into calls on the features.
 * Loop sleeps in poll until bytes, a queued job or a deadline arrive; ServiceLine then reads
 * input, notices opening and closing, makes the announcement and ticks the features. Public
 * controls go through Run, which queues a job under the mutex, wakes Loop through an eventfd and
 * waits for the result. The port state, the paths and the received data are instead read from
 * fields that the board's thread updates under the mutex.
 */
#include "ostrel-sim/ostrelsimulator.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "link/devicemapfolder.h"
#include "ostrel-sim/boardfeature.h"
#include "ostrel-sim/boardfeatures.h"
#include "ostrel-sim/boardio.h"
#include "ostrel-sim/boardreceiver.h"
#include "ostrel-sim/commandtable.h"
#include "ostrel-sim/deviceregistration.h"
#include "ostrel-sim/pseudoterminal.h"

namespace {

// How often Loop looks for a program opening the port while none holds it.
constexpr int OpenWatchIntervalMs = 10;
constexpr int ControlTimeoutMs = 5000;
constexpr qsizetype MaxOutbox = 1 << 20;

}  // namespace

// Everything below the public interface. Fields marked "board thread" are touched only by the
// board's thread while it runs; the others are guarded by `mutex`.
class OstrelSimulator::Core : public BoardIo {
public:
    explicit Core(SimulatorOptions o) : options(std::move(o)) {
        for (auto& feature : MakeBoardFeatures()) owned.push_back(std::move(feature));
    }

    // BoardIo, board thread.
    void Send(const BoardPacket& packet) override { SendRaw(packet.Bytes()); }
    void SendRaw(const QByteArray& bytes) override {
        // An addition that does not fit is dropped whole, so the queue never holds part of one.
        // With 1048570 bytes waiting, 6 more just fit and 8 more are dropped.
        if (!peerOpen || outbox.size() + bytes.size() > MaxOutbox) return;
        outbox += bytes;
        Flush();
    }
    qint64 NowMs() const override { return clock.elapsed(); }
    bool PortOpen() const override { return peerOpen; }
    int LineBaudRate() const override { return pty.BaudRate(); }
    const SimulatorOptions& Options() const override { return options; }
    const std::vector<BoardFeature*>& Features() const override { return features; }

    bool Start(QString* error);
    void Stop();
    // Runs job on the board thread (or here when it is not running) and waits for it.
    void Run(const std::function<void()>& job);
    void Loop();
    void ServiceLine();
    void ReadFromMaster();
    void Flush();
    void PeerOpened();
    void PeerClosed();
    void VanishNow();
    bool ComeBackNow(QString* error);
    void Publish();
    void Log(const QString& line) {
        if (logger) logger(line);
    }

    SimulatorOptions options;
    std::vector<std::unique_ptr<BoardFeature>> owned;
    // Raw pointers into owned, in the order the features are announced and ticked; filled by the
    // first Start.
    std::vector<BoardFeature*> features;
    CommandTable table;
    // Set by the first Start. It closes the feature list and keeps a restart from adding every
    // handler a second time.
    bool tableBuilt = false;
    std::function<void(const QString&)> logger;
    QElapsedTimer clock;

    // Board thread.
    PseudoTerminal pty;
    DeviceRegistration registration;
    QString folder;
    bool peerOpen = false;
    // When the features are to be told of the opening, in NowMs time; -1 when no announcement is
    // pending.
    qint64 announceAtMs = -1;
    QByteArray outbox;
    // Built from table, so it has to stay declared after it: members are initialised in order of
    // declaration.
    BoardReceiver receiver{table};

    std::thread thread;
    int wakeFd = -1;
    std::atomic<bool> running{false};
    std::atomic<bool> stopping{false};

    // Shared.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<std::packaged_task<void()>> jobs;
    QByteArray received;
    std::vector<BoardPacket> packets;
    bool sharedPortOpen = false;
    int openCount = 0;
    QString sharedSlavePath;
    QString sharedRegistration;
};

bool OstrelSimulator::Core::Start(QString* error) {
    if (running) return true;
    if (!tableBuilt) {
        for (auto& feature : owned) {
            features.push_back(feature.get());
            feature->AddHandlers(table);
        }
        tableBuilt = true;
    }
    if (!options.clockStart.isValid()) options.clockStart = QTime::currentTime();
    folder = options.runtimeFolder.isEmpty() ? DefaultDeviceMapFolder() : options.runtimeFolder;
    clock.start();
    // The board's thread does not exist yet, so the caller may touch the pty and the registration
    // here.
    if (!ComeBackNow(error)) return false;
    wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0) {
        if (error) *error = QStringLiteral("eventfd failed");
        VanishNow();
        return false;
    }
    // Reset before the thread starts; left over from an earlier Stop, it would end the new Loop at
    // once.
    stopping = false;
    running = true;
    thread = std::thread([this] { Loop(); });
    return true;
}

void OstrelSimulator::Core::Stop() {
    if (!running) return;
    stopping = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd, &one, sizeof one);
    thread.join();
    running = false;
    // Comes after the join, since it changes fields that belong to the board's thread.
    VanishNow();
    ::close(wakeFd);
    wakeFd = -1;
    // Controls that arrived while the thread ended: run them here so their callers go on.
    std::deque<std::packaged_task<void()>> pending;
    {
        std::lock_guard lock(mutex);
        pending.swap(jobs);
    }
    for (auto& job : pending) job();
}

void OstrelSimulator::Core::Run(const std::function<void()>& job) {
    // A job queued from the board's own thread, for instance by a handler or the logger, would
    // wait for a loop that is busy waiting for it, so it runs directly.
    if (!running || std::this_thread::get_id() == thread.get_id()) {
        job();
        return;
    }
    std::packaged_task<void()> task(job);
    std::future<void> done = task.get_future();
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(task));
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd, &one, sizeof one);
    done.wait_for(std::chrono::milliseconds(ControlTimeoutMs));
}

// Each pass works out how long it may sleep, runs the queued jobs and then services the line, also
// when poll merely timed out.
void OstrelSimulator::Core::Loop() {
    while (!stopping) {
        const qint64 now = NowMs();
        int timeout = -1;
        // Without a program on the port only the eventfd is polled, because a master whose slave
        // side is closed reports a hang-up at once and the loop would spin. The opening is found
        // by looking again at short intervals.
        if (pty.IsOpen() && !peerOpen) timeout = OpenWatchIntervalMs;
        if (peerOpen) {
            std::vector<qint64> due;
            // Until the announcement is made it is the only deadline; the features' ticks are held
            // back.
            if (announceAtMs >= 0)
                due.push_back(announceAtMs);
            else
                for (BoardFeature* feature : features)
                    if (feature->NextTickMs() >= 0) due.push_back(feature->NextTickMs());
            if (!due.empty())
                timeout = int(
                    std::clamp<qint64>(*std::min_element(due.begin(), due.end()) - now, 0, 60000));
        }
        struct pollfd fds[2] = {{wakeFd, POLLIN, 0}, {pty.MasterFd(), POLLIN, 0}};
        // Asked for only with bytes waiting, since a writable master would otherwise end every
        // poll immediately.
        if (!outbox.isEmpty()) fds[1].events |= POLLOUT;
        const nfds_t count = (pty.IsOpen() && peerOpen) ? 2 : 1;
        if (::poll(fds, count, timeout) < 0 && errno != EINTR) break;

        if (fds[0].revents & POLLIN) {
            uint64_t value = 0;
            // Reading sets the counter back to zero, so several wake-ups may arrive as one and the
            // whole queue is taken. Run queues before it writes, so a job added after the swap
            // wakes the next poll.
            [[maybe_unused]] const ssize_t got = ::read(wakeFd, &value, sizeof value);
            std::deque<std::packaged_task<void()>> pending;
            {
                std::lock_guard lock(mutex);
                pending.swap(jobs);
            }
            // Run without the mutex, because a job may take it itself, as VanishNow does through
            // Publish.
            for (auto& job : pending) job();
        }
        ServiceLine();
    }
}

void OstrelSimulator::Core::ServiceLine() {
    if (!pty.IsOpen()) return;
    // Done before looking for the holder, so that what a program wrote just before closing is
    // still handled before PeerClosed resets the receiver.
    if (peerOpen) ReadFromMaster();
    const bool holds = pty.PeerHoldsSlave();
    if (holds && !peerOpen)
        PeerOpened();
    else if (!holds && peerOpen)
        PeerClosed();
    if (!peerOpen) return;

    const qint64 now = NowMs();
    // With a delay of 200, an opening noticed at 5000 is announced on the first pass at or after
    // 5200; with 0, in the same pass.
    if (announceAtMs >= 0 && now >= announceAtMs) {
        announceAtMs = -1;
        for (BoardFeature* feature : features) feature->PortOpened(*this);
    }
    if (announceAtMs < 0) {
        for (BoardFeature* feature : features) {
            const qint64 due = feature->NextTickMs();
            // Tick has to move the feature's NextTickMs past now or make it negative. Otherwise
            // the deadline stays overdue and Loop polls with a timeout of 0.
            if (due >= 0 && now >= due) feature->Tick(*this, now);
        }
    }
    Flush();
}

// Reads until nothing is left, which relies on a non-blocking master: a blocking one would hold
// the board's thread here.
void OstrelSimulator::Core::ReadFromMaster() {
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(pty.MasterFd(), buffer, sizeof buffer);
        if (got <= 0) return;
        const std::vector<BoardPacket> framed = receiver.Frame(buffer, size_t(got));
        {
            std::lock_guard lock(mutex);
            received.append(buffer, got);
            packets.insert(packets.end(), framed.begin(), framed.end());
        }
        // Waiters are woken before the handlers run, so a packet seen by WaitForPackets may not
        // have been answered yet.
        changed.notify_all();
        for (const BoardPacket& p : framed) receiver.Carry(*this, p);
    }
}

// Writes as much as the pty takes. If it accepts 60 of 100 bytes and then would block, the other
// 40 stay queued and Loop waits for POLLOUT; an error other than EAGAIN or EINTR discards the
// queue.
void OstrelSimulator::Core::Flush() {
    while (!outbox.isEmpty() && pty.IsOpen()) {
        const ssize_t written = ::write(pty.MasterFd(), outbox.constData(), size_t(outbox.size()));
        if (written > 0) {
            outbox.remove(0, written);
        } else {
            if (written < 0 && errno != EAGAIN && errno != EINTR) outbox.clear();
            return;
        }
    }
}

// Starts the connection with empty buffers but only schedules the announcement. Packets arriving
// during the delay already reach the handlers, before the features get PortOpened.
void OstrelSimulator::Core::PeerOpened() {
    peerOpen = true;
    receiver.Reset();
    outbox.clear();
    announceAtMs = NowMs() + options.announceDelayMs;
    {
        std::lock_guard lock(mutex);
        sharedPortOpen = true;
        ++openCount;
    }
    changed.notify_all();
    Log(QStringLiteral("port %1 opened by a program").arg(pty.SlavePath()));
}

void OstrelSimulator::Core::PeerClosed() {
    if (!peerOpen) return;
    // Cleared first, so anything a feature sends from PortClosed is dropped. A program that leaves
    // before the announcement causes PortClosed without a preceding PortOpened.
    peerOpen = false;
    announceAtMs = -1;
    outbox.clear();
    receiver.Reset();
    for (BoardFeature* feature : features) feature->PortClosed();
    {
        std::lock_guard lock(mutex);
        sharedPortOpen = false;
    }
    changed.notify_all();
    Log(QStringLiteral("port %1 closed").arg(pty.SlavePath()));
}

// The port is closed while its path can still be logged, and the registration goes before the pty,
// so the entry does not outlive the device it names.
void OstrelSimulator::Core::VanishNow() {
    PeerClosed();
    registration.Remove();
    pty.Close();
    Publish();
}

bool OstrelSimulator::Core::ComeBackNow(QString* error) {
    // A board that has not vanished is left as it is and counts as success.
    if (pty.IsOpen()) return true;
    if (!pty.Open(error)) return false;
    if (!registration.Register(folder, pty.SlavePath(), error)) {
        pty.Close();
        return false;
    }
    Publish();
    return true;
}

void OstrelSimulator::Core::Publish() {
    std::lock_guard lock(mutex);
    sharedSlavePath = pty.SlavePath();
    sharedRegistration = registration.FilePath();
}

OstrelSimulator::OstrelSimulator(SimulatorOptions options)
    : d(std::make_unique<Core>(std::move(options))) {}

// Joins the board's thread before Core is destroyed; destroying a std::thread that is still
// joinable would terminate the process.
OstrelSimulator::~OstrelSimulator() { Stop(); }

void OstrelSimulator::AddFeature(std::unique_ptr<BoardFeature> feature) {
    // A null feature, or one that comes after the first Start, is silently discarded.
    if (feature && !d->tableBuilt) d->owned.push_back(std::move(feature));
}

void OstrelSimulator::SetLogger(std::function<void(const QString&)> logger) {
    // Stored without a lock although the board's thread calls it, so it has to be set before
    // Start.
    d->logger = std::move(logger);
}

bool OstrelSimulator::Start(QString* error) { return d->Start(error); }
void OstrelSimulator::Stop() { d->Stop(); }
bool OstrelSimulator::Running() const { return d->running; }

QString OstrelSimulator::SlavePath() const {
    std::lock_guard lock(d->mutex);
    return d->sharedSlavePath;
}

QString OstrelSimulator::PortName() const {
    const QString path = SlavePath();
    // "/dev/pts/4" becomes "pts/4"; the empty path of a vanished board stays empty.
    return path.startsWith(QLatin1String("/dev/")) ? path.mid(5) : path;
}

QString OstrelSimulator::RegistrationFile() const {
    std::lock_guard lock(d->mutex);
    return d->sharedRegistration;
}

bool OstrelSimulator::PortOpen() const {
    std::lock_guard lock(d->mutex);
    return d->sharedPortOpen;
}

int OstrelSimulator::OpenCount() const {
    std::lock_guard lock(d->mutex);
    return d->openCount;
}

void OstrelSimulator::SendPacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    SendRaw(BoardPacket::Make(command, p1, p2, p3).Bytes());
}

void OstrelSimulator::SendStrayByte(uint8_t b) { SendRaw(QByteArray(1, char(b))); }

void OstrelSimulator::SendBadChecksumPacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3) {
    BoardPacket packet = BoardPacket::Make(command, p1, p2, p3);
    // Inverting changes every bit, 0x3C to 0xC3 for example, so the result can never equal the
    // right checksum.
    packet.Checksum = uint8_t(~packet.Checksum);
    SendRaw(packet.Bytes());
}

void OstrelSimulator::SendRaw(const QByteArray& bytes) {
    d->Run([this, bytes] { d->SendRaw(bytes); });
}

void OstrelSimulator::Vanish() {
    d->Run([this] { d->VanishNow(); });
}

bool OstrelSimulator::ComeBack(QString* error) {
    bool ok = false;
    QString message;
    d->Run([&] { ok = d->ComeBackNow(&message); });
    if (error) *error = message;
    return ok;
}

QByteArray OstrelSimulator::ReceivedBytes() const {
    std::lock_guard lock(d->mutex);
    return d->received;
}

std::vector<BoardPacket> OstrelSimulator::ReceivedPackets() const {
    std::lock_guard lock(d->mutex);
    return d->packets;
}

void OstrelSimulator::ClearReceived() {
    std::lock_guard lock(d->mutex);
    d->received.clear();
    d->packets.clear();
}

int OstrelSimulator::BaudRate() const {
    int rate = 0;
    d->Run([&] { rate = d->pty.BaudRate(); });
    return rate;
}

// Counts the packets since the last ClearReceived, not since the call, so packets that came
// earlier satisfy it at once, even with a timeout of 0.
bool OstrelSimulator::WaitForPackets(size_t count, int timeoutMs) const {
    // The program under test writes its queued packets from its event loop; called from that
    // loop's thread, the wait lets it run.
    const bool pumpEvents =
        QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
    QElapsedTimer waited;
    waited.start();
    std::unique_lock lock(d->mutex);
    while (d->packets.size() < count) {
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0) return false;
        if (pumpEvents) {
            // Released while events run: the board's thread needs the mutex to record packets, and
            // an event handler may call a method that locks it.
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            lock.lock();
        }
        // Sleeps at most 2 ms at a time so the event loop gets its turn often; the while condition
        // checks the count again after each wake-up.
        d->changed.wait_for(lock, std::chrono::milliseconds(std::min<qint64>(left, 2)));
    }
    return true;
}

// Looks at the present state only: a port opened and closed again before the call does not satisfy
// a wait for open, though OpenCount has counted it. Unlike WaitForPackets, it does not run the
// event loop.
bool OstrelSimulator::WaitForPortOpen(bool open, int timeoutMs) const {
    std::unique_lock lock(d->mutex);
    return d->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return d->sharedPortOpen == open; });
}
