#pragma once
// Test doubles for the window-system services: scripted message boxes, a
// recording hourglass, a pump that runs a hook, and a file-system service over
// real folders with an injected drive list.
#include "store/FileSystem.h"
#include "store/Host.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace bb::test {

struct ShownMessage {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::string title;
};

// Answers message boxes from a script; when the script is empty it answers the
// first button (OK or Yes). Every box shown is recorded.
class ScriptedMessages : public MessageService {
public:
    std::deque<MsgResult> answers;
    std::vector<ShownMessage> shown;
    int unscripted = 0;
    // Runs while a box is on show, before it is answered, with its text: a
    // real box runs the event loop meanwhile, and the user may act elsewhere
    // (put the disc back, free some space).
    std::function<void(const std::string&)> onShow;

    MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                     const std::string& title) override;
    // Texts of all boxes shown so far.
    std::vector<std::string> Texts() const;
};

class RecordingWait : public WaitService {
public:
    int depth = 0;               // how many times on without off, never below 0
    std::vector<bool> calls;     // every call in order
    void SetHourglass(bool on) override;
};

class HookPump : public EventPump {
public:
    std::function<void()> hook;  // runs on every DoEvents when set
    int count = 0;
    void DoEvents() override;
};

// Real files under real folders; the drive list is whatever the test puts in `drives`.
class FolderFileSystem : public FileSystemService {
public:
    std::vector<DriveInfo> drives;
    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    void CopyFile(const std::string& src, const std::string& dst, bool overwrite) override;
    std::vector<DriveInfo> Drives() override { return drives; }
    std::string Resolve(const std::string& path) override { return path; }
};

} // namespace bb::test
