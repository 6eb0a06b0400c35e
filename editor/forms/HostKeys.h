#pragma once

#include "codes/KeyCharacter.h"

#include <QString>

namespace keyloom::editor::forms {

using HostKeyPress = codes::HostKeyPress;

// A key press of the toolkit as host typing takes it (codes::HostKeyDown).
HostKeyPress HostKeyDown(int qtKey, const QString& text);

} // namespace keyloom::editor::forms
