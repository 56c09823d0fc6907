/*
 * Builds the About dialog completely in its constructor: a picture panel and a text panel side by
 * side, with an OK button centred below them. MakeLabel creates each text label under the text
 * panel, and Qt's parent ownership then frees all the widgets with the dialog. The window size is
 * fixed as the last step, because it is computed from the finished layout and the fonts of its
 * labels.
 */
#include "app/aboutbox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/aboutpicture.h"
#include "app/appversion.h"

namespace {

QLabel* MakeLabel(const QString& text, const char* name, QWidget* parent, int pixelSize,
                  bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    // QFont takes only pixel sizes above zero, so 0 here means the label keeps its default size,
    // as for the notice and the maker line.
    if (pixelSize > 0) font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // This call replaces the whole set of flags, so Qt::Dialog must be listed again for the box to
    // stay a dialog window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* picturePanel = new QFrame(this);
    picturePanel->setObjectName(QStringLiteral("PicturePanel"));
    picturePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* picture = new QLabel(picturePanel);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setAccessibleName(QStringLiteral("ProgramIcon"));
    picture->setFixedSize(256, 256);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap::fromImage(AboutPicture(256)));
    auto* pictureLayout = new QVBoxLayout(picturePanel);
    pictureLayout->setContentsMargins(4, 4, 4, 4);
    pictureLayout->addWidget(picture);

    auto* textPanel = new QFrame(this);
    textPanel->setObjectName(QStringLiteral("TextPanel"));
    textPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    textPanel->setMinimumWidth(332);
    FAboutName = MakeLabel(QStringLiteral("Corvane"), "AboutName", textPanel, 32, true);
    FAboutName2 = MakeLabel(QStringLiteral("Interface"), "AboutName2", textPanel, 32, true);
    FAboutVersion =
        MakeLabel(QStringLiteral("Version ") + VersionText(), "AboutVersion", textPanel, 14, false);
    FNotice =
        MakeLabel(QStringLiteral("The front end for the Ostrel board: its function generator, "
                                 "its analog inputs and its packet link, with a Fourier "
                                 "workbench for the classroom.\nFree software: GNU General "
                                 "Public License, version 3 or later. There is NO WARRANTY."),
                  "AboutNotice", textPanel, 0, false);
    FNotice->setWordWrap(true);
    // The notice wraps to the width the other texts give the panel rather than widening it.
    QSizePolicy wrapping = FNotice->sizePolicy();
    // Only the horizontal policy changes in the copy. The height-for-width flag that word wrap set
    // on the label is kept, and the height calculation at the end depends on it.
    wrapping.setHorizontalPolicy(QSizePolicy::Ignored);
    FNotice->setSizePolicy(wrapping);
    FNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FMaker = MakeLabel(QStringLiteral("Made by Linthwaite Lab Instruments"), "AboutMaker",
                       textPanel, 0, true);
    auto* text = new QVBoxLayout(textPanel);
    text->setContentsMargins(16, 14, 16, 10);
    text->setSpacing(0);
    text->addWidget(FAboutName);
    text->addWidget(FAboutName2);
    text->addSpacing(10);
    text->addWidget(FAboutVersion);
    text->addSpacing(14);
    // The stretch gives spare height to the notice, which keeps the maker line at the bottom of
    // the panel.
    text->addWidget(FNotice, 1);
    text->addSpacing(8);
    text->addWidget(FMaker);

    FAboutOKBtn = new QPushButton(QStringLiteral("OK"), this);
    FAboutOKBtn->setObjectName(QStringLiteral("AboutOKBtn"));
    FAboutOKBtn->setDefault(true);
    FAboutOKBtn->setMinimumSize(88, 30);
    connect(FAboutOKBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto* panels = new QHBoxLayout;
    panels->addWidget(picturePanel, 0, Qt::AlignTop);
    panels->addWidget(textPanel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 12);
    layout->addLayout(panels, 1);
    layout->addSpacing(14);
    layout->addWidget(FAboutOKBtn, 0, Qt::AlignHCenter);
    // A fixed box of the design size, or larger where the font needs it.
    const int width = qMax(620, layout->sizeHint().width());
    // The notice needs fewer lines in a wider box, so the height is asked for the width already
    // chosen. A hint of 580 gives 620 wide, a hint of 700 stays 700, and the height is never below
    // 349.
    setFixedSize(width, qMax(349, layout->totalHeightForWidth(width)));
}
