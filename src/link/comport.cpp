/*
 * Runs one serial line through QSerialPort and chooses the port to open from the names found in a
 * key tree. FOK gates the input and output: Open sets it as its last step, Close and CloseOnError
 * clear it, and until Open succeeds again reads, writes, rate changes and purges do nothing. A
 * search builds the candidate list when needed, then tries Open on one name after another.
 * FConnected is kept apart from FOK and changes only in FindAndOpenPort and RefreshConnected, so a
 * caller can still notice that a port it had has failed.
 */
#include "link/comport.h"

#include <fcntl.h>
#include <termios.h>

#include <QElapsedTimer>
#include <QSerialPort>

#include "link/keytree.h"
#include "link/keytreereader.h"

namespace {

// Bounds the recursion of ScanSubKey. Keys directly below the start key have depth 1, so a key 33
// levels down is not opened.
constexpr int MaxKeyDepth = 32;

// Errors after which the port is of no further use: the device went away or the driver failed.
bool IsFatal(QSerialPort::SerialPortError error) {
    // A timeout is ordinary here, since polling an idle line with a zero wait produces one. Any
    // code not listed counts as fatal, including ones a newer Qt may add.
    switch (error) {
        case QSerialPort::NoError:
        case QSerialPort::TimeoutError:
        case QSerialPort::NotOpenError:
        case QSerialPort::UnsupportedOperationError:
            return false;
        default:
            return true;
    }
}

}  // namespace

TCOMPort::TCOMPort(QObject* parent) : QObject(parent), FHandle(std::make_unique<QSerialPort>()) {
    // A port that fails while the event loop reads it (the device unplugged) must be closed at
    // once, or its notifier would keep firing.
    QObject::connect(FHandle.get(), &QSerialPort::errorOccurred, FHandle.get(),
                     [this](QSerialPort::SerialPortError error) {
                         // FOK is still false while Open runs, so errors raised there are left to
                         // Open's own checks. Clearing it before closing keeps an error raised by
                         // the close from entering this branch again.
                         if (FOK && IsFatal(error)) {
                             FOK = false;
                             CloseOnError();
                         }
                     });
}

TCOMPort::~TCOMPort() { Close(); }

QString TCOMPort::DevicePath(const QString& portName) {
    if (portName.startsWith(QLatin1Char('/'))) return portName;
    return QStringLiteral("/dev/") + portName;
}

bool TCOMPort::Open(const QString& portName, int baudRate) {
    Close();
    ShowStatus(QStringLiteral("Comms status: Opening port..."));
    FHandle->clearError();
    FHandle->setPortName(DevicePath(portName));
    if (!FHandle->open(QIODevice::ReadWrite)) {
        FHandle->clearError();
        ShowStatus(QStringLiteral("Comms status: Waiting for device..."));
        FOK = false;
        return false;
    }

    ShowStatus(QStringLiteral("Comms status: Getting state..."));
    struct termios state {};
    // The settings read into state are not used; the call only proves that the handle answers as a
    // terminal. A device that is not one fails here.
    if (!FHandle->isOpen() || ::tcgetattr(FHandle->handle(), &state) != 0) {
        ShowStatus(QStringLiteral("Comms status: Cannot get state..."));
        Close();
        return false;
    }

    TLineSettings settings;
    settings.BaudRate = baudRate;
    ShowStatus(QStringLiteral("Comms status: Setting state..."));
    const bool stateSet = FHandle->isOpen() && FHandle->setBaudRate(baudRate) &&
                          FHandle->setDataBits(QSerialPort::Data8) &&
                          FHandle->setParity(QSerialPort::NoParity) &&
                          FHandle->setStopBits(QSerialPort::OneStop);
    if (!stateSet) {
        ShowStatus(QStringLiteral("Comms status: Cannot set state"));
        Close();
        return false;
    }
    // Stored only once the driver has accepted every setting, so a failed Open leaves the previous
    // values in place.
    FDCB = settings;

    ShowStatus(QStringLiteral("Comms status: Setting time outs..."));
    if (!ApplyTimeouts()) {
        ShowStatus(QStringLiteral("Comms status: Cannot set the time outs"));
        Close();
        return false;
    }

    FOK = true;
    ShowStatus(QStringLiteral("Comms status: OK"));
    return FOK;
}

