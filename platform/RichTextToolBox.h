#pragma once
// The maintenance tools' text box on a rich-text box: the main window's
// reading pane, or a box of its own for a program without a window (the
// sample-data builder).
#include "store/MaintenanceTools.h"

#include <memory>

namespace bb {

class RichTextBox;

class RichTextToolBox : public ToolTextBox {
public:
    // Works on box (not owned); with no box it makes a hidden one of its own.
    explicit RichTextToolBox(RichTextBox* box = nullptr);
    ~RichTextToolBox() override;

    void Clear() override;
    void LoadFile(const std::string& Path) override;
    std::string Text() override;
    std::string TextRTF() override;
    void TextRTF(const std::string& Rtf) override;
    std::string RangeRTF(int32_t Start, int32_t Length) override;
    void ColorRange(int32_t Start, int32_t Length, int32_t Color) override;
    void SetFontSize(int Points) override;
    void ReplaceAllAfterFirstLine(const std::string& FindText, const std::string& Replacement,
                                  int Options) override;

    RichTextBox& Box() { return *box_; }

private:
    std::unique_ptr<RichTextBox> own_;
    RichTextBox* box_;
};

} // namespace bb
