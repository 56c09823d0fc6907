/*
 * Presents the machine's candidate serial ports as a short fixed key path with one sub-key per
 * port. Listing the sub-keys of SerialComm rebuilds a cached table from sysfs and the runtime
 * folder; key and value lookups answer from that table, and fill it themselves only if nothing has
 * been listed yet. The watches set during a read drive Revision(), which tells a caller when to
 * list again. StillPresent() compares a cached port with the system once more before it is opened.
 */
#include "link/linuxdevicemap.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

#include "link/devicemapfolder.h"
#include "link/devicemapwatch.h"
#include "link/registration.h"

namespace {

constexpr const char* AcmPrefix = "cdc_acm-";
constexpr const char* RegisteredPrefix = "runtime-";

const QStringList& AncestorKeys() {
    static const QStringList keys = {QStringLiteral("Hardware"),
                                     QStringLiteral("Hardware\\DeviceMap")};
    return keys;
}

bool SameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Revisions are unique across all maps, so a list read from one map is never taken for another's.
quint64 NextRevision() {
    // Incremented before it is returned, so the first revision is 1, and maps on different threads
    // still get different numbers.
    static std::atomic<quint64> last{0};
    return ++last;
}

// "/dev/pts/3" becomes "pts/3"; a path outside /dev is kept whole.
QString PortNameOfDevice(const QString& devicePath) {
    return devicePath.startsWith(QLatin1String("/dev/")) ? devicePath.mid(5) : devicePath;
}

}  // namespace

// FCheck takes the member FSysfsRoot because the parameter has already been moved from; this
// relies on FSysfsRoot being declared before FCheck.
TLinuxDeviceMap::TLinuxDeviceMap(QString sysfsTtyRoot, QString runtimeFolder)
    : FSysfsRoot(std::move(sysfsTtyRoot)),
      FRuntimeFolder(std::move(runtimeFolder)),
      FCheck(FSysfsRoot),
      FWatch(std::make_unique<TDeviceMapWatch>()),
      FRevision(NextRevision()) {}

// Defined here because the unique_ptr needs the complete TDeviceMapWatch, which the header only
// declares.
TLinuxDeviceMap::~TLinuxDeviceMap() = default;

std::unique_ptr<TLinuxDeviceMap> TLinuxDeviceMap::ForThisMachine() {
    return std::make_unique<TLinuxDeviceMap>(QStringLiteral("/sys/class/tty"),
                                             DefaultDeviceMapFolder());
}

bool TLinuxDeviceMap::KeyExists(const QString& path) const {
    if (path.isEmpty() || SameKey(path, QLatin1String(SerialCommKey))) return true;
    for (const QString& key : AncestorKeys())
        if (SameKey(path, key)) return true;
    return !PortNameOf(path).isEmpty();
}

QStringList TLinuxDeviceMap::SubKeyNames(const QString& path) const {
    if (path.isEmpty()) return {AncestorKeys().at(0)};
    if (SameKey(path, AncestorKeys().at(0))) return {QStringLiteral("DeviceMap")};
    if (SameKey(path, AncestorKeys().at(1))) return {QStringLiteral("SerialComm")};
    if (!SameKey(path, QLatin1String(SerialCommKey))) return {};
    // Each listing reads afresh, replacing the entries that later lookups use.
    ReadEntries();
    return FEntryNames;
}

bool TLinuxDeviceMap::ValueExists(const QString& path, const QString& name) const {
    return name.compare(QLatin1String(UsbSerialValue), Qt::CaseInsensitive) == 0 &&
           !PortNameOf(path).isEmpty();
}

QString TLinuxDeviceMap::ReadString(const QString& path, const QString& name) const {
    return ValueExists(path, name) ? PortNameOf(path) : QString();
}

std::optional<quint64> TLinuxDeviceMap::Revision() const {
    if (!FWatch->Available()) return std::nullopt;
    // The number moves only when someone asks, so several changes between two calls cost one new
    // revision.
    if (FWatch->Changed()) FRevision = NextRevision();
    return FRevision;
}

