#pragma once
// The spell checker on Hunspell: the English dictionary, plus two plain word
// lists in the data folder, one word per line (code page 1252, CR LF):
//   "Cooking Words.txt"  fish and shellfish names, cuts, techniques and
//                        measures, shipped with the cookbook's data;
//   "My Words.txt"       the user's own words: "Add" in the dialog appends
//                        to it (a whole-file rewrite), and it is read again
//                        whenever the checker is made, so added words count
//                        from then on.
// Both are optional. The dictionary and the lists are loaded at the first
// call; a dictionary that cannot be loaded makes every call throw
// RuntimeError 48 with the reason, until a later call finds it.
//
// Within one check (until StResetUserDict) "Ignore All" accepts the word and
// "Change All" answers its later occurrences without asking again.
#include "platform/Spell32.h"

#include <QString>

#include <map>
#include <memory>
#include <set>
#include <string>

class Hunspell;

namespace bb {

class MessageService;
class SpellDialogService;

inline const std::string kCookingWordsFile = "Cooking Words.txt";
inline const std::string kUserWordsFile = "My Words.txt";
// The dictionary Debian's hunspell-en-us installs (".aff" and ".dic" added).
inline const std::string kEnglishDictionary = "/usr/share/hunspell/en_US";

class HunspellLibrary : public SpellLibrary {
public:
    // dataFolder ends with "/". dialog and messages are borrowed; nullptr
    // takes the Qt dialog and the process-wide message service.
    explicit HunspellLibrary(std::string dataFolder, SpellDialogService* dialog = nullptr,
                             MessageService* messages = nullptr,
                             std::string dictionary = kEnglishDictionary);
    ~HunspellLibrary() override;

    int32_t SpellWord(std::string& word, int32_t mode, QWidget* owner, SpellResult& record) override;
    int32_t StResetUserDict(int32_t reserved1, int32_t reserved2) override;

    const std::string& DataFolder() const { return dataFolder_; }

    // The words of a word-list file's bytes: one a line (CR LF, LF or CR),
    // blanks around a word dropped, empty lines skipped.
    static std::set<std::string> ParseWordList(const std::string& bytes);

private:
    void Load();
    bool Accepted(const std::string& word);
    // Code page 1252 bytes to the dictionary's encoding and back.
    std::string ToDictionary(const std::string& word) const;
    QString FromDictionary(const std::string& word) const;
    void AddToUserWords(const std::string& word);

    std::string dataFolder_;
    SpellDialogService* dialog_;
    MessageService* messages_;
    std::string dictionary_;
    std::unique_ptr<Hunspell> hunspell_;
    std::string encoding_ = "UTF-8";
    std::set<std::string> ignoreAll_;                 // this check's "Ignore All" words
    std::map<std::string, std::string> changeAll_;    // this check's "Change All" words
};

} // namespace bb
