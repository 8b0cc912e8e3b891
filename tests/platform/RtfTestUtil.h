#pragma once
// Helpers of the rich-text tests: read bytes into a document and describe
// what a reader of the text sees at a position.
#include "platform/RichTextBox.h"
#include "platform/rtf/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <string>

namespace bbtest {

inline std::unique_ptr<QTextDocument> Read(const std::string& rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    bb::ReadRtf(rtf, *doc);
    return doc;
}

inline QString TextOf(const QTextDocument& doc)
{
    return bb::DocumentText(doc);
}

// "Family size [b] [i] [u] [s] [sup|sub] [#rrggbb] align" for the character at pos.
inline std::string Describe(const QTextDocument& doc, int pos)
{
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(pos);
    const QTextBlock block = c.block();
    QTextCharFormat f;
    if (pos == block.position() + block.length() - 1 && block.length() == 1) {
        f = block.charFormat(); // an empty paragraph: its mark
    } else {
        c.setPosition(pos + 1);
        f = c.charFormat();
    }
    QString family = f.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = "-";
    QString s = family + " " + QString::number(f.fontPointSize());
    if (f.fontWeight() > QFont::Medium)
        s += " b";
    if (f.fontItalic())
        s += " i";
    if (f.fontUnderline())
        s += " u";
    if (f.fontStrikeOut())
        s += " s";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        s += " sup";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        s += " sub";
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        s += " " + f.foreground().color().name();
    const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    s += (a & Qt::AlignRight) ? " right" : (a & Qt::AlignHCenter) ? " center" : (a & Qt::AlignJustify) ? " justify" : " left";
    return s.toStdString();
}

} // namespace bbtest
