// Nothing in the window moves by itself: with the window at a fixed size, what a user switches on
// and off, types or renames changes neither the window's geometry nor that of the graph, the
// buttons under it and the packet list. Part of window_fit_tests, so it runs at every scale,
// font and screen of those.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "app/corvaneform.h"
#include "windowonboard.h"

namespace {

// The page a control lies on.
QWidget* PageOf(TCorvaneForm& form, QWidget* w) {
    for (auto page :
         {TCorvaneForm::pgFunctionGenerator, TCorvaneForm::pgPackets, TCorvaneForm::pgPhasors})
        if (form.Page(page)->isAncestorOf(w)) return form.Page(page);
    return &form;
}

// The places that must hold still, each as "name x,y w x h": the window's on the screen, the
// controls' on their pages (a page too small for the window scrolls to the control a user works
// in, which moves nothing on the page).
QStringList Places(TCorvaneForm& form) {
    QStringList places;
    const QRect window = form.geometry();
    places << QStringLiteral("window %1,%2 %3 x %4")
                  .arg(window.x())
                  .arg(window.y())
                  .arg(window.width())
                  .arg(window.height());
    for (const char* name :
         {"AnalogSingleImage", "VerticalButton", "ValuesButton", "TimebaseButton", "TriggerButton",
          "GraphButton", "MeasureButton", "PacketList"}) {
        QWidget* w = form.findChild<QWidget*>(QLatin1String(name));
        if (!w) {
            places << QLatin1String(name) + QStringLiteral(" missing");
            continue;
        }
        const QPoint at = w->mapTo(PageOf(form, w), QPoint(0, 0));
        places << QStringLiteral("%1 %2,%3 %4 x %5")
                      .arg(QLatin1String(name))
                      .arg(at.x())
                      .arg(at.y())
                      .arg(w->width())
                      .arg(w->height());
    }
    return places;
}

class WindowStill : public WindowOnBoard {
protected:
    template <class T>
    T* Control(const char* name) {
        return Find<T>(*form, name);
    }

    void Click(const char* button) { Control<QPushButton>(button)->click(); }

    void Type(const char* edit, const QString& text) {
        QLineEdit* e = Control<QLineEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    // Everything a user does that once moved something, each step checked on its own.
    void ExpectStillThroughout() {
        // Every page laid out once.
        auto* pages = Control<QTabWidget>("PageControl");
        for (int page : {TCorvaneForm::pgPackets, TCorvaneForm::pgPhasors,
                         TCorvaneForm::pgFunctionGenerator}) {
            pages->setCurrentIndex(page);
            QApplication::processEvents();
        }
        const QString before = Places(*form).join(QLatin1Char('\n'));
        const std::vector<std::pair<const char*, std::function<void()>>> steps = {
            {"acquisition started", [&] { Click("AcquisitionStartBtn"); }},
            {"Measure group", [&] { Click("MeasureButton"); }},
            {"Cursors tab", [&] { Control<QTabWidget>("MeasureTabs")->setCurrentIndex(1); }},
            {"cursors on",
             [&] {
                 for (const char* box : {"CursorT1CheckBox", "CursorT2CheckBox", "CursorV1CheckBox",
                                         "CursorV2CheckBox"})
                     Control<QCheckBox>(box)->click();
             }},
            {"long cursor values",
             [&] {
                 Type("CursorT1Edit", QStringLiteral("0.123456789012345"));
                 Type("CursorT2Edit", QStringLiteral("0.369"));
                 Type("CursorV1Edit", QStringLiteral("-9.87654321"));
                 Type("CursorV2Edit", QStringLiteral("7.123456789"));
             }},
            {"cursors off",
             [&] {
                 for (const char* box : {"CursorT1CheckBox", "CursorT2CheckBox", "CursorV1CheckBox",
                                         "CursorV2CheckBox"})
                     Control<QCheckBox>(box)->click();
             }},
            {"six channels displayed",
             [&] {
                 Click("VerticalButton");
                 auto* channels = Control<QComboBox>("VerticalChannelComboBox");
                 for (int i = 0; i < channels->count(); ++i) {
                     channels->setCurrentIndex(i);
                     emit channels->activated(i);
                     Control<QCheckBox>("VerticalDisplayChannelCheckBox")->setChecked(true);
                 }
                 Click("MeasureButton");
             }},
            {"cursors with six channels",
             [&] {
                 Control<QTabWidget>("MeasureTabs")->setCurrentIndex(1);
                 Control<QCheckBox>("CursorT1CheckBox")->click();
             }},
            {"each control group",
             [&] {
                 for (const char* b : {"ValuesButton", "TimebaseButton", "TriggerButton",
                                       "GraphButton", "MeasureButton", "VerticalButton"})
                     Click(b);
             }},
            {"a channel of 40 characters",
             [&] {
                 Type("VerticalNameEdit", QString(40, QLatin1Char('W')));
                 for (const char* b : {"ValuesButton", "TimebaseButton", "TriggerButton",
                                       "GraphButton", "MeasureButton", "VerticalButton"})
                     Click(b);
             }},
            {"Show time",
             [&] {
                 pages->setCurrentIndex(TCorvaneForm::pgPackets);
                 QApplication::processEvents();
                 Control<QCheckBox>("ShowTimeCheckBox")->click();
             }},
            {"Show time off",
             [&] {
                 Control<QCheckBox>("ShowTimeCheckBox")->click();
                 pages->setCurrentIndex(TCorvaneForm::pgFunctionGenerator);
             }},
            {"acquisition stopped", [&] { Click("AcquisitionStopBtn"); }},
        };
        for (const auto& [name, step] : steps) {
            step();
            // The layouts settle, and a few frames of the board's stream arrive.
            QTest::qWait(50);
            EXPECT_EQ(Places(*form).join(QLatin1Char('\n')).toStdString(), before.toStdString())
                << "after: " << name;
        }
    }
};

TEST_F(WindowStill, AtTheSizeItOpens) {
    Connect();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ExpectStillThroughout();
}

TEST_F(WindowStill, At1000x640) {
    Connect();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->resize(QSize(1000, 640).expandedTo(form->minimumSize()));
    ExpectStillThroughout();
}

}  // namespace
