/*
 * Serves the spell checker in use. One placed by SetSpellLibrary always wins; otherwise a single
 * Hunspell checker lives in a function-local static and is rebuilt whenever a different data
 * folder is asked for.
 */
#include "platform/Spell32.h"

#include "platform/HunspellLibrary.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace bb {

namespace {

SpellLibrary* g_library = nullptr;

} // namespace

void SetReplacement(SpellResult& record, const std::string& text)
{
    // Zeroing first leaves a NUL after any shorter text; a text of 51 bytes or more fills the
    // field with no NUL.
    std::memset(record.Replacement, 0, sizeof record.Replacement);
    std::memcpy(record.Replacement, text.data(), std::min(text.size(), sizeof record.Replacement));
}

SpellLibrary& SpellLibraryFor(const std::string& dataFolder)
{
    if (g_library)
        return *g_library;
    static std::unique_ptr<HunspellLibrary> hunspell;
    if (!hunspell || hunspell->DataFolder() != dataFolder)
        hunspell = std::make_unique<HunspellLibrary>(dataFolder);
    return *hunspell;
}

void SetSpellLibrary(SpellLibrary* library)
{
    g_library = library;
}

} // namespace bb
