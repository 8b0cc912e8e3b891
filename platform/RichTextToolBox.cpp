#include "platform/RichTextToolBox.h"

#include "platform/Cp1252.h"
#include "platform/RichTextBox.h"
#include "platform/RtbUtil.h"
#include "platform/rtf/Rtf.h"
#include "store/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace bb {

RichTextToolBox::RichTextToolBox(RichTextBox* box)
    : own_(box ? nullptr : std::make_unique<RichTextBox>()), box_(box ? box : own_.get())
{
}

RichTextToolBox::~RichTextToolBox() = default;

void RichTextToolBox::Clear()
{
    box_->TextRTF(std::string());
}

void RichTextToolBox::LoadFile(const std::string& Path)
{
    QFile f(QString::fromStdString(Path));
    if (!f.open(QIODevice::ReadOnly))
        throw RuntimeError(QFileInfo::exists(f.fileName()) ? 75 : 53,
                           RuntimeError::StandardDescription(QFileInfo::exists(f.fileName()) ? 75 : 53) +
                               ": \"" + Path + "\"");
    const QByteArray bytes = f.readAll();
    box_->TextRTF(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::string RichTextToolBox::Text()
{
    return ToCp1252(box_->Text());
}

std::string RichTextToolBox::TextRTF()
{
    return box_->TextRTF();
}

void RichTextToolBox::TextRTF(const std::string& Rtf)
{
    box_->TextRTF(Rtf);
}

std::string RichTextToolBox::RangeRTF(int32_t Start, int32_t Length)
{
    // SelRTF of that selection, made without moving the box's own caret (which
    // would lay the text out to scroll the caret into view, part by part).
    QTextDocument* doc = box_->document();
    const int last = std::max(0, doc->characterCount() - 1);
    QTextCursor c(doc);
    c.setPosition(std::clamp(Start, 0, last));
    c.setPosition(std::clamp(Start + std::max(0, Length), 0, last), QTextCursor::KeepAnchor);
    QTextDocument part;
    part.setDefaultFont(doc->defaultFont());
    if (c.hasSelection())
        QTextCursor(&part).insertFragment(c.selection());
    return WriteRtf(part);
}

void RichTextToolBox::ColorRange(int32_t Start, int32_t Length, int32_t Color)
{
    box_->SelStart(Start);
    box_->SelLength(Length);
    box_->SelColor(Color);
    box_->SelStart(0);
}

void RichTextToolBox::SetFontSize(int Points)
{
    // As the reading pane's own font scaling does it: the whole text at a
    // throwaway size first, so every run takes the new size.
    box_->Tag(QString::number(Points));
    box_->SelStart(0);
    box_->SelLength(box_->TextLength());
    box_->SelFontSize(3);
    box_->SelFontSize(Points);
    box_->SelLength(0);
}

void RichTextToolBox::ReplaceAllAfterFirstLine(const std::string& FindText, const std::string& Replacement,
                                               int Options)
{
    ReplaceAllInRtb(*box_, FromCp1252(FindText), FromCp1252(Replacement), Options);
}

} // namespace bb
