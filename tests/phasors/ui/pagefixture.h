#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

#include "base/errorreport.h"
#include "phasors/phasorcontroller.h"
#include "phasors/ui/phasorspage.h"
#include "support/recordingsoundoutput.h"

// The "Phasors" page on the screen, with a sound output that records what it is told and an
// animation clock the test moves by hand.
struct TPageHarness {
    TPageHarness()
        : previousReporter(SetErrorReporter([this](const QString& m) { errors << m; })),
          sounds(std::make_shared<TSoundLog>()),
          page(nullptr, std::make_unique<TRecordingSoundOutput>(sounds)) {
        QObject::connect(&page, &TPhasorsPage::statusTextChanged,
                         [this](int panel, const QString& text) { status[panel] = text; });
        page.Controller().SetClock([this] { return nowNs; });
        page.show();
        if (!QTest::qWaitForWindowExposed(&page)) ADD_FAILURE() << "page not shown";
    }
    ~TPageHarness() { SetErrorReporter(std::move(previousReporter)); }

    template <typename T>
    T* Find(const char* name) {
        T* widget = page.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The grid's text as its view shows it: row r (1..26), column c.
    QString GridText(int col, int row) {
        QAbstractItemModel* model = Find<QTableView>("PhasorGrid")->model();
        return model->data(model->index(row - 1, col)).toString();
    }
    // A mouse event on a widget at a position in its pixels, inside it or not, as the window
    // delivers it while the button is held.
    void Mouse(const char* widget, QEvent::Type type, QPoint at) {
        QWidget* target = Find<QWidget>(widget);
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // The user picks an item of a drop-down list.
    void Choose(const char* list, const QString& item) {
        auto* box = Find<QComboBox>(list);
        const int index = box->findText(item);
        ASSERT_GE(index, 0) << qPrintable(item);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // The animation's clock moves on and the timer ticks.
    void Tick(int ms = 10) {
        nowNs += qint64(ms) * 1000000;
        page.Controller().SimulationTimerTimer();
    }

    // What would have been shown in "Error" boxes.
    QStringList errors;
    ErrorReporter previousReporter;
    qint64 nowNs = 0;
    QString status[4];
    std::shared_ptr<TSoundLog> sounds;
    TPhasorsPage page;
};

struct PhasorsPageFixture : ::testing::Test, TPageHarness {};
