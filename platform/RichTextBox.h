#pragma once
// The rich-text box of every window: a QTextEdit with the operations the
// program's windows call, under the names they call them by.
//
// Positions: a paragraph break counts as one character, given as CR ("\r")
// in Text and SelText; a line break inside a paragraph (\line) is one
// character given as VT ("\v"). Text, SelStart, SelLength, Span and Find
// all count this way, and TextLength() is the length of Text().
//
// Texts: the rich text (TextRTF, SelRTF) crosses the API as stored bytes,
// code page 1252 std::string; plain text (Text, SelText, Find, Span's set)
// as QString.
//
// Property style: X() reads, X(value) writes.
#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMimeData;
class QTextCursor;
class QPainter;
class QRectF;

namespace bb {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    // Find options (may be added together).
    static constexpr int rtfWholeWord = 2;
    static constexpr int rtfMatchCase = 4;
    static constexpr int rtfNoHighlight = 8;

    // SelAlignment values.
    static constexpr int rtfLeft = 0;
    static constexpr int rtfRight = 1;
    static constexpr int rtfCenter = 2;
    static constexpr int rtfMixed = -1; // paragraphs of different alignment

    explicit RichTextBox(QWidget* parent = nullptr);
    ~RichTextBox() override;

    // Whole content.
    std::string TextRTF() const;
    void TextRTF(const std::string& rtf);
    QString Text() const;
    void Text(const QString& text); // starting with "{\rtf": read as rich text
    // Runs before TextRTF or Text replaces the whole content; when it throws,
    // the content stays as it is and the error reaches the caller. The owner
    // uses it to write or keep an edit that the new content would replace.
    std::function<void()> BeforeReplace;
    int TextLength() const;

    // Selection. Setting SelStart puts the caret there (length 0) and scrolls
    // it into view; SelLength extends from SelStart.
    int SelStart() const;
    void SelStart(int pos);
    int SelLength() const;
    void SelLength(int len);
    QString SelText() const;
    void SelText(const QString& text); // CR LF, CR or LF: one paragraph break
    std::string SelRTF() const;
    void SelRTF(const std::string& rtf); // replaces the selection, caret after it

    // Extends the selection forwards from its end or backwards from its
    // start over characters of chars (negate false) or not in chars
    // (negate true). CR in chars stands for a paragraph break.
    void Span(const QString& chars, bool forward = true, bool negate = false);

    // Finds text between start and end (end -1: the end of the text; both -1:
    // within the selection, or from the caret to the end when nothing is
    // selected). Returns the position and selects the hit, or -1 and leaves
    // the selection as it is. Options: rtfWholeWord, rtfMatchCase. With
    // rtfWholeWord no letter or digit may continue the hit where the find
    // text begins or ends with one: "crab" is found in "crab's" and
    // "pan-fried" holds "pan", but "crab" is not found in "crabmeat", and
    // "\i " is found before any word.
    int Find(const QString& text, int start = -1, int end = -1, int options = 0);

    // Character format of the selection (or of the caret's position). A
    // getter over a selection of mixed format reports: SelColor -1,
    // SelFontSize 0, SelBold/SelItalic/SelUnderline false.
    long SelColor() const; // &HBBGGRR
    void SelColor(long bgr);
    double SelFontSize() const; // points
    void SelFontSize(double points);
    bool SelBold() const;
    void SelBold(bool on);
    bool SelItalic() const;
    void SelItalic(bool on);
    bool SelUnderline() const;
    void SelUnderline(bool on);
    int SelAlignment() const; // rtfLeft, rtfRight, rtfCenter or rtfMixed
    void SelAlignment(int alignment);

    // Sizes and colours for showing only: the window's font scaling and the
    // title line's look. They change how the selection is shown, as
    // SelFontSize and SelColor do, and each piece of text remembers what it
    // had before; text typed next to it takes what it remembers too.
    // StoredTextRTF gives the text with every piece back at what it had, so
    // that saving a text changes nothing but what the user typed.
    void ShowSelFontSize(double points);
    void ShowSelColor(long bgr);
    // The document as it is to be stored: a copy with the sizes and colours
    // set only for showing replaced by what the text had.
    std::unique_ptr<QTextDocument> StoredDocument() const;
    std::string StoredTextRTF() const;

    // Read-only for the user yet selectable; code may still change the text.
    bool Locked() const;
    void Locked(bool locked);

    QString Tag() const { return tag_; }
    void Tag(const QString& tag) { tag_ = tag; }

    // Lets the controls below show through the text area.
    bool Transparent() const { return transparent_; }
    void Transparent(bool on);

    // Hides the selection while the box has no focus.
    bool HideSelection() const { return hideSelection_; }
    void HideSelection(bool on);

