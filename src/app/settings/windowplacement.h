#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class TIniFile;

// Where the main window was and how big, kept in the settings file's section "Window" (Left, Top,
// Width, Height, Maximized). The geometry is the window's normal (not maximised) frame-less
// rectangle, so a maximised window comes back maximised and un-maximises to where it was.
struct TWindowPlacement {
    QRect geometry;
    bool maximized = false;

    bool operator==(const TWindowPlacement&) const = default;
};

// The stored placement, or nothing when the file, the section or any key is missing or a value is
// not a whole number, or the size is not one a window can have.
std::optional<TWindowPlacement> LoadWindowPlacement(const QString& fileName);
void SaveWindowPlacement(TIniFile& ini, const TWindowPlacement& placement);

// The placement fitted to the screens there are now (their available areas): nothing when the
// window's title bar would not be on any of them (the screen it was on is gone); otherwise the
// size limited to that screen and the window moved in so that it lies on it whole.
std::optional<TWindowPlacement> PlacementOnScreens(const TWindowPlacement& placement,
                                                   const QList<QRect>& screens);

// The room a window manager's frame may take around a window: a title bar above, borders at the
// sides and below. Before a window is shown nobody knows its frame; this is a generous guess.
inline constexpr QMargins WindowFrameAllowance{4, 40, 4, 4};

// Where a window opens on a screen whose available area (the screen without its desktop panels)
// is available: wanted, or less where the screen is smaller, but never less than least; centred
// on that area with its frame, and with its title bar on it when even least does not fit. Sizes
// and geometry are the window's without its frame.
QRect OpeningGeometry(QSize wanted, QSize least, const QRect& available);
