// The editor's spell check: walks the body word by word in a hidden copy,
// asks the spell checker about each word, and makes the user's corrections
// in the copy and in the body at the same place.
#include "editor/SpellCheck.h"

#include "editor/AddRecipeWindow.h"
#include "editor/EditorHost.h"
#include "platform/Cp1252.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "platform/Spell32.h"
#include "store/RuntimeError.h"

#include <QDir>
#include <QPointer>

namespace bb {

const QString kSpellDelimiters = [] {
    const char16_t codes[] = {9,  10, 13, 46, 44, 45, 32, 58, 59, 40, 41, 91,  93, 123, 125, 34, 39, 47,
                              92, 61, 43, 96, 33, 126, 64, 35, 36, 37, 94, 38, 42, 60, 62, 63, 124, 11};
    QString s;
    for (char16_t c : codes)
        s += QChar(c);
    return s;
}();

std::string StripAtNull(const std::string& s)
{
    return s.substr(0, s.find('\0'));
}

std::vector<QString> SpellCheckWords(const QString& text)
{
    std::vector<QString> words;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && kSpellDelimiters.contains(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !kSpellDelimiters.contains(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.mid(start, i - start));
    }
    return words;
}

namespace {

// The folder the program runs in, written as the user knows it: no "/" at
// the end except for the root.
QString ProgramFolder(const std::string& currentDirectory)
{
    QString path = currentDirectory.empty() ? QDir::currentPath() : QString::fromStdString(currentDirectory);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

const char* const kPathTooLong =
    "Sorry, spell checker will not work.\r"
    "(Reason: The program derectory path is longer than 54 characters.)";

} // namespace

void AddRecipeWindow::CheckSpelling()
{
    if (spelling_ || saving_ || unloading_)
        return;
    QPointer<AddRecipeWindow> alive(this);
    spelling_ = true;
    try {
        // The working copy: words are found and selected here, never in the
        // body itself, and every correction is made in both at one place.
        rtbT->TextRTF(rtbRecipe->TextRTF());

        // The path is counted in characters, as the user reads it.
        if (ProgramFolder(host_.CurrentDirectory()).toStdU32String().size() > 54) {
            Msgs().MsgBox(kPathTooLong, MsgButtons::OK);
            spelling_ = false;
            return;
        }

        QWidget* owner = this;
        SpellLibrary& library = SpellLibraryFor(host_.strPath());
        SpellResult record{};
        bool stopped = false;
        try {
            rtbT->SelStart(0);
            for (;;) {
                // Past the delimiters, then over the word.
                rtbT->Span(kSpellDelimiters, true, false);
                rtbT->SelStart(rtbT->SelStart() + rtbT->SelLength());
                rtbT->Span(kSpellDelimiters, true, true);
                const int start = rtbT->SelStart();
                const int length = rtbT->SelLength();
                std::string word = ToCp1252(rtbT->SelText());
                if (start >= rtbT->TextLength() || word.empty())
                    break;

                if (library.SpellWord(word, 0, owner, record) == 0) {
                    // The user sees the word in place while deciding.
                    rtbRecipe->SelStart(start);
                    rtbRecipe->SelLength(length);
                    rtbRecipe->setFocus();
                    const int32_t asked = library.SpellWord(word, 1, owner, record);
                    // The editor may have been closed meanwhile: nothing more to check.
                    if (!alive)
                        return;
                    if (unloading_) {
                        spelling_ = false;
                        return;
                    }
                    if (asked == 0) {
                        if (record.Flags & kSpellEndMask) {
                            stopped = true;
                            break;
                        }
                        if ((record.Flags & kSpellKeepMask) == 0) {
                            const QString replacement = FromCp1252(
                                StripAtNull(std::string(record.Replacement, sizeof record.Replacement)));
                            rtbRecipe->SelStart(start);
                            rtbRecipe->SelLength(length);
                            rtbRecipe->SelText(replacement);
                            rtbT->SelStart(start);
                            rtbT->SelLength(length);
                            rtbT->SelText(replacement);
                        }
                    }
                }
                rtbT->SelStart(rtbT->SelStart() + rtbT->SelLength());
            }
        } catch (const RuntimeError& e) {
            // The checker cannot work (no dictionary, no Hunspell): say why
            // and end; corrections already made stay.
            if (alive) {
                Msgs().MsgBox("Sorry, spell checker will not work.\r(Reason: " + e.description + ")",
                              MsgButtons::OK);
                spelling_ = false;
            }
            return;
        }
        if (!stopped)
            Msgs().MsgBox("Spell check complete.", MsgButtons::OK);
        library.StResetUserDict(0, 0);
    } catch (...) {
    }
    if (alive)
        spelling_ = false;
}

} // namespace bb