// Reads return at once with what has arrived; the write limit is kept by Write itself.
bool TCOMPort::ApplyTimeouts() {
    if (!FHandle->isOpen() || IsFatal(FHandle->error())) return false;
    const int fd = FHandle->handle();
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1) return false;
    // The flag is added to those already set, so the others survive, and the second call is
    // skipped when the descriptor is already non-blocking.
    return (flags & O_NONBLOCK) || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != -1;
}

void TCOMPort::Close() {
    if (FHandle->isOpen()) FHandle->close();
    FHandle->clearError();
    FOK = false;
}

// Unlike Close, this leaves the port's error code uncleared. FOK goes first so that the error
// handler stays out while the port closes.
void TCOMPort::CloseOnError() {
    FOK = false;
    if (FHandle->isOpen()) FHandle->close();
}

bool TCOMPort::ReadByte(uint8_t& b) {
    if (!FOK) return false;
    if (FHandle->bytesAvailable() == 0) {
        // Takes in whatever the driver has received, without waiting.
        FHandle->waitForReadyRead(0);
        // The wait can raise errorOccurred, whose handler has then already closed the port.
        if (!FOK) return false;
        if (IsFatal(FHandle->error())) {
            CloseOnError();
            return false;
        }
        FHandle->clearError();
        if (FHandle->bytesAvailable() == 0) return false;
    }
    char c = 0;
    if (!FHandle->getChar(&c)) {
        CloseOnError();
        return false;
    }
    b = static_cast<uint8_t>(c);
    return true;
}

