/*
 * Holds the stretch of a file's time that is in view. The moving methods work out the range they
 * want and pass it to Show, which fits it into the file and emits changed only if it differs.
 * SetFile must come first, as the limits derive from its times and period.
 */
#include "review/reviewview.h"

#include <algorithm>
#include <cmath>

void TReviewView::SetFile(double first, double last, double samplePeriod) {
    FFirst = first;
    FLast = std::max(first, last);
    FPeriod = samplePeriod;
    Fit();
}

double TReviewView::MinimumSpan() const {
    const double span = std::min(MinimumRows * FPeriod, FLast - FFirst);
    // Never zero, so ZoomAt keeps a usable span even for a file with a single time.
    return span > 0.0 ? span : 1e-9;
}

void TReviewView::Show(double start, double end) {
    const double fileSpan = std::max(FLast - FFirst, MinimumSpan());
    double span = std::clamp(end - start, MinimumSpan(), fileSpan);
    // A file with a single time has no span at all; start and end then coincide.
    if (FLast - FFirst < span) span = FLast - FFirst;
    const double middle = (start + end) / 2;
    start = std::clamp(middle - span / 2, FFirst, std::max(FFirst, FLast - span));
    if (start == FStart && start + span == FEnd) return;
    FStart = start;
    FEnd = start + span;
    emit changed();
}

void TReviewView::Fit() { Show(FFirst, FLast); }

void TReviewView::SetRange(double start, double end) {
    if (end < start) std::swap(start, end);
    Show(start, end);
}

void TReviewView::ZoomAt(double factor, double fraction) {
    // Put this way round, the test also refuses NaN.
    if (!(factor > 0.0)) return;
    fraction = std::clamp(fraction, 0.0, 1.0);
    const double at = TimeAt(fraction);
    const double span = std::max(Span() / factor, MinimumSpan());
    // In a view from 0 to 10, factor 2 at fraction 0.25 holds 2.5: the span becomes 5 and the
    // start 1.25.
    const double start = at - fraction * span;
    // Held at the file's ends, the time under the mouse may move; never the span.
    const double held = std::clamp(start, FFirst, std::max(FFirst, FLast - span));
    Show(held, held + span);
}

void TReviewView::Wheel(int angleDelta, double fraction) {
    ZoomAt(std::pow(WheelFactor, angleDelta / 120.0), fraction);
}

void TReviewView::ScrollBy(double spans) { ScrollTo(FStart + spans * Span()); }

void TReviewView::ScrollTo(double start) {
    const double span = Span();
    start = std::clamp(start, FFirst, std::max(FFirst, FLast - span));
    Show(start, start + span);
}

double TReviewView::FractionOf(double time) const {
    return Span() > 0.0 ? (time - FStart) / Span() : 0.0;
}
