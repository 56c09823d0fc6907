/*
 * Lets the user pick a maximum harmonic and runs the upload behind the button. Edit text and
 * spinner clicks both end in FMaxHarmonic, and a tag on the spinner keeps a click from coming back
 * to it through the edit. An upload checks the edit's text once more, then leaves the sending to
 * SendPhasors, which asks a callback whether to go on. Events run during that call, so it works on
 * local copies, and the panel is touched afterwards only if it still exists.
 */
#include "generator/ui/phasoruploadpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "base/errorreport.h"
#include "base/numberformat.h"
#include "generator/uploadwatch.h"

TPhasorUploadPanel::TPhasorUploadPanel(SendPacketFn sendPacket, PhasorGridCellFn phasorGrid,
                                       LinkSessionFn linkSession, QWidget* parent)
    : QGroupBox(QStringLiteral("Phasors"), parent),
      FSendPacket(std::move(sendPacket)),
      FPhasorGrid(std::move(phasorGrid)),
      FLinkSession(std::move(linkSession)) {
    setObjectName(QStringLiteral("PhasorsGroupBox"));

    PhasorsMaximumHarmonicLabel = new QLabel(QStringLiteral("Maximum Harmonic"), this);
    PhasorsMaximumHarmonicLabel->setObjectName(QStringLiteral("PhasorsMaximumHarmonicLabel"));
    MaximumHarmonicEdit = new QLineEdit(QStringLiteral("25"), this);
    MaximumHarmonicEdit->setObjectName(QStringLiteral("MaximumHarmonicEdit"));
    PhasorsMaximumHarmonicLabel->setBuddy(MaximumHarmonicEdit);
    MaximumHarmonicUpDown = new TUpDown(this);
    MaximumHarmonicUpDown->setObjectName(QStringLiteral("MaximumHarmonicUpDown"));
    MaximumHarmonicUpDown->setAccessibleName(QStringLiteral("MaximumHarmonicUpDown"));
    MaximumHarmonicUpDown->SetRange(1, PhasorMaxHarmonicLimit);
    MaximumHarmonicUpDown->SetPosition(PhasorMaxHarmonicLimit);
    MaximumHarmonicUpDown->SetAssociate(MaximumHarmonicEdit);
    PhasorUploadBtn = new QPushButton(QStringLiteral("Upload"), this);
    PhasorUploadBtn->setObjectName(QStringLiteral("PhasorUploadBtn"));

    const QString hint = QStringLiteral("Select a maximum harmonic number to download.");
    for (QWidget* control : std::initializer_list<QWidget*>{
             PhasorsMaximumHarmonicLabel, MaximumHarmonicEdit, MaximumHarmonicUpDown})
        control->setToolTip(hint);

    // The spinner sits against its edit, as one control.
    auto* spin = new QHBoxLayout;
    spin->setSpacing(0);
    spin->addWidget(MaximumHarmonicEdit);
    spin->addWidget(MaximumHarmonicUpDown);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(PhasorsMaximumHarmonicLabel);
    layout->addLayout(spin);
    layout->addWidget(PhasorUploadBtn);
    layout->addStretch(1);

    using P = TPhasorUploadPanel;
    // Connected last, so the text and position set above do not run the handlers and FMaxHarmonic
    // stays 0 until the first edit, click or upload.
    connect(MaximumHarmonicEdit, &QLineEdit::textChanged, this, &P::MaximumHarmonicEditChange);
    connect(MaximumHarmonicUpDown, &TUpDown::Click, this, &P::MaximumHarmonicUpDownClick);
    connect(PhasorUploadBtn, &QPushButton::clicked, this, &P::PhasorUploadBtnClick);
}

void TPhasorUploadPanel::MaximumHarmonicEditChange() {
    // With the limit at 25, typing 40 stores 25 and rewrites the edit. Text that is not a number
    // leaves both the stored value and the spinner alone.
    const TEntryCheck check = FMaxHarmonic.Check(MaximumHarmonicEdit->text());
    if (!check.Parsed) return;
    // The rewritten text comes back through this handler and is accepted there.
    if (check.Clamped) MaximumHarmonicEdit->setText(check.Text);
    if (MaximumHarmonicUpDown->Tag() == 0) MaximumHarmonicUpDown->SetPosition(check.Position);
}

void TPhasorUploadPanel::MaximumHarmonicUpDownClick(TUDBtnType) {
    const int position = MaximumHarmonicUpDown->Position();
    FMaxHarmonic.SetValue(position);
    // setText runs the edit's handler before it returns; the tag tells that handler that the
    // spinner already stands at this position.
    MaximumHarmonicUpDown->SetTag(1);
    MaximumHarmonicEdit->setText(FormatGeneral(position));
    MaximumHarmonicUpDown->SetTag(0);
}

void TPhasorUploadPanel::PhasorUploadBtnClick() {
    // A second call can arrive while the first is still sending, since events keep running.
    if (FUploading) return;
    // If the text cannot be read now, the last stored value is sent instead.
    MaximumHarmonicEditChange();
    const int maxHarmonic = static_cast<int>(FMaxHarmonic.Value());

    // Every packet pumps events while it settles, so the panel may be gone when one returns, or
    // the board may have been unplugged; the upload then ends at that packet.
    const QPointer<TPhasorUploadPanel> self(this);
    const SendPacketFn send = FSendPacket;
    const PhasorGridCellFn grid = FPhasorGrid;
    // Must be built before the first packet, as it notes the session the upload starts on.
    const TUploadWatch watch(FLinkSession);
    SetUploading(true);
    const TPhasorUploadResult result = SendPhasors(send, maxHarmonic, grid, [&self, &watch] {
        return !self.isNull() && !watch.Interrupted();
    });
    if (!self) return;
    SetUploading(false);
    // An interruption is reported in place of any error from the sending, so the user sees one
    // message.
    if (watch.Interrupted())
        ReportError(TUploadWatch::InterruptedMessage());
    else if (!result.Error.isEmpty())
        ReportError(result.Error);
}

void TPhasorUploadPanel::SetUploading(bool uploading) {
    FUploading = uploading;
    PhasorUploadBtn->setEnabled(!uploading);
}
