#pragma once
// The data folder the crash tests start from (six stock recipes, four of the
// user's, the categories with favorites and a pictures set, an empty picture
// folder and a photograph beside the data folder), and the work folder they
// copy it into for every case: in memory where the system offers it (/dev/shm),
// since they make and sync over a thousand folders and a killed process leaves
// the same files there as on a disk.
#include "tests/support/CategoriesFixture.h"
#include "tests/support/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

namespace bb::test {

class CrashFolderTest : public ::testing::Test {
protected:
    DataFolder templ;
    std::string work;   // ends with "/"

    void SetUp() override
    {
        std::vector<Rec> stock, custom;
        // The stock titles carry quotes for the batch rewrite to take out.
        for (int i = 1; i <= 6; ++i)
            stock.push_back({"Stock \"" + std::to_string(i) + "\"",
                             "{\\rtf1 stock text " + std::string(i * 40, 's') + "}"});
        for (int i = 1; i <= 4; ++i)
            custom.push_back({"Mine " + std::to_string(i), "{\\rtf1 my text " + std::string(i * 25, 'm') + "}"});
        templ.Stock(stock).Custom(custom).Folder("Data/Food Photos").File("photo.jpg", "a photograph").File(
            "Data/Categories.ctg", CategoriesFileBytes(10, {{"MY FAVORITES", " 2 8 "},
                                                            {"ALL RECIPES WITH PICTURES", " 3 8 "},
                                                            {"BUYING AND PREPARATION TIPS", "TIPS"},
                                                            {"VIDEO", "VIDEO"},
                                                            {"KNOTS", "KNOTS"},
                                                            {"ALL RECIPES", "*"},
                                                            {"SALMON", " 1 2 "}}));
        std::string shm = "/dev/shm/brinebook-crash-XXXXXX";
        work = std::filesystem::is_directory("/dev/shm") && ::mkdtemp(shm.data()) ? shm + "/" : templ.Root() + "work/";
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(work, ec);
    }

    // A fresh copy of the template's data folder (and the photograph beside
    // it); returns the data folder.
    std::string Fresh()
    {
        namespace fs = std::filesystem;
        fs::remove_all(work);
        fs::create_directories(work);
        fs::copy(templ.Data(), work + "Data", fs::copy_options::recursive);
        fs::copy(templ.Path("photo.jpg"), work + "photo.jpg");
        return work + "Data/";
    }
};

} // namespace bb::test