    // Display lines (wrapped lines, not paragraphs), 0-based. Valid while the
    // box is shown, also when it is placed off the screen, and after
    // SyncGeometry while it is hidden.
    int LineCount() const;
    // A hidden box is not laid out again when it is moved or resized: its
    // text keeps the width, and its scroll range the height, of where it
    // stood when last shown. This lays it out for its present size now, so
    // that the lines, the page and the scroll range can be measured (its
    // text only while its window is on the screen).
    void SyncGeometry();
    int FirstVisibleLine() const;
    // Scrolls by n lines (negative: up), clamped at both ends.
    void LineScroll(int n);
    // Whole lines that fit in the view below the first visible line.
    int LinesPerPage() const;
    void PageUp();
    void PageDown();
    // Whole-line scrolling (off by default): the wheel scrolls by lines, as
    // many a notch as the desktop's setting says, and any other scroll (the
    // caret kept in view, a page key) ends with a whole line at the top,
    // rounded in the direction it moved; only the end of the text may leave
    // a part of a line at the top. Ctrl with the wheel does not zoom.
    bool WholeLineScrolling() const { return wholeLines_; }
    void WholeLineScrolling(bool on) { wholeLines_ = on; }

    // Draws the text from position start onto the page rectangle (in the
    // painter's device coordinates) and returns the position of the first
    // character that did not fit; TextLength() or more when all is drawn.
    int FormatRange(QPainter& painter, const QRectF& page, int start) const;

    // The character format typing takes where no text gives one: in an
    // emptied box. It follows the caret while the box holds text (the
    // format of the text at the caret) and is taken from the text loaded.
    QTextCharFormat TypingFormat() const { return typingFormat_; }

signals:
    // The text or its formatting changed, by typing or by code.
    void Change();
    // The caret moved or the selection changed.
    void SelChange();
    // The text scrolled up or down (by any means).
    void Scrolled();

protected:
    // Enter starts a new paragraph in the paragraph's format and the
    // caret's character format (Qt would instead clear the formatting of an
    // empty paragraph, or fall back to the box's own font). A key pressed
    // with Alt held is a command key, never text: it is not typed.
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    // The clipboard and drag and drop carry rich text as "text/rtf" (code
    // page 1252) besides plain text; other formats arrive as plain text in
    // the caret's format. What is copied carries the sizes and colours the
    // text is stored with, not those set only for showing it.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    // A hidden box with a large text is not laid out while code changes its
    // selection or formats: a new size for the whole text, or a selection of
    // all of it, would each have Qt lay out the whole text at once. It is laid
    // out again, a part at a time, when shown, and at once when its lines are
    // measured.
    void showEvent(QShowEvent* e) override;

private:
    void SuspendLayoutWhileHidden();
    void SuspendLayoutForLargeSelection(const QTextCursor& c);
    void ResumeLayout();
    void LayOutTo(int position);
    void SyncScrollRange();
    // The display lines of the whole text, laid out; measured again only
    // after the text or its layout changed.
    struct LineCache;
    const LineCache& Lines() const;
    void Load(const std::function<void()>& fill);
    void ApplyCharFormat(const QTextCharFormat& f);
    void ApplyShownFormat(const QTextCharFormat& f);
    std::vector<QTextCharFormat> SelectionFormats() const;
    void SelectRange(int anchor, int position);
    void OnSelectionMoved();
    void UpdatePalette();
    void KeepTypingFormat();
    void RestoreTypingFormat();

    QString tag_;
    bool transparent_ = false;
    bool hideSelection_ = false;
    bool loading_ = false;
    int lastSelStart_ = -1;
    int lastSelLength_ = -1;
    QTextCharFormat typingFormat_;
    bool restoringFormat_ = false;
    // While the layout is suspended: the page size, scroll position and
    // caret to come back to.
    bool layoutSuspended_ = false;
    QSizeF suspendedPageSize_;
    int suspendedScroll_ = 0;
    bool caretSetWhileSuspended_ = false;
    quint64 layoutChanges_ = 0; // counts changes of the text and its layout
    mutable std::unique_ptr<LineCache> lines_;
    // Whole-line scrolling.
    void OnScrolled(int value);
    bool wholeLines_ = false;
    bool snapping_ = false;
    int lastScroll_ = 0;
    int wheelAngle_ = 0;   // eighths of a degree not yet turned into lines
};

// Draws document text from position start onto a page rectangle; see
// RichTextBox::FormatRange.
int RenderTextRange(const QTextDocument& doc, QPainter& painter, const QRectF& page, int start);

// Plain text of a document with the positions of RichTextBox: CR for a
// paragraph break, VT for a line break.
QString DocumentText(const QTextDocument& doc);

} // namespace bb
