#include "widgets/readonlyfield.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Between two edits, a read-only field is passed over by Tab and keeps no focus from a click,
// yet its text can be selected with the mouse and a screen reader reads it.
TEST(ReadOnlyField, TabAndClicksPassItByItsTextStaysReadable) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* field = new QLineEdit(QStringLiteral("3.07"), &window);
    auto* after = new QLineEdit(&window);
    MakeReadOnlyField(*field);
    auto* layout = new QVBoxLayout(&window);
    for (QLineEdit* edit : {before, field, after}) layout->addWidget(edit);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(field->isReadOnly());

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before);

    QTest::mouseDClick(field, Qt::LeftButton, {}, {4, field->height() / 2});
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_FALSE(field->selectedText().isEmpty());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("3.07"));
    EXPECT_TRUE(face->state().readOnly);
}

}  // namespace
