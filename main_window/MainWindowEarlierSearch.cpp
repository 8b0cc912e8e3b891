// The earlier word search, kept beside the one the search window uses.
#include "main_window/MainWindow.h"

#include "editor/Search.h"
#include "editor/SearchWindow.h"
#include "platform/Cp1252.h"
#include "platform/ListView.h"
#include "store/FileSystem.h"
#include "store/QStrings.h"
#include "store/RuntimeError.h"

#include <QCheckBox>

namespace bb {

void MainWindow::FindRecipesOld2(const std::string& Words)
{
    if (Words.empty())
        return;
    if (!lvwX[2] || !objQStrings)
        throw RuntimeError(91);

    // Both word-index files must be there before the list is emptied: without
    // them every word would look absent and the list would be left empty.
    for (const std::string& path : {strSearchQDBFileName(), strSearchINDFileName()})
        if (!fso || !fso->FileExists(path))
            throw RuntimeError(53, "File not found: " + path);

    ListView& list = *lvwX[2];
    const std::string listTag = ToCp1252(list.Tag);
    const bool restricted =
        frmSearch && frmSearch->chkOnly && frmSearch->chkOnly->isChecked() && listTag != "*";
    std::string shown = listTag;

    list.SetRowCount(0);
    list.Tag = QString();

    QStrings& tokens = *objQStrings;
    int32_t pos = 1;
    std::string word = tokens.GetToken(Words, pos, " ");
    std::string result = Search::GetWordNums(strSearchQDBFileName(), strSearchINDFileName(), word);
    if (restricted)
        result = tokens.StrAnd(result, shown, " ");
    // Each further token narrows the result, in the order the tokens stand.
    for (word = tokens.GetToken(Words, pos, " "); !word.empty(); word = tokens.GetToken(Words, pos, " ")) {
        std::string numbers = Search::GetWordNums(strSearchQDBFileName(), strSearchINDFileName(), word);
        result = tokens.StrAnd(numbers, result, " ");
    }

    int32_t first = 1;
    ShowRecipesIn_lvwX2(result, first, 0, false);
    SimulateChoiceClick("");
}

} // namespace bb
