// Every text of the window fits its control, page by page and group by group (and so does every
// text of the about box), at the size the
// window opens at, at its least size and at 1000 x 640; where a page is too small for its content
// it scrolls. The window opens at its design size where the screen has room, and inside the
// screen where it has not. CTest runs this program at the system font, at scale factors 1.25, 1.5
// and 2 (QT_SCALE_FACTOR), with an 11-point application font (CORVANE_FIT_FONT_POINTS, read only
// here), on the free area of a 1366 x 768 screen with a 32-pixel desktop panel, and at scale
// factor 2 on that of a 1920 x 1080 one.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/aboutbox.h"
#include "app/corvaneform.h"
#include "app/settings/windowplacement.h"
#include "windowonboard.h"

namespace {

// One text that does not fit, as the failure lists it.
QString Cut(const QWidget* w, const QString& text, QSize needed, QSize room) {
    // One arg() call places the three strings, so a marker inside the object name is not taken for
    // %2 or %3. The four numbers then fill the markers left, lowest first, %4 to %7.
    return QStringLiteral("%1 (%2) \"%3\": needs %4 x %5, has %6 x %7")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// Lists text of w when it needs more than room.
void CheckFits(const QWidget* w, const QString& text, QSize needed, QRect room, QStringList& cuts) {
    // Either direction alone is enough to list the text, and an exact fit passes: a text 100 wide
    // in a room 100 wide fits, one 101 wide is listed. An invalid room has a width or height of
    // zero or less, so it is listed too.
    if (needed.width() > room.width() || needed.height() > room.height())
        cuts << Cut(w, text, needed, room.size());
}

// A text with its mnemonic shown as the style draws it.
QSize TextSize(const QFont& font, const QString& text) {
    // The ampersand of a mnemonic takes no space: "&File" is measured as "File", and "&&" as one
    // ampersand.
    return QFontMetrics(font).size(Qt::TextShowMnemonic, text);
}

void CheckLabel(const QLabel* label, QStringList& cuts) {
    // Only plain text on its own lines can be measured by font metrics. Word-wrapped text takes
    // its height from the width it gets, rich text carries its own formatting, and a pixmap has no
    // text.
    if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
        !label->pixmap().isNull())
        return;
    // contentsRect() has already left out the frame. The label's margin still comes off all four
    // sides, so a margin of 3 turns 100 x 20 into 94 x 14.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    const QSize needed = TextSize(label->font(), label->text());
    CheckFits(label, label->text(), needed, room, cuts);
}

void CheckButton(QAbstractButton* button, QStringList& cuts) {
    if (button->text().isEmpty()) return;
    // initStyleOption() is protected in Qt's controls, so this check and those below fill the
    // option from public getters. The style computes its rectangles from these fields, and one
    // left out here could give a room the control does not have.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // The push button rectangle is the default for whatever is neither a check box nor a radio
    // button. The contents of those two leave out the indicator, whose width must not count as
    // room for text.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button)) element = QStyle::SE_CheckBoxContents;
    if (qobject_cast<QRadioButton*>(button)) element = QStyle::SE_RadioButtonContents;
    const QRect room = button->style()->subElementRect(element, &option, button);
    QSize needed = TextSize(button->font(), button->text());
    // Icon and text share the contents rectangle of a push button, so the icon and a gap of 4
    // pixels are added to the text: 50 for the text and 16 for the icon make 70.
    if (element == QStyle::SE_PushButtonContents && !button->icon().isNull())
        needed.rwidth() += button->iconSize().width() + 4;
    CheckFits(button, button->text(), needed, room, cuts);
}

void CheckLineEdit(QLineEdit* edit, QStringList& cuts) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    // Without a frame the line width must be 0, or the style would take a frame off the room that
    // is not drawn.
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QMargins margins = edit->textMargins();
    // The style's rectangle is reduced by the edit's text margins and then by 2 pixels at each
    // side and 1 above and below: 100 x 20 without text margins leaves 96 x 18.
    const QRect room = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(margins)
                           .adjusted(2, 1, -2, -1);  // QLineEdit's own inner margins
    const QFontMetrics metrics(edit->font());
    // displayText() is what is drawn, for example the mask characters of a password field. An
    // ampersand is an ordinary character here, so the width comes from the metrics and not from
    // TextSize(). An empty edit is still checked for the height of one line.
    const QString text = edit->displayText();
    const QSize needed(metrics.horizontalAdvance(text), metrics.height());
    CheckFits(edit, text, needed, room, cuts);
}

