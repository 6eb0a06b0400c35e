/*
 * Runs Keyferry's window over simulated keypads and fake services in a temporary folder, and lets
 * a test drive and read it by object name. A test constructs the rig from a keypad setup, writes
 * the files or settings it needs, then calls Start, which creates the window. Pressing, triggering
 * and reading the boxes look inside that window, so they need Start first. The dialog helper
 * stands apart from the rig: it has to be armed before the step that opens a modal dialog, because
 * that step does not return until the dialog closes.
 */
#include "tests/keyferry/KeyferryRig.h"
#include "platform/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <stdexcept>

namespace keyloom::downloader::forms::testkit {

namespace {

// Runs in Rig's initializer list between the creation of devices and the dereference of bus(), so
// a setup that is not accepted throws with its error text before the pointer is used.
DeviceSide& Checked(DeviceSide& devices) {
    if (!devices.ok()) throw std::invalid_argument(devices.error());
    return devices;
}

DeviceOptions DryRun(std::string_view devices) {
    DeviceOptions options;
    options.simulate = std::string(devices);
    options.fast = true;
    return options;
}

} // namespace

// The members depend on their order in the class: bus needs devices, root needs temp, documents
// and program need root. The window comes last, so it is destroyed before the services it was
// given.
Rig::Rig(std::string_view setup)
    : devices(DryRun(setup), {}, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }),
      bus(*Checked(devices).bus()), root(temp.path().toStdString()),
      documents(root), program{root / "program", root / "program", std::string()} {
    fs::create_directories(root / "program");
}

Rig::~Rig() = default;

KeyferryWindow& Rig::Start(const std::vector<std::string>& arguments, bool startupTimer) {
    form =
        std::make_unique<KeyferryWindow>(KeyferryServices{devices.link(), drives, prompts, prompts, launcher},
                                         PrepareKeyferryFolders(program, documents));
    form->start(arguments);
    // Stopped right after start() and before the test waits on anything, so that no detection runs
    // besides the one the test asks for.
    if (!startupTimer) form->findChild<QTimer*>(QStringLiteral("tmrStartup"))->stop();
    form->show();
    return *form;
}

KeyferryWindow& Rig::Restart(const std::vector<std::string>& arguments) {
    form->close();
    // Start creates the new window before its assignment destroys a previous one. The reset makes
    // sure the old window is gone before the new one reads the same folders.
    form.reset();
    return Start(arguments);
}

fs::path Rig::WriteFile(const std::string& name, const std::string& content) {
    const fs::path path = root / name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete when the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// The count goes into the header only. WriteCkd(name, 48) says Number_Of_Keys=48 but still writes
// just the sections KEY0 to KEY3.
fs::path Rig::WriteCkd(const std::string& name, int numberOfKeys) {
    std::string text = "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=" + std::to_string(numberOfKeys) + "\r\n";
    for (int key = 0; key < 4; ++key) {
        text += "[KEY" + std::to_string(key) + "]\r\nLevel_1_Codes=1c\r\nL1_MacroMode=0\r\n" +
                "Level_2_Codes=32\r\nL2_MacroMode=0\r\n";
    }
    return WriteFile(name, text);
}

fs::path Rig::SettingsFolder() const {
    return documents.UserDocuments() / "Korvell" / "KeyloomRKxx";
}

void Rig::StoreDownloadMode(int mode) {
    fs::create_directories(SettingsFolder());
    std::ofstream(SettingsFolder() / "Keyferry.ini") << "[CONFIGURATION]\r\nDownloadMode=" << mode << "\r\n";
}

QString Rig::Progress() const {
    return form->findChild<QPlainTextEdit*>(QStringLiteral("memoProgress"))->toPlainText();
}

QString Rig::Keypad() const {
    return form->findChild<QPlainTextEdit*>(QStringLiteral("memoKeypad"))->toPlainText();
}

void Rig::Press(const char* objectName) {
    auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    if (!button) throw std::invalid_argument(std::string("no button ") + objectName);
    QTest::mouseClick(button, Qt::LeftButton);
}

void Rig::Trigger(const char* actionName) {
    auto* action = form->findChild<QAction*>(QString::fromLatin1(actionName));
    if (!action) throw std::invalid_argument(std::string("no menu item ") + actionName);
    action->trigger();
}

// Menu items are QActions and not buttons, so the "mi" prefix picks the way: "miLaunchBootloader"
// is triggered, "btnReboot" is clicked.
void Rig::ConnectAndPress(const char* objectName) {
    Press("btnConnect");
    if (std::string_view(objectName).starts_with("mi")) {
        Trigger(objectName);
    } else {
        Press(objectName);
    }
}

void WhenDialogShown(const char* objectName, std::function<void(QDialog&)> act) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    // The name is copied into the lambda, since the caller's pointer need not live until the timer
    // fires. Other modal dialogs are passed over and the polling goes on.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, name = QString::fromLatin1(objectName), act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name) return;
        // Stopped before act runs: act may enter an event loop of its own, where another tick
        // would call it again. deleteLater keeps the timer, and with it this running lambda, alive
        // until control is back in the event loop.
        poll->stop();
        poll->deleteLater();
        act(*dialog);
        // A check that failed inside act left the dialog open: close it, so the test ends.
        if (dialog->isVisible()) dialog->reject();
    });
    poll->start();
}

QString Shown(const char* text) {
    return platform::ShownText(text);
}

} // namespace keyloom::downloader::forms::testkit
