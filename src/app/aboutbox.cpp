#include "app/aboutbox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/aboutpicture.h"
#include "app/appversion.h"

namespace {

QLabel* MakeLabel(const QString& text, const char* name, QWidget* parent, const QRect& geometry,
                  int pixelSize, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    if (pixelSize > 0) font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(620, 349);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* picturePanel = new QFrame(this);
    picturePanel->setObjectName(QStringLiteral("PicturePanel"));
    picturePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picturePanel->setGeometry(8, 8, 264, 264);
    auto* picture = new QLabel(picturePanel);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setAccessibleName(QStringLiteral("ProgramIcon"));
    picture->setGeometry(4, 4, 256, 256);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap::fromImage(AboutPicture(256)));

    auto* textPanel = new QFrame(this);
    textPanel->setObjectName(QStringLiteral("TextPanel"));
    textPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    textPanel->setGeometry(280, 8, 332, 264);
    FAboutName = MakeLabel(QStringLiteral("Corvane"), "AboutName", textPanel,
                           QRect(16, 14, 300, 40), 32, true);
    FAboutName2 = MakeLabel(QStringLiteral("Interface"), "AboutName2", textPanel,
                            QRect(16, 54, 300, 40), 32, true);
    FAboutVersion = MakeLabel(QStringLiteral("Version ") + VersionText(), "AboutVersion", textPanel,
                              QRect(18, 104, 296, 22), 14, false);
    FNotice =
        MakeLabel(QStringLiteral("The front end for the Ostrel board: its function generator, "
                                 "its analog inputs and its packet link, with a Fourier "
                                 "workbench for the classroom.\nFree to use in teaching and "
                                 "in the laboratory."),
                  "AboutNotice", textPanel, QRect(18, 140, 296, 82), 0, false);
    FNotice->setWordWrap(true);
    FNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FMaker = MakeLabel(QStringLiteral("Made by Linthwaite Lab Instruments"), "AboutMaker",
                       textPanel, QRect(18, 232, 296, 20), 0, true);

    FAboutOKBtn = new QPushButton(QStringLiteral("OK"), this);
    FAboutOKBtn->setObjectName(QStringLiteral("AboutOKBtn"));
    FAboutOKBtn->setDefault(true);
    FAboutOKBtn->setGeometry((620 - 88) / 2, 300, 88, 30);
    connect(FAboutOKBtn, &QPushButton::clicked, this, &QDialog::accept);
}