void CheckComboBox(QComboBox* box, QStringList& cuts) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    // The edit field leaves out the arrow, so an item that would run under it is listed.
    const QRect room = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, box);
    const QFontMetrics metrics(box->font());
    // Whichever item the user picks is shown whole.
    for (int i = 0; i < box->count(); ++i) {
        const QString text = box->itemText(i);
        const QSize needed(metrics.horizontalAdvance(text), metrics.height());
        CheckFits(box, text, needed, room, cuts);
    }
}

void CheckGroupBox(QGroupBox* group, QStringList& cuts) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    // The style sizes and places the label rectangle from the title, so the title must be set
    // before the rectangle is asked for.
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    const QSize needed = TextSize(group->font(), group->title());
    // A label rectangle that reaches past the group counts only up to its edge: 120 wide from x =
    // 8 in a group 100 wide leaves a room of 92.
    const QRect room = label.intersected(group->rect());
    CheckFits(group, group->title(), needed, room, cuts);
}

// sideways: the table may scroll sideways (in a window narrower than its design size).
void CheckTable(QTableView* table, bool sideways, QStringList& cuts) {
    if (table->horizontalScrollBar()->isVisible() && !sideways)
        cuts << QStringLiteral("%1: scrolls sideways").arg(table->objectName());
    const QHeaderView* header = table->horizontalHeader();
    if (!header->isVisible() || !table->model()) return;
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
    for (int c = 0; c < header->count(); ++c) {
        const QString text = table->model()->headerData(c, Qt::Horizontal).toString();
        const QSize needed = TextSize(header->font(), text) + QSize(margin, 0);
        const QRect room(0, 0, header->sectionSize(c), header->height());
        CheckFits(table, text, needed, room, cuts);
    }
    // Every column starts and ends inside the view, or the view scrolls to it.
    const int last = header->count() - 1;
    if (last >= 0 && !table->horizontalScrollBar()->isVisible() &&
        header->sectionViewportPosition(last) + header->sectionSize(last) >
            table->viewport()->width())
        cuts << QStringLiteral("%1: its last column is off screen").arg(table->objectName());
}

// A content larger than its scroll area can be scrolled to in that direction.
void CheckScroller(QScrollArea* area, QStringList& cuts) {
    const QWidget* content = area->widget();
    if (!content) return;
    const QSize room = area->viewport()->size();
    if (content->width() > room.width() && !area->horizontalScrollBar()->isVisible())
        cuts << QStringLiteral("%1: %2 wide in %3 and no scroll bar")
                    .arg(area->objectName())
                    .arg(content->width())
                    .arg(room.width());
    if (content->height() > room.height() && !area->verticalScrollBar()->isVisible())
        cuts << QStringLiteral("%1: %2 high in %3 and no scroll bar")
                    .arg(area->objectName())
                    .arg(content->height())
                    .arg(room.height());
}

// Lists, memos and the like draw their own content; a scroll area of ordinary controls holds
// them whole, scrolled or not.
bool InsideItemView(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p))
            return true;
    return false;
}

bool IsScrolledContent(const QWidget* w) {
    const QWidget* viewport = w->parentWidget();
    const auto* area =
        viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->widget() == w;
}

// Every visible control of the window, checked as it is shown now. sideways: lists may scroll
// sideways.
QStringList CutTexts(QWidget& window, bool sideways) {
    QStringList cuts;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || InsideItemView(w)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) CheckLabel(label, cuts);
        if (auto* button = qobject_cast<QAbstractButton*>(w)) CheckButton(button, cuts);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) CheckLineEdit(edit, cuts);
        if (auto* box = qobject_cast<QComboBox*>(w)) CheckComboBox(box, cuts);
        if (auto* group = qobject_cast<QGroupBox*>(w)) CheckGroupBox(group, cuts);
        if (auto* table = qobject_cast<QTableView*>(w)) CheckTable(table, sideways, cuts);
        if (auto* area = qobject_cast<QScrollArea*>(w)) CheckScroller(area, cuts);
        // Nothing lies partly outside the widget that holds it, but what scrolls.
        const QWidget* parent = w->parentWidget();
        if (parent && parent != &window && !IsScrolledContent(w) &&
            !parent->rect().contains(w->geometry()))
            cuts << QStringLiteral("%1 (%2): outside %3")
                        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()),
                             parent->objectName());
    }
    return cuts;
}

// What a window manager's title bar needs above the window.
constexpr int TitleBarRoom = 30;

// The window on the simulated board, so that its pages show.
class WindowFit : public WindowOnBoard {
protected:
    // Read when the fixture is constructed, before SetUp() can change the font, so that TearDown()
    // can put it back for the next test in the same process.
    QFont previousFont = QApplication::font();

