#pragma once
// A started record store over a test data folder, with scripted message boxes.
#include "store/RecordStore.h"
#include "tests/support/DataFolder.h"
#include "tests/support/FakeServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace bb::test {

// Scripted message boxes whose hook runs when a box is shown (for example to
// put the disc back while the prompt is up).
using HookedMessages = ScriptedMessages;

class StoreFixture : public ::testing::Test {
protected:
    DataFolder df;
    HookedMessages msgs;
    RecordingWait wait;
    FolderFileSystem fsys;
    std::unique_ptr<RecordStore> store;
    int32_t totalRecipes = 0;

    // Starts the store as the main window does: paths, recovery, open, recount.
    RecordStore& Start(const std::string& commandLine = "")
    {
        store.reset();
        store = std::make_unique<RecordStore>(msgs, wait, fsys);
        store->strPath = df.Data();
        EXPECT_TRUE(store->ChoosePaths(commandLine));
        store->OpenQDB_IND_Normal();
        totalRecipes = store->RecalculateTotalRecipes();
        return *store;
    }
};

} // namespace bb::test