bool TLinuxDeviceMap::StillPresent(const QString& portName) const {
    for (const auto& [name, entry] : FEntries) {
        if (entry.portName != portName) continue;
        // An entry without a registration came from sysfs and is checked by its driver link again.
        // If two entries share a port name, one that still holds is enough.
        if (entry.registration.isEmpty() ? !AcmPortName(entry.ttyName).isEmpty()
                                         : RegistrationStillLive(entry))
            return true;
    }
    // Whatever made it go will be read again by the next attempt.
    FWatch->NoteChange();
    return false;
}

bool TLinuxDeviceMap::RuntimeFolderTrusted() const {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link to a folder fails the S_ISDIR test below.
    // Mode 0755 passes the write-bit test, 0775 does not.
    if (FRuntimeFolder.isEmpty() ||
        ::lstat(QFile::encodeName(FRuntimeFolder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Every folder is watched before it is read, so a change made while it is read is seen by the
// next look at Revision().
void TLinuxDeviceMap::ReadEntries() const {
    FEntryNames.clear();
    FEntries.clear();
    FEntriesRead = true;

    // A USB tty comes and goes with its device file.
    FWatch->WatchNames(QStringLiteral("/dev"));
    FWatch->WatchNames(FSysfsRoot);
    const QDir sysfs(FSysfsRoot);
    for (const QString& tty : sysfs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString port = AcmPortName(tty);
        if (port.isEmpty()) continue;
        const QString name = QLatin1String(AcmPrefix) + tty;
        FEntryNames << name;
        FEntries[name] = TEntry{port, tty, {}, {}, 0};
    }

    FWatch->WatchFolder(FRuntimeFolder);
    // The USB ttys found above stay listed even when the runtime folder is refused.
    if (!RuntimeFolderTrusted()) return;
    const QDir runtime(FRuntimeFolder);
    for (const QString& file : runtime.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const TRegistration registration = ReadRegistration(FRuntimeFolder, file, true);
        if (registration.State != TRegistration::rgLive) continue;
        // The device going away, not every other pty that comes and goes beside it.
        FWatch->WatchEntry(registration.DevicePath);
        const dev_t device = FCheck.BoardDevice(registration.DevicePath);
        if (device == 0) continue;
        const QString name = QLatin1String(RegisteredPrefix) + file;
        FEntryNames << name;
        // The device number is kept so that RegistrationStillLive() notices when the same path has
        // come to mean another device.
        FEntries[name] = TEntry{
            PortNameOfDevice(registration.DevicePath), {}, file, registration.DevicePath, device};
    }
}

bool TLinuxDeviceMap::RegistrationStillLive(const TEntry& entry) const {
    if (!RuntimeFolderTrusted()) return false;
    const TRegistration now = ReadRegistration(FRuntimeFolder, entry.registration, true);
    return now.State == TRegistration::rgLive && now.DevicePath == entry.devicePath &&
           FCheck.BoardDevice(now.DevicePath) == entry.device;
}

// The port name behind a sub-key path "Hardware\DeviceMap\SerialComm\<entry>", or empty.
QString TLinuxDeviceMap::PortNameOf(const QString& path) const {
    const QString parent = QLatin1String(SerialCommKey) + QLatin1Char('\\');
    if (!path.startsWith(parent, Qt::CaseInsensitive)) return {};
    // Lets a lookup work before any listing. The parent path matches in any case, but the entry
    // name must match exactly: "cdc_acm-ttyACM0" under SerialComm gives "ttyACM0".
    if (!FEntriesRead) ReadEntries();
    const auto entry = FEntries.find(path.mid(parent.size()));
    return entry == FEntries.end() ? QString() : entry->second.portName;
}

QString TLinuxDeviceMap::AcmPortName(const QString& ttyName) const {
    // A slash or a leading dot could take the path built below out of the tty's own folder.
    if (ttyName.isEmpty() || ttyName.contains(QLatin1Char('/')) ||
        ttyName.startsWith(QLatin1Char('.')))
        return {};
    const QFileInfo driver(FSysfsRoot + QLatin1Char('/') + ttyName +
                           QStringLiteral("/device/driver"));
    // A tty with no driver link is no candidate. Otherwise only the last part of the link's target
    // counts, so where the driver's folder lies does not matter.
    if (!driver.isSymLink()) return {};
    return QFileInfo(driver.symLinkTarget()).fileName() == QLatin1String("cdc_acm") ? ttyName
                                                                                    : QString();
}
