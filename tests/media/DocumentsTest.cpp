// The sample reference documents hold every anchor of their tables of
// contents, and the browser pane lands on them.
#include "media/ReferenceDocuments.h"
#include "platform/BrowserPane.h"

#include <QFile>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bb {
namespace {

// Joins the bare document name onto the sample documents folder of the source tree, so the tests
// read the shipped files themselves.
std::string SamplePath(const std::string& document)
{
    return std::string(BRINEBOOK_SOURCE_DIR) + "/sample/documents/" + document;
}

// Returns the whole file as bytes, or an empty string when it cannot be opened, so one emptiness
// check catches both a missing file and an empty one.
std::string ReadAll(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// One document under test: its file name, the function that returns its table of contents, and the
// number of entries that table must hold.
struct DocumentCase {
    const std::string* document;
    const std::vector<DocumentEntry>& (*table)();
    size_t rows;
};

class SampleDocumentTest : public ::testing::TestWithParam<int> {
protected:
    static DocumentCase Case(int i)
    {
        // Parameter 0 selects the knots document with 45 entries; any other value selects the tips
        // document with 99.
        return i == 0 ? DocumentCase{&kKnotsDocument, &KnotsTable, 45}
                      : DocumentCase{&kTipsDocument, &TipsTable, 99};
    }
};

TEST_P(SampleDocumentTest, HoldsANamedAnchorForEveryEntry)
{
    const DocumentCase c = Case(GetParam());
    const std::string html = ReadAll(SamplePath(*c.document));
    ASSERT_FALSE(html.empty()) << *c.document;
    ASSERT_EQ(c.table().size(), c.rows);
    std::set<std::string> missing;
    for (const DocumentEntry& e : c.table()) {
        const std::string anchor = e.Anchor;
        // An entry without an anchor opens the document at its top, so it has no target to look
        // for.
        if (anchor.empty())
            continue;
        ASSERT_EQ(anchor[0], '#') << e.Title;
        // The leading '#' is dropped before searching, e.g. "#TheBiminiTwist" must appear in the
        // file as name="TheBiminiTwist".
        if (html.find("name=\"" + anchor.substr(1) + "\"") == std::string::npos)
            missing.insert(anchor);
    }
    // Gtest builds the failure message only when the expectation fails, so begin() is dereferenced
    // only on a non-empty set; only the first missing anchor is named.
    EXPECT_TRUE(missing.empty()) << *c.document << " lacks " << *missing.begin();
    // Stored text is code page 1252 with CR LF line ends; the documents keep
    // to ASCII and entities, so they read the same in either encoding.
    for (unsigned char ch : html)
        ASSERT_LT(ch, 0x80) << *c.document;
    // Checks only the first line end, whose LF must come right after a CR. A file with no LF fails
    // too, because npos + 1 wraps to 0.
    EXPECT_EQ(html.find("\n"), html.find("\r\n") + 1);
}

TEST_P(SampleDocumentTest, TheBrowserPaneOpensTheLastEntryFurtherDownThanTheFirst)
{
    const DocumentCase c = Case(GetParam());
    BrowserPane pane;
    // The pane is sized and shown before navigating, so it has a fixed view height to scroll
    // within.
    pane.resize(500, 300);
    pane.show();
    const std::string folder = std::string(BRINEBOOK_SOURCE_DIR) + "/sample/documents/";
    pane.Navigate(QString::fromStdString(DocumentAddress(folder, *c.document, c.table().front())));
    ASSERT_TRUE(pane.PageFound());
    const int top = pane.verticalScrollBar()->value();
    pane.Navigate(QString::fromStdString(DocumentAddress(folder, *c.document, c.table().back())));
    ASSERT_TRUE(pane.PageFound());
    // The pane reports the anchor without its '#', hence substr(1) on the table's anchor.
    EXPECT_EQ(pane.CurrentAnchor().toStdString(), std::string(c.table().back().Anchor).substr(1));
    EXPECT_GT(pane.verticalScrollBar()->value(), top);
}

INSTANTIATE_TEST_SUITE_P(KnotsAndTips, SampleDocumentTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Knots" : "Tips");
                         });

} // namespace
} // namespace bb
