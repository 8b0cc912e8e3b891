#pragma once
// Printing rich text: a rich-text box laid out page by page on a printer, with
// margins measured from the paper's edges.
class QPrinter;

namespace bb {

class RichTextBox;

// Prints the whole text of Box on printer as one print job: each page holds as
// much text as fits inside the margins (whole numbers of twips from the edges
// of the paper), the rest continues on the next page. An empty box prints one
// empty page. Raises error 482 "Printer error" when the job cannot start.
void PrintRtf(RichTextBox& Box, QPrinter& printer, int LeftMargin, int TopMargin, int RightMargin,
              int BottomMargin);

} // namespace bb
