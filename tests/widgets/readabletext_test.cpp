#include "widgets/readabletext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "support/mostcommoncolor.h"
#include "widgets/pagescroller.h"
#include "widgets/readablecolor.h"

namespace {

const QColor Yellow(255, 255, 0), Green(0, 128, 0), Blue(0, 0, 255);

// A dark theme's palette: light texts on dark grey.
QPalette DarkPalette() {
    const QColor text(238, 238, 236);
    return QPalette(text, QColor(57, 57, 57), QColor(80, 80, 80), QColor(27, 27, 27),
                    QColor(45, 45, 45), text, Qt::white, QColor(45, 45, 45), QColor(53, 53, 53));
}

QColor TextColor(const QLabel& label) {
    return label.palette().color(QPalette::Active, QPalette::WindowText);
}

// The colour most of a label's pixels have on the window's picture: what its text is drawn on.
QColor ShownBackground(QWidget& window, const QLabel& label) {
    const QImage picture = window.grab().toImage();
    const QRect area(label.mapTo(&window, QPoint(0, 0)), label.size());
    return MostCommonColor(picture, area);
}

// A window whose labels stand on its own background, on a tab widget's pane, in a page scroller
// on that pane, and in a panel that fills its background itself.
struct Places {
    QWidget window;
    QLabel* onWindow;
    QLabel* onPane;
    QLabel* inScroller;
    QLabel* onPanel;

    Places() {
        auto* layout = new QVBoxLayout(&window);
        onWindow = new QLabel(QStringLiteral("On the window 0.123 V"));
        layout->addWidget(onWindow);
        auto* tabs = new QTabWidget;
        layout->addWidget(tabs);
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        onPane = new QLabel(QStringLiteral("On the pane 4.56 V"));
        pageLayout->addWidget(onPane);
        auto* scrolled = new QWidget;
        inScroller = new QLabel(QStringLiteral("In a scroller 7.89 V"));
        (new QVBoxLayout(scrolled))->addWidget(inScroller);
        pageLayout->addWidget(new TPageScroller(scrolled));
        auto* panel = new QWidget;
        panel->setAutoFillBackground(true);
        QPalette own;
        own.setColor(QPalette::Window, QColor(20, 20, 60));
        panel->setPalette(own);
        onPanel = new QLabel(QStringLiteral("On a panel 1.00 V"));
        (new QVBoxLayout(panel))->addWidget(onPanel);
        pageLayout->addWidget(panel);
        tabs->addTab(page, QStringLiteral("Page"));
        window.resize(320, 320);
    }
    std::vector<QLabel*> Labels() const { return {onWindow, onPane, inScroller, onPanel}; }
};

// On the light palette every colour stays exactly as chosen, even one that reads badly there.
TEST(ReadableText, OnALightPaletteTheColourIsKept) {
    Places places;
    places.window.show();
    ASSERT_FALSE(IsDarkBackground(places.window.palette().color(QPalette::Window)));
    for (QLabel* label : places.Labels()) {
        if (label == places.onPanel) continue;
        for (const QColor& color : {Yellow, Green, Blue}) {
            SetReadableTextColor(*label, color);
            for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                EXPECT_EQ(label->palette().color(group, QPalette::WindowText), color);
        }
    }
}

// What a label stands on, as the window shows it, on a light and on a dark palette.
TEST(ReadableText, TheBackgroundIsWhatTheWindowShowsAroundTheText) {
    Places places;
    places.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&places.window));
    for (const QPalette& palette : {QPalette(), DarkPalette()}) {
        places.window.setPalette(palette);
        for (QLabel* label : places.Labels()) {
            SetReadableTextColor(*label, Green);
            EXPECT_EQ(BackgroundOf(*label, QPalette::Active),
                      ShownBackground(places.window, *label))
                << label->text().toStdString();
        }
    }
    // The pane is not the window's colour in Fusion: a label there must reckon with the pane.
    EXPECT_NE(BackgroundOf(*places.onPane, QPalette::Active),
              places.window.palette().color(QPalette::Window));
}

// On a dark palette each label's colour reads against what it stands on, keeps its hue, and comes
// back as chosen when the palette is light again: the palette switched on the window, then on the
// whole application, as a desktop does when its theme changes. The panel that paints its own dark
// background has a readable colour on either palette.
TEST(ReadableText, TheColourFollowsThePaletteWhileTheProgramRuns) {
    Places places;
    places.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&places.window));
    const std::vector<QLabel*> labels = places.Labels();
    const QColor chosen[] = {Green, Blue, QColor(176, 0, 0), Blue};
    for (size_t i = 0; i < labels.size(); ++i) SetReadableTextColor(*labels[i], chosen[i]);
    auto expectReadable = [&](size_t i) {
        const QColor shown = TextColor(*labels[i]);
        EXPECT_GE(ContrastRatio(shown, ShownBackground(places.window, *labels[i])),
                  ReadableContrast)
            << labels[i]->text().toStdString();
        EXPECT_NE(shown, chosen[i]) << labels[i]->text().toStdString();
        EXPECT_NEAR(shown.hslHueF(), chosen[i].hslHueF(), 1.0 / 360);
    };
    const QPalette light = QApplication::palette();
    for (bool wholeApplication : {false, true}) {
        if (wholeApplication)
            QApplication::setPalette(DarkPalette());
        else
            places.window.setPalette(DarkPalette());
        QApplication::processEvents();  // the application's palette reaches its widgets so
        for (size_t i = 0; i < labels.size(); ++i) expectReadable(i);
        if (wholeApplication)
            QApplication::setPalette(light);
        else
            places.window.setPalette(QPalette());
        QApplication::processEvents();
        for (size_t i = 0; i < labels.size(); ++i) {
            if (labels[i] == places.onPanel)
                expectReadable(i);
            else
                EXPECT_EQ(TextColor(*labels[i]), chosen[i]) << labels[i]->text().toStdString();
        }
    }
}

// A label moved onto the pane after its colour was set reads there once it is shown.
TEST(ReadableText, AColourSetBeforeTheLabelFindsItsPlace) {
    QWidget window;
    window.setPalette(DarkPalette());
    auto* label = new QLabel(QStringLiteral("Out 1 -5.000 V"));
    SetReadableTextColor(*label, Green);
    auto* tabs = new QTabWidget;
    auto* page = new QWidget;
    (new QVBoxLayout(page))->addWidget(label);
    tabs->addTab(page, QStringLiteral("Page"));
    (new QVBoxLayout(&window))->addWidget(tabs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GE(ContrastRatio(TextColor(*label), ShownBackground(window, *label)), ReadableContrast);
}

// An invalid colour gives the label back its palette's own text colour, then and after the
// palette changes.
TEST(ReadableText, AnInvalidColourGivesThePalettesTextColourBack) {
    Places places;
    places.window.show();
    SetReadableTextColor(*places.onPane, Green);
    SetReadableTextColor(*places.onPane, QColor());
    EXPECT_EQ(TextColor(*places.onPane), places.window.palette().color(QPalette::WindowText));
    places.window.setPalette(DarkPalette());
    EXPECT_EQ(TextColor(*places.onPane), QColor(238, 238, 236));
}

}  // namespace
