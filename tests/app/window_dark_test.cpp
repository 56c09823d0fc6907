// The window on a dark desktop theme: every text it shows, the coloured ones above all ("On",
// "Off", the channels' values, measurements and cursor readings, the link notice), reads against
// what the window draws it on, and the colours come back as chosen when the theme is light again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include "response/ui/frequencyresponsewindow.h"
#include "scope/channels/pixelmath.h"
#include "scope/ui/spectrumwindow.h"
#include "scope/ui/valuespanel.h"
#include "support/mostcommoncolor.h"
#include "widgets/readablecolor.h"
#include "windowdriver/darkpalette.h"
#include "windowonboard.h"

namespace {

// The colour most of a label's shown pixels have on its window's picture: what its text stands on.
QColor ShownBackground(const QImage& picture, QWidget& window, const QLabel& label) {
    const qreal ratio = picture.devicePixelRatio();
    const QRect shown =
        label.visibleRegion().boundingRect().translated(label.mapTo(&window, QPoint(0, 0)));
    const QRect area(
        QPoint(qRound(shown.left() * ratio), qRound(shown.top() * ratio)),
        QPoint(qRound((shown.right() + 1) * ratio) - 1, qRound((shown.bottom() + 1) * ratio) - 1));
    return MostCommonColor(picture, area);
}

class WindowDark : public WindowOnBoard {
protected:
    QPalette light = QApplication::palette();
    int coloured = 0;  // labels checked whose colour is not the palette's own text colour

    void TearDown() override {
        QApplication::setPalette(light);
        QApplication::processEvents();
        WindowOnBoard::TearDown();
    }

    void SetPalette(const QPalette& palette) {
        QApplication::setPalette(palette);
        QApplication::processEvents();  // the palette reaches every widget
    }

    template <class T>
    T* Control(const char* name) {
        return Find<T>(*form, name);
    }

    // Every label a window shows now, enabled and with a text, reads on what it is drawn on.
    // (A disabled label is drawn faded on purpose.)
    void ExpectEveryLabelReads(QWidget& window, const std::string& when) {
        QApplication::processEvents();
        const QImage picture = window.grab().toImage();
        const QColor plain = QApplication::palette().color(QPalette::WindowText);
        int checked = 0;
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->isVisible() || !label->isEnabled() || label->text().isEmpty() ||
                label->visibleRegion().isEmpty() || label->window() != &window)
                continue;
            const QColor text = label->palette().color(
                label->isActiveWindow() ? QPalette::Active : QPalette::Inactive,
                label->foregroundRole());
            const QColor background = ShownBackground(picture, window, *label);
            EXPECT_GE(ContrastRatio(text, background), ReadableContrast)
                << when << ": " << label->objectName().toStdString() << " \""
                << label->text().toStdString() << "\" " << text.name().toStdString() << " on "
                << background.name().toStdString();
            ++checked;
            if (text != plain) ++coloured;
        }
        EXPECT_GT(checked, 0) << when;
    }

    void ExpectEveryPageReads(const std::string& when) {
        auto* pages = Control<QTabWidget>("PageControl");
        pages->setCurrentIndex(TCorvaneForm::pgFunctionGenerator);
        for (const char* group :
             {"VerticalButton", "ValuesButton", "TimebaseButton", "TriggerButton", "GraphButton"}) {
            Control<QPushButton>(group)->click();
            ExpectEveryLabelReads(*form, when + ", " + group);
        }
        Control<QPushButton>("MeasureButton")->click();
        for (int tab : {0, 1}) {
            Control<QTabWidget>("MeasureTabs")->setCurrentIndex(tab);
            ExpectEveryLabelReads(*form, when + ", Measure tab " + std::to_string(tab));
        }
        for (int page : {TCorvaneForm::pgPackets, TCorvaneForm::pgPhasors}) {
            pages->setCurrentIndex(page);
            ExpectEveryLabelReads(*form, when + ", page " + std::to_string(page));
        }
        pages->setCurrentIndex(TCorvaneForm::pgFunctionGenerator);
        TSpectrumWindow& spectrum = *form->SpectrumWindow();
        spectrum.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&spectrum));
        ExpectEveryLabelReads(spectrum, when + ", spectrum");
        spectrum.hide();
        TFrequencyResponseWindow& response = *form->FrequencyResponseWindow();
        response.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&response));
        ExpectEveryLabelReads(response, when + ", frequency response");
        response.hide();
    }

    // The board's generator on, its six channels shown, measured and read at a cursor.
    void SetEverythingUp() {
        Connect();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Control<QPushButton>("FGStartBtn")->click();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Text("FGOutputValueLabel") == "On"; }, WaitLimitMs));
        Control<QPushButton>("VerticalButton")->click();
        auto* channels = Control<QComboBox>("VerticalChannelComboBox");
        for (int i = 0; i < channels->count(); ++i) {
            channels->setCurrentIndex(i);
            emit channels->activated(i);
            Control<QCheckBox>("VerticalDisplayChannelCheckBox")->setChecked(true);
        }
        Control<QPushButton>("AcquisitionStartBtn")->click();
        Control<QCheckBox>("CursorT1CheckBox")->click();
        Control<QCheckBox>("CursorT2CheckBox")->click();
        QTest::qWait(300);  // a few frames measured
    }
};

TEST_F(WindowDark, EveryTextReadsOnADarkTheme) {
    SetEverythingUp();
    SetPalette(DarkDesktopPalette());
    ExpectEveryPageReads("dark, generator on");
    Control<QPushButton>("FGStopBtn")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Text("FGOutputValueLabel") == "Off"; }, WaitLimitMs));
    ExpectEveryPageReads("dark, generator off");
    // "On" and "Off", six values, six measured channels' blocks and cursor rows: all coloured.
    EXPECT_GE(coloured, 2 + 6 + 6 * 9 + 6 * 3);
}

// The theme switched while the program runs: dark, then light again, where every colour is as
// it was chosen.
TEST_F(WindowDark, TheColoursComeBackOnALightTheme) {
    SetEverythingUp();
    auto* output = Find<QLabel>(*form, "FGOutputValueLabel");
    auto* values = form->findChild<TValuesPanel*>();
    ASSERT_NE(values, nullptr);
    const QColor on = output->palette().color(QPalette::WindowText);
    EXPECT_EQ(on, QColor(255, 0, 0));
    const uint32_t defaults[] = {0x008000, 0xFF0000, 0xFF00FF, 0x00FFFF, 0x0000FF, 0xFFFF00};
    SetPalette(DarkDesktopPalette());
    Control<QPushButton>("ValuesButton")->click();
    ExpectEveryLabelReads(*form, "dark");
    // "On" on the pane and the green of "In 1" are lightened there.
    EXPECT_NE(output->palette().color(QPalette::WindowText), on);
    EXPECT_NE(values->ValueLabel(0)->palette().color(QPalette::WindowText),
              ColorFromBgr(defaults[0]));
    SetPalette(light);
    EXPECT_EQ(output->palette().color(QPalette::WindowText), on);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(values->ValueLabel(i)->palette().color(QPalette::WindowText),
                  ColorFromBgr(defaults[i]))
            << i;
}

// With no board the title's notice says so, readable on a dark theme too.
TEST_F(WindowDark, TheLinkNoticeReadsOnADarkTheme) {
    OpenWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto* notice = Find<QLabel>(*form, "LinkNoticeLabel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, WaitLimitMs));
    SetPalette(DarkDesktopPalette());
    ExpectEveryLabelReads(*form, "no board");
    EXPECT_NE(notice->palette().color(QPalette::WindowText), QColor(176, 0, 0));
}

}  // namespace
