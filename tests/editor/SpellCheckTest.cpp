// The editor's spell check, driven by a scripted spell checker: which words
// it asks about, what the answers do to the body, how a check ends.
#include "tests/editor/EditorFixture.h"

#include "editor/SpellCheck.h"
#include "platform/Spell32.h"
#include "store/RuntimeError.h"

#include <cstring>
#include <deque>
#include <functional>

namespace bb::test {
namespace {

using Strings = std::vector<std::string>;

// A spell checker that rejects the words in `rejected` and answers the
// interactive calls from `answers`, in order (an empty script: Ignore).
// Every call is recorded with what the body showed selected at the time.
class ScriptedSpell : public SpellLibrary {
public:
    // One scripted reply to an interactive call. result is returned, and flags, replacement and
    // mark are written into the caller's record.
    struct Answer {
        int32_t result = 0;          // what SpellWord(mode 1) returns
        int32_t flags = 0;
        std::string replacement;     // Replacement's bytes, NUL-terminated when shorter than 51
        char mark = 0;               // the byte after Replacement
    };
    // record is kept as a pointer so tests can check that every call received the same record
    // object.
    struct Call {
        std::string word;
        int32_t mode;
        QWidget* owner;
        const SpellResult* record;
        std::string bodySelection;   // rtbRecipe's selected text during the call
    };

    // Words the silent check (mode 0) reports as wrong; every other word passes.
    std::set<std::string> rejected;
    std::deque<Answer> answers;
    std::vector<Call> calls;
    int resets = 0;
    // Snapshot of the message count at the reset, so a test can tell whether the completion
    // message came first.
    size_t messagesAtReset = 0;
    bool recordWasZero = false;
    // Lets a test act while the spell dialog would be up, for example to start another check or
    // close the editor.
    std::function<void()> whileAsking;   // runs inside each interactive call
    // When set, every SpellWord call throws this error before anything is recorded.
    std::optional<RuntimeError> failWith;
    ScriptedMessages* msgs = nullptr;

    int32_t SpellWord(std::string& word, int32_t mode, QWidget* owner, SpellResult& record) override
    {
        // The throw comes before the call is recorded, so a failing checker leaves calls empty.
        if (failWith)
            throw *failWith;
        // Only the first call tests for an all-zero record. Later calls see what earlier answers
        // wrote into it.
        if (calls.empty()) {
            static const SpellResult zero{};
            recordWasZero = std::memcmp(&record, &zero, sizeof record) == 0;
        }
        std::string selected;
        // The selection is read only when the owner is an editor window. Any other owner records
        // an empty selection.
        if (auto* e = qobject_cast<AddRecipeWindow*>(owner))
            selected = ToCp1252(e->rtbRecipe->SelText());
        calls.push_back({word, mode, owner, &record, selected});
        // Mode 0 is the silent question: 0 means rejected, 1 means accepted. It consumes no
        // answer.
        if (mode == 0)
            return rejected.count(word) ? 0 : 1;
        if (whileAsking)
            whileAsking();
        // Once the script runs out, each interactive call answers with result 0 and kSpellIgnore.
        Answer a = answers.empty() ? Answer{0, kSpellIgnore, "", 0} : answers.front();
        if (!answers.empty())
            answers.pop_front();
        record.Flags = a.flags;
        // Replacement is zeroed before the copy, so a replacement shorter than 51 bytes is
        // NUL-terminated. One of exactly 51 bytes fills the copied span with no NUL, and mark
        // follows it.
        std::memset(record.Replacement, 0, sizeof record.Replacement);
        std::memcpy(record.Replacement, a.replacement.data(), std::min(a.replacement.size(), size_t(51)));
        record.Mark = a.mark;
        return a.result;
    }
    int32_t StResetUserDict(int32_t, int32_t) override
    {
        // The test checker counts resets. The caller's two arguments are ignored and 0 is always
        // returned.
        ++resets;
        messagesAtReset = msgs ? msgs->shown.size() : 0;
        return 0;
    }

