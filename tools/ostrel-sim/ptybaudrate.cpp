// termios2 carries the exact rate, including those without a Bnnn constant (14400, 128000,
// 250000). Its header clashes with <termios.h>, so it lives alone in this file.
#include <asm/termbits.h>
#include <sys/ioctl.h>

int ReadPtyBaudRate(int masterFd) {
    struct termios2 settings {};
    if (::ioctl(masterFd, TCGETS2, &settings) != 0) return 0;
    return static_cast<int>(settings.c_ospeed);
}
