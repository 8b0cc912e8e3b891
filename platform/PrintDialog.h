#pragma once
// The print dialog: the user chooses the printer (and its settings) that the
// next print goes to.
class QPrinter;
class QWidget;

namespace bb {

// Shows the system's print dialog for printer, modal to parent, without the
// choice of a page range or of the selection. True when the user chose to
// print (printer then holds the choice), false when the dialog was cancelled.
bool ShowPrintDialog(QPrinter& printer, QWidget* parent = nullptr);

} // namespace bb