    // Words asked about in one mode, in call order. Duplicates are kept, so a word asked twice
    // appears twice.
    Strings Words(int mode) const
    {
        Strings out;
        for (const Call& c : calls)
            if (c.mode == mode)
                out.push_back(c.word);
        return out;
    }
};

const std::string kComplete = "Spell check complete.";
const std::string kPathTooLong =
    "Sorry, spell checker will not work.\r(Reason: The program derectory path is longer than 54 characters.)";

class SpellCheckTest : public EditorTest {
protected:
    ScriptedSpell spell;

    // The scripted checker is installed for the whole test. Start must succeed, or the test stops
    // there.
    void SetUp() override
    {
        EditorTest::SetUp();
        spell.msgs = &msgs;
        SetSpellLibrary(&spell);
        Folder();
        ASSERT_TRUE(Start());
    }
    void TearDown() override
    {
        // The checker is uninstalled before the base teardown, since it is a member that dies with
        // the fixture.
        SetSpellLibrary(nullptr);
        EditorTest::TearDown();
    }

    // A new recipe whose body holds text (plain, CR between paragraphs).
    AddRecipeWindow& EditorWithBody(const QString& text)
    {
        AddRecipeWindow& e = NewRecipe();
        e.rtbRecipe->Text(text);
        // Changed is cleared after the body is filled, so a later true can only come from the
        // check.
        e.Changed = false;
        return e;
    }
    // The body's text as CP1252 bytes, the form the scripted checker sees words in.
    static std::string Body(const AddRecipeWindow& e) { return ToCp1252(e.rtbRecipe->Text()); }
};

// ---------------------------------------------------------------------------
// Words: what the check asks about
// ---------------------------------------------------------------------------

struct WordCase {
    const char* name;
    QString body;
    Strings words;
};

TEST_F(SpellCheckTest, SplitsWordsAtTheDelimitersAndAsksSilentlyOncePerWord)
{
    // ASCII apostrophes, slashes, hyphens, brackets, symbols, tabs, CRs and vertical tabs all
    // split words. The CP1252 curly apostrophe (0x92), underscores and digits stay inside a word.
    // Accented letters reach the checker as single CP1252 bytes.
    const std::vector<WordCase> cases = {
        {"Apostrophe", "don't", {"don", "t"}},
        {"Fraction", "1/2 cup", {"1", "2", "cup"}},
        {"Hyphen", "15-minute marinade", {"15", "minute", "marinade"}},
        {"TrailingPunctuation", "Salt, pepper.", {"Salt", "pepper"}},
        {"Brackets", "Bake (covered) at 350; [serve] {hot}!", {"Bake", "covered", "at", "350", "serve", "hot"}},
        {"Symbols", "a~b@c#d$e%f^g&h*i<j>k?l|m=n+o`p\\q\"r:s", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                                                              "k", "l", "m", "n", "o", "p", "q", "r", "s"}},
        {"ParagraphsAndTabs", "Cod\r\r\tfillets\tskin", {"Cod", "fillets", "skin"}},
        {"LineBreakInsideAParagraph", "Serve\vhot", {"Serve", "hot"}},
        {"AccentedLetters", QString::fromUtf8("cr\u00e8me fra\u00eeche"), {"cr\xE8me", "fra\xEE" "che"}},
        {"CurlyApostropheBelongsToTheWord", QString::fromUtf8("don\u2019t"), {"don\x92t"}},
        {"UnderscoreAndDigits", "a_b 2nd", {"a_b", "2nd"}},
        {"OnlyDelimiters", " ,.-;\r", {}},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.name);
        AddRecipeWindow& e = EditorWithBody(c.body);
        // Recorded calls, resets and messages are cleared per case; each case uses its own new
        // editor.
        spell.calls.clear();
        spell.resets = 0;
        msgs.shown.clear();
        e.CheckSpelling();
        EXPECT_EQ(spell.Words(0), c.words);
        EXPECT_EQ(spell.Words(1), Strings{});
        // When no word is rejected, the check ends with one completion message and one reset of
        // the user dictionary.
        EXPECT_EQ(msgs.Texts(), Strings{kComplete});
        EXPECT_EQ(spell.resets, 1);
        EXPECT_EQ(spell.messagesAtReset, 1u) << "the reset comes after the completion message";
        // The body comes back exactly as set, so a check with no replacements does not rewrite it.
        EXPECT_EQ(e.rtbRecipe->Text(), c.body);
        // The helper the sample data's check uses walks the same words.
        Strings helper;
        for (const QString& word : SpellCheckWords(c.body))
            helper.push_back(ToCp1252(word));
        EXPECT_EQ(helper, c.words);
        EXPECT_FALSE(e.Changed) << "a check that changes nothing leaves the recipe unchanged";
        // Each case's editor is unloaded and pending events flushed before the next case opens a
        // new one.
        e.Unload();
        Flush();
    }
}

