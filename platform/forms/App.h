#pragma once
// The language's global objects Screen, App and Clipboard:
//   rt::Screen.Width(), rt::App.Path(), rt::Clipboard.SetText("...").
// The objects hold no state of their own (it lives in the runtime, safe at static
// initialisation), so they are constants and every member is const.
#include "platform/gfx/Image.h"

#include <string>
#include <vector>

namespace rt {

class Control;
class Form;

class ScreenObject {
public:
    // Twips of the screen (a virtual 1920 x 1080 pixel screen unless the front-end sets it).
    double Width() const;
    double Height() const;
    double TwipsPerPixelX() const { return 15; }
    double TwipsPerPixelY() const { return 15; }
    void SetSizePx(int width, int height) const; // the front-end

    int MousePointer() const;
    void SetMousePointer(int pointer) const;

    Form* ActiveForm() const;
    Control* ActiveControl() const;

    // Installed font families (Windows-1252 names, sorted).
    int FontCount() const;
    std::string Fonts(int index) const; // "" outside
    void SetFonts(std::vector<std::string> names) const; // the front-end or tests
};

class AppObject {
public:
    // The program's folder (no trailing separator) and name without extension.
    std::string Path() const;
    std::string EXEName() const;
    void SetPath(std::string path) const; // tests
    const std::string& Title() const; // defaults to EXEName
    void SetTitle(std::string title) const;
    bool PrevInstance() const;
    void SetPrevInstance(bool on) const; // the single-instance check
    int Major() const;
    int Minor() const;
    int Revision() const;
    void SetVersion(int major, int minor, int revision) const;
    int LogMode() const;
    bool TaskVisible() const;
    void SetTaskVisible(bool on) const;
    const std::string& CompanyName() const;
    void SetCompanyName(std::string name) const;
    const std::string& Comments() const;
    void SetComments(std::string text) const;
    // Asks the program to end once the handler that called it has returned (the front-end
    // then unloads the forms and leaves its loop); Terminated tells whether it was asked.
    void Terminate() const;
    bool Terminated() const;
};

class ClipboardObject {
public:
    std::string GetText(int format = 1) const; // vbCFText
    void SetText(std::string text, int format = 1) const;
    gfx::Image GetData(int format = 2) const;  // vbCFBitmap
    void SetData(const gfx::Image& picture, int format = 2) const;
    bool GetFormat(int format) const;
    void Clear() const;
};

// The language's Command: the program's arguments as one text, joined by one blank
// (Windows-1252). The front-end sets it from the process's arguments; tests set it directly.
std::string Command();
void SetCommand(std::string commandLine);
// The same arguments one by one, as the process received them (Windows-1252).
std::vector<std::string> CommandArgs();
void SetCommandArgs(std::vector<std::string> args); // also sets Command()

inline constexpr ScreenObject Screen{};
inline constexpr AppObject App{};
inline constexpr ClipboardObject Clipboard{};

namespace detail {
void ResetGlobals(); // Screen pointer/size, clipboard and App overrides (runtime reset)
}

} // namespace rt
