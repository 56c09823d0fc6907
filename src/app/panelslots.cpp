/*
 * Lays out the window's pages from one table and later swaps its placeholders for real panels. The
 * constructor turns each row into a widget on a page or inside an earlier placeholder, and keeps
 * it in a QPointer. Install gives a panel the placeholder's place and deletes the placeholder,
 * which turns its QPointer, and those of placeholders nested in it, null. Outer slots must
 * therefore be filled before or instead of the slots inside them.
 */
#include "app/panelslots.h"

#include <QFrame>
#include <QGroupBox>

namespace {

enum TLook { lkArea, lkGroup, lkImage };

// One row of the layout. The rectangle is relative to the parent: FGEntry at (8, 48) inside
// OstrelFunctionGenerator at (4, 2) lies at (12, 50) on the page.
struct TSlotInfo {
    TPanelSlot slot;
    const char* name;     // object name of the placeholder
    const char* caption;  // group caption, or empty
    int page;             // 0..2 for a page slot, -1 for a slot inside another
    // Not read for a page row, which names itself here.
    TPanelSlot parent;    // the slot it lies in (when page is -1)
    QRect geometry;
    bool hidden;
    TLook look;
    // Read for lkImage alone. The alpha byte may stay 0, since QColor built from a QRgb ignores it
    // and is opaque.
    QRgb fill = 0;  // background of an image's place, as its graph will paint it
};

using S = TPanelSlot;

// A page is 787 x 608 pixels (the page control's client area).
const TSlotInfo SlotTable[PanelSlotCount] = {
    {S::FunctionGeneratorPage,
     "FGTabArea",
     "",
     0,
     S::FunctionGeneratorPage,
     {0, 0, 787, 608},
     false,
     lkArea},
    {S::OstrelFunctionGenerator,
     "OstrelFGGroupBox",
     "Ostrel Function Generator",
     -1,
     S::FunctionGeneratorPage,
     {4, 2, 779, 214},
     false,
     lkGroup},
    {S::FGEntry,
     "FGEntryGroupBox",
     "Entry",
     -1,
     S::OstrelFunctionGenerator,
     {8, 48, 290, 158},
     false,
     lkGroup},
    {S::FGSettings,
     "FGSettingsGroupBox",
     "Settings",
     -1,
     S::OstrelFunctionGenerator,
     {306, 48, 210, 158},
     false,
     lkGroup},
    {S::ArbitraryWave,
     "ArbWaveGroupBox",
     "Arbitrary Wave",
     -1,
     S::OstrelFunctionGenerator,
     {524, 22, 247, 184},
     true,
     lkGroup},
    {S::PhasorUpload,
     "PhasorsGroupBox",
     "Phasors",
     -1,
     S::OstrelFunctionGenerator,
     {524, 22, 247, 184},
     true,
     lkGroup},
    {S::Graphs,
     "GraphsGroupBox",
     "Graphs",
     -1,
     S::FunctionGeneratorPage,
     {4, 220, 779, 384},
     false,
     lkGroup},
    {S::Values, "ValuesGroupBox", "Values", -1, S::Graphs, {8, 24, 250, 323}, false, lkGroup},
    {S::Trigger, "TriggerGroupBox", "Trigger", -1, S::Graphs, {8, 24, 250, 323}, false, lkGroup},
    {S::Graph, "GraphGroupBox", "Graph", -1, S::Graphs, {8, 24, 250, 323}, false, lkGroup},
    {S::Timebase, "TimebaseGroupBox", "Timebase", -1, S::Graphs, {8, 24, 250, 323}, false, lkGroup},
    {S::Vertical, "VerticalGroupBox", "Vertical", -1, S::Graphs, {8, 24, 250, 323}, false, lkGroup},
    {S::AnalogGraphs,
     "AnalogSinglePanel",
     "",
     -1,
     S::Graphs,
     {268, 24, 503, 323},
     false,
     lkImage,
     0xC0C0C0},
    {S::TPacketsPage, "PacketsTabArea", "", 1, S::TPacketsPage, {0, 0, 787, 608}, false, lkArea},
    {S::TPhasorsPage, "PhasorsTabArea", "", 2, S::TPhasorsPage, {0, 0, 787, 608}, false, lkArea},
    {S::PhasorImage,
     "PhasorImage",
     "",
     -1,
     S::TPhasorsPage,
     {8, 8, 251, 251},
     false,
     lkImage,
     0xFFFFFF},
    {S::TimeImage,
     "TimeImage",
     "",
     -1,
     S::TPhasorsPage,
     {268, 8, 512, 251},
     false,
     lkImage,
     0xC0C0C0},
    {S::PhasorOptions,
     "PhasorOptionsGroupBox",
     "Phasor Options",
     -1,
     S::TPhasorsPage,
     {8, 300, 251, 130},
     false,
     lkGroup},
    {S::TimeOptions,
     "TimeOptionsGroupBox",
     "Time Options",
     -1,
     S::TPhasorsPage,
     {268, 300, 251, 130},
     false,
     lkGroup},
    {S::EditPhasor,
     "EditPhasorGroupBox",
     "Edit Phasor",
     -1,
     S::TPhasorsPage,
     {1, 8, 265, 252},
     true,
     lkGroup},
};

// The enum value is the row number, with no check, so the rows must keep the order of TPanelSlot:
// Values is 7 and must be the eighth row.
const TSlotInfo& Info(TPanelSlot slot) { return SlotTable[static_cast<int>(slot)]; }

QWidget* MakePlaceholder(const TSlotInfo& info, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (info.look) {
        case lkGroup:
            widget = new QGroupBox(QString::fromLatin1(info.caption), parent);
            // Opaque, so a group in front hides the groups that share its place.
            widget->setAutoFillBackground(true);
            break;
        case lkImage: {
            auto* frame = new QFrame(parent);
            frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            frame->setAccessibleName(QString::fromLatin1(info.name));
            QPalette palette = frame->palette();
            palette.setColor(QPalette::Window, QColor(info.fill));
            frame->setPalette(palette);
            frame->setAutoFillBackground(true);
            widget = frame;
            break;
        }
        case lkArea:
            widget = new QWidget(parent);
            break;
    }
    widget->setObjectName(QString::fromLatin1(info.name));
    widget->setGeometry(info.geometry);
    // Sets the widget's own flag, even while the window is not yet shown: a hidden slot stays
    // hidden when its parent appears, and Install reads the flag back.
    widget->setVisible(!info.hidden);
    return widget;
}

}  // namespace