// A body with no words still ends the usual way, with the completion message and one reset, but
// asks nothing.
TEST_F(SpellCheckTest, AnEmptyBodyCompletesAtOnce)
{
    AddRecipeWindow& e = EditorWithBody("");
    e.CheckSpelling();
    EXPECT_TRUE(spell.calls.empty());
    EXPECT_EQ(msgs.Texts(), Strings{kComplete});
    EXPECT_EQ(spell.resets, 1);
}

TEST_F(SpellCheckTest, TheTitleBoxIsNeverChecked)
{
    AddRecipeWindow& e = EditorWithBody("Crab cakes");
    // The rejected words are put only in the title, so asking about any of them would show the
    // title was checked.
    e.rtbTitle->Text("Tyypo teh titel");
    spell.rejected = {"Tyypo", "teh", "titel"};
    e.CheckSpelling();
    EXPECT_EQ(spell.Words(0), (Strings{"Crab", "cakes"}));
    EXPECT_EQ(ToCp1252(e.rtbTitle->Text()), "Tyypo teh titel");
}

// ---------------------------------------------------------------------------
// Corrections
// ---------------------------------------------------------------------------

TEST_F(SpellCheckTest, AReplacementIsMadeInBothBoxesAndTheCheckGoesOnAfterIt)
{
    // Formatted body: "fich" is bold, which the later selection check relies on.
    AddRecipeWindow& e = NewRecipe();
    e.rtbRecipe->TextRTF("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 "
                         "Brush the \\b fich\\b0  with oil, then bake the salmn.\\par}");
    e.Changed = false;
    spell.rejected = {"fich", "salmn"};
    spell.answers = {{0, 0, "turbot"}, {0, 0, "salmon"}};
    e.CheckSpelling();

    // A 4-letter word became a 6-letter one: every later position moved by 2,
    // and the next word asked about is the one after the replacement.
    EXPECT_EQ(Body(e), "Brush the turbot with oil, then bake the salmon.");
    // rtbT must hold the same text as the body after each replacement.
    EXPECT_EQ(ToCp1252(e.rtbT->Text()), Body(e));
    EXPECT_EQ(spell.Words(0), (Strings{"Brush", "the", "fich", "with", "oil", "then", "bake", "the", "salmn"}));
    EXPECT_EQ(spell.Words(1), (Strings{"fich", "salmn"}));
    // While the user decides, the body shows the same word selected.
    for (const auto& c : spell.calls) {
        if (c.mode == 1) {
            EXPECT_EQ(c.bodySelection, c.word);
        }
    }
    // The replacement keeps the word's formatting.
    e.rtbRecipe->SelStart(10);
    e.rtbRecipe->SelLength(6);
    EXPECT_TRUE(e.rtbRecipe->SelBold());
    EXPECT_EQ(msgs.Texts(), Strings{kComplete});
    EXPECT_EQ(spell.resets, 1);
    EXPECT_TRUE(e.Changed);

    // One zeroed record, owned by the check, passed to every call, with the editor as owner.
    EXPECT_TRUE(spell.recordWasZero);
    for (const auto& c : spell.calls) {
        EXPECT_EQ(c.record, spell.calls.front().record);
        EXPECT_EQ(c.owner, &e);
    }
}

// A one-question case: the reply to the rejected "fich", the body expected, and whether "gently"
// is still asked about.
struct AnswerCase {
    const char* name;
    ScriptedSpell::Answer answer;
    std::string body;        // the body afterwards
    bool goesOn;             // the words after the questioned one are checked
};

