// Editor windows seen through the Qt front-end in a test program: one application for the
// program (offscreen unless a display is asked for) and the folder screenshots go to.
#pragma once

#include <QApplication>

#include <cstdlib>
#include <filesystem>

namespace editortest {

// `programm` names the test program; it must outlive the application (a literal does).
inline void QtAnwendungSicherstellen(const char* programm) {
    if (qApp) return;
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programm), nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(argc, argv);
}

// SUITE_BINARY_DIR/screenshots (ctest sets the variable; "./screenshots" without it).
inline std::filesystem::path BildschirmfotoOrdner() {
    const char* dir = std::getenv("SUITE_BINARY_DIR");
    return std::filesystem::path(dir ? dir : ".") / "screenshots";
}

} // namespace editortest
