#pragma once
// The CommonDialog control: open, save, colour, font, printer and folder dialogs through the
// Dialogs service. A cancelled dialog leaves FileName (and the other results) as they were;
// with CancelError it raises error 32755 (cdlCancel).
#include "platform/forms/Control.h"

#include <cstdint>
#include <string>

namespace rt {

class CommonDialog : public Component {
public:
    CommonDialog(Form& owner, std::string name);
    explicit CommonDialog(const ElementKey& key);
    const char* KindName() const noexcept override { return "CommonDialog"; }

    void ShowOpen();
    // A name without the file type's ending gets DefaultExt, else the chosen filter's one
    // ending; a file that exists is replaced only after a question (whatever Flags say).
    void ShowSave();
    void ShowColor();
    void ShowFont();
    void ShowPrinter();
    void ShowFolder(); // a folder chooser; the folder goes to FileName

    const std::string& FileName() const;
    void SetFileName(std::string name);
    std::string FileTitle() const; // FileName without its folder
    const std::string& Filter() const;
    void SetFilter(std::string filter); // "Text|*.txt|All|*.*"
    int FilterIndex() const;
    void SetFilterIndex(int index);
    const std::string& InitDir() const;
    void SetInitDir(std::string dir);
    const std::string& DialogTitle() const;
    void SetDialogTitle(std::string title);
    const std::string& DefaultExt() const;
    void SetDefaultExt(std::string ext);
    int Flags() const;
    void SetFlags(int flags);
    bool CancelError() const;
    void SetCancelError(bool on);
    std::int32_t Color() const;
    void SetColor(std::int32_t color);
    const std::string& FontName() const;
    void SetFontName(std::string name);
    double FontSize() const;
    void SetFontSize(double size);
    bool FontBold() const;
    void SetFontBold(bool on);
    bool FontItalic() const;
    void SetFontItalic(bool on);
    bool FontUnderline() const;
    void SetFontUnderline(bool on);
    bool FontStrikethru() const;
    void SetFontStrikethru(bool on);
    double Min() const;
    void SetMin(double size);
    double Max() const;
    void SetMax(double size);
    int Copies() const;
    void SetCopies(int copies);
    int FromPage() const;
    void SetFromPage(int page);
    int ToPage() const;
    void SetToPage(int page);
    int Orientation() const;
    void SetOrientation(int orientation);

    struct ArrayEvents {};
    void WireArray(ArrayEvents&, int) {}

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;

private:
    void FileDialog(int kind);
    void Cancelled() const;
    struct Props {
        std::string fileName, filter, initDir, dialogTitle, defaultExt;
        int filterIndex = 0;
        int flags = 0;
        bool cancelError = false;
        std::int32_t color = 0;
        gfx::FontSpec font;
        double minSize = 0, maxSize = 0;
        int copies = 1, fromPage = 0, toPage = 0, orientation = 1;
    };
    Props p_;
};

} // namespace rt
