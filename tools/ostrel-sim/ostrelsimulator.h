#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ostrel-sim/boardpacket.h"
#include "ostrel-sim/simulatoroptions.h"

class BoardFeature;

// A simulated Ostrel board on a pty, registered in the runtime device map so that Corvane
// Interface finds it like a USB board. It runs on a thread of its own: start it, let the program
// open its port, and steer it from any thread with the fault controls below. Every control waits
// until the board's thread has carried it out.
class OstrelSimulator {
public:
    explicit OstrelSimulator(SimulatorOptions options = {});
    ~OstrelSimulator();
    OstrelSimulator(const OstrelSimulator&) = delete;
    OstrelSimulator& operator=(const OstrelSimulator&) = delete;

    // Adds a feature after those of MakeBoardFeatures(); only before the first Start.
    void AddFeature(std::unique_ptr<BoardFeature> feature);
    // Called on the board's thread with a line about what happened (port opened or closed).
    void SetLogger(std::function<void(const QString& line)> logger);

    // Creates the pty, registers it and starts the board's thread.
    bool Start(QString* error = nullptr);
    // Ends the thread, removes the registration and closes the pty.
    void Stop();
    bool Running() const;

    // "/dev/pts/<n>", or empty while vanished.
    QString SlavePath() const;
    // The name the program shows: "pts/<n>".
    QString PortName() const;
    QString RegistrationFile() const;
    // True while a program holds the port; OpenCount counts the opens noticed.
    bool PortOpen() const;
    int OpenCount() const;

    // Fault controls and packets on demand. Bytes are dropped while no program holds the port.
    void SendPacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3);
    void SendStrayByte(uint8_t b = 0x55);
    // The packet with its checksum inverted.
    void SendBadChecksumPacket(uint8_t command, uint8_t p1, uint8_t p2, uint8_t p3);
    void SendRaw(const QByteArray& bytes);
    // As if unplugged: the pty is closed (the program's reads fail) and the registration removed.
    void Vanish();
    // As if plugged in again: a new pty, registered again.
    bool ComeBack(QString* error = nullptr);

    // Everything received from the program, and the good packets framed out of it.
    QByteArray ReceivedBytes() const;
    std::vector<BoardPacket> ReceivedPackets() const;
    void ClearReceived();
    // The baud rate the program set on the port; 0 when it cannot be read.
    int BaudRate() const;

    // Wait until the condition holds or timeoutMs pass; the result says whether it holds.
    // WaitForPackets, called from the thread of the Qt event loop, lets that loop run meanwhile.
    bool WaitForPackets(size_t count, int timeoutMs) const;
    bool WaitForPortOpen(bool open, int timeoutMs) const;

private:
    class Core;
    std::unique_ptr<Core> d;
};
