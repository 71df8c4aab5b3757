#pragma once
// The whole program: start-up, the main window, the event loop. main() is
// this call; the start-up benchmark runs it too, with a hook.
#include <functional>

class QWidget;

namespace rezirezu::app {

// `shown` runs once the main window is shown, before the event loop starts.
// Returns the program's exit status.
int RunProgram(int argc, char** argv, const std::function<void(QWidget&)>& shown = {});

}  // namespace rezirezu::app