// Creation order is also stacking order, as a new child lies on top of its siblings: of the five
// groups sharing {8, 24, 250, 323}, Vertical comes last and covers the others. A row placed before
// its parent's would get a null parent and become a separate window.
TPanelSlots::TPanelSlots(const std::array<QWidget*, 3>& pages) {
    // The table lists every slot after the slot it lies in.
    for (const TSlotInfo& info : SlotTable) {
        QWidget* parent = info.page >= 0 ? pages.at(info.page)
                                         : FPlaceholders[static_cast<int>(info.parent)].data();
        FPlaceholders[static_cast<int>(info.slot)] = MakePlaceholder(info, parent);
    }
}

QWidget* TPanelSlots::Placeholder(TPanelSlot slot) const {
    return FPlaceholders[static_cast<int>(slot)].data();
}

QRect TPanelSlots::Geometry(TPanelSlot slot) { return Info(slot).geometry; }

QString TPanelSlots::ObjectName(TPanelSlot slot) { return QString::fromLatin1(Info(slot).name); }

QString TPanelSlots::Caption(TPanelSlot slot) { return QString::fromLatin1(Info(slot).caption); }

// Takes ownership in every case: when the placeholder is already gone, the panel is destroyed on
// return and the caller gets nullptr.
QWidget* TPanelSlots::Install(TPanelSlot slot, std::unique_ptr<QWidget> panel) {
    QWidget* placeholder = Placeholder(slot);
    if (!placeholder || !panel) return nullptr;
    QWidget* installed = panel.release();
    // Comes before the other steps because setParent hides the widget, the rectangle is relative
    // to the new parent, and stackUnder works only between siblings.
    installed->setParent(placeholder->parentWidget());
    installed->setGeometry(placeholder->geometry());
    installed->stackUnder(placeholder);
    // isHidden tells the placeholder's own flag; isVisible would be false for every slot until the
    // window is shown.
    installed->setVisible(!placeholder->isHidden());
    // Last, since the lines above still read from it. Its children go too, including a panel
    // installed earlier in a nested slot, because that panel's parent is this placeholder.
    delete placeholder;
    return installed;
}
