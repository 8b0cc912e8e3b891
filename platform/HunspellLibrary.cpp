/*
 * Adapts Hunspell to the SpellLibrary interface: SpellWord either only checks a word (mode 0) or
 * asks the user through a dialog and fills a SpellResult (mode 1). Load runs on the first call
 * with a real word, builds the Hunspell object and adds the words of the two word lists to it.
 * Words arrive and leave in code page 1252; ToDictionary and FromDictionary convert to and from
 * the dictionary's own encoding, which Load reads. Dialog answers fill ignoreAll_ and changeAll_,
 * which Accepted and SpellWord consult and StResetUserDict empties.
 */
#include "platform/HunspellLibrary.h"

#include "platform/Cp1252.h"
#include "platform/FileSystemObject.h"
#include "platform/MessageBox.h"
#include "platform/SpellDialog.h"
#include "store/RuntimeError.h"
#include "store/WholeFile.h"

#ifdef BRINEBOOK_HAVE_HUNSPELL
#include <hunspell/hunspell.hxx>
#endif

#include <QStringDecoder>
#include <QStringEncoder>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#ifndef BRINEBOOK_HAVE_HUNSPELL
// Built without Hunspell: the checker reports that it cannot work.
class Hunspell {
public:
    // In this build Load throws 48 before hunspell_ is set, so SpellWord never reaches these
    // members.
    bool spell(const std::string&) { return false; }
    std::vector<std::string> suggest(const std::string&) { return {}; }
    int add(const std::string&) { return 0; }
};
#endif

