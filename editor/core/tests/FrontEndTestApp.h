// Editor windows seen through the Qt front-end in a test program: one application for the
// program (offscreen unless a display is asked for), screenshots of windows and a pixel count.
#pragma once

#include "frontend/qt/Binder.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/FormWindow.h"
#include "frontend/qt/FrontEnd.h"
#include "frontend/qt/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace editortest {

// `programm` names the test program; it must outlive the application (a literal does).
inline void QtAnwendungSicherstellen(const char* programm) {
    if (qApp) return;
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programm), nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(argc, argv);
}

// A front end for a test: an error, or a box nobody expected (an error's, say), lands in `fehler`
// and the box is rejected, so the test fails with its text instead of waiting for a user. A box
// whose text `erwartet` (when given) lists is answered with its default button.
inline std::unique_ptr<qtfe::FrontEnd> PruefFrontEnd(std::vector<std::string>& fehler,
                                                      const std::vector<std::string>* erwartet = nullptr) {
    auto frontEnd = std::make_unique<qtfe::FrontEnd>();
    frontEnd->binder().SetErrorHandler([&fehler](const std::exception& e) { fehler.push_back(e.what()); });
    frontEnd->dialogs().SetShowHook([&fehler, erwartet](QWidget* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        const std::string text = box ? qtfe::FromQt(box->text()) : std::string("a dialog");
        if (box && erwartet && std::find(erwartet->begin(), erwartet->end(), text) != erwartet->end()) {
            if (QPushButton* b = box->defaultButton())
                b->click();
            else
                box->accept();
            return;
        }
        fehler.push_back("a box came up: " + text);
        if (auto* dlg = qobject_cast<QDialog*>(d)) dlg->reject();
    });
    return frontEnd;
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
