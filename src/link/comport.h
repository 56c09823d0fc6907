#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class TKeyTree;
class TKeyTreeReader;
class QSerialPort;

// Line settings of the open port: the requested rate, 8 data bits, no parity, 1 stop bit.
struct TLineSettings {
    int BaudRate = 0;
    int DataBits = 8;
    char Parity = 'N';
    int StopBits = 1;
};

// The program's only access to the serial line that leads to the board, and the finder of the
// board's port. Every failed operating-system call closes the port; FOK then stays false until
// the next successful Open. Opening reports each step as a "Comms status: " text.
class TCOMPort : public QObject {
    Q_OBJECT
public:
    static constexpr int WriteTimeoutMs = 1000;
    static inline const QString AutoPortName = QStringLiteral("Auto");

    explicit TCOMPort(QObject* parent = nullptr);
    ~TCOMPort() override;
    TCOMPort(const TCOMPort&) = delete;
    TCOMPort& operator=(const TCOMPort&) = delete;

    // Closes any open port, then opens portName (/dev/<portName>) exclusively at baudRate, 8N1.
    bool Open(const QString& portName, int baudRate);
    void Close();
    // One byte without waiting: true only if a byte was delivered.
    bool ReadByte(uint8_t& b);
    // Writes count bytes, giving up after WriteTimeoutMs; count is reduced by the bytes written.
    // Bytes not written within the limit are dropped.
    void Write(const uint8_t* buffer, int& count);
    bool SetBaudRate(int baudRate);
    // Discards what the driver holds for reading, then for writing.
    void PurgeBuffers();
    // Copies FOK into FConnected and returns it.
    bool RefreshConnected();
    // Shows text in the status panel (statusShown).
    void ShowStatus(const QString& text);

    // Port discovery over a key tree: builds the candidate list, then opens the first candidate
    // (after "Auto") that opens. FPortName is then the open port or "Auto". The list is kept
    // while the tree's Revision() says nothing changed; a candidate the tree no longer vouches for
    // (StillPresent) is passed over without being opened.
    bool FindAndOpenPort(const TKeyTree& tree, const QString& keyPath, const QString& valueName,
                         int baudRate);
    // "Auto" first, then every port name found, sorted case-insensitively, each name once.
    void BuildPortList(const TKeyTree& tree, const QString& keyPath, const QString& valueName);

    // The device path a port name is opened as: "pts/4" -> "/dev/pts/4"; absolute paths unchanged.
    static QString DevicePath(const QString& portName);

    bool OK() const { return FOK; }
    bool Connected() const { return FConnected; }
    const QString& PortName() const { return FPortName; }
    const QStringList& PortList() const { return FPortList; }
    const TLineSettings& LineSettings() const { return FDCB; }

signals:
    // A "Comms status: " text for status panel 1.
    void statusShown(const QString& text);
    // One line of the discovery trace: the keys opened and closed, the ports found.
    void traceLine(const QString& text);

private:
    void CloseOnError();
    bool ApplyTimeouts();
    void ScanSubKey(TKeyTreeReader& reg, const QString& subKey, const QString& valueName,
                    int depth);
    void AddPort(const QString& portName);
    void Trace(const QString& text);

    TLineSettings FDCB;
    std::unique_ptr<QSerialPort> FHandle;
    bool FOK = false;
    QStringList FPortList;
    std::optional<quint64> FListRevision;  // the tree's revision FPortList was built from
    QString FListKey;
    QString FPortName;
    bool FConnected = false;
};
