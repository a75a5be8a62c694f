#pragma once
// Panel: a container with a centred caption. With Align alClient it fills its container's
// client area (a page of a page control, or the form).
#include "platform/forms/Control.h"

#include <string>

namespace rt {

class Panel : public Styled {
public:
    enum class Align { None, Client };
    Panel(Form& owner, std::string name);
    const char* KindName() const noexcept override { return "Panel"; }
    bool IsContainer() const noexcept override { return true; }

    const std::string& Caption() const;
    void SetCaption(std::string caption); // lines apart by "\n"
    Align Alignment() const;
    void SetAlign(Align align); // Client: takes the container's client size now

protected:
    void Reset() override;

private:
    std::string caption_;
    Align align_ = Align::None;
};

} // namespace rt
