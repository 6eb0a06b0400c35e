#pragma once

#include "editor/forms/EditorWindow.h"
#include "tests/editor/ScriptedPlatform.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace keyloom::editor::test {

// The editor's real main window over the scripted platform, its folders inside dir, created and shown.
inline std::unique_ptr<forms::EditorWindow> MakeMainWindow(const QTemporaryDir& dir, ScriptedPlatform& fake) {
    const std::filesystem::path root = dir.path().toStdString();
    std::filesystem::create_directories(root / "program");
    fake.userDocuments = root / "docs";
    fake.sharedDocuments = root / "shared";
    auto form = std::make_unique<forms::EditorWindow>(
        fake.platform(), platform::ProgramFolders{root / "program", root / "program", ""}, &fake);
    form->start({});
    form->show();
    return form;
}

} // namespace keyloom::editor::test
