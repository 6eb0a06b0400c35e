// Shows one of the editor's dialogs on its own with sample data, to look at it under a display server.
#include "editor/dialogs/AboutDialog.h"
#include "editor/dialogs/PropertiesDialog.h"
#include "editor/dialogs/ShortcutWizard.h"
#include "editor/tools/DesktopEntryWriter.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtLauncher.h"
#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>

using namespace keyloom;
using namespace keyloom::editor;

// Opens the dialog named by the first argument. The exit code is 0 after a dialog has run, except
// that a wizard left without accepting gives 1; an unknown or absent name gives 2 and the usage
// line.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const char* name = argc > 1 ? argv[1] : "";
    platform::QtMessageBoxes boxes;
    platform::QtFileDialogs fileDialogs;
    platform::QtLauncher launcher;
    // Compares the first ten characters, the length of "properties", so "properties24" enters here
    // too; the full comparison below then picks 24 keys for it and 48 for other endings.
    if (std::strncmp(name, "properties", 10) == 0) {
        definition::KeypadDefinition definition;
        definition.Number_Of_Keys = std::strcmp(name, "properties24") == 0 ? 24 : 48;
        dialogs::PropertiesDialog dialog(definition, [] { std::puts("modified"); });
        dialog.exec();
        // The dialog works on this definition, so printing its fields after exec shows what was
        // changed or kept.
        const auto& g = definition.globals;
        std::printf("Key_Roll_Over=%d Character_Pacing=%d LED_Function=%d LED2_Function=%d LED3_Function=%d "
                    "USB_Device_Type=%d\n",
                    g.Key_Roll_Over, g.Character_Pacing, g.LED_Function, g.LED2_Function, g.LED3_Function,
                    g.USB_Device_Type);
        return 0;
    }
    if (std::strcmp(name, "shortcut") == 0) {
        tools::DesktopEntryWriter writer;
        tools::ShortcutPlaces places{
            QCoreApplication::applicationDirPath().toStdString(), "Keyferry",
            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString()};
        dialogs::ShortcutWizard dialog(boxes, fileDialogs, writer, places, QDir::homePath().toStdString());
        // Turns the dialog's result into the exit code, so a calling script can tell a finished
        // wizard from a cancelled one.
        return dialog.exec() == QDialog::Accepted ? 0 : 1;
    }
    if (std::strcmp(name, "about") == 0) {
        dialogs::AboutDialog dialog(
            launcher, [] { return QDir::homePath().toStdString() + "/Documents/Korvell/KeyloomRKxx"; });
        dialog.exec();
        return 0;
    }
    std::fprintf(stderr, "usage: dialogs_preview properties|properties24|shortcut|about\n");
    return 2;
}
