/*
 * Turns stored integers into a window rectangle and back, and fits rectangles to screens. Loading
 * rejects the placement as a whole when one value is missing or out of range, but compares it with
 * no screen; PlacementOnScreens does that as a separate step. OpeningGeometry uses no stored
 * values, only a wanted and a least size.
 */
#include "app/settings/windowplacement.h"

#include <algorithm>

#include "base/inifile.h"

namespace {

const QString WindowSection = QStringLiteral("Window");
const QString LeftKey = QStringLiteral("Left");
const QString TopKey = QStringLiteral("Top");
const QString WidthKey = QStringLiteral("Width");
const QString HeightKey = QStringLiteral("Height");
const QString MaximizedKey = QStringLiteral("Maximized");

// Far beyond any screen, small enough that no sum of them overflows.
constexpr int MaxCoordinate = 1 << 20;
// The strip along the window's top that must be on a screen for the user to reach the title bar.
constexpr int TitleStripHeight = 24;
constexpr int TitleStripMinWidth = 48;

std::optional<int> ReadWhole(const TIniFile& ini, const QString& key) {
    if (!ini.ValueExists(WindowSection, key)) return std::nullopt;
    // Two different defaults tell a missing or unreadable value from a stored one.
    const int a = ini.ReadInteger(WindowSection, key, 0);
    const int b = ini.ReadInteger(WindowSection, key, 1);
    if (a != b) return std::nullopt;
    return a;
}

}  // namespace

std::optional<TWindowPlacement> LoadWindowPlacement(const QString& fileName) {
    TIniFile ini(fileName);
    // Load also returns true for a file that does not exist, so its result alone does not show
    // that anything was read.
    if (!ini.FileExists() || !ini.Load() || !ini.SectionExists(WindowSection)) return std::nullopt;
    const auto left = ReadWhole(ini, LeftKey);
    const auto top = ReadWhole(ini, TopKey);
    const auto width = ReadWhole(ini, WidthKey);
    const auto height = ReadWhole(ini, HeightKey);
    const auto maximized = ReadWhole(ini, MaximizedKey);
    if (!left || !top || !width || !height || !maximized) return std::nullopt;
    // At the limits the right edge, left + width - 1, is 1048576 + 1048576 - 1 = 2097151, well
    // inside an int.
    if (*width <= 0 || *height <= 0 || *width > MaxCoordinate || *height > MaxCoordinate)
        return std::nullopt;
    if (qAbs(*left) > MaxCoordinate || qAbs(*top) > MaxCoordinate) return std::nullopt;
    return TWindowPlacement{QRect(*left, *top, *width, *height), *maximized != 0};
}

// Changes only the lines held by ini; the file on disk changes when the caller saves ini.
void SaveWindowPlacement(TIniFile& ini, const TWindowPlacement& placement) {
    ini.WriteInteger(WindowSection, LeftKey, placement.geometry.left());
    ini.WriteInteger(WindowSection, TopKey, placement.geometry.top());
    ini.WriteInteger(WindowSection, WidthKey, placement.geometry.width());
    ini.WriteInteger(WindowSection, HeightKey, placement.geometry.height());
    ini.WriteBool(WindowSection, MaximizedKey, placement.maximized);
}

std::optional<TWindowPlacement> PlacementOnScreens(const TWindowPlacement& placement,
                                                   const QList<QRect>& screens) {
    const QRect& window = placement.geometry;
    const QRect titleStrip(window.left(), window.top(), window.width(), TitleStripHeight);
    // The screen that shows most of the title bar takes the window.
    const QRect* best = nullptr;
    int bestWidth = 0;
    for (const QRect& screen : screens) {
        const QRect shown = screen.intersected(titleStrip);
        if (shown.isEmpty() || shown.width() <= bestWidth) continue;
        best = &screen;
        bestWidth = shown.width();
    }
    // A window narrower than 48 pixels must show its whole width. On a screen 1920 wide starting
    // at 0, a window 800 wide at left 1900 shows only 20 pixels and is given up.
    if (!best || bestWidth < qMin(TitleStripMinWidth, window.width())) return std::nullopt;
    const QRect& screen = *best;
    QRect fitted = window;
    // The size is cut before the moves, so that the upper bounds below cannot fall under the lower
    // ones. On that screen a window 800 wide at left 1800 moves to 1919 - 800 + 1 = 1120.
    fitted.setWidth(qMin(window.width(), screen.width()));
    fitted.setHeight(qMin(window.height(), screen.height()));
    fitted.moveLeft(qBound(screen.left(), fitted.left(), screen.right() - fitted.width() + 1));
    fitted.moveTop(qBound(screen.top(), fitted.top(), screen.bottom() - fitted.height() + 1));
    return TWindowPlacement{fitted, placement.maximized};
}

QRect OpeningGeometry(QSize wanted, QSize least, const QRect& available) {
    const QSize room = available.marginsRemoved(WindowFrameAllowance).size();
    // least is applied last, so it wins over the room. An area of 1920 x 1040 leaves 1912 x 996,
    // and a wanted 2000 x 800 becomes 1912 x 800 when least is smaller.
    const QSize size = wanted.boundedTo(room).expandedTo(least);
    QRect frame = QRect(QPoint(0, 0), size).marginsAdded(WindowFrameAllowance);
    frame.moveCenter(available.center());
    // A frame larger than the area starts at its top left corner.
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame.marginsRemoved(WindowFrameAllowance);
}
