// The spell checker on the real Hunspell and English dictionary: suggestions,
// the user's word list, the cooking words, what one check remembers, and a
// dictionary that is not there. The correction dialog is answered by script
// here; the dialog itself is tested on its own below.
#include "platform/HunspellLibrary.h"
#include "platform/SpellDialog.h"
#include "platform/Spell32.h"
#include "store/RuntimeError.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace bb {
namespace {

using test::DataFolder;
using test::ScriptedMessages;

// Answers the dialog from a script and records what it was asked.
class ScriptedDialog : public SpellDialogService {
public:
    // One record per call of Ask, in call order, so a test can check which word, which suggestions
    // and which owner the dialog would have been shown.
    struct Asked {
        QString word;
        QStringList suggestions;
        QWidget* owner;
    };
    // Decisions are handed out front first, one per Ask; once the queue is empty Ask answers
    // Cancel, so a check that asks more often than the script expects ends rather than going on.
    std::deque<SpellDecision> answers;
    // Every call lands here, including those answered by the Cancel fallback, so its size counts
    // how often the dialog would have opened.
    std::vector<Asked> asked;

    // The question is recorded before the answer is chosen, so a call that falls through to Cancel
    // is still counted.
    SpellDecision Ask(QWidget* owner, const QString& word, const QStringList& suggestions) override
    {
        asked.push_back({word, suggestions, owner});
        if (answers.empty())
            return {SpellDecision::Cancel, {}};
        SpellDecision d = answers.front();
        answers.pop_front();
        return d;
    }
};

// Replacement is a fixed char array that a full-length answer fills with no terminator; strnlen
// stops at the array's size, so such a replacement is read without running past it.
std::string Replacement(const SpellResult& r)
{
    return std::string(r.Replacement, strnlen(r.Replacement, sizeof r.Replacement));
}

// Each test gets a fresh data folder, dialog script and message log; `record` is shared by every
// Ask in one test, so a test that needs a clean result resets it itself.
class HunspellTest : public ::testing::Test {
protected:
    DataFolder df;
    ScriptedDialog dialog;
    ScriptedMessages msgs;
    SpellResult record{};

    // Each call builds a new library on the same folder, so a second one sees the word list that
    // an earlier one wrote, as the restart test needs.
    HunspellLibrary Library() { return HunspellLibrary(df.Data(), &dialog, &msgs); }

    // Mode 0 checks without the dialog. The tests read a nonzero return as an accepted word and
    // zero as a questioned one. A local record keeps the fixture's `record` untouched.
    static int32_t Silent(HunspellLibrary& lib, std::string word)
    {
        SpellResult r{};
        return lib.SpellWord(word, 0, nullptr, r);
    }
    // Queues exactly one answer and checks in mode 1, where the dialog may be asked; the outcome
    // lands in the fixture's `record`.
    int32_t Ask(HunspellLibrary& lib, std::string word, SpellDecision answer)
    {
        dialog.answers.push_back(answer);
        return lib.SpellWord(word, 1, nullptr, record);
    }
};

TEST_F(HunspellTest, AMisspeltWordGetsSuggestionsAndChangeReturnsTheChosenOne)
{
    HunspellLibrary lib = Library();
    // An all-capitals word and a number are accepted, as well as a plain lowercase word.
    EXPECT_NE(Silent(lib, "salmon"), 0);
    EXPECT_NE(Silent(lib, "SERVINGS"), 0);
    EXPECT_NE(Silent(lib, "350"), 0);
    EXPECT_EQ(Silent(lib, "salmn"), 0);

    // An asked check returns zero here too; the decision travels in `record`: no end or keep bits,
    // and the chosen word as the replacement.
    ASSERT_EQ(Ask(lib, "salmn", {SpellDecision::Change, "salmon"}), 0);
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].word, "salmn");
    ASSERT_FALSE(dialog.asked[0].suggestions.isEmpty());
    EXPECT_EQ(dialog.asked[0].suggestions.front(), "salmon");
    EXPECT_EQ(record.Flags & (kSpellEndMask | kSpellKeepMask), 0);
    EXPECT_EQ(Replacement(record), "salmon");
}