// On return count holds the bytes not written: 10 requested with 4 still buffered at the time
// limit gives 4, and 0 means all went out. If the port is not OK or fails on the way, count keeps
// its value.
void TCOMPort::Write(const uint8_t* buffer, int& count) {
    if (!FOK || count <= 0) return;
    // This only queues the bytes in QSerialPort's buffer; the loop below pushes them to the
    // driver.
    if (FHandle->write(reinterpret_cast<const char*>(buffer), count) != count) {
        CloseOnError();
        return;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    while (FOK && FHandle->bytesToWrite() > 0) {
        // One time budget covers all the waits: after 300 ms spent, the next wait may last 700 ms
        // at most.
        const qint64 left = WriteTimeoutMs - elapsed.elapsed();
        if (left <= 0) break;
        if (!FHandle->waitForBytesWritten(int(left)) && FOK && IsFatal(FHandle->error())) {
            CloseOnError();
        }
    }
    if (!FOK) return;
    FHandle->clearError();
    // Must be read before the clear below, which empties the buffer it counts.
    const qint64 unwritten = FHandle->bytesToWrite();
    if (unwritten > 0) {
        // The rest missed the time limit: drop it rather than send it late.
        FHandle->clear(QSerialPort::Output);
    }
    count = int(unwritten);
}

bool TCOMPort::SetBaudRate(int baudRate) {
    if (!FOK) return false;
    FDCB.BaudRate = baudRate;
    // Bytes that arrived at the old rate are useless at the new one, so both directions are
    // purged. The purge can itself fail and close the port, which is why FOK is returned.
    if (FHandle->setBaudRate(baudRate))
        PurgeBuffers();
    else
        CloseOnError();
    return FOK;
}

void TCOMPort::PurgeBuffers() {
    if (!FOK) return;
    if (!FHandle->clear(QSerialPort::Input) || !FHandle->clear(QSerialPort::Output)) CloseOnError();
}

bool TCOMPort::RefreshConnected() {
    FConnected = FOK;
    return FConnected;
}

void TCOMPort::ShowStatus(const QString& text) { emit statusShown(text); }

bool TCOMPort::FindAndOpenPort(const TKeyTree& tree, const QString& keyPath,
                               const QString& valueName, int baudRate) {
    // Taken before the scan, so a change made during the scan is not mistaken for one the list
    // already covers. A tree without a revision has its list rebuilt at every search.
    const std::optional<quint64> revision = tree.Revision();
    const QString listKey = keyPath + QLatin1Char('\\') + valueName;
    if (!revision || revision != FListRevision || listKey != FListKey) {
        BuildPortList(tree, keyPath, valueName);
        // Set after BuildPortList, which resets it. A direct call to BuildPortList therefore makes
        // the next search rebuild the list.
        FListRevision = revision;
        FListKey = listKey;
    }
    FConnected = false;
    // A copy, because Open emits status texts and a slot could rebuild FPortList during the loop.
    // Index 0 is "Auto", which is not a device, so the loop starts at 1.
    const QStringList candidates = FPortList;
    for (int i = 1; i < candidates.size() && !FConnected; ++i) {
        if (!tree.StillPresent(candidates.at(i))) continue;
        FPortName = candidates.at(i);
        FConnected = Open(FPortName, baudRate);
    }
    if (!FConnected) FPortName = AutoPortName;
    return FConnected;
}

void TCOMPort::BuildPortList(const TKeyTree& tree, const QString& keyPath,
                             const QString& valueName) {
    FListRevision.reset();
    FPortList.clear();
    FPortList << AutoPortName;
    TKeyTreeReader reg(tree);
    if (!reg.OpenKeyReadOnly(keyPath)) return;
    Trace(QStringLiteral("Opening Registry Key: ") + keyPath);
    const QStringList subKeys = reg.GetKeyNames();
    // A start key that holds the value itself supplies the only port; its subkeys are searched
    // only when it does not.
    if (reg.ValueExists(valueName)) {
        Trace(QStringLiteral("Registry value exists for: ") + valueName);
        AddPort(reg.ReadString(valueName));
    } else {
        for (const QString& subKey : subKeys) ScanSubKey(reg, subKey, valueName, 1);
    }
    reg.CloseKey();
    Trace(QStringLiteral("Closing Registry Key: ") + keyPath);
}

void TCOMPort::ScanSubKey(TKeyTreeReader& reg, const QString& subKey, const QString& valueName,
                          int depth) {
    // Remembered before descending, because the one reader is shared by the whole recursion and
    // moves with each key opened.
    const QString parent = reg.CurrentPath();
    if (depth > MaxKeyDepth || !reg.OpenKeyReadOnly(subKey)) return;
    Trace(QStringLiteral("Opening Registry Key: ") + subKey);
    if (reg.ValueExists(valueName)) {
        AddPort(reg.ReadString(valueName));
    } else if (reg.HasSubKeys()) {
        for (const QString& name : reg.GetKeyNames()) ScanSubKey(reg, name, valueName, depth + 1);
    }
    reg.CloseKey();
    Trace(QStringLiteral("Closing Registry Key: ") + subKey);
    // Puts the reader back on the parent, so that the caller's loop opens the next sibling from
    // there.
    reg.OpenKeyReadOnly(QLatin1Char('\\') + parent);
}

// "Auto" stays first whatever the names are; the candidates after it are sorted
// case-insensitively, and a name already listed (in any case) is not added again.
void TCOMPort::AddPort(const QString& portName) {
    if (portName.isEmpty()) return;
    Trace(QStringLiteral("Adding to COM port list: ") + portName);
    // The check includes index 0, so a device named "auto" in any case is never listed.
    for (const QString& listed : FPortList)
        if (listed.compare(portName, Qt::CaseInsensitive) == 0) return;
    // With Auto, ttyACM0, ttyUSB1 listed, ttyUSB0 stops at index 2 and goes in before ttyUSB1.
    int at = 1;
    while (at < FPortList.size() && FPortList.at(at).compare(portName, Qt::CaseInsensitive) < 0)
        ++at;
    FPortList.insert(at, portName);
}

void TCOMPort::Trace(const QString& text) { emit traceLine(text); }
