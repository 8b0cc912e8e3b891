#include "store/NumberSet.h"

#include <algorithm>
#include <charconv>

namespace bb {

namespace {

// The value of a number written plainly (as the program writes numbers:
// decimal digits without a leading zero or plus sign, an optional minus
// sign, within 32 bits). Two such texts are equal exactly when their values are.
bool PlainNumber(std::string_view token, int32_t& value)
{
    const std::size_t digits = !token.empty() && token[0] == '-' ? 1 : 0;
    if (token.size() == digits || (token[digits] == '0' && token.size() > digits + 1) || token == "-0")
        return false;
    const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
    return r.ec == std::errc() && r.ptr == token.data() + token.size();
}

} // namespace

void NumberSet::Assign(std::string_view list)
{
    numbers_.clear();
    other_.clear();
    std::size_t i = 0;
    while (i < list.size()) {
        if (list[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = list.find(' ', i);
        if (end == std::string_view::npos)
            end = list.size();
        const std::string_view token = list.substr(i, end - i);
        // A token at either end with no blank beside it is not found by a
        // search for a blank, the token and a blank.
        const bool bounded = i > 0 && end < list.size();
        i = end;
        if (!bounded)
            continue;
        int32_t v = 0;
        if (PlainNumber(token, v))
            numbers_.push_back(v);
        else
            other_.emplace_back(token);
    }
    // A set the program wrote is in order already.
    if (!std::is_sorted(numbers_.begin(), numbers_.end()))
        std::sort(numbers_.begin(), numbers_.end());
    std::sort(other_.begin(), other_.end());
}

bool NumberSet::Contains(std::string_view text) const
{
    if (text.empty() || text.find(' ') != std::string_view::npos)
        return false;
    int32_t v = 0;
    if (PlainNumber(text, v))
        return std::binary_search(numbers_.begin(), numbers_.end(), v);
    return std::binary_search(other_.begin(), other_.end(), text,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

} // namespace bb
