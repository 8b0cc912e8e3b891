// Replacing a whole record pair from outside the long update (the batch
// rewrites of the maintenance tools use it).
#include "store/RecordStore.h"

#include <filesystem>

namespace bb {

void RecordStore::ReplaceRecordPair(const std::string& tempRec, const std::string& tempInd,
                                    const std::string& rec, const std::string& ind)
{
    CloseAll();
    bool committed = false;
    try {
        ReplacePair(tempRec, tempInd, Res(rec), Res(ind), committed);
    } catch (const RuntimeError&) {
        if (!committed) {
            // The old pair stands; the unfinished marker goes.
            std::error_code ec;
            std::filesystem::remove(strPath + "Recipes Replace Temp.mrk", ec);
            throw;
        }
        // The marker names the complete new pair: finish the renames now, or
        // leave them to the next start-up.
        bool done = false;
        try {
            done = RecoverInterruptedUpdate();
        } catch (const RuntimeError&) {
        }
        if (!done)
            throw;
    }
}

} // namespace bb
