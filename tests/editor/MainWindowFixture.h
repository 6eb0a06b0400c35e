#pragma once

#include "editor/forms/EditorWindow.h"
#include "tests/editor/ScriptedPlatform.h"

#include <QObject>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <memory>

namespace keyloom::editor::test {

// The editor's real main window over the scripted platform, its folders inside a fresh folder. A test
// class derives from it, calls SetUp and TearDown from its init and cleanup slots, and finds the window's
// controls by their names.
class MainWindowFixture : public QObject {
protected:
    // The windows behind Properties, About and Shortcut; the scripted platform records them unless a
    // test brings the real ones.
    virtual ModalWindows* Windows() { return fake.get(); }
    // After the start, before the window shows.
    virtual void Started() {}

    std::filesystem::path Root() const { return dir->path().toStdString(); }
    template <typename Widget = QWidget> Widget* Find(const QString& name) const {
        return form->findChild<Widget*>(name);
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedPlatform> fake;
    std::unique_ptr<forms::EditorWindow> form;

    // Started and shown.
    void SetUp() {
        dir = std::make_unique<QTemporaryDir>();
        fake = std::make_unique<ScriptedPlatform>();
        std::filesystem::create_directories(Root() / "program");
        fake->userDocuments = Root() / "docs";
        fake->sharedDocuments = Root() / "shared";
        fake->desktop = Root() / "Desktop";
        form = std::make_unique<forms::EditorWindow>(
            fake->platform(), platform::ProgramFolders{Root() / "program", Root() / "program", ""},
            Windows());
        form->start({});
        Started();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() {
        form.reset();
        fake.reset();
        dir.reset();
    }
};

} // namespace keyloom::editor::test
