/*
 * Holds the dialog properties in one Props struct and runs each dialog as a round trip: properties
 * are copied into a request, the dialog service shows it, and the answer is copied back. A program
 * therefore sets the properties before a Show call and reads them after it. An empty answer means
 * the user cancelled; it goes through Cancelled and returns before a property is written. The
 * plain getters and setters are generated by one macro near the end.
 */
#include "platform/forms/CommonDialog.h"

#include "platform/forms/Dialogs.h"
#include "platform/vb/VbError.h"

namespace rt {

// A virtual call in a constructor does not reach a derived class, so it is this class's Reset that
// runs here.
CommonDialog::CommonDialog(Form& owner, std::string name) : Component(owner, std::move(name)) { Reset(); }
CommonDialog::CommonDialog(const ElementKey& key) : Component(key) { Reset(); }

// With CancelError on, the error leaves the Show method from here; with it off, the method just
// returns, and the program sees only unchanged properties.
void CommonDialog::Cancelled() const {
    if (p_.cancelError) vb::Raise(cdlCancel, "CommonDialog", "Cancel was selected.");
}

void CommonDialog::FileDialog(int kind) {
    Touch();
    FileDialogRequest request;
    // The kind arrives as an int because the class header does not include the dialog service's
    // types; the Show methods cast the enumerator out and it is cast back here.
    request.kind = static_cast<FileDialogRequest::Kind>(kind);
    request.title = p_.dialogTitle;
    request.initDir = p_.initDir;
    request.fileName = p_.fileName;
    request.defaultExt = p_.defaultExt;
    // The request has its own copy of the flags, so the overwrite bit added for a save does not
    // appear in the program's Flags.
    request.flags = p_.flags;
    // Every save dialog asks before it replaces a file, as desktop save dialogs do.
    if (request.kind == FileDialogRequest::Kind::Save) request.flags |= cdlOFNOverwritePrompt;
    // Filters count from 1; the default 0, or a negative index, selects the first. The property
    // itself changes only when the dialog is accepted.
    request.filterIndex = p_.filterIndex > 0 ? p_.filterIndex : 1;
    // "desc|pattern|desc|pattern": pairs; a missing last pattern repeats the description.
    std::vector<std::string> parts;
    std::string part;
    for (char c : p_.filter) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no bar after it and is added here. An empty filter must give no parts at
    // all, not one empty pair.
    if (!p_.filter.empty()) parts.push_back(part);
    // "Text|*.txt|All" gives the pairs (Text, *.txt) and (All, All).
    for (std::size_t i = 0; i < parts.size(); i += 2)
        request.filters.emplace_back(parts[i], i + 1 < parts.size() ? parts[i + 1] : parts[i]);

    auto result = detail::ShowFileDialog(request);
    if (!result) {
        Cancelled();
        return;
    }
    // A save dialog's ending (DefaultExt or the filter's) was added by the dialog service.
    p_.fileName = result->fileName;
    p_.filterIndex = result->filterIndex;
}

void CommonDialog::ShowOpen() { FileDialog(static_cast<int>(FileDialogRequest::Kind::Open)); }
void CommonDialog::ShowSave() { FileDialog(static_cast<int>(FileDialogRequest::Kind::Save)); }
void CommonDialog::ShowFolder() { FileDialog(static_cast<int>(FileDialogRequest::Kind::Folder)); }

void CommonDialog::ShowColor() {
    Touch();
    auto result = detail::ShowColorDialog({p_.color, p_.flags});
    if (!result) return Cancelled();
    p_.color = *result;
}

// Color is both the starting colour and a result here, and ShowColor uses the same property, so a
// colour picked in one dialog is where the other starts.
void CommonDialog::ShowFont() {
    Touch();
    FontRequest request;
    request.initial = {p_.font, p_.color};
    request.flags = p_.flags;
    request.minSize = p_.minSize;
    request.maxSize = p_.maxSize;
    auto result = detail::ShowFontDialog(request);
    if (!result) return Cancelled();
    p_.font = result->font;
    p_.color = result->color;
}

// The four print values go in as the dialog's starting state and come back together; the program
// reads them afterwards to carry out the job.
void CommonDialog::ShowPrinter() {
    Touch();
    PrinterRequest request;
    request.initial = {p_.copies, p_.fromPage, p_.toPage, p_.orientation};
    request.flags = p_.flags;
    auto result = detail::ShowPrinterDialog(request);
    if (!result) return Cancelled();
    p_.copies = result->copies;
    p_.fromPage = result->fromPage;
    p_.toPage = result->toPage;
    p_.orientation = result->orientation;
}

std::string CommonDialog::FileTitle() const {
    Touch();
    // Both separators count, so "C:\docs\a.txt" and "/docs/a.txt" give "a.txt". A name without a
    // folder comes back whole, and one ending in a separator gives an empty title.
    std::size_t slash = p_.fileName.find_last_of("/\\");
    return slash == std::string::npos ? p_.fileName : p_.fileName.substr(slash + 1);
}

// Type is what the getter returns and Param what the setter takes; field may be a path into Props
// such as font.name. Getters of strings return a reference into p_, so the text seen through it
// changes with the next Set call, Reset or accepted dialog. Setters store the value without a
// range check.
#define RT_CD_PROP(Type, Param, Getter, Setter, field) \
    Type CommonDialog::Getter() const {                \
        Touch();                                       \
        return p_.field;                               \
    }                                                  \
    void CommonDialog::Setter(Param v) {               \
        Touch();                                       \
        p_.field = std::move(v);                       \
    }
RT_CD_PROP(const std::string&, std::string, FileName, SetFileName, fileName)
RT_CD_PROP(const std::string&, std::string, Filter, SetFilter, filter)
RT_CD_PROP(int, int, FilterIndex, SetFilterIndex, filterIndex)
RT_CD_PROP(const std::string&, std::string, InitDir, SetInitDir, initDir)
RT_CD_PROP(const std::string&, std::string, DialogTitle, SetDialogTitle, dialogTitle)
RT_CD_PROP(const std::string&, std::string, DefaultExt, SetDefaultExt, defaultExt)
RT_CD_PROP(int, int, Flags, SetFlags, flags)
RT_CD_PROP(bool, bool, CancelError, SetCancelError, cancelError)
RT_CD_PROP(std::int32_t, std::int32_t, Color, SetColor, color)
RT_CD_PROP(const std::string&, std::string, FontName, SetFontName, font.name)
RT_CD_PROP(double, double, FontSize, SetFontSize, font.size)
RT_CD_PROP(bool, bool, FontBold, SetFontBold, font.bold)
RT_CD_PROP(bool, bool, FontItalic, SetFontItalic, font.italic)
RT_CD_PROP(bool, bool, FontUnderline, SetFontUnderline, font.underline)
RT_CD_PROP(bool, bool, FontStrikethru, SetFontStrikethru, font.strikethrough)
RT_CD_PROP(double, double, Min, SetMin, minSize)
RT_CD_PROP(double, double, Max, SetMax, maxSize)
RT_CD_PROP(int, int, Copies, SetCopies, copies)
RT_CD_PROP(int, int, FromPage, SetFromPage, fromPage)
RT_CD_PROP(int, int, ToPage, SetToPage, toPage)
RT_CD_PROP(int, int, Orientation, SetOrientation, orientation)
#undef RT_CD_PROP

void CommonDialog::Reset() {
    Component::Reset();
    // Assigning a fresh Props restores the defaults from its member initialisers, such as Copies 1
    // and Orientation 1, so a field added there is reset without a change here.
    p_ = Props{};
}

// The cast is not checked at run time: the caller must pass a CommonDialog. The whole Props is
// copied, results of earlier dialogs included.
void CommonDialog::CopyFrom(const Component& lowest) {
    Component::CopyFrom(lowest);
    p_ = static_cast<const CommonDialog&>(lowest).p_;
}

} // namespace rt
