#pragma once

#include "tests/editor/ScriptedPlatform.h"

#include "definition/CkdFile.h"
#include "editor/main/EditorController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace keyloom::editor::test {

namespace fs = std::filesystem;

// A controller over a scratch folder tree: program/ (resources and companions), docs/ and shared/
// (the two documents folders) and work/ (where the user keeps definitions).
class ControllerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "keyloom-editor-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        program = root / "program";
        work = root / "work";
        fs::create_directories(program);
        fs::create_directories(work);
        fake.userDocuments = root / "docs";
        fake.sharedDocuments = root / "shared";
        fs::create_directories(fake.userDocuments);
        fs::create_directories(fake.sharedDocuments);
        NewController();
    }
    // A controller as the program creates it, before its Start.
    void NewController() {
        controller = std::make_unique<EditorController>(fake, fake.platform(), fake,
                                                        ProgramFolders{program, program, ""});
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    static void WriteText(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The whole file; empty when it is missing.
    static std::string ReadText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A definition file with the given model whose first key types the given byte.
    fs::path MakeDefinitionFile(const std::string& name, int keys, std::uint8_t firstCode = 0x1C) {
        definition::KeypadDefinition made;
        made.SetModel(keys);
        made.Clear();
        made.keys[0].Level_1_Codes[0] = firstCode;
        const fs::path path = work / name;
        definition::WriteDefinition(made, path);
        return path;
    }
    void OpenFile(const fs::path& path) {
        fake.files.push_back(path);
        controller->Open();
        fake.log.clear();
    }
    // An unsaved change that New and Open would lose.
    void MakeChange() {
        controller->definition().keys[1].Level_1_Codes[0] = 0x32;
        controller->SetModified();
    }
    bool ChangeKept() const { return controller->definition().keys[1].Level_1_Codes[0] == 0x32; }
    // The log with the work folder left out of paths.
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        const std::string prefix = work.string() + "/";
        for (std::string line : fake.log) {
            for (auto at = line.find(prefix); at != std::string::npos; at = line.find(prefix))
                line.erase(at, prefix.size());
            lines.push_back(line);
        }
        return lines;
    }

    fs::path root, program, work;
    ScriptedPlatform fake;
    std::unique_ptr<EditorController> controller;
};

} // namespace keyloom::editor::test