TEST_F(SpellCheckTest, TheAnswerBitsDecideBetweenStoppingKeepingAndReplacing)
{
    // 0x10 or 0x20 stops the check, even with 0x01 set, and shows no completion message. Otherwise
    // 0x01 or 0x40 keeps the word. Otherwise the replacement goes in unless result is non-zero. A
    // 51-byte reply with no NUL ends before mark, so 'Z' never appears.
    const std::vector<AnswerCase> cases = {
        {"Cancel10", {0, 0x10, "cod"}, "Poach the fich gently", false},
        {"Failed20", {0, 0x20, "cod"}, "Poach the fich gently", false},
        {"Both30", {0, 0x30, "cod"}, "Poach the fich gently", false},
        {"StopWinsOverKeep", {0, 0x11, "cod"}, "Poach the fich gently", false},
        {"Keep01", {0, 0x01, "cod"}, "Poach the fich gently", true},
        {"Keep40", {0, 0x40, "cod"}, "Poach the fich gently", true},
        {"Keep41", {0, 0x41, "cod"}, "Poach the fich gently", true},
        {"Replace00", {0, 0x00, "cod"}, "Poach the cod gently", true},
        {"OtherBitsStillReplace", {0, 0x02 | 0x04 | 0x08 | 0x80, "cod"}, "Poach the cod gently", true},
        {"EmptyReplacementDeletesTheWord", {0, 0x00, ""}, "Poach the  gently", true},
        {"NonZeroResultLeavesTheWord", {1, 0x00, "cod"}, "Poach the fich gently", true},
        {"ExactlyFiftyOneBytesWithoutNul",
         {0, 0x00, std::string(50, 'x') + "y", 'Z'},
         "Poach the " + std::string(50, 'x') + "y gently", true},
        {"ReplacementEndsAtItsFirstNul", {0, 0x00, std::string("cod\0junk", 8)}, "Poach the cod gently", true},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        AddRecipeWindow& e = EditorWithBody("Poach the fich gently");
        spell.calls.clear();
        spell.resets = 0;
        msgs.shown.clear();
        spell.rejected = {"fich"};
        spell.answers = {c.answer};
        e.CheckSpelling();
        EXPECT_EQ(Body(e), c.body);
        EXPECT_EQ(ToCp1252(e.rtbT->Text()), c.body);
        EXPECT_EQ(spell.Words(0), c.goesOn ? (Strings{"Poach", "the", "fich", "gently"})
                                           : (Strings{"Poach", "the", "fich"}));
        EXPECT_EQ(msgs.Texts(), c.goesOn ? Strings{kComplete} : Strings{});
        // The dictionary is reset once whether the check stops, keeps or replaces.
        EXPECT_EQ(spell.resets, 1);
        e.Unload();
        Flush();
    }
}

TEST_F(SpellCheckTest, StoppingKeepsTheCorrectionsMadeSoFar)
{
    // Three rejected words: the first is replaced, and the second answer stops the check before
    // the third is asked.
    AddRecipeWindow& e = EditorWithBody("fich and salmn and shrimpp");
    spell.rejected = {"fich", "salmn", "shrimpp"};
    spell.answers = {{0, 0, "cod"}, {0, kSpellCancel, ""}};
    e.CheckSpelling();
    EXPECT_EQ(Body(e), "cod and salmn and shrimpp");
    EXPECT_EQ(spell.Words(1), (Strings{"fich", "salmn"}));
    EXPECT_TRUE(msgs.Texts().empty());
    EXPECT_EQ(spell.resets, 1);
}

TEST_F(SpellCheckTest, ACorrectedRecipeIsWrittenBackOnUpdate)
{
    // n is a variable because LoadRecipeToUpdate takes it by reference.
    int32_t n = 5;
    ASSERT_TRUE(w->frmAddRecipe_Load().LoadRecipeToUpdate(n));
    AddRecipeWindow& e = *Editor();
    // "my text" holds a misspelling in this story.
    spell.rejected = {"my"};
    spell.answers = {{0, 0, "our"}};
    e.CheckSpelling();
    EXPECT_TRUE(e.Changed);
    // Saving must succeed, and the stored recipe 5 then holds the corrected third paragraph.
    ASSERT_TRUE(e.ibAdd_Click());
    EXPECT_EQ(Paragraphs(Custom(5).body), (Strings{"Mine 5", "", "our text"}));
}

// ---------------------------------------------------------------------------
// When the check does not run, or cannot go on
// ---------------------------------------------------------------------------

