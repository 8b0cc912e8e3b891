/*
 * Checks that a RuntimeError built from each of four error numbers keeps that number and carries
 * the matching standard description text.
 */
#include "store/RuntimeError.h"
#include <gtest/gtest.h>

TEST(RuntimeErrorTest, StandardDescriptions)
{
    struct Case { int number; const char* text; };
    for (const Case& c : {Case{52, "Bad file name or number"}, Case{53, "File not found"},
                          Case{63, "Bad record number"}, Case{75, "Path/File access error"}}) {
        bb::RuntimeError e(c.number);
        EXPECT_EQ(e.number, c.number);
        EXPECT_EQ(e.description, c.text);
    }
}
