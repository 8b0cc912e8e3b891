/*
 * Shows the system print dialog on the caller's printer, with page range, selection and
 * current-page choices turned off.
 */
#include "platform/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace bb {

bool ShowPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // exec blocks until the dialog closes; only acceptance counts as choosing to print.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace bb