TEST_F(HunspellTest, WordsTravelInCodePage1252)
{
    HunspellLibrary lib = Library();
    // The word in the dialog is the decoded text; a replacement comes back as 1252 bytes.
    ASSERT_EQ(Ask(lib, "cr\xE8mme", {SpellDecision::Change, QString::fromUtf8("cr\u00e8me")}), 0);
    // The byte 0xE8 reaches the dialog decoded as è, so the dialog only ever sees text.
    EXPECT_EQ(dialog.asked.back().word, QString::fromUtf8("cr\u00e8mme"));
    // The replacement chosen as a QString comes back encoded, with è as the single byte 0xE8.
    EXPECT_EQ(Replacement(record), "cr\xE8me");
    // The user's list holds 1252 bytes, and the dictionary gets the word intact.
    EXPECT_EQ(Silent(lib, "cr\xE8me"), 0);
    ASSERT_EQ(Ask(lib, "cr\xE8me", {SpellDecision::Add, {}}), 0);
    // Add stores the raw 1252 bytes followed by CR LF.
    EXPECT_EQ(df.Read("Data/My Words.txt"), "cr\xE8me\r\n");
    EXPECT_NE(Silent(lib, "cr\xE8me"), 0);
}

TEST_F(HunspellTest, AnAddedWordIsAcceptedNowAndAfterARestart)
{
    {
        HunspellLibrary lib = Library();
        EXPECT_EQ(Silent(lib, "gravlax"), 0);
        ASSERT_EQ(Ask(lib, "gravlax", {SpellDecision::Add, {}}), 0);
        // Add is reported through the keep bits of Flags as kSpellAdded.
        EXPECT_EQ(record.Flags & kSpellKeepMask, kSpellAdded);
        EXPECT_NE(Silent(lib, "gravlax"), 0);
        ASSERT_EQ(Ask(lib, "crudo", {SpellDecision::Add, {}}), 0);
    }
    // Once the first library is gone the list holds both words in the order added, each ended by
    // CR LF.
    EXPECT_EQ(df.Read("Data/My Words.txt"), "gravlax\r\ncrudo\r\n");
    HunspellLibrary again = Library();
    EXPECT_NE(Silent(again, "gravlax"), 0);
    // The capitalised form of an added word is accepted too.
    EXPECT_NE(Silent(again, "Gravlax"), 0);
    EXPECT_NE(Silent(again, "crudo"), 0);
    EXPECT_EQ(Silent(again, "gravlox"), 0);
}

TEST_F(HunspellTest, AddingKeepsWhatTheListAlreadyHolds)
{
    // The file starts hand-written, so the loader must cope with bare LF, surrounding blanks and a
    // missing final line end.
    df.File("Data/My Words.txt", "  crudo \nponzu");   // hand-written: LF, blanks, no final line end
    HunspellLibrary lib = Library();
    EXPECT_NE(Silent(lib, "crudo"), 0);
    EXPECT_NE(Silent(lib, "ponzu"), 0);
    ASSERT_EQ(Ask(lib, "gravlax", {SpellDecision::Add, {}}), 0);
    // The existing bytes stay as they were; the unended last line gets its CR LF before the new
    // word is appended.
    EXPECT_EQ(df.Read("Data/My Words.txt"), "  crudo \nponzu\r\ngravlax\r\n");
    // "ponzu" is already listed, so adding it again writes nothing.
    ASSERT_EQ(Ask(lib, "ponzu", {SpellDecision::Add, {}}), 0);
    EXPECT_EQ(df.Read("Data/My Words.txt"), "  crudo \nponzu\r\ngravlax\r\n") << "a word is listed once";
}

TEST_F(HunspellTest, AWordListThatCannotBeWrittenIsReportedAndTheWordStillCounts)
{
    // The folder does not exist, so writing the word list fails.
    HunspellLibrary lib("/nonexistent-folder/Data/", &dialog, &msgs);
    ASSERT_EQ(Ask(lib, "gravlax", {SpellDecision::Add, {}}), 0);
    ASSERT_EQ(msgs.shown.size(), 1u);
    // The message is a fixed text, a CR, and then the reason for the failure.
    EXPECT_EQ(msgs.shown[0].text, "Could not add the word to your word list.\rPath not found");
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
    // The failed save does not stop the word being accepted for the rest of this session.
    EXPECT_NE(Silent(lib, "gravlax"), 0);
}

TEST_F(HunspellTest, TheCookingWordsOfTheDataFolderAreAccepted)
{
    // Named in another case, as a copy from a disc may be.
    df.File("Data/cooking words.txt", "langoustine\r\nDungeness\r\nsaut\xE9" "ed\r\n");
    HunspellLibrary lib = Library();
    EXPECT_NE(Silent(lib, "langoustine"), 0);
    // A listed lowercase word is accepted capitalised and in all capitals.
    EXPECT_NE(Silent(lib, "Langoustine"), 0);
    EXPECT_NE(Silent(lib, "DUNGENESS"), 0);
    EXPECT_NE(Silent(lib, "saut\xE9" "ed"), 0);
    // A near miss of a listed word is still questioned.
    EXPECT_EQ(Silent(lib, "langoustein"), 0);
}

