/*
 * Joins the scope's measurements, cursors and picture into one tabbed group. Showing or hiding the
 * group switches measuring on or off, and each update from the measure refreshes the measurements
 * tab. Saving and copying share Picture(), so both give the same image for the same state and
 * time. The scope owns the measure, cursors and picture used here and must outlive the group.
 */
#include "scope/ui/measurepanel.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "scope/livescope.h"
#include "scope/measure/scopecursors.h"
#include "scope/measure/scopemeasure.h"
#include "scope/measure/scopepicture.h"
#include "scope/ui/cursoroverlay.h"
#include "scope/ui/cursorspanel.h"
#include "scope/ui/graphimage.h"
#include "scope/ui/graphpanels.h"
#include "scope/ui/measurementsview.h"
#include "widgets/filedialogs.h"

TMeasurePanel::TMeasurePanel(TLiveScope& scope, TGraphPanels& screens, QWidget* parent)
    : QGroupBox(tr("Measure"), parent),
      FCursors(scope.Cursors()),
      FMeasure(scope.Measure()),
      FPicture(scope.Picture()),
      FTabs(new QTabWidget(this)),
      FSaveButton(new QPushButton(tr("Save &picture..."), this)) {
    setObjectName("MeasureGroupBox");
    setToolTip(tr("Measurements, cursors and a picture of the graphs"));
    FTabs->setObjectName("MeasureTabs");
    FMeasurements = new TMeasurementsView(scope.Channels(), FMeasure, FTabs);
    TMathChannels& math = scope.Math();
    // Math slots follow the analog ones, so slot NbAnalogChannels maps to definition 0. math is
    // captured by reference and its unit looked up at each call, so edits to a definition take
    // effect without reconnecting.
    FMeasurements->SetUnitOf([&math](int slot) {
        return IsMathChannel(slot) ? math.Definition(slot - NbAnalogChannels).Unit
                                   : QStringLiteral("V");
    });
    FCursorsPanel = new TCursorsPanel(scope.Channels(), FCursors, FMeasure, FTabs);
    FTabs->addTab(FMeasurements, tr("Measurements"));
    FTabs->addTab(FCursorsPanel, tr("Cursors"));
    FSaveButton->setObjectName("SavePictureBtn");
    FSaveButton->setToolTip(tr("Save the graphs as shown, with a legend, as a PNG picture"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FTabs, 1);
    layout->addWidget(FSaveButton);

    connect(&FMeasure, &TScopeMeasure::updated, FMeasurements, &TMeasurementsView::ShowResults);
    connect(FSaveButton, &QPushButton::clicked, this, &TMeasurePanel::SavePictureBtnClick);
    // Only the images that exist now get an overlay; one added to the screens later would have no
    // cursors.
    for (TGraphImage* image : screens.findChildren<TGraphImage*>()) {
        auto* overlay = new TCursorOverlay(*image, FCursors, scope.Channels());
        connect(overlay, &TCursorOverlay::copyRequested, this, &TMeasurePanel::CopyPicture);
        FOverlays.emplace_back(overlay);
    }
}

TMeasurePanel::~TMeasurePanel() {
    // The overlays draw the cursors that go with this group.
    for (const QPointer<TCursorOverlay>& overlay : FOverlays) delete overlay.data();
}

void TMeasurePanel::showEvent(QShowEvent* event) {
    FMeasure.SetActive(true);
    QGroupBox::showEvent(event);
}

void TMeasurePanel::hideEvent(QHideEvent* event) {
    FMeasure.SetActive(false);
    QGroupBox::hideEvent(event);
}

QImage TMeasurePanel::Picture() const {
    return FPicture.Compose(FClock ? FClock() : QDateTime::currentDateTime());
}

void TMeasurePanel::SavePictureBtnClick() {
    // The picture is composed after the chooser returns, so it shows the graphs as they are then,
    // not as they were at the click. An empty name means cancelled.
    const QString fileName = ChooseFile();
    if (fileName.isEmpty()) return;
    SaveScopePicture(Picture(), fileName);
}

void TMeasurePanel::CopyPicture() { QApplication::clipboard()->setImage(Picture()); }

QString TMeasurePanel::ChooseFile() {
    if (FChooseFile) return FChooseFile();
    return ChooseSaveFile(window(), {tr("Save picture"), tr("PNG picture (*.png)"),
                                     QStringLiteral("png"), QStringLiteral("scope")});
}
