#pragma once

#include <QWidget>

#include "scope/channels/referencetrace.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TReferenceTraces;
class TVerticalControl;

// The references' controls in the "Vertical" group: "Add as reference" keeps what the channel
// chosen in the group shows now; the list of the references kept by name (ReferenceComboBox),
// with the "Display" box and the "Remove" button of the one chosen, as the group does for its
// channels. The list follows the references however they were added. The widget holds the list's
// row; the button is placed by the group.
class TReferencesPanel : public QWidget {
    Q_OBJECT
public:
    TReferencesPanel(TReferenceTraces& references, const TVerticalControl& vertical,
                     QWidget* parent = nullptr);

    void AddReferenceBtnClick();
    void ReferenceComboBoxChange();
    void ReferenceDisplayCheckBoxClick();
    void ReferenceRemoveBtnClick();

    QPushButton* AddButton() const { return FAddButton; }
    QComboBox* ReferenceComboBox() const { return FReferenceComboBox; }
    QCheckBox* DisplayCheckBox() const { return FDisplayCheckBox; }
    QPushButton* RemoveButton() const { return FRemoveButton; }

public slots:
    // Adds a trace from elsewhere (a recording under review) as a reference on the first graph;
    // a refusal (four kept already, no samples) is reported to the user.
    void AddReference(const TReferenceTrace& trace);

private:
    // Lists the references kept, keeping the one chosen where it still is; a reference just
    // added becomes the one chosen.
    void ShowReferences();

    TReferenceTraces& FReferences;
    const TVerticalControl& FVertical;
    QPushButton* FAddButton;
    QComboBox* FReferenceComboBox;
    QCheckBox* FDisplayCheckBox;
    QPushButton* FRemoveButton;
    int FListed = 0;  // how many references the list showed last
};