TEST_F(HunspellTest, IgnoreAllAndChangeAllLastUntilTheReset)
{
    HunspellLibrary lib = Library();
    ASSERT_EQ(Ask(lib, "fich", {SpellDecision::IgnoreAll, {}}), 0);
    // IgnoreAll is reported through the keep bits as kSpellIgnore.
    EXPECT_EQ(record.Flags & kSpellKeepMask, kSpellIgnore);
    EXPECT_NE(Silent(lib, "fich"), 0);

    ASSERT_EQ(Ask(lib, "salmn", {SpellDecision::ChangeAll, "salmon"}), 0);
    EXPECT_EQ(Replacement(record), "salmon");
    // A later "salmn" is questioned, and answered without the dialog.
    EXPECT_EQ(Silent(lib, "salmn"), 0);
    const size_t asked = dialog.asked.size();
    // Cleared so that the replacement checked below must have come from this call alone.
    record = SpellResult{};
    std::string word = "salmn";
    // In mode 1 the remembered ChangeAll answers without the dialog: the asked count stays the
    // same.
    ASSERT_EQ(lib.SpellWord(word, 1, nullptr, record), 0);
    EXPECT_EQ(dialog.asked.size(), asked);
    EXPECT_EQ(record.Flags & (kSpellEndMask | kSpellKeepMask), 0);
    EXPECT_EQ(Replacement(record), "salmon");

    // The reset drops what IgnoreAll and ChangeAll remembered, so both words are questioned again.
    lib.StResetUserDict(0, 0);
    EXPECT_EQ(Silent(lib, "fich"), 0);
    ASSERT_EQ(Ask(lib, "salmn", {SpellDecision::Ignore, {}}), 0);
    EXPECT_EQ(dialog.asked.size(), asked + 1);
    EXPECT_EQ(record.Flags & kSpellKeepMask, kSpellIgnore);
    // Nothing of this reached the user's word list.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(df.Path("Data/My Words.txt"))));
}

TEST_F(HunspellTest, CancelEndsTheCheckAndALongReplacementIsCutTo51Bytes)
{
    HunspellLibrary lib = Library();
    ASSERT_EQ(Ask(lib, "fich", {SpellDecision::Cancel, {}}), 0);
    // Cancel is reported through the end bits as kSpellCancel.
    EXPECT_EQ(record.Flags & kSpellEndMask, kSpellCancel);
    ASSERT_EQ(Ask(lib, "fich", {SpellDecision::Change, QString(60, 'c')}), 0);
    // A 60-character answer is cut to its first 51 bytes.
    EXPECT_EQ(std::string(record.Replacement, 51), std::string(51, 'c'));
}

TEST_F(HunspellTest, ADictionaryThatIsNotThereIsReportedByEveryCall)
{
    struct Case {
        const char* name;
        std::string dictionary;
        std::string reason;
    };
    // Both dictionary files exist but are empty.
    df.File("broken/en_US.aff", "").File("broken/en_US.dic", "");
    const std::vector<Case> cases = {
        {"Missing", "/nonexistent/en_US", "The dictionary /nonexistent/en_US.aff was not found."},
        {"Empty", df.Path("broken/en_US"), "The dictionary " + df.Path("broken/en_US.dic") + " could not be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HunspellLibrary lib(df.Data(), &dialog, &msgs, c.dictionary);
        // Mode 0 and mode 1 alike throw error 48, and neither opens the dialog.
        for (int mode : {0, 1}) {
            std::string word = "salmon";
            try {
                lib.SpellWord(word, mode, nullptr, record);
                ADD_FAILURE() << "no error in mode " << mode;
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number, 48);
                EXPECT_EQ(e.description, c.reason);
            }
        }
        // The error comes before any question is asked.
        EXPECT_TRUE(dialog.asked.empty());
    }
}

TEST(SpellResultRecord, HoldsAReplacementOfUpTo51Bytes)
{
    SpellResult r{};
    // Mark is set before the 51-byte write and checked after it, showing the write leaves Mark
    // alone.
    r.Mark = 'Z';
    SetReplacement(r, std::string(51, 'a'));
    EXPECT_EQ(std::string(r.Replacement, 51), std::string(51, 'a'));
    EXPECT_EQ(r.Mark, 'Z');
    SetReplacement(r, "cod");
    // A shorter replacement is followed by a zero byte.
    EXPECT_EQ(std::string(r.Replacement, 4), std::string("cod\0", 4));
}

