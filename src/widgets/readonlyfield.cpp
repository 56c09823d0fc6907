/*
 * Sets both properties, since a read-only line edit still accepts focus.
 */
#include "widgets/readonlyfield.h"

#include <QLineEdit>

void MakeReadOnlyField(QLineEdit& edit) {
    edit.setReadOnly(true);
    edit.setFocusPolicy(Qt::NoFocus);
}
