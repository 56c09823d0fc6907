/*
 * Catches exceptions at two levels: notify around each event delivery, RunGuarded around the whole
 * body. Both hand the message to Fail, whose FFailed flag also turns RunGuarded's result into 1.
 */
#include "app/corvaneapplication.h"

#include <exception>

#include "base/errorreport.h"

namespace {

const QString UnknownFailure = QStringLiteral("An unexpected error ended the program.");

}  // namespace

TCorvaneApplication::TCorvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TCorvaneApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Fail(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Fail(UnknownFailure);
    }
    return false;
}

void TCorvaneApplication::Fail(const QString& message) {
    if (FFailed) return;
    // Set before the report, so a failure during it returns above instead of reporting again.
    FFailed = true;
    ReportError(message);
    exit(1);
}

int RunGuarded(TCorvaneApplication& app, const std::function<int()>& body) {
    try {
        const int result = body();
        // exit() has no effect without a running event loop, so the recorded failure overrides
        // body's result.
        return app.Failed() ? 1 : result;
    } catch (const std::exception& e) {
        app.Fail(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        app.Fail(UnknownFailure);
    }
    return 1;
}