// ---------------------------------------------------------------------------
// The dialog
// ---------------------------------------------------------------------------

TEST(SpellDialog, EachButtonGivesItsDecision)
{
    // `act` drives the dialog as a user would; `action` and `replacement` are what Decision must
    // return afterwards.
    struct Case {
        const char* name;
        std::function<void(SpellDialog&)> act;
        SpellDecision::Action action;
        QString replacement;
    };
    const std::vector<Case> cases = {
        {"Ignore", [](SpellDialog& d) { d.cmdIgnore->click(); }, SpellDecision::Ignore, ""},
        {"IgnoreAll", [](SpellDialog& d) { d.cmdIgnoreAll->click(); }, SpellDecision::IgnoreAll, ""},
        {"Add", [](SpellDialog& d) { d.cmdAdd->click(); }, SpellDecision::Add, ""},
        {"ChangeTakesTheFirstSuggestion", [](SpellDialog& d) { d.cmdChange->click(); }, SpellDecision::Change,
         "salmon"},
        {"ChangeAllTakesATypedWord",
         [](SpellDialog& d) {
             d.txtChangeTo->setText("trout");
             d.cmdChangeAll->click();
         },
         SpellDecision::ChangeAll, "trout"},
        {"PickingASuggestionFillsChangeTo",
         [](SpellDialog& d) {
             d.lstSuggestions->setCurrentRow(1);
             EXPECT_EQ(d.txtChangeTo->text(), "salami");
             d.cmdChange->click();
         },
         SpellDecision::Change, "salami"},
        {"DoubleClickOnASuggestionChangesToIt",
         [](SpellDialog& d) {
             QListWidgetItem* item = d.lstSuggestions->item(2);
             const QRect r = d.lstSuggestions->visualItemRect(item);
             // Clicking and then double-clicking the centre of the third row on the viewport,
             // which takes the list's mouse events.
             QTest::mouseClick(d.lstSuggestions->viewport(), Qt::LeftButton, {}, r.center());
             QTest::mouseDClick(d.lstSuggestions->viewport(), Qt::LeftButton, {}, r.center());
         },
         SpellDecision::Change, "salon"},
        {"EnterChangesWhenThereAreSuggestions", [](SpellDialog& d) { QTest::keyClick(d.txtChangeTo, Qt::Key_Return); },
         SpellDecision::Change, "salmon"},
        {"Cancel", [](SpellDialog& d) { d.cmdCancel->click(); }, SpellDecision::Cancel, ""},
        {"Escape", [](SpellDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, SpellDecision::Cancel, ""},
        {"CloseBox", [](SpellDialog& d) { d.close(); }, SpellDecision::Cancel, ""},
    };
    // One owner is shared by all cases; each case checks the dialog takes it as its parent.
    QWidget owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With these three suggestions, rows 1 and 2 are "salami" and "salon".
        SpellDialog d("salmn", {"salmon", "salami", "salon"}, &owner);
        EXPECT_EQ(d.parentWidget(), &owner);
        EXPECT_EQ(d.lblWord->text(), "salmn");
        d.show();
        c.act(d);
        // Every action, Cancel and the close box included, hides the dialog before its decision is
        // read.
        EXPECT_FALSE(d.isVisible());
        const SpellDecision decision = d.Decision();
        EXPECT_EQ(decision.action, c.action);
        EXPECT_EQ(decision.replacement, c.replacement);
    }
}

TEST(SpellDialog, WithoutSuggestionsTheWordStandsInChangeToAndEnterIgnores)
{
    SpellDialog d("gravlox", {});
    // With nothing to suggest, the box holds the word itself and the list is disabled; its
    // 51-character limit is the same length a replacement is cut to.
    EXPECT_EQ(d.txtChangeTo->text(), "gravlox");
    EXPECT_FALSE(d.lstSuggestions->isEnabled());
    EXPECT_EQ(d.txtChangeTo->maxLength(), 51);
    d.show();
    // Enter without suggestions means Ignore, not Change.
    QTest::keyClick(d.txtChangeTo, Qt::Key_Return);
    EXPECT_EQ(d.Decision().action, SpellDecision::Ignore);
}

} // namespace
} // namespace bb
