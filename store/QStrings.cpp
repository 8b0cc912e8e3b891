/*
 * String helpers that count positions from 1 and report absence as 0. They cover a search, a
 * tokenizer, replace, trim, list intersection and deletion, and helpers for number lists written
 * as a blank, each number and a blank. The tokenizer's object remembers the last text and
 * position, so a Pos of 0 resumes a walk. StrAnd, CountTokens and GetTokenAfter all walk through
 * GetToken, so they change what a later Pos 0 call resumes from.
 */
#include "store/QStrings.h"

#include "store/RuntimeError.h"

#include <charconv>
#include <utility>

namespace bb {

// InStr(3, "abcabc", "bc") finds 5. A Start past the end gives 0, even for an empty Find.
int32_t InStr(int32_t Start, const std::string& Source, const std::string& Find)
{
    const auto len = static_cast<int64_t>(Source.size());
    if (Start < 1 || Start > len)
        return 0;
    if (Find.empty())
        return Start;
    const size_t p = Source.find(Find, static_cast<size_t>(Start - 1));
    return p == std::string::npos ? 0 : static_cast<int32_t>(p + 1);
}

std::string QStrings::GetToken(const std::string& Source, int32_t& Pos, const std::string& Separator)
{
    // The text of the last call is kept as a copy. A walk along one string
    // (the same object, buffer and length as last time) neither compares nor
    // copies it again, so that walking a long list costs the length of the
    // list once and not once per token. Only a call with Pos 0 compares the
    // whole text, to decide whether it continues the last walk.
    const bool sameString = &Source == lastObject_ && Source.data() == lastData_ &&
                            Source.size() == LastSource.size();
    bool copied = sameString;
    // Pos 0 resumes at LastPos when the text equals the last one, and starts at 1 otherwise.
    if (Pos == 0) {
        if (Source != LastSource) {
            LastPos = 1;
            copied = false;
        } else {
            copied = true;
        }
        if (LastPos == 0)
            LastPos = 1;
        Pos = LastPos;
    }
    if (!copied)
        LastSource = Source;
    lastObject_ = &Source;
    lastData_ = Source.data();

    const auto len = static_cast<int64_t>(Source.size());
    // An empty token is the end signal: it comes for a position past the end and for a text that
    // ends in separators.
    if (Pos < 1 || Pos > len)
        return std::string();

    const size_t sepLen = Separator.size();
    const auto end = static_cast<int32_t>(len + 1);
    std::string token;
    // Without a separator nothing can split the text: the rest is one token.
    const size_t j = sepLen == 0 ? std::string::npos : Source.find(Separator, static_cast<size_t>(Pos - 1));
    if (j == std::string::npos) {
        token = Source.substr(static_cast<size_t>(Pos - 1));
        Pos = end;
    } else if (static_cast<int64_t>(j) + 1 > Pos) {
        token = Source.substr(static_cast<size_t>(Pos - 1), j + 1 - static_cast<size_t>(Pos));
        Pos = static_cast<int32_t>(j + 1 + sepLen);
    } else {
        // The text starts with separators: skip the whole run first.
        while (Source.compare(static_cast<size_t>(Pos - 1), sepLen, Separator) == 0)
            Pos += static_cast<int32_t>(sepLen);
        const size_t k = Source.find(Separator, static_cast<size_t>(Pos - 1));
        if (k == std::string::npos) {
            token = Source.substr(static_cast<size_t>(Pos - 1));
            Pos = end;
        } else {
            token = Source.substr(static_cast<size_t>(Pos - 1), k + 1 - static_cast<size_t>(Pos));
            Pos = static_cast<int32_t>(k + 1 + sepLen);
        }
    }
    LastPos = Pos;
    return token;
}

std::string QStrings::ReplaceStr(std::string& Source, const std::string& Find, const std::string& Replacement)
{
    if (Find.empty())
        return Source;
    // A replacement that holds the search text would be found again and again.
    const bool skipInserted = Replacement.find(Find) != std::string::npos;
    size_t p = Source.find(Find);
    while (p != std::string::npos) {
        Source.replace(p, Find.size(), Replacement);
        p = Source.find(Find, skipInserted ? p + Replacement.size() : p);
    }
    return Source;
}

std::string QStrings::TrimSpaces(const std::string& Source)
{
    size_t b = 0;
    size_t e = Source.size();
    while (b < e && Source[b] == ' ')
        ++b;
    while (e > b && Source[e - 1] == ' ')
        --e;
    return Source.substr(b, e - b);
}

std::string QStrings::StrAnd(std::string& ListA, std::string& ListB, const std::string& Separator)
{
    // Both arguments change: the longer list ends up in ListB, wrapped in separators. ListA is
    // always split at blanks. With " 1 2 ", " 2 3 4 " and a blank separator, the result is " 2 ".
    if (ListB.size() < ListA.size())
        std::swap(ListA, ListB);
    ListB = Separator + ListB + Separator;
    std::string result;
    int32_t pos = 1;
    for (;;) {
        const std::string t = GetToken(ListA, pos, " ");
        // The empty token ends the walk whatever the separator is.
        if (t.empty())
            break;
        std::string w = Separator + t + Separator;
        if (ListB.find(w) != std::string::npos)
            result += w;
    }
    return result;
}

int32_t QStrings::CountTokens(const std::string& Source, const std::string& Separator)
{
    int32_t pos = 0;
    int32_t n = 0;
    // The count starts at Pos 0. For a text equal to the last one walked, it counts only the
    // tokens left after LastPos.
    while (!GetToken(Source, pos, Separator).empty())
        ++n;
    return n;
}

std::string QStrings::GetTokenAfter(const std::string& Source, const std::string& Marker,
                                    const std::string& Separator, bool Continue)
{
    // For "a=1 2" with marker "=" and a blank, the first call returns "1" and a continuing call
    // returns "2". A missing marker gives the text "0".
    const bool sameWalk = Continue && Source == AfterSource && Marker == AfterMarker &&
                          Separator == AfterSeparator;
    if (!sameWalk) {
        const int32_t p = InStr(1, Source, Marker);
        if (p == 0)
            return "0";
        AfterPos = p + static_cast<int32_t>(Marker.size());
    }
    AfterSource = Source;
    AfterMarker = Marker;
    AfterSeparator = Separator;
    return GetToken(Source, AfterPos, Separator);
}

std::string QStrings::DelTokens(std::string& Source, const std::string& StartText, int16_t Count,
                                const std::string& Separator)
{
    // Counting starts at StartText, so the deletion runs through its (Count + 1)th separator: "x a
    // b c" with "a", Count 1 and a blank becomes "x c". Too few separators raise error 5.
    const int32_t p = InStr(1, Source, StartText);
    if (p == 0)
        return std::string();
    const auto len = static_cast<int32_t>(Source.size());
    int32_t seen = 0;
    int32_t i = p;
    bool found = false;
    for (; i <= len; ++i) {
        if (Source.compare(static_cast<size_t>(i - 1), Separator.size(), Separator) == 0 &&
            ++seen == Count + 1) {
            found = true;
            break;
        }
    }
    if (!found)
        throw RuntimeError(5);
    Source = Source.substr(0, static_cast<size_t>(p - 1)) + Source.substr(static_cast<size_t>(i));
    return Source;
}

void QStrings::DelStrFromTo(std::string& Source, const std::string& FromText, const std::string& ToText)
{
    const int32_t a = InStr(1, Source, FromText);
    const int32_t b = InStr(1, Source, ToText);
    // The 1-based positions are used as lengths, so the first character of FromText is kept and
    // the first of ToText dropped: "x[abc]y" with "[" and "]" becomes "x[y".
    Source = Source.substr(0, static_cast<size_t>(a)) + Source.substr(static_cast<size_t>(b));
}

std::string NumText(int32_t n)
{
    return std::to_string(n);
}

bool NumListContains(const std::string& List, int32_t n)
{
    return List.find(" " + NumText(n) + " ") != std::string::npos;
}

bool NumListAdd(std::string& List, int32_t n)
{
    if (NumListContains(List, n))
        return false;
    if (List.empty())
        List = " ";
    List += NumText(n) + " ";
    return true;
}

bool NumListRemove(std::string& List, int32_t n)
{
    if (!NumListContains(List, n))
        return false;
    // ReplaceStr resumes at each removal, so repeats go too: " 5 5 " becomes " ".
    QStrings::ReplaceStr(List, " " + NumText(n) + " ", " ");
    return true;
}

void NumListNormalize(std::string& List)
{
    if (List.empty() || List.front() != ' ')
        List.insert(List.begin(), ' ');
    if (List.back() != ' ')
        List.push_back(' ');
}

bool ParseRecipeNum(std::string_view Token, int32_t& Num)
{
    const char* b = Token.data();
    const char* e = b + Token.size();
    // One leading plus is allowed, and from_chars takes a minus itself. "+12" and "007" parse as
    // 12 and 7. "+-1", text after the digits, and values outside 32 bits fail and leave Num
    // unchanged.
    if (b != e && *b == '+') {
        ++b;
        if (b != e && *b == '-')
            return false;
    }
    if (b == e)
        return false;
    int32_t v = 0;
    const auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e)
        return false;
    Num = v;
    return true;
}

} // namespace bb