namespace bb {

namespace {

// The bytes of a file; nothing when it does not exist. A file that exists
// but cannot be read throws, so that nobody writes over it.
std::optional<std::string> ReadFile(const std::string& path)
{
    std::error_code ec;
    // A failed existence test counts as missing, the same as no file.
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    // 75 when the file exists but cannot be opened; 57 when reading fails part-way.
    if (!in)
        throw RuntimeError(75);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw RuntimeError(57);
    return bytes;
}

// The file's name as it is on disk (names copied from a disc may differ in case).
std::string OnDisk(const std::string& path)
{
    // Only Resolve is used, and it needs no mount table, so a fresh default object is enough.
    return FileSystemObject().Resolve(path);
}

std::string UpToNul(const std::string& s)
{
    // With no NUL, find gives npos and the whole string is kept.
    return s.substr(0, s.find('\0'));
}

} // namespace

HunspellLibrary::HunspellLibrary(std::string dataFolder, SpellDialogService* dialog, MessageService* messages,
                                 std::string dictionary)
    : dataFolder_(std::move(dataFolder)), dialog_(dialog), messages_(messages), dictionary_(std::move(dictionary))
{
}

HunspellLibrary::~HunspellLibrary() = default;

std::set<std::string> HunspellLibrary::ParseWordList(const std::string& bytes)
{
    std::set<std::string> words;
    size_t i = 0;
    while (i < bytes.size()) {
        // CR and LF both end a line, so "a\r\nb" gives "a", an empty line between CR and LF that
        // is skipped, then "b".
        size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(i, end - i);
        const size_t first = line.find_first_not_of(" \t");
        // A line of only blanks and tabs adds nothing; the set drops duplicates.
        if (first != std::string::npos) {
            const size_t last = line.find_last_not_of(" \t");
            words.insert(line.substr(first, last - first + 1));
        }
        i = end + 1;
    }
    return words;
}

void HunspellLibrary::Load()
{
    // Once loaded, the checker is kept; after a failure hunspell_ stays empty, so the next call
    // tries again.
    if (hunspell_)
        return;
#ifndef BRINEBOOK_HAVE_HUNSPELL
    throw RuntimeError(48, "This copy of Brinebook was built without the Hunspell spell checker.");
#else
    const std::string aff = dictionary_ + ".aff";
    const std::string dic = dictionary_ + ".dic";
    for (const std::string& f : {aff, dic}) {
        std::error_code ec;
        // Both files must exist as regular files; the error names the first one that does not.
        if (!std::filesystem::is_regular_file(f, ec))
            throw RuntimeError(48, "The dictionary " + f + " was not found.");
    }
    auto h = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    // The encoding the dictionary is written in; Hunspell takes and gives words in it.
    encoding_ = h->get_dict_encoding();
    // An encoding Qt does not know falls back to UTF-8. It has to be set before the test below,
    // which converts through it.
    if (!QStringEncoder(encoding_.c_str()).isValid())
        encoding_ = "UTF-8";
    // A common word that is rejected is taken to mean the dictionary did not load.
    if (!h->spell(ToDictionary("the")))
        throw RuntimeError(48, "The dictionary " + dic + " could not be read.");
    // Set before the lists are read, because the loop adds through hunspell_.
    hunspell_ = std::move(h);

    // The cooking words, then the user's own. A list that cannot be read
    // leaves its words out; the check goes on without them.
    for (const std::string& name : {kCookingWordsFile, kUserWordsFile}) {
        try {
            // OnDisk finds a list whose name differs in case; a missing list yields nothing and is
            // skipped.
            if (auto bytes = ReadFile(OnDisk(dataFolder_ + name)))
                for (const std::string& w : ParseWordList(*bytes))
                    hunspell_->add(ToDictionary(w));
        } catch (const RuntimeError&) {
        }
    }
#endif
}

std::string HunspellLibrary::ToDictionary(const std::string& word) const
{
    QStringEncoder enc(encoding_.c_str());
    // The input bytes are read as code page 1252 into a QString, then encoded in the dictionary's
    // encoding.
    const QByteArray b = enc.encode(FromCp1252(word));
    return std::string(b.constData(), size_t(b.size()));
}

QString HunspellLibrary::FromDictionary(const std::string& word) const
{
    QStringDecoder dec(encoding_.c_str());
    return dec.decode(QByteArrayView(word.data(), qsizetype(word.size())));
}

bool HunspellLibrary::Accepted(const std::string& word)
{
    // A "Change All" word is reported as wrong so that mode 1 replays its replacement; it wins
    // over an "Ignore All" of the same word.
    if (changeAll_.count(word))
        return false;
    if (ignoreAll_.count(word))
        return true;
    return hunspell_->spell(ToDictionary(word));
}

void HunspellLibrary::AddToUserWords(const std::string& word)
{
    // Accepted from now on, even if the list cannot be written.
    hunspell_->add(ToDictionary(word));
    try {
        const std::string path = OnDisk(dataFolder_ + kUserWordsFile);
        std::string bytes = ReadFile(path).value_or(std::string());
        // A word already in the file is not written twice.
        if (ParseWordList(bytes).count(word))
            return;
        // A last line without its line end gets CR LF first, so the new word starts a line of its
        // own.
        if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
            bytes += "\r\n";
        bytes += word + "\r\n";
        // The whole file is written again with the word appended.
        ReplaceWholeFile(path, bytes);
    } catch (const RuntimeError& e) {
        // Without a borrowed message service, the process-wide one shows the error; the word stays
        // accepted for this run.
        MessageService& msgs = messages_ ? *messages_ : Messages();
        msgs.MsgBox("Could not add the word to your word list.\r" + e.description, MsgButtons::OK,
                    MsgIcon::Critical);
    }
}

int32_t HunspellLibrary::SpellWord(std::string& word, int32_t mode, QWidget* owner, SpellResult& record)
{
    const std::string w = UpToNul(word);
    // Empty words and unknown modes return 1, the same as an accepted word in mode 0, without
    // loading the dictionary.
    if (w.empty() || (mode != 0 && mode != 1))
        return 1;
    // May throw RuntimeError 48.
    Load();
    // Mode 0 only checks: 1 when accepted, 0 when not, with no dialog.
    if (mode == 0)
        return Accepted(w) ? 1 : 0;

    // A word changed with "Change All" earlier in this check: the same answer.
    if (auto it = changeAll_.find(w); it != changeAll_.end()) {
        record.Flags = kSpellAll;
        SetReplacement(record, it->second);
        return 0;
    }

    // Suggestions the record can carry (code page 1252), best first.
    QStringList suggestions;
    // Only suggestions that survive a round trip through code page 1252 unchanged are offered, so
    // the record can hold them; duplicates after conversion are dropped.
    for (const std::string& s : hunspell_->suggest(ToDictionary(w))) {
        const QString q = FromDictionary(s);
        if (FromCp1252(ToCp1252(q)) == q && !suggestions.contains(q))
            suggestions << q;
    }
    QtSpellDialogService qtDialog;
    // Either the borrowed dialog or a Qt dialog that lives only for this call.
    SpellDialogService& dialog = dialog_ ? *dialog_ : qtDialog;
    const SpellDecision d = dialog.Ask(owner, FromCp1252(w), suggestions);

    // Cleared first, so only Change and Change All leave a replacement in the record.
    SetReplacement(record, "");
    switch (d.action) {
    case SpellDecision::Ignore:
        record.Flags = kSpellIgnore;
        break;
    case SpellDecision::IgnoreAll:
        record.Flags = kSpellIgnore | kSpellAll;
        ignoreAll_.insert(w);
        break;
    case SpellDecision::Add:
        record.Flags = kSpellAdded;
        AddToUserWords(w);
        break;
    case SpellDecision::Change:
    case SpellDecision::ChangeAll: {
        std::string replacement = ToCp1252(d.replacement);
        // Cut to kSpellReplacementBytes bytes, then at the first NUL.
        replacement = UpToNul(replacement.substr(0, kSpellReplacementBytes));
        record.Flags = d.action == SpellDecision::ChangeAll ? kSpellAll : 0;
        SetReplacement(record, replacement);
        if (d.action == SpellDecision::ChangeAll)
            changeAll_[w] = replacement;
        break;
    }
    case SpellDecision::Cancel:
        record.Flags = kSpellCancel;
        break;
    }
    return 0;
}

int32_t HunspellLibrary::StResetUserDict(int32_t, int32_t)
{
    // Only the per-check answers are forgotten; words added to the dictionary or to the user's
    // list stay. Both arguments are unused.
    ignoreAll_.clear();
    changeAll_.clear();
    return 0;
}

} // namespace bb
