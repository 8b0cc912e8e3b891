// The recipe editor's formatting tools: the tool row above the boxes and the
// "&Edit" menu. Every command acts on ActiveRtb, the box (title or body) that
// last had the focus; the style buttons show that box's selection.
//
// Copy, cut and paste are the boxes' own keyboard commands: the command posts
// the key (Ctrl+C, Ctrl+X, Ctrl+V) to the control that has the focus and
// returns; the box then does the rest, keeping formatting through its own rich
// text on the clipboard.
#include "editor/AddRecipeWindow.h"

#include "editor/Artwork.h"
#include "editor/EditorHost.h"
#include "platform/Keystrokes.h"
#include "platform/PictureButton.h"
#include "platform/RichTextBox.h"
#include "store/Guarded.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QMenuBar>

namespace bb {

namespace {

// What ends a word for the style commands: a blank or a paragraph break.
const QString kWordEnd = QStringLiteral(" \r");

} // namespace

void AddRecipeWindow::CreateTools()
{
    struct Tool {
        PictureButton** button;
        float left;
        const char* tip;
        const char* standIn;   // drawn while the art folder lacks the picture
    };
    const Tool tools[] = {
        {&ibItalic, 255, "Italic", "I"},
        {&ibBold, 990, "Bold", "B"},
        {&ibUnderline, 1725, "Underline", "U"},
        {&ibPaste, 2460, "Paste", "Paste"},
        {&ibSpell, 3195, "Spell Checker", "ABC"},
        {&ibLeft, 4170, "Left Align", "Left"},
        {&ibCenter, 4920, "Center", "Center"},
        {&ibRight, 5670, "Right Align", "Right"},
    };
    QFont font("Arial");
    font.setPointSizeF(8);
    font.setBold(true);
    for (const Tool& t : tools) {
        auto* b = new PictureButton(this);
        b->setToolTip(t.tip);
        b->setAccessibleName(t.tip);
        b->SetCaption(t.standIn);
        b->setFont(font);
        Place(b, t.left, 375, 720, 690);
        *t.button = b;
    }

    mnuEdit = menuBar->addMenu("&Edit");
    mnuCopy = mnuEdit->addAction("&Copy");
    mnuCut = mnuEdit->addAction("Cu&t");
    mnuPaste = mnuEdit->addAction("&Paste");
    mnuEdit->addSeparator();
    mnuBold = mnuEdit->addAction("&Bold");
    mnuBold->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    mnuUnderline = mnuEdit->addAction("&Underline");
    mnuUnderline->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    mnuItalic = mnuEdit->addAction("&Italic");
    mnuItalic->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    mnuEdit->addSeparator();
    mnuSpellCheck = mnuEdit->addAction("&Spell Check");
}

void AddRecipeWindow::LoadToolArtwork()
{
    // A tool's picture carries its symbol: the stand-in caption goes.
    for (auto [b, name] : {std::pair{ibItalic, "ibItalic"}, std::pair{ibBold, "ibBold"},
                           std::pair{ibUnderline, "ibUnderline"}, std::pair{ibPaste, "ibPaste"},
                           std::pair{ibSpell, "ibSpell"}, std::pair{ibLeft, "ibLeft"},
                           std::pair{ibCenter, "ibCenter"}, std::pair{ibRight, "ibRight"}}) {
        if (LoadButtonPictures(host_, *b, std::string("editor_") + name))
            b->SetCaption("");
    }
}

void AddRecipeWindow::ConnectTools()
{
    const auto on = [this](auto* sender, auto signal, void (AddRecipeWindow::*handler)()) {
        connect(sender, signal, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    on(ibItalic, &PictureButton::Click, &AddRecipeWindow::ibItalic_Click);
    on(ibBold, &PictureButton::Click, &AddRecipeWindow::ibBold_Click);
    on(ibUnderline, &PictureButton::Click, &AddRecipeWindow::ibUnderline_Click);
    on(ibPaste, &PictureButton::Click, &AddRecipeWindow::ibPaste_Click);
    on(ibSpell, &PictureButton::Click, &AddRecipeWindow::ibSpell_Click);
    on(ibLeft, &PictureButton::Click, &AddRecipeWindow::ibLeft_Click);
    on(ibCenter, &PictureButton::Click, &AddRecipeWindow::ibCenter_Click);
    on(ibRight, &PictureButton::Click, &AddRecipeWindow::ibRight_Click);
    on(mnuCopy, &QAction::triggered, &AddRecipeWindow::mnuCopy_Click);
    on(mnuCut, &QAction::triggered, &AddRecipeWindow::mnuCut_Click);
    on(mnuPaste, &QAction::triggered, &AddRecipeWindow::mnuPaste_Click);
    on(mnuBold, &QAction::triggered, &AddRecipeWindow::mnuBold_Click);
    on(mnuUnderline, &QAction::triggered, &AddRecipeWindow::mnuUnderline_Click);
    on(mnuItalic, &QAction::triggered, &AddRecipeWindow::mnuItalic_Click);
    on(mnuSpellCheck, &QAction::triggered, &AddRecipeWindow::mnuSpellCheck_Click);
    on(rtbTitle, &RichTextBox::SelChange, &AddRecipeWindow::rtbTitle_SelChange);
    on(rtbRecipe, &RichTextBox::SelChange, &AddRecipeWindow::rtbRecipe_SelChange);
}

void AddRecipeWindow::SelectWord(RichTextBox* box)
{
    if (!box || box->SelLength() != 0)
        return;
    box->Span(kWordEnd, false, true);
    const int start = box->SelStart();
    box->SelStart(start);
    box->Span(kWordEnd, true, true);
}

void AddRecipeWindow::UpdateToolsBar()
{
    RichTextBox* box = ActiveRtb;
    if (!box || !ibBold)
        return;
    // A selection of mixed style reports the style as not set.
    ibItalic->SetState(box->SelItalic() ? 1 : 0);
    ibBold->SetState(box->SelBold() ? 1 : 0);
    ibUnderline->SetState(box->SelUnderline() ? 1 : 0);
    // Paragraphs of different alignment press none of the three.
    const int alignment = box->SelAlignment();
    ibLeft->SetState(alignment == RichTextBox::rtfLeft ? 1 : 0);
    ibRight->SetState(alignment == RichTextBox::rtfRight ? 1 : 0);
    ibCenter->SetState(alignment == RichTextBox::rtfCenter ? 1 : 0);
}

void AddRecipeWindow::ToggleStyle(bool (RichTextBox::*get)() const, void (RichTextBox::*set)(bool))
{
    RichTextBox* box = ActiveRtb;
    if (!box)
        return;
    SelectWord(box);
    // A selection of mixed style counts as not set: all of it gets the style.
    (box->*set)(!(box->*get)());
    UpdateToolsBar();
}

void AddRecipeWindow::Align(int alignment)
{
    RichTextBox* box = ActiveRtb;
    if (!box)
        return;
    box->SelAlignment(alignment);
    UpdateToolsBar();
    box->setFocus();
}

void AddRecipeWindow::SendKey(int key)
{
    PostKeystroke(this, Qt::Key(key), Qt::ControlModifier);
}

void AddRecipeWindow::ibBold_Click()
{
    host_.SoundClick();
    ToggleStyle(static_cast<bool (RichTextBox::*)() const>(&RichTextBox::SelBold),
                static_cast<void (RichTextBox::*)(bool)>(&RichTextBox::SelBold));
}

void AddRecipeWindow::ibItalic_Click()
{
    host_.SoundClick();
    ToggleStyle(static_cast<bool (RichTextBox::*)() const>(&RichTextBox::SelItalic),
                static_cast<void (RichTextBox::*)(bool)>(&RichTextBox::SelItalic));
}

void AddRecipeWindow::ibUnderline_Click()
{
    host_.SoundClick();
    ToggleStyle(static_cast<bool (RichTextBox::*)() const>(&RichTextBox::SelUnderline),
                static_cast<void (RichTextBox::*)(bool)>(&RichTextBox::SelUnderline));
}

void AddRecipeWindow::ibLeft_Click()
{
    host_.SoundClick();
    Align(RichTextBox::rtfLeft);
}

void AddRecipeWindow::ibCenter_Click()
{
    host_.SoundClick();
    Align(RichTextBox::rtfCenter);
}

void AddRecipeWindow::ibRight_Click()
{
    host_.SoundClick();
    Align(RichTextBox::rtfRight);
}

void AddRecipeWindow::ibPaste_Click()
{
    host_.SoundClick();
    if (ActiveRtb)
        ActiveRtb->setFocus();
    SendKey(Qt::Key_V);
}

void AddRecipeWindow::ibSpell_Click()
{
    host_.SoundClick();
    CheckSpelling();
}

void AddRecipeWindow::mnuBold_Click()
{
    host_.SoundClick();
    ibBold_Click();
}

void AddRecipeWindow::mnuItalic_Click()
{
    host_.SoundClick();
    ibItalic_Click();
}

void AddRecipeWindow::mnuUnderline_Click()
{
    host_.SoundClick();
    ibUnderline_Click();
}

void AddRecipeWindow::mnuCopy_Click()
{
    host_.SoundClick();
    SendKey(Qt::Key_C);
}

void AddRecipeWindow::mnuCut_Click()
{
    host_.SoundClick();
    SendKey(Qt::Key_X);
}

void AddRecipeWindow::mnuPaste_Click()
{
    host_.SoundClick();
    SendKey(Qt::Key_V);
}

void AddRecipeWindow::mnuSpellCheck_Click()
{
    host_.SoundClick();
    CheckSpelling();
}

void AddRecipeWindow::rtbTitle_GotFocus()
{
    ActiveRtb = rtbTitle;
    rtbRecipe->HideSelection(true);
    rtbTitle->HideSelection(false);
}

void AddRecipeWindow::rtbRecipe_GotFocus()
{
    ActiveRtb = rtbRecipe;
    rtbTitle->HideSelection(true);
    rtbRecipe->HideSelection(false);
}

void AddRecipeWindow::rtbTitle_SelChange()
{
    UpdateToolsBar();
}

void AddRecipeWindow::rtbRecipe_SelChange()
{
    UpdateToolsBar();
}

} // namespace bb