    void SetUp() override {
        WindowOnBoard::SetUp();
        // An unset or unreadable variable gives 0, which leaves the system font in place.
        const int points = qEnvironmentVariableIntValue("CORVANE_FIT_FONT_POINTS");
        if (points > 0) {
            QFont font = QApplication::font();
            font.setPointSize(points);
            // The font has to be in force before ShowForm() connects, so that the sizes measured
            // later belong to it.
            QApplication::setFont(font);
        }
    }
    void TearDown() override {
        WindowOnBoard::TearDown();
        // The font goes back only after the base class has finished its own teardown.
        QApplication::setFont(previousFont);
    }

    TCorvaneForm& ShowForm() {
        Connect();
        // The checks read sizes that are final only once the window is shown and laid out.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }

    // Every page, and on each the groups that share a place brought to the front in turn.
    static void ExpectEveryTextFits(TCorvaneForm& form) {
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
        ASSERT_NE(pages, nullptr);
        QStringList cuts;
        // Below its design width the packet list may scroll sideways, its columns whole.
        const bool sideways = form.centralWidget()->width() < form.DesignClientSize().width();
        auto check = [&](const QString& where) {
            QApplication::processEvents();
            for (const QString& cut : CutTexts(form, sideways))
                cuts << where + QStringLiteral(": ") + cut;
        };
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            check(pages->tabText(page));
        }
        pages->setCurrentIndex(0);
        for (const char* button : {"ValuesButton", "TimebaseButton", "TriggerButton", "GraphButton",
                                   "MeasureButton", "VerticalButton"}) {
            auto* b = form.findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            b->click();
            check(QLatin1String(button));
        }
        auto* function = form.findChild<QComboBox*>(QStringLiteral("FGFunctionComboBox"));
        ASSERT_NE(function, nullptr);
        for (int i = 0; i < function->count(); ++i) {
            function->setCurrentIndex(i);
            emit function->activated(i);
            check(function->itemText(i));
        }
        pages->setCurrentIndex(2);
        auto* editor = form.findChild<QPushButton*>(QStringLiteral("EditPhasorsBtn"));
        ASSERT_NE(editor, nullptr);
        editor->click();
        check(QStringLiteral("Phasor editor"));
        editor->click();
        cuts.removeDuplicates();
        EXPECT_TRUE(cuts.isEmpty()) << qPrintable(cuts.join(QLatin1Char('\n')));
    }

    // Every graph, image and list of every page at least at its design size (at the system
    // font exactly, where the controls beside them leave no more room), and no page scrolls.
    static void ExpectEverythingAtItsDesignSize(TCorvaneForm& form) {
        const bool systemFont = qEnvironmentVariableIntValue("CORVANE_FIT_FONT_POINTS") <= 0;
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
        ASSERT_NE(pages, nullptr);
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QApplication::processEvents();
            auto* scroller = qobject_cast<QScrollArea*>(pages->currentWidget());
            ASSERT_NE(scroller, nullptr) << page;
            EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible()) << page;
            EXPECT_FALSE(scroller->verticalScrollBar()->isVisible()) << page;
        }
        pages->setCurrentIndex(0);
        for (const char* name : {"AnalogSingleImage", "PhasorImage", "TimeImage", "PacketList"}) {
            auto* w = form.findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(w, nullptr) << name;
            EXPECT_GE(w->width(), w->sizeHint().width()) << name;
            if (qobject_cast<QTableView*>(w)) continue;
            EXPECT_GE(w->height(), w->sizeHint().height()) << name;
            if (systemFont) {
                EXPECT_EQ(w->size(), w->sizeHint()) << name;
            }
        }
    }
};

TEST_F(WindowFit, OpensAtItsDesignSizeWhereTheScreenHasRoom) {
    TCorvaneForm& form = ShowForm();
    const QSize design = form.DesignClientSize();
    const int menu = form.height() - form.centralWidget()->height();
    const QRect available = form.screen()->availableGeometry();
    EXPECT_EQ(form.geometry(),
              OpeningGeometry(design + QSize(0, menu), form.minimumSize(), available));
    if (form.centralWidget()->size() == design) {
        ExpectEverythingAtItsDesignSize(form);
    } else {
        // A screen too small for it: the window takes what the screen has.
        EXPECT_TRUE(form.width() < design.width() ||
                    form.centralWidget()->height() < design.height());
    }
    // The design size: 907 x 697, or what the pages ask for at their design sizes where that is
    // more (what they ask for without the room they leave empty at the design size).
    form.resize(form.size() + QSize(1, 1));
    QApplication::processEvents();
    const QSize asked = form.centralWidget()->sizeHint();
    EXPECT_EQ(design, asked.expandedTo(QSize(907, 697)));
}

