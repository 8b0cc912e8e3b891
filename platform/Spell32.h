#pragma once
// The spell checker the editor's spell check talks to: two calls, SpellWord
// and StResetUserDict, and the result record SpellWord fills.
//
// SpellWord(word, mode, owner, record):
//   word   the word as code page 1252 bytes; the checker may rewrite it.
//   mode 0 the silent test: non-zero when the word is accepted, 0 when not.
//   mode 1 the user decides in the checker's correction dialog, modal to
//          owner: 0 when the decision is in record (Flags, Replacement),
//          non-zero to leave the word as it is.
// StResetUserDict(0, 0) ends a check: what "Ignore All" and "Change All"
// remembered is forgotten.
//
// The real checker is Hunspell with the English dictionary, the data folder's
// cooking word list and the user's own word list (HunspellLibrary.h). When it
// cannot work (no dictionary, no Hunspell), SpellWord throws a RuntimeError
// whose description says why.
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <string>

class QWidget;

namespace bb {

// Answer bits of SpellResult::Flags after the interactive call.
inline constexpr int32_t kSpellIgnore = 0x01;     // keep the word this once
inline constexpr int32_t kSpellAll = 0x02;        // ... and every later occurrence in this check
inline constexpr int32_t kSpellCancel = 0x10;     // the user stopped the check
inline constexpr int32_t kSpellFailed = 0x20;     // the checker could not go on
inline constexpr int32_t kSpellAdded = 0x40;      // the word joined the user's word list
// Masks the spell check reads: any of these ends the check ...
inline constexpr int32_t kSpellEndMask = kSpellCancel | kSpellFailed;
// ... else any of these keeps the word; with none, Replacement takes its place.
inline constexpr int32_t kSpellKeepMask = kSpellIgnore | kSpellAdded;

// Longest replacement the record holds, in bytes.
inline constexpr std::size_t kSpellReplacementBytes = 51;

// The record as the old library took it: 672 bytes, little-endian, no padding,
// single-byte texts.
#pragma pack(push, 1)
struct SpellResult {
    int32_t Flags = 0;
    // Ends at its first NUL byte, or fills all 51 bytes.
    char Replacement[kSpellReplacementBytes] = {};
    char Mark = 0;               // one character, unused here
    uint32_t Reference = 0;      // a reference to a text, unused here
    char Texts[12][51] = {};     // unused here
};
#pragma pack(pop)
static_assert(sizeof(SpellResult) == 672);
static_assert(offsetof(SpellResult, Replacement) == 4);
static_assert(offsetof(SpellResult, Mark) == 55);
static_assert(offsetof(SpellResult, Reference) == 56);
static_assert(offsetof(SpellResult, Texts) == 60);

// Puts text (code page 1252 bytes) into the record's Replacement: the first
// 51 bytes, NUL-terminated when shorter.
void SetReplacement(SpellResult& record, const std::string& text);

class SpellLibrary {
public:
    virtual ~SpellLibrary() = default;
    virtual int32_t SpellWord(std::string& word, int32_t mode, QWidget* owner, SpellResult& record) = 0;
    virtual int32_t StResetUserDict(int32_t reserved1, int32_t reserved2) = 0;
};

// The spell checker for the data folder dataFolder (ends with "/"): the one
// SetSpellLibrary put in place, else the Hunspell checker over that folder's
// word lists, made on first use and kept while the folder stays the same.
SpellLibrary& SpellLibraryFor(const std::string& dataFolder);
// Puts another checker in place (not owned); nullptr restores Hunspell.
void SetSpellLibrary(SpellLibrary* library);

} // namespace bb
