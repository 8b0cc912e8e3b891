// Fuzz target of the categories file reader: any bytes either load or are
// reported as a RuntimeError naming the fault; nothing else may happen.
#include "store/Categories.h"
#include "store/RuntimeError.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        bb::ParseCategories(bytes, "Categories.ctg");
    } catch (const bb::RuntimeError&) {
    }
    return 0;
}
