#pragma once
// The numbers of a number list held for lookups: whether a number's text
// stands in the list as a whole token (as a search of the list's text for a
// blank, the text and a blank finds it), answered without reading the list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bb {

class NumberSet {
public:
    NumberSet() = default;
    explicit NumberSet(std::string_view list) { Assign(list); }

    // Takes the tokens of a blank-separated list.
    void Assign(std::string_view list);

    // Whether `text` is one of the list's tokens. A text that is empty or
    // holds a blank is no token: the caller searches the list's text itself.
    bool Contains(std::string_view text) const;

private:
    std::vector<int32_t> numbers_;   // tokens written plainly as numbers, ascending
    std::vector<std::string> other_; // any other token, ascending
};

} // namespace bb
