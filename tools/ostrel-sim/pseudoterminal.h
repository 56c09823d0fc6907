#pragma once

#include <QString>

// The board's end of the line: the master side of a pty whose slave the program opens as its
// serial port. The slave is left raw (no echo, no line editing), as a serial line is.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Creates a new pty; false with a message in `error` on failure.
    bool Open(QString* error);
    void Close();

    bool IsOpen() const { return FMaster >= 0; }
    int MasterFd() const { return FMaster; }
    // "/dev/pts/<n>".
    const QString& SlavePath() const { return FSlavePath; }
    // True while some program holds the slave open: the master reports a hang-up otherwise.
    bool PeerHoldsSlave() const;
    // The output baud rate the program set on the slave; 0 when it cannot be read.
    int BaudRate() const;

private:
    int FMaster = -1;
    QString FSlavePath;
};

// The slave's baud rate as seen through the master, custom rates included.
int ReadPtyBaudRate(int masterFd);
