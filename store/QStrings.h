#pragma once
// String tokens: walking blank-separated number lists and small text edits.
// Positions are 1-based character positions; all comparisons are exact
// (case-sensitive) byte comparisons.
#include <cstdint>
#include <string>
#include <string_view>

namespace bb {

class QStrings {
public:
    // The next token of Source from Pos, separated by Separator. Runs of
    // separators are skipped, so an empty token means the end of the text.
    // Pos is moved past the token. Pos 0 continues this object's last walk:
    // from where it stopped when Source is the same text as last time, else
    // from the start. An empty Separator makes the rest of the text one token.
    std::string GetToken(const std::string& Source, int32_t& Pos, const std::string& Separator);
    std::string GetToken(const std::string& Source, int32_t&& Pos, const std::string& Separator)
    {
        return GetToken(Source, Pos, Separator);
    }

    // Replaces every occurrence of Find in Source by Replacement (Source is
    // rewritten too) and returns the new text. The search resumes at the
    // start of the inserted text, so text that the replacement forms with what
    // follows is matched again (" 12 12 5 " with " 12 " -> " " gives " 5 ").
    // When Replacement itself contains Find the search resumes after it, and
    // an empty Find leaves Source unchanged: the call always ends.
    static std::string ReplaceStr(std::string& Source, const std::string& Find,
                                  const std::string& Replacement);

    // Source without leading and trailing blanks (character 32 only).
    static std::string TrimSpaces(const std::string& Source);

    // The entries of the shorter list that also stand in the longer one, each
    // written as Separator, entry, Separator. ListA becomes the shorter list
    // (the two are exchanged when needed) and ListB gets Separator at both
    // ends. ListA is walked with blanks as separators.
    std::string StrAnd(std::string& ListA, std::string& ListB, const std::string& Separator);

    // The number of tokens from where this object's last walk of Source stopped
    // (from the start when the last walk was of another text).
    int32_t CountTokens(const std::string& Source, const std::string& Separator);

    // The next token after the first Marker in Source. With Continue and the
    // same three arguments as the walk in progress, the token after the last
    // one returned. "0" when Marker does not occur.
    std::string GetTokenAfter(const std::string& Source, const std::string& Marker,
                              const std::string& Separator, bool Continue);

    // Removes from Source the token starting with StartText and the Count
    // tokens after it (for a one-character separator). Returns the new Source,
    // or an empty string when StartText does not occur. Throws RuntimeError 5
    // when fewer than Count + 1 separators follow StartText (Source unchanged).
    static std::string DelTokens(std::string& Source, const std::string& StartText, int16_t Count,
                                 const std::string& Separator);

    // Removes the characters after the first FromText up to and including the
    // character where the first ToText starts.
    static void DelStrFromTo(std::string& Source, const std::string& FromText, const std::string& ToText);

private:
    std::string LastSource;
    // Where the last call's text lay, to recognise a walk along the same string.
    const std::string* lastObject_ = nullptr;
    const char* lastData_ = nullptr;
    int32_t LastPos = 0;
    int32_t AfterPos = 0;
    std::string AfterSource;
    std::string AfterMarker;
    std::string AfterSeparator;
};

// 1-based position of Find in Source at or after Start, 0 when absent. An
// empty Find is found at Start (when Start lies within Source).
int32_t InStr(int32_t Start, const std::string& Source, const std::string& Find);

// Number lists: recipe numbers in decimal, each with a blank before and after
// (" 12 15 203 "); the empty list is " ". Membership of n is the presence of
// " n ", compared exactly.
std::string NumText(int32_t n);
bool NumListContains(const std::string& List, int32_t n);
// Appends n when it is not there yet; an empty string becomes " " first.
// Returns whether the list changed.
bool NumListAdd(std::string& List, int32_t n);
// Removes every " n " (the blank it shares with its neighbours stays).
// Returns whether the list changed.
bool NumListRemove(std::string& List, int32_t n);
// Puts the blank in front and at the end of a list that lacks it, so that
// membership tests and appends see every number. " " for an empty string.
void NumListNormalize(std::string& List);
// A token of a number list as a recipe number: optional sign and decimal
// digits within 32 bits. False for anything else.
bool ParseRecipeNum(std::string_view Token, int32_t& Num);

} // namespace bb