TEST_F(WindowFit, OpensInsideItsScreenAndCanBeMadeToFitIt) {
    TCorvaneForm& form = ShowForm();
    const QRect available = form.screen()->availableGeometry();
    // Inside the screen's free area, with room above for a title bar.
    EXPECT_TRUE(available.contains(form.geometry().adjusted(0, -TitleBarRoom, 0, 0)))
        << form.geometry().x() << "," << form.geometry().y() << " " << form.width() << " x "
        << form.height() << " on " << available.width() << " x " << available.height();
    // Its least size, with a window manager's frame, fits there too.
    const QSize least =
        QRect(QPoint(0, 0), form.minimumSize()).marginsAdded(WindowFrameAllowance).size();
    EXPECT_LE(least.width(), available.width());
    EXPECT_LE(least.height(), available.height());
    // The user can make it as small as 1000 x 640.
    EXPECT_LE(form.minimumSize().width(), 1000);
    EXPECT_LE(form.minimumSize().height(), 640);
}

TEST_F(WindowFit, NoTextIsCutAtTheSizeItOpens) {
    TCorvaneForm& form = ShowForm();
    ExpectEveryTextFits(form);
}

TEST_F(WindowFit, NoTextIsCutAtItsSmallestSize) {
    TCorvaneForm& form = ShowForm();
    form.resize(form.minimumSize());
    QApplication::processEvents();
    EXPECT_EQ(form.size(), form.minimumSize());
    ExpectEveryTextFits(form);
}

TEST_F(WindowFit, NoTextIsCutAt1000x640) {
    TCorvaneForm& form = ShowForm();
    form.resize(1000, 640);
    QApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(1000, 640).expandedTo(form.minimumSize()));
    ExpectEveryTextFits(form);
}

TEST_F(WindowFit, GraphsAndListsTakeTheSpaceOfAGrownWindow) {
    TCorvaneForm& form = ShowForm();
    auto size = [&](const char* name) {
        QWidget* w = form.findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        // A missing widget gives an invalid size, -1 x -1, so the test records the failure and
        // goes on without using a null pointer.
        return w ? w->size() : QSize();
    };
    auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    ASSERT_NE(pages, nullptr);
    const char* const grow[][2] = {
        {"0", "AnalogSingleImage"}, {"1", "PacketList"}, {"2", "PhasorImage"}, {"2", "TimeImage"}};
    std::vector<QSize> before;
    // Each size is read with its page in front, since a page at the back need not be laid out yet.
    // The sizes are kept in the order of the table, so before[i] belongs to grow[i].
    for (const auto& [page, name] : grow) {
        pages->setCurrentIndex(QByteArray(page).toInt());
        QApplication::processEvents();
        before.push_back(size(name));
    }
    // All the sizes to compare with must be taken before this line.
    form.resize(form.size() + QSize(500, 300));
    QApplication::processEvents();
    for (size_t i = 0; i < std::size(grow); ++i) {
        pages->setCurrentIndex(QByteArray(grow[i][0]).toInt());
        QApplication::processEvents();
        const QSize after = size(grow[i][1]);
        EXPECT_GT(after.width(), before[i].width()) << grow[i][1];
        EXPECT_GT(after.height(), before[i].height()) << grow[i][1];
    }
    // Nothing of a grown window stays empty beside or under a page's content.
    const std::pair<int, const char*> contents[] = {
        {0, "GraphsGroupBox"}, {1, "PacketsTabArea"}, {2, "PhasorsTabArea"}};
    for (const auto& [index, name] : contents) {
        pages->setCurrentIndex(index);
        QApplication::processEvents();
        QWidget* page = pages->currentWidget();
        auto* content = form.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(content, nullptr) << name;
        // right() is x + width - 1, so page width - 1 - right() is the number of free columns. In
        // a page 900 wide, content from 0 with a width of 896 ends at 895 and leaves 4, the most
        // allowed.
        const QRect shown(content->mapTo(page, QPoint(0, 0)), content->size());
        EXPECT_LE(page->width() - 1 - shown.right(), 4) << name;
        EXPECT_LE(page->height() - 1 - shown.bottom(), 4) << name;
    }
    // The texts are checked again at the grown size, as a layout may hand out extra space
    // unevenly.
    ExpectEveryTextFits(form);
}

TEST_F(WindowFit, TheAboutBoxShowsItsWholeNotice) {
    TAboutBox about(nullptr);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QLabel* notice = about.AboutNotice();
    EXPECT_LE(notice->heightForWidth(notice->width()), notice->height())
        << "the notice needs " << notice->heightForWidth(notice->width()) << " pixels, has "
        << notice->height();
    const QStringList cuts = CutTexts(about, false);
    EXPECT_TRUE(cuts.isEmpty()) << qPrintable(cuts.join(QLatin1Char('\n')));
}

}  // namespace
