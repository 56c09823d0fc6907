/*
 * Recurses through direct children only, so each widget is set once, after its own descendants.
 */
#include "widgets/setenabledtree.h"

#include <QWidget>

void SetEnabledTree(QWidget* control, bool enabled) {
    if (!control) return;
    for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        SetEnabledTree(child, enabled);
    control->setEnabled(enabled);
}
