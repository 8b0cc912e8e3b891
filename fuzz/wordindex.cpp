// Fuzz target of the word-index reader: the input is split into "Search.ind"
// and "Search.qdb" (the first byte says how many 4-byte entries come first);
// the whole index is then read and three words are looked up, one of them
// taken from the input. Damaged files must give fewer entries, an empty
// number line or a RuntimeError, never a crash, a hang or an allocation
// beyond the files' size.
#include "fuzz/FuzzSupport.h"
#include "store/DataCheck.h"
#include "store/RuntimeError.h"
#include "store/WordIndex.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace bb::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string root = ScratchFolder("words");
    const auto [index, words] = SplitInput(data, size);
    const std::string qdb = root + "Search.qdb";
    const std::string ind = root + "Search.ind";
    Write(ind, index);
    Write(qdb, words);

    try {
        bb::ReadWordIndex(qdb, ind);
    } catch (const bb::RuntimeError&) {
    }
    // A word from the input itself (up to its first line end), so that hits
    // and misses both happen, plus the two ends of the byte order.
    const std::string first = words.substr(0, std::min(words.find_first_of("\r\n"), size_t(32)));
    for (const std::string& w : {first, std::string("a"), std::string("\xff")})
        bb::LookupWordNumbers(qdb, ind, w);
    bb::ParseNumberLine(words);
    bb::CheckWordIndexFiles(qdb, ind);
    return 0;
}
