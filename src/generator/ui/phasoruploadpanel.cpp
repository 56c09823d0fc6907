#include "generator/ui/phasoruploadpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/errorreport.h"
#include "base/numberformat.h"
#include "generator/uploadend.h"

TPhasorUploadPanel::TPhasorUploadPanel(TPacketSender& sender, PhasorGridCellFn phasorGrid,
                                       QWidget* parent)
    : QGroupBox(QStringLiteral("Phasors"), parent),
      FSender(sender),
      FPhasorGrid(std::move(phasorGrid)) {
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
    if (FUploading) return;
    MaximumHarmonicEditChange();
    const int maxHarmonic = static_cast<int>(FMaxHarmonic.Value());

    // The table is read at the upload's pace, through the grid given now or later.
    auto job = std::make_unique<TPhasorUploadJob>(maxHarmonic, [this](int col, int row) {
        return FPhasorGrid ? FPhasorGrid(col, row) : QString();
    });
    const TSendJob* running = job.get();
    connect(job.get(), &TSendJob::finished, this,
            [this, running](TSendJob::TEnd end) { UploadEnded(*running, end); });
    SetUploading(true);
    FSender.Run(std::move(job));
}

void TPhasorUploadPanel::UploadEnded(const TSendJob& job, TSendJob::TEnd end) {
    SetUploading(false);
    const QString message = UploadEndMessage(job, end);
    if (!message.isEmpty()) ReportError(message);
}

void TPhasorUploadPanel::SetUploading(bool uploading) {
    FUploading = uploading;
    PhasorUploadBtn->setEnabled(!uploading);
}
