#pragma once

#include <sys/types.h>

#include <QString>

// Whether a device path names a serial terminal that can be a board, decided from its device
// numbers and sysfs without opening it: a pty slave (/dev/pts/N), or a USB serial tty (its
// sysfs tty entry's device is driven by cdc_acm or sits on the usb-serial bus). Never the pty
// master /dev/ptmx, /dev/tty, a console or virtual terminal, a built-in serial port, or anything
// that is not a character device.
class TSerialDeviceCheck {
public:
    // sysfsTtyRoot is /sys/class/tty on a real system; a device is found by its numbers in
    // dev/char two folders above it (/sys/dev/char/<major>:<minor>).
    explicit TSerialDeviceCheck(QString sysfsTtyRoot);

    // The device number of devicePath when it may be opened as a board's port; 0 otherwise.
    dev_t BoardDevice(const QString& devicePath) const;
    // True when <sysfs>/<ttyName>/device is a USB serial device.
    bool IsUsbSerialTty(const QString& ttyName) const;

private:
    QString TtyNameOf(dev_t device) const;

    QString FSysfsRoot;
    QString FDevCharRoot;
};
