/*
 * Builds an editable table with one row per math channel and moves definitions between it and the
 * scope. SetDefinitionShown writes a definition into a row; DefinitionShown reads one back, taking
 * the scope's current value where a number can't be read. The scope is changed only when OK runs
 * Apply, so Cancel has nothing to undo. Both directions use a list's index directly as the
 * operation or channel number, so the order of the list items must match those numbers.
 */
#include "scope/ui/mathdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/numberformat.h"
#include "scope/channels/analogchannel.h"
#include "scope/livescope.h"

namespace {

// On failure the fallback itself is returned, so it does not matter what the parser left in value.
double ReadOr(const QLineEdit* edit, double fallback) {
    double value = fallback;
    return ParseUserDouble(edit->text(), value) ? value : fallback;
}

}  // namespace

TMathDialog::TMathDialog(TLiveScope& scope, QWidget* parent) : QDialog(parent), FScope(scope) {
    setObjectName("MathDialog");
    setWindowTitle(tr("Math channels"));
    auto* grid = new QGridLayout;
    const QStringList captions = {tr("Channel"), tr("Operation"), tr("a"),    tr("b"),     tr("k"),
                                  tr("c"),       tr("n"),         tr("Unit"), tr("Factor")};
    for (int col = 0; col < captions.size(); ++col)
        grid->addWidget(new QLabel(captions[col], this), 0, col);
    for (int m = 0; m < NbMathChannels; ++m) {
        TRow& row = FRows[m];
        row.Name = new QLabel(this);
        row.Operation = new QComboBox(this);
        row.Operation->addItems(MathOperationNames());
        row.A = new QComboBox(this);
        row.B = new QComboBox(this);
        row.K = new QLineEdit(this);
        row.C = new QLineEdit(this);
        row.Window = new QLineEdit(this);
        row.Unit = new QLineEdit(this);
        row.Factor = new QLineEdit(this);
        const QString prefix = QStringLiteral("Math%1").arg(m + 1);
        QWidget* controls[] = {row.Operation, row.A,      row.B,    row.K,
                               row.C,         row.Window, row.Unit, row.Factor};
        const char* names[] = {"Operation", "SourceA", "SourceB", "K",
                               "C",         "Window",  "Unit",    "Factor"};
        grid->addWidget(row.Name, m + 1, 0);
        // controls and names are parallel arrays in the order of the captions; column 0 holds the
        // channel's name, so control i goes to column i + 1.
        for (int i = 0; i < 8; ++i) {
            controls[i]->setObjectName(prefix + QLatin1String(names[i]));
            controls[i]->setAccessibleName(prefix + QLatin1String(names[i]));
            grid->addWidget(controls[i], m + 1, i + 1);
        }
        for (QLineEdit* edit : {row.K, row.C, row.Window, row.Unit, row.Factor})
            edit->setMaximumWidth(64);
        // m is captured by value because the loop variable is gone by the time the signal arrives.
        connect(row.Operation, &QComboBox::currentIndexChanged, this, [this, m] { EnableFor(m); });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    ShowDefinitions();
}

void TMathDialog::ShowDefinitions() {
    for (int m = 0; m < NbMathChannels; ++m) {
        TRow& row = FRows[m];
        row.Name->setText(FScope.Math().Channel(m).Name());
        // Clearing a list drops its selection, so the lists are refilled before SetDefinitionShown
        // selects the sources.
        for (QComboBox* list : {row.A, row.B}) {
            list->clear();
            for (int c = 0; c < NbAnalogChannels; ++c) list->addItem(FScope.Channel(c).Name());
        }
        SetDefinitionShown(m, FScope.Math().Definition(m));
    }
}

void TMathDialog::SetDefinitionShown(int m, const TMathDefinition& d) {
    TRow& row = FRows[m];
    row.Operation->setCurrentIndex(d.Operation);
    row.A->setCurrentIndex(d.SourceA);
    row.B->setCurrentIndex(d.SourceB);
    row.K->setText(FormatGeneral(d.K));
    row.C->setText(FormatGeneral(d.C));
    row.Window->setText(QString::number(d.Window));
    row.Unit->setText(d.Unit);
    row.Factor->setText(FormatGeneral(d.Factor));
    // Called outright because setCurrentIndex emits no change signal when the operation is already
    // the selected one.
    EnableFor(m);
}

TMathDefinition TMathDialog::DefinitionShown(int m) const {
    const TRow& row = FRows[m];
    const TMathDefinition old = FScope.Math().Definition(m);
    TMathDefinition d;
    d.Operation = static_cast<TMathOperation>(row.Operation->currentIndex());
    d.SourceA = row.A->currentIndex();
    d.SourceB = row.B->currentIndex();
    d.K = ReadOr(row.K, old.K);
    d.C = ReadOr(row.C, old.C);
    bool ok = false;
    // Text that is not a whole number, such as "2.5" or an empty field, clears ok and keeps the
    // old window.
    const int n = row.Window->text().trimmed().toInt(&ok);
    d.Window = ok ? n : old.Window;
    // Unlike the numbers, an empty unit is accepted as typed.
    d.Unit = row.Unit->text().trimmed();
    d.Factor = ReadOr(row.Factor, old.Factor);
    return d.Corrected();
}

void TMathDialog::Apply() {
    // DefinitionShown(m) takes its fallbacks from the definition that SetDefinition then replaces,
    // so each row is read before it is written. The graphs are redrawn once, after the last
    // channel.
    for (int m = 0; m < NbMathChannels; ++m) FScope.Math().SetDefinition(m, DefinitionShown(m));
    FScope.Graphs().RedrawGraphs();
}

// Disabling a field leaves its text in place, and DefinitionShown still reads it, so the constants
// of an unused input survive a change of operation.
void TMathDialog::EnableFor(int m) {
    TRow& row = FRows[m];
    const auto op = static_cast<TMathOperation>(row.Operation->currentIndex());
    row.B->setEnabled(MathUsesB(op));
    row.K->setEnabled(MathUsesLinear(op));
    row.C->setEnabled(MathUsesLinear(op));
    row.Window->setEnabled(MathUsesWindow(op));
}
