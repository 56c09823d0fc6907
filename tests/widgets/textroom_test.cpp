#include "widgets/textroom.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "widgets/pagescroller.h"

namespace {

// A reading beside a name, in a row of its own width: the row asks for the same room whatever
// the reading or the name says, and the reading's widest text fits.
TEST(TextRoom, AReadingAndANameKeepTheirRowsSize) {
    QWidget row;
    auto* reading = new QLabel(QStringLiteral("---"), &row);
    ReserveTextRoom(*reading, {QStringLiteral("-20.000 V"), QStringLiteral("999.9 mHz")});
    auto* names = new QComboBox(&row);
    names->addItems({QStringLiteral("In 1"), QStringLiteral("Out 2")});
    KeepItemsWidth(*names);
    auto* layout = new QHBoxLayout(&row);
    layout->addWidget(reading);
    layout->addWidget(names);
    const QSize hint = row.sizeHint(), least = row.minimumSizeHint();
    EXPECT_GE(reading->minimumWidth(),
              reading->fontMetrics().horizontalAdvance(QStringLiteral("999.9 mHz")));

    reading->setText(QStringLiteral("4.0650406504065 Hz"));
    names->setItemText(1, QString(40, QLatin1Char('W')));
    EXPECT_EQ(row.sizeHint(), hint);
    EXPECT_EQ(row.minimumSizeHint(), least);
}

// A button whose caption changes asks for the room of its widest caption, whichever it shows.
TEST(TextRoom, AButtonKeepsTheWidthOfItsWidestCaption) {
    QWidget row;
    auto* button = new QPushButton(QStringLiteral("Go"), &row);
    QPushButton widest(QStringLiteral("Stop everything now"));
    ReserveTextRoom(*button, {QStringLiteral("Go"), widest.text()});
    auto* layout = new QHBoxLayout(&row);
    layout->addWidget(button);
    layout->addStretch(1);
    const QSize hint = row.sizeHint(), least = row.minimumSizeHint();
    EXPECT_EQ(button->text(), QStringLiteral("Go"));
    EXPECT_GE(button->minimumWidth(), widest.sizeHint().width());

    button->setText(widest.text());
    EXPECT_EQ(row.sizeHint(), hint);
    EXPECT_EQ(row.minimumSizeHint(), least);
    row.resize(hint);
    row.show();
    EXPECT_GE(button->width(), widest.sizeHint().width());
}

// A page in a scroller: it asks for the page's whole size; given less than the page's least
// size, the page keeps that size and scrolls; scrolling only down, the scroller is as wide as
// the page must be.
TEST(PageScroller, AsksForItsPageAndScrollsBelowItsLeastSize) {
    auto* page = new QWidget;
    page->setMinimumSize(300, 200);
    TPageScroller scroller(page);
    EXPECT_GE(scroller.sizeHint().width(), 300);
    EXPECT_GE(scroller.sizeHint().height(), 200);
    EXPECT_LT(scroller.minimumSizeHint().width(), 300);

    scroller.resize(150, 100);
    scroller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroller));
    EXPECT_EQ(page->size(), QSize(300, 200));
    EXPECT_TRUE(scroller.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroller.verticalScrollBar()->isVisible());
    scroller.resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(page->size(), scroller.viewport()->size());

    scroller.ScrollDownOnly();
    EXPECT_GE(scroller.minimumSizeHint().width(),
              300 + scroller.verticalScrollBar()->sizeHint().width());
}

}  // namespace
