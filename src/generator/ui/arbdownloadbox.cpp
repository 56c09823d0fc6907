/*
 * Builds and drives a small fixed-size window with a picture, a caption and a progress bar. A
 * caller starts it with the number of steps, advances the bar once per step and hides the window
 * at the end. The same window serves one upload after another, so its state lies in the bar and in
 * whether it is visible. The overrides of reject, closeEvent and showEvent keep it open and
 * centred meanwhile.
 */
#include "generator/ui/arbdownloadbox.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TArbDownloadBox::TArbDownloadBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ArbDownloadForm"));
    setWindowTitle(QStringLiteral("Download in Progress... Please Wait"));
    setModal(false);
    QFont font = this->font();
    font.setFamily(QStringLiteral("Tahoma"));  // where it is installed; the size stays the user's
    setFont(font);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("FirmwareUpgradePanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* image = new QLabel(panel);
    image->setObjectName(QStringLiteral("FirmwareUpgradeImage"));
    image->setAccessibleName(QStringLiteral("FirmwareUpgradeImage"));
    image->setFixedSize(32, 32);
    image->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(32, 32));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->addWidget(image);

    FLabel = new QLabel(QStringLiteral("Downloading arbitrary waveform..."), this);
    FLabel->setObjectName(QStringLiteral("ArbDownloadLabel"));
    FProgressBar = new QProgressBar(this);
    FProgressBar->setObjectName(QStringLiteral("ArbDownloadProgressBar"));
    FProgressBar->setAccessibleName(QStringLiteral("ArbDownloadProgressBar"));
    FProgressBar->setFixedSize(169, 17);
    FProgressBar->setTextVisible(false);
    FProgressBar->setRange(0, 100);
    FProgressBar->setValue(0);

    auto* right = new QVBoxLayout;
    right->addWidget(FLabel);
    right->addWidget(FProgressBar);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(panel, 0, Qt::AlignVCenter);
    layout->addLayout(right);
    // A fixed box of the design size, or larger where the font needs it.
    setFixedSize(sizeHint().expandedTo(QSize(270, 72)));
}

void TArbDownloadBox::StartProgress(int maximum) {
    FProgressBar->setRange(0, maximum);
    // A bar still full from the previous run has to be put back to 0, because a new range keeps a
    // value that fits in it.
    FProgressBar->setValue(0);
    show();
    raise();
}

// With a maximum above 0, Qt ignores a value beyond it, so surplus steps leave the bar full.
void TArbDownloadBox::StepProgress() { FProgressBar->setValue(FProgressBar->value() + 1); }

// hide() does not pass through closeEvent, which would turn down a close().
void TArbDownloadBox::FinishProgress() { hide(); }

void TArbDownloadBox::reject() {
    // Esc must not hide the box while an upload runs.
}

void TArbDownloadBox::closeEvent(QCloseEvent* event) { event->ignore(); }

// Centres again at each show, by the window's frame and the screen area that taskbars leave free.
void TArbDownloadBox::showEvent(QShowEvent* event) {
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
