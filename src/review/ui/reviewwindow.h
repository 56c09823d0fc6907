#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "review/recordingloader.h"
#include "review/reviewcursors.h"
#include "review/reviewpainter.h"
#include "review/reviewview.h"
#include "scope/channels/referencetrace.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;
class TImageView;
class TRecording;
class TReviewCursorsPanel;
class TReviewMeasurePanel;
class TReviewSpectrumWindow;

// The review of a recording: an overview strip of the whole file above a view of a part of it
// that zooms (mouse wheel around the mouse, a box dragged on the overview, "Fit") and scrolls
// (the scroll bar, dragging the view), with the scope's tools on the part in view: the cursors
// and their readouts, the "Measure" figures, "Spectrum...", "Save picture..." and Ctrl+C, "Export
// selection..." and "Add as reference". The file is read on a thread with its progress shown;
// "Cancel" stops the reading and the window stays usable all along.
class TReviewWindow : public QWidget {
    Q_OBJECT
public:
    // The view's design size; the window grows with the user.
    static constexpr int ViewWidth = 800;
    static constexpr int ViewHeight = 360;
    static constexpr int OverviewHeight = 60;
    // A cursor within this many pixels of the mouse is taken by a drag on the view.
    static constexpr int CursorGrip = 4;

    explicit TReviewWindow(QWidget* parent = nullptr);
    ~TReviewWindow() override;

    // Starts reading a file; the tools come alive when it is in.
    void Open(const QString& fileName);
    void CancelBtnClick();
    void FitBtnClick();
    void SpectrumBtnClick();
    void SavePictureBtnClick();
    void CopyPicture();
    void ExportBtnClick();
    void AddReferenceBtnClick();
    // The "Measure" group over the part in view now (it follows the view a moment after it
    // moves).
    void ShowMeasurements();

    // The recording shown; null while none is in.
    const TRecording* Recording() const { return FRecording.get(); }
    TReviewView& View() { return FView; }
    TReviewCursors& Cursors() { return FCursors; }
    // The view without the cursors, as drawn last, and as shown.
    const QImage& ViewImage() const { return FViewImage; }
    const QImage& ShownImage() const { return FShown; }
    const QImage& OverviewImage() const { return FOverviewImage; }
    const TReviewMapping& Mapping() const { return FMapping; }
    // The picture that "Save picture..." saves: the view with its cursors and a legend.
    QImage Picture() const;

    QComboBox* ChannelComboBox() const { return FChannel; }
    QProgressBar* ProgressBar() const { return FProgress; }
    QLabel* StatusLabel() const { return FStatus; }
    QScrollBar* ScrollBar() const { return FScroll; }
    TImageView* OverviewView() const { return FOverview; }
    TImageView* PartView() const { return FPartView; }
    TReviewMeasurePanel* MeasurePanel() const { return FMeasure; }
    TReviewCursorsPanel* CursorsPanel() const { return FCursorsPanel; }
    TReviewSpectrumWindow* SpectrumWindow() const { return FSpectrum.get(); }

    // What the save dialogs return instead of asking the user (tests).
    void SetFileChooser(std::function<QString(const QString& suffix)> choose);

signals:
    // "Add as reference": the chosen channel's samples in view.
    void referenceAdded(const TReferenceTrace& trace);
    // A file is read and shown, or refused.
    void loaded(bool ok);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FitScreen();
    QWidget* BuildButtons();
    void LoadFinished();
    void ShowLoading(bool loading);
    void ViewChanged();
    void DrawOverview();
    void DrawView();
    void DrawCursors();
    void ShowScrollBar();
    void ScrollBarMoved(int value);
    void CursorSwitched(TCursorId id, bool on);
    void ViewPressed(QPoint pixel);
    void ViewDragged(QPoint pixel);
    void OverviewPressed(QPoint pixel);
    void OverviewDragged(QPoint pixel);
    void OverviewReleased(QPoint pixel);
    void FitViewImage(QSize pixels);
    void FitOverviewImage(QSize pixels);
    double OverviewTime(int x) const;
    QString ChooseFile(const QString& title, const QString& filter, const QString& suffix,
                       const QString& stem);

    TRecordingLoader FLoader;
    std::unique_ptr<TRecording> FRecording;
    TReviewView FView;
    TReviewCursors FCursors;
    TReviewMapping FMapping;
    QImage FOverviewImage;
    QImage FViewImage;
    QImage FShown;
    QTimer FMeasureTimer;

    QComboBox* FChannel;
    QProgressBar* FProgress;
    QPushButton* FCancel;
    QLabel* FStatus;
    TImageView* FOverview;
    TImageView* FPartView;
    QScrollBar* FScroll;
    TReviewCursorsPanel* FCursorsPanel;
    TReviewMeasurePanel* FMeasure;
    std::vector<QWidget*> FTools;  // enabled while a recording is shown
    std::unique_ptr<TReviewSpectrumWindow> FSpectrum;

    // A drag on the view: the cursor it moves (-1: the view pans) and where it began.
    int FDragCursor = -1;
    QPoint FDragFrom;
    double FDragStart = 0.0;
    // A box being dragged on the overview, from this column; -1 for none.
    int FBoxFrom = -1;
    std::function<QString(const QString&)> FChooseFile;
};
