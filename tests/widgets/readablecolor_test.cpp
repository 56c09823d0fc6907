#include "widgets/readablecolor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The program's text colours: the six channels' defaults, "On", "Off", the link notice, and a few
// a user may choose.
const QColor TextColors[] = {
    QColor(0, 128, 0), QColor(0, 0, 255),     QColor(255, 0, 255),   QColor(255, 255, 0),
    QColor(255, 0, 0), QColor(0, 255, 255),   QColor(176, 0, 0),     QColor(0, 255, 0),
    QColor(0, 0, 0),   QColor(128, 128, 128), QColor(255, 255, 255), QColor(90, 40, 140),
    QColor(0, 0, 128), QColor(255, 160, 0),
};

// Backgrounds of windows: light themes, then dark ones (Fusion's, Adwaita's, black).
const QColor LightBackgrounds[] = {QColor(255, 255, 255), QColor(239, 239, 239),
                                   QColor(246, 245, 244)};
const QColor DarkBackgrounds[] = {QColor(53, 53, 53), QColor(36, 36, 36), QColor(30, 30, 30),
                                  QColor(0, 0, 0), QColor(25, 35, 60)};

double HueDistance(const QColor& a, const QColor& b) {
    const double d = std::abs(a.hslHueF() - b.hslHueF()) * 360.0;
    return std::min(d, 360.0 - d);
}

TEST(ReadableColor, LuminanceAndContrastOfKnownColours) {
    EXPECT_DOUBLE_EQ(RelativeLuminance(Qt::black), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(Qt::white), 1.0);
    EXPECT_NEAR(RelativeLuminance(QColor(0, 128, 0)), 0.1544, 1e-4);
    EXPECT_NEAR(RelativeLuminance(QColor(255, 0, 0)), 0.2126, 1e-4);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(90, 40, 140), QColor(90, 40, 140)), 1.0);
    EXPECT_NEAR(ContrastRatio(QColor(0, 128, 0), QColor(53, 53, 53)), 2.38, 0.01);
    for (const QColor& light : LightBackgrounds)
        EXPECT_FALSE(IsDarkBackground(light)) << light.name().toStdString();
    for (const QColor& dark : DarkBackgrounds)
        EXPECT_TRUE(IsDarkBackground(dark)) << dark.name().toStdString();
}

// A colour that reads where it is drawn stays exactly as it is.
TEST(ReadableColor, AColourThatReadsStaysAsItIs) {
    for (const QColor& background : {QColor(255, 255, 255), QColor(53, 53, 53)}) {
        for (const QColor& text : TextColors) {
            if (ContrastRatio(text, background) >= ReadableContrast) {
                EXPECT_EQ(ReadableOn(text, background), text)
                    << text.name().toStdString() << " on " << background.name().toStdString();
            }
        }
    }
    // The program's colours that read on white: the greens, the blue, the reds, magenta.
    for (const QColor& text : {QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 0, 0),
                               QColor(176, 0, 0), QColor(255, 0, 255)})
        EXPECT_EQ(ReadableOn(text, Qt::white), text) << text.name().toStdString();
}

// On any background a colour that does not read becomes one that does, of the same hue and
// saturation, lighter on a dark background and darker on a light one, and only just: a step
// (1/255) less in lightness would not read.
TEST(ReadableColor, AColourThatDoesNotReadChangesItsLightnessJustEnough) {
    int changed = 0;
    auto check = [&](const QColor& text, const QColor& background) {
        const std::string where =
            text.name().toStdString() + " on " + background.name().toStdString();
        const QColor readable = ReadableOn(text, background);
        EXPECT_GE(ContrastRatio(readable, background), ReadableContrast) << where;
        EXPECT_EQ(readable.alpha(), text.alpha()) << where;
        if (readable == text) return;
        ++changed;
        const QColor hsl = text.toHsl(), result = readable.toHsl();
        if (hsl.hslSaturationF() > 0.1f && result.lightnessF() > 0.05f &&
            result.lightnessF() < 0.95f) {
            EXPECT_LE(HueDistance(result, hsl), 2.0) << where;
            EXPECT_NEAR(result.hslSaturationF(), hsl.hslSaturationF(), 0.05) << where;
        }
        if (IsDarkBackground(background))
            EXPECT_GT(result.lightnessF(), hsl.lightnessF()) << where;
        else
            EXPECT_LT(result.lightnessF(), hsl.lightnessF()) << where;
        const float back = IsDarkBackground(background) ? -1.5f / 255 : 1.5f / 255;
        const QColor lessChanged =
            QColor::fromHslF(std::max(0.0f, hsl.hslHueF()), hsl.hslSaturationF(),
                             std::clamp(result.lightnessF() + back, 0.0f, 1.0f))
                .toRgb();
        EXPECT_LT(ContrastRatio(lessChanged, background), ReadableContrast) << where;
    };
    for (const QColor& background : LightBackgrounds)
        for (const QColor& text : TextColors) check(text, background);
    for (const QColor& background : DarkBackgrounds)
        for (const QColor& text : TextColors) check(text, background);
    EXPECT_GE(changed, 20);
}

// The colours the program had trouble with on a dark theme, each as it becomes there.
TEST(ReadableColor, TheProgramsColoursOnFusionsDarkWindow) {
    const QColor window(53, 53, 53);
    struct Case {
        QColor text;
        bool changes;
    };
    const Case cases[] = {
        {QColor(0, 128, 0), true},     // "Off", "In 1"
        {QColor(255, 0, 0), false},    // "On", "Out 1"
        {QColor(0, 0, 255), true},     // "In 2"
        {QColor(176, 0, 0), true},     // the link notice
        {QColor(255, 0, 255), false},  // "In 3"
        {QColor(255, 255, 0), false},  // "In 4"
        {QColor(0, 255, 255), false},  // "Out 2"
    };
    for (const Case& c : cases) {
        const QColor readable = ReadableOn(c.text, window);
        EXPECT_EQ(readable != c.text, c.changes) << c.text.name().toStdString();
        EXPECT_GE(ContrastRatio(readable, window), 3.0) << c.text.name().toStdString();
        if (c.changes) {
            EXPECT_LT(ContrastRatio(readable, window), 3.1) << c.text.name().toStdString();
        }
    }
}

}  // namespace