TEST_F(SpellCheckTest, ThePathOfTheProgramFolderMayHaveAtMost54Characters)
{
    struct PathCase {
        const char* name;
        std::string folder;
        bool runs;
    };
    // 11 + 43 = 54 characters, the longest path accepted. A trailing slash is not counted. A
    // two-byte UTF-8 letter counts as one character, and 44 b's make 55 and refuse.
    const std::string base = "/home/cook/";   // 11 characters
    const std::vector<PathCase> cases = {
        {"Exactly54", base + std::string(43, 'b'), true},
        {"Exactly54WithATrailingSlash", base + std::string(43, 'b') + "/", true},
        {"Fifty4CharactersOfWhichOneTakesTwoBytes", base + "\xC3\xA9" + std::string(42, 'b'), true},
        {"Fifty5", base + std::string(44, 'b'), false},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        AddRecipeWindow& e = EditorWithBody("Poach the fich gently");
        spell.calls.clear();
        spell.resets = 0;
        msgs.shown.clear();
        spell.rejected = {"fich"};
        spell.answers = {{0, 0, "cod"}};
        // The program folder is set before each check, and the length test reads it at check time.
        w->CurrentDirectory = c.folder;
        e.CheckSpelling();
        if (c.runs) {
            EXPECT_EQ(msgs.Texts(), Strings{kComplete});
            EXPECT_EQ(Body(e), "Poach the cod gently");
        } else {
            EXPECT_EQ(msgs.Texts(), Strings{kPathTooLong});
            ASSERT_EQ(msgs.shown.size(), 1u);
            EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::OK);
            // A refused path shows only kPathTooLong: no word is asked, no reset is made and the
            // body is unchanged.
            EXPECT_TRUE(spell.calls.empty());
            EXPECT_EQ(spell.resets, 0);
            EXPECT_EQ(Body(e), "Poach the fich gently");
        }
        e.Unload();
        Flush();
    }
}

TEST_F(SpellCheckTest, ACheckerThatCannotWorkIsReportedAndChangesNothing)
{
    AddRecipeWindow& e = EditorWithBody("Poach the fich gently");
    // A failing checker's message is shown wrapped in the same "Sorry" text, with its own reason
    // in the brackets.
    spell.failWith = RuntimeError(48, "The dictionary /nowhere/en_US.dic was not found.");
    e.CheckSpelling();
    EXPECT_EQ(msgs.Texts(), Strings{"Sorry, spell checker will not work.\r(Reason: The dictionary "
                                    "/nowhere/en_US.dic was not found.)"});
    EXPECT_EQ(spell.resets, 0);
    EXPECT_EQ(Body(e), "Poach the fich gently");
    EXPECT_FALSE(e.Changed);
    // A later check runs once the checker works again.
    spell.failWith.reset();
    msgs.shown.clear();
    e.CheckSpelling();
    EXPECT_EQ(msgs.Texts(), Strings{kComplete});
}

TEST_F(SpellCheckTest, NoSecondCheckStartsWhileOneRunsAndClosingTheEditorEndsIt)
{
    AddRecipeWindow& e = EditorWithBody("fich and salmn");
    spell.rejected = {"fich", "salmn"};
    int inner = 0;
    // The nested CheckSpelling must start nothing, so inner stays 0. Unloading the editor then
    // ends the outer check: "salmn" is never asked and no completion message is shown.
    spell.whileAsking = [&] {
        const size_t before = spell.calls.size();
        e.CheckSpelling();   // the menu item or the button again, while the dialog is up
        inner += int(spell.calls.size() - before);
        e.Unload();          // then the editor goes
    };
    e.CheckSpelling();
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(spell.Words(1), Strings{"fich"}) << "no question after the editor closed";
    EXPECT_TRUE(msgs.Texts().empty());
    Flush();
}

// StripAtNull cuts at the first NUL, giving an empty string when the NUL leads. Text with no NUL,
// even 51 bytes long, comes back whole.
TEST(StripAtNull, EndsAtTheFirstNul)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"salmon", "salmon"},
        {std::string("cod\0junk", 8), "cod"},
        {std::string("\0cod", 4), ""},
        {std::string(51, 'a'), std::string(51, 'a')},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StripAtNull(in), out);
}

} // namespace
} // namespace bb::test
