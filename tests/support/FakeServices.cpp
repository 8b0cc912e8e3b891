#include "tests/support/FakeServices.h"

#include "store/RuntimeError.h"

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace bb::test {

MsgResult ScriptedMessages::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                   const std::string& title)
{
    shown.push_back({text, buttons, icon, title});
    if (onShow)
        onShow(std::string(text));   // a copy: the hook may show boxes of its own
    if (!answers.empty()) {
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    // Unscripted boxes take the first button; a prompt that keeps coming back
    // (a retry loop the test did not script) ends the test instead of hanging it.
    if (++unscripted > 100)
        throw std::runtime_error("message box repeated without a scripted answer: " + text);
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes : MsgResult::OK;
}

std::vector<std::string> ScriptedMessages::Texts() const
{
    std::vector<std::string> out;
    for (const auto& m : shown)
        out.push_back(m.text);
    return out;
}

void RecordingWait::SetHourglass(bool on)
{
    calls.push_back(on);
    depth = on ? depth + 1 : (depth > 0 ? depth - 1 : 0);
}

void HookPump::DoEvents()
{
    ++count;
    if (hook)
        hook();
}

bool FolderFileSystem::FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FolderFileSystem::FolderExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void FolderFileSystem::CopyFile(const std::string& src, const std::string& dst, bool overwrite)
{
    // The same error numbers as the real service: 53 no source, 76 no target
    // folder, 58 target exists without overwrite, 75 anything else.
    std::error_code ec;
    if (!fs::is_regular_file(src, ec))
        throw RuntimeError(53);
    fs::path target(dst);
    if (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec))
        throw RuntimeError(76);
    if (!overwrite && fs::exists(target, ec))
        throw RuntimeError(58);
    fs::copy_file(src, dst, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, ec);
    if (ec)
        throw RuntimeError(75);
}

} // namespace bb::test
