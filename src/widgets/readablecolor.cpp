#include "widgets/readablecolor.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The colour as a screen shows it: eight bits a channel.
QColor OnScreen(float hue, float saturation, float lightness, float alpha) {
    const QColor exact = QColor::fromHslF(hue, saturation, lightness, alpha).toRgb();
    return QColor(exact.red(), exact.green(), exact.blue(), exact.alpha());
}

}  // namespace

double RelativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkBackground(const QColor& background) {
    return ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background);
}

QColor ReadableOn(const QColor& text, const QColor& background, double contrast) {
    if (ContrastRatio(text, background) >= contrast) return text;
    float hue = 0, saturation = 0, lightness = 0, alpha = 1;
    text.toHsl().getHslF(&hue, &saturation, &lightness, &alpha);
    if (hue < 0) hue = 0;  // a grey has no hue to keep
    // Every channel grows with the lightness, and so does the luminance: halve the step between
    // the lightness that fails and white (or black), which reads on any background of its side.
    float fails = lightness;
    float reads = IsDarkBackground(background) ? 1.0f : 0.0f;
    for (int step = 0; step < 20; ++step) {
        const float middle = (fails + reads) / 2;
        if (ContrastRatio(OnScreen(hue, saturation, middle, alpha), background) >= contrast)
            reads = middle;
        else
            fails = middle;
    }
    return OnScreen(hue, saturation, reads, alpha);
}
