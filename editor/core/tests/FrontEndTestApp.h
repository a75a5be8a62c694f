// Editor windows seen through the Qt front-end in a test program: one application for the
// program (offscreen unless a display is asked for), screenshots of windows and a pixel count.
#pragma once

#include "frontend/qt/Binder.h"
#include "frontend/qt/FormWindow.h"
#include "frontend/qt/FrontEnd.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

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

// The form's window, once shown and up to date, as the file `datei` in the screenshot folder.
inline void Bildschirmfoto(qtfe::FrontEnd& frontEnd, rt::Form& form, const char* datei) {
    qtfe::FormWindow* fenster = frontEnd.binder().WindowOf(form);
    ASSERT_NE(fenster, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    frontEnd.binder().Flush();
    QApplication::processEvents();
    ASSERT_TRUE(qtfe::SaveScreenshot(fenster, (BildschirmfotoOrdner() / datei).string()));
}

// Pixels of the widget's grab in the colour (RGB).
inline long FarbPixel(QWidget* w, QRgb farbe) {
    const QImage bild = w->grab().toImage();
    long n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) n += (bild.pixel(x, y) & 0xFFFFFF) == farbe;
    return n;
}

} // namespace editortest
