// Preloaded into GtkTerm so that it keeps a pseudo-terminal open at the rate it was asked for.
//
// A pty has no modem lines: TIOCMGET fails there, and GtkTerm closes a port whose modem lines it
// cannot read. On a pty slave this answers TIOCMGET as a cable with every line up would, and
// takes TIOCMSET, TIOCMBIS and TIOCMBIC.
//
// GtkTerm sets a rate without a Bnnn constant (250000) the old way: B38400 in termios and a
// custom divisor of the UART's base rate through TIOCSSERIAL, which a pty refuses too. Here a pty
// slave reports a base rate of 24 MHz, keeps the divisor it is given, and when B38400 is then set
// (tcsetattr or TCSETS) with a custom divisor in force, the slave gets the rate itself through
// TCSETS2, as a serial driver would do with the divisor; termios then reads back B38400. The
// simulated board paces its stream by the slave's rate.
//
// Every other ioctl, and every ioctl on any other device, goes to the C library unchanged.
//
//   cc -shared -fPIC -O2 -o ptymodemshim.so ptymodemshim.c -ldl
//   LD_PRELOAD=./ptymodemshim.so gtkterm -p /dev/pts/N -s 250000
#define _GNU_SOURCE
#include <asm/termbits.h>
#include <dlfcn.h>
#include <errno.h>
#include <linux/serial.h>
#include <stdarg.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

enum { BaseRate = 24000000, MaxPtys = 64 };

// The custom divisor set on each pty slave, 0 for none: like a UART's, it stays with the device
// from one opening to the next.
static struct {
    dev_t device;
    int divisor;
} customDivisors[MaxPtys];

static int* CustomDivisor(dev_t device) {
    for (int i = 0; i < MaxPtys; ++i)
        if (customDivisors[i].device == device) return &customDivisors[i].divisor;
    for (int i = 0; i < MaxPtys; ++i)
        if (customDivisors[i].device == 0) {
            customDivisors[i].device = device;
            return &customDivisors[i].divisor;
        }
    static int overflow;
    return &overflow;
}

typedef int (*IoctlFn)(int, unsigned long, void*);

static IoctlFn RealIoctl(void) {
    static IoctlFn real;
    if (!real) real = (IoctlFn)dlsym(RTLD_NEXT, "ioctl");
    return real;
}

// The device of a Unix 98 pty slave (majors 136 to 143), 0 for any other descriptor.
static dev_t PtySlave(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return 0;
    const unsigned int devMajor = major(st.st_rdev);
    return devMajor >= 136 && devMajor <= 143 ? st.st_rdev : 0;
}

static int AnswerModemLines(unsigned long request, void* argument) {
    if (request == TIOCMGET && argument)
        *(int*)argument = TIOCM_LE | TIOCM_DTR | TIOCM_RTS | TIOCM_CTS | TIOCM_CAR | TIOCM_DSR;
    return 0;
}

static int AnswerSerialInfo(dev_t device, unsigned long request, void* argument) {
    struct serial_struct* info = argument;
    int* divisor = CustomDivisor(device);
    if (!info) return 0;
    if (request == TIOCGSERIAL) {
        memset(info, 0, sizeof *info);
        info->type = PORT_16550A;
        info->baud_base = BaseRate;
        info->custom_divisor = *divisor;
        if (*divisor) info->flags = ASYNC_SPD_CUST;
    } else {
        const int custom = (info->flags & ASYNC_SPD_MASK) == ASYNC_SPD_CUST;
        *divisor = custom && info->custom_divisor > 0 ? info->custom_divisor : 0;
    }
    return 0;
}

// The C library's struct termios begins as the kernel's: c_iflag, c_oflag, c_cflag.
static unsigned int* CFlagOf(const void* settings) { return (unsigned int*)settings + 2; }

// After termios was set with B38400 while a custom divisor is in force: the divisor's rate.
static void ApplyCustomRate(int fd, dev_t device, unsigned int requestedCFlag) {
    struct termios2 settings;
    const int divisor = *CustomDivisor(device);
    if (!divisor || (requestedCFlag & CBAUD) != B38400) return;
    if (RealIoctl()(fd, TCGETS2, &settings) != 0) return;
    settings.c_cflag = (settings.c_cflag & ~CBAUD) | BOTHER;
    settings.c_ispeed = settings.c_ospeed = BaseRate / divisor;
    RealIoctl()(fd, TCSETS2, &settings);
}

// A serial port with a custom divisor reads back B38400, as it was set.
static void ReportCustomRate(dev_t device, unsigned int* cflag) {
    if (*CustomDivisor(device) && (*cflag & CBAUD) == BOTHER) *cflag = (*cflag & ~CBAUD) | B38400;
}

int ioctl(int fd, unsigned long request, ...) {
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);

    const int saved = errno;
    const int result = RealIoctl()(fd, request, argument);
    const int modem =
        request == TIOCMGET || request == TIOCMSET || request == TIOCMBIS || request == TIOCMBIC;
    const int serial = request == TIOCGSERIAL || request == TIOCSSERIAL;
    const int setTermios = request == TCSETS || request == TCSETSW || request == TCSETSF;
    if (!modem && !serial && !setTermios && request != TCGETS) return result;
    const dev_t device = PtySlave(fd);
    if (!device) return result;
    if (request == TCGETS || setTermios) {
        if (result == 0 && argument) {
            if (setTermios)
                ApplyCustomRate(fd, device, *CFlagOf(argument));
            else
                ReportCustomRate(device, CFlagOf(argument));
        }
        return result;
    }
    if (result == 0) return result;
    errno = saved;
    return modem ? AnswerModemLines(request, argument)
                 : AnswerSerialInfo(device, request, argument);
}

// The C library's tcsetattr and tcgetattr make their system calls themselves, not through
// ioctl().
int tcsetattr(int fd, int actions, const void* settings) {
    static int (*realSet)(int, int, const void*);
    if (!realSet) realSet = (int (*)(int, int, const void*))dlsym(RTLD_NEXT, "tcsetattr");
    const int result = realSet(fd, actions, settings);
    const dev_t device = result == 0 && settings ? PtySlave(fd) : 0;
    if (device) ApplyCustomRate(fd, device, *CFlagOf(settings));
    return result;
}

int tcgetattr(int fd, void* settings) {
    static int (*realGet)(int, void*);
    if (!realGet) realGet = (int (*)(int, void*))dlsym(RTLD_NEXT, "tcgetattr");
    const int result = realGet(fd, settings);
    const dev_t device = result == 0 && settings ? PtySlave(fd) : 0;
    if (device) ReportCustomRate(device, CFlagOf(settings));
    return result;
}
