// The "Spectrum" window's plot at the size the window gives it.
#include "scope/ui/spectrumwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "scope/livescope.h"
#include "support/packetrecorder.h"
#include "widgets/imageview.h"

TEST(SpectrumWindow, ThePlotFillsAWindowMadeLarger) {
    TPacketRecorder unsent;
    TLiveScope scope(unsent, nullptr);
    TSpectrumWindow window(scope);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize opened = window.Image().size();
    auto* view = window.findChild<TImageView*>("SpectrumImage");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(opened, view->PixelSize());

    window.resize(window.width() + 400, window.height() + 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Image().size() == view->PixelSize(); }));
    EXPECT_EQ(window.Image().size(), opened + QSize(400, 300));
    // The frame of the plot reaches the image's far corner: drawn at the new size, not stretched
    // or left in a corner.
    const QImage& image = window.Image();
    int darkAtRight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() - 12; x < image.width() - 8; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++darkAtRight;
                break;
            }
    EXPECT_GT(darkAtRight, image.height() / 2) << "no frame line near the right edge";
}
