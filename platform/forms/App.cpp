/*
 * Implements the global screen, application and clipboard objects and the command line over one
 * shared state. The objects hold nothing themselves: each call reads or writes that state, so a
 * value set through one is seen by all code. Changes of the mouse pointer and the clipboard are
 * also reported to the current observer, if there is one. Fonts and the title are worked out on
 * first use and then kept, and a reset puts everything back to its defaults.
 */
#include "platform/forms/App.h"

#include "platform/forms/Form.h"
#include "platform/forms/Internal.h"
#include "platform/forms/Runtime.h"
#include "platform/gfx/Font.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Paths.h"
#include "platform/win/Shell.h"

#include <algorithm>
#include <optional>

namespace rt {
namespace {

struct GlobalState {
    int screenW = 1920, screenH = 1080;
    int mousePointer = 0;
    // Empty means not asked for or overridden yet, which differs from a list with no fonts or a
    // text set to "".
    std::optional<std::vector<std::string>> fonts;
    std::optional<std::string> path;
    std::optional<std::string> title;
    bool prevInstance = false;
    int major = 0, minor = 0, revision = 0;
    bool taskVisible = true;
    std::string company, comments;
    std::string clipText;
    bool hasText = false;
    gfx::Image clipImage;
    bool hasImage = false;
    std::string command;
    std::vector<std::string> args;
    bool terminated = false;
};

// Created on first use, so static initialisers of other files can call in at any time. It is never
// deleted, so code that runs during program exit can still use it.
GlobalState& S() {
    static auto* s = new GlobalState;
    return *s;
}

const std::vector<std::string>& FontList() {
    auto& s = S();
    // The system is asked once; a list given to SetFonts beforehand takes its place. The returned
    // reference ends with the next SetFonts or ResetGlobals, so callers use it at once.
    if (!s.fonts) s.fonts = gfx::Font::InstalledFamilies();
    return *s.fonts;
}

std::string ExeName() {
    std::string path = win::ExecutablePath();
    std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.find_last_of('.');
    // Only the last extension goes: "/opt/show/Player.v2.bin" gives "Player.v2". A dot at position
    // 0 is part of the name, so ".tool" stays whole.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return vb::VbPath(name);
}

} // namespace

// ---- Screen ----------------------------------------------------------------------------------

double ScreenObject::Width() const { return S().screenW * 15.0; }
// At 15 twips per pixel, the default 1080 pixels give 16200.
double ScreenObject::Height() const { return S().screenH * 15.0; }

// Unlike SetMousePointer, this tells the observer nothing.
void ScreenObject::SetSizePx(int width, int height) const {
    S().screenW = width;
    S().screenH = height;
}

int ScreenObject::MousePointer() const { return S().mousePointer; }

void ScreenObject::SetMousePointer(int pointer) const {
    S().mousePointer = pointer;
    if (auto* o = CurrentObserver()) o->ScreenChanged();
}

Form* ScreenObject::ActiveForm() const { return detail::ActiveForm(); }

Control* ScreenObject::ActiveControl() const {
    Form* f = detail::ActiveForm();
    return f ? detail::Access::Active(*f) : nullptr;
}

int ScreenObject::FontCount() const { return static_cast<int>(FontList().size()); }

std::string ScreenObject::Fonts(int index) const {
    const auto& list = FontList();
    // The range is checked while the index is still signed: a negative one would turn into a huge
    // value in the cast.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : std::string();
}

void ScreenObject::SetFonts(std::vector<std::string> names) const { S().fonts = std::move(names); }

// ---- App -------------------------------------------------------------------------------------

std::string AppObject::Path() const {
    // An override is returned exactly as it was set, without the VbPath conversion.
    if (S().path) return *S().path;
    return vb::VbPath(win::ExecutableFolder());
}

std::string AppObject::EXEName() const { return ExeName(); }
void AppObject::SetPath(std::string path) const { S().path = std::move(path); }

const std::string& AppObject::Title() const {
    // The default is stored on first read, since the caller gets a reference and needs a string
    // that outlives the call.
    if (!S().title) S().title = ExeName();
    return *S().title;
}

void AppObject::SetTitle(std::string title) const { S().title = std::move(title); }
bool AppObject::PrevInstance() const { return S().prevInstance; }
void AppObject::SetPrevInstance(bool on) const { S().prevInstance = on; }
int AppObject::Major() const { return S().major; }
int AppObject::Minor() const { return S().minor; }
int AppObject::Revision() const { return S().revision; }

void AppObject::SetVersion(int major, int minor, int revision) const {
    S().major = major;
    S().minor = minor;
    S().revision = revision;
}

int AppObject::LogMode() const { return 0; }
bool AppObject::TaskVisible() const { return S().taskVisible; }
void AppObject::SetTaskVisible(bool on) const { S().taskVisible = on; }
const std::string& AppObject::CompanyName() const { return S().company; }
void AppObject::SetCompanyName(std::string name) const { S().company = std::move(name); }
const std::string& AppObject::Comments() const { return S().comments; }
void AppObject::SetComments(std::string text) const { S().comments = std::move(text); }

// ---- Clipboard --------------------------------------------------------------------------------

namespace {
// All text formats share one slot: text stored as RTF is returned unchanged when plain text is
// asked for. The picture formats share the other slot in the same way.
bool IsText(int format) { return format == vbCFText || format == 0xBF01 /* RTF */; }
bool IsPicture(int format) { return format == vbCFBitmap || format == vbCFDIB || format == vbCFMetafile; }
void ClipboardChanged() {
    if (auto* o = CurrentObserver()) o->ClipboardChanged();
}
} // namespace

std::string ClipboardObject::GetText(int format) const {
    return IsText(format) && S().hasText ? S().clipText : std::string();
}

void ClipboardObject::SetText(std::string text, int format) const {
    // A format of the wrong kind is ignored without an error, and the observer is not told.
    if (!IsText(format)) return;
    S().clipText = std::move(text);
    // A flag of its own, so that an empty text still counts as text on the clipboard. A stored
    // picture stays: both kinds can be present at once.
    S().hasText = true;
    ClipboardChanged();
}

gfx::Image ClipboardObject::GetData(int format) const {
    return IsPicture(format) && S().hasImage ? S().clipImage : gfx::Image();
}

void ClipboardObject::SetData(const gfx::Image& picture, int format) const {
    if (!IsPicture(format)) return;
    S().clipImage = picture;
    S().hasImage = true;
    ClipboardChanged();
}

bool ClipboardObject::GetFormat(int format) const {
    if (IsText(format)) return S().hasText;
    if (IsPicture(format)) return S().hasImage;
    return false;
}

void ClipboardObject::Clear() const {
    S().clipText.clear();
    S().hasText = false;
    S().clipImage = gfx::Image();
    S().hasImage = false;
    ClipboardChanged();
}

std::string Command() { return S().command; }
// Leaves the separate arguments as they were, so CommandArgs need not match after this.
void SetCommand(std::string commandLine) { S().command = std::move(commandLine); }
std::vector<std::string> CommandArgs() { return S().args; }
void SetCommandArgs(std::vector<std::string> args) {
    std::string joined;
    // No quotes are added: "a" and "b c" become "a b c", and only CommandArgs still shows two
    // arguments. An empty first argument adds no leading blank, because the text is still empty
    // when the next one is joined.
    for (const auto& a : args) joined += (joined.empty() ? "" : " ") + a;
    S().command = std::move(joined);
    S().args = std::move(args);
}
// Only sets a flag and returns, so the calling handler runs on to its end.
void AppObject::Terminate() const { S().terminated = true; }
bool AppObject::Terminated() const { return S().terminated; }

namespace detail {
// Replaces the whole state, including the arguments, the fonts and the request to end. A reference
// obtained from Title must not be used after this.
void ResetGlobals() { S() = GlobalState{}; }
} // namespace detail

} // namespace rt
