#pragma once

#include <QDateTime>
#include <QGroupBox>
#include <QPointer>
#include <functional>
#include <vector>

class QPushButton;
class QTabWidget;
class TCursorOverlay;
class TCursorsPanel;
class TGraphPanels;
class TLiveScope;
class TMeasurementsView;
class TScopeCursors;
class TScopeMeasure;
class TScopePicture;

// The "Measure" group: the automatic measurements of the displayed channels, the cursors'
// controls (one tab each) and "Save picture...", which writes the graphs as shown with a legend
// to a PNG file. It puts the cursors on every graph image of the screens, where they are drawn
// and dragged, and where Ctrl+C copies the same picture to the clipboard. The measurements run
// only while the group is shown.
class TMeasurePanel : public QGroupBox {
    Q_OBJECT
public:
    TMeasurePanel(TLiveScope& scope, TGraphPanels& screens, QWidget* parent = nullptr);
    ~TMeasurePanel() override;

    void SavePictureBtnClick();
    // Puts the picture on the clipboard.
    void CopyPicture();
    // The picture as it would be saved now.
    QImage Picture() const;

    // Replace the save dialog and the clock (tests): the chooser returns the chosen file, empty
    // when cancelled.
    void SetFileChooser(std::function<QString()> chooser) { FChooseFile = std::move(chooser); }
    void SetClock(std::function<QDateTime()> clock) { FClock = std::move(clock); }

    TScopeCursors& Cursors() const { return FCursors; }
    TScopeMeasure& Measure() const { return FMeasure; }
    TMeasurementsView& Measurements() const { return *FMeasurements; }
    TCursorsPanel& CursorControls() const { return *FCursorsPanel; }
    QTabWidget* Tabs() const { return FTabs; }
    QPushButton* SavePictureButton() const { return FSaveButton; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString ChooseFile();

    // The scope's own.
    TScopeCursors& FCursors;
    TScopeMeasure& FMeasure;
    const TScopePicture& FPicture;
    QTabWidget* FTabs;
    TMeasurementsView* FMeasurements;
    TCursorsPanel* FCursorsPanel;
    QPushButton* FSaveButton;
    std::function<QString()> FChooseFile;
    std::function<QDateTime()> FClock;
    // Children of the graph images, which may outlive this group.
    std::vector<QPointer<TCursorOverlay>> FOverlays;
};
