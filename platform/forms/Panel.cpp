/*
 * Stores a panel's caption and alignment. Client alignment copies the container's size once, when
 * SetAlign is called; nothing here follows a later resize.
 */
#include "platform/forms/Panel.h"

#include "platform/forms/Form.h"

namespace rt {

Panel::Panel(Form& owner, std::string name) : Styled(owner, std::move(name)) { Reset(); }

const std::string& Panel::Caption() const {
    Touch();
    return caption_;
}

void Panel::SetCaption(std::string caption) {
    Touch();
    caption_ = std::move(caption);
    Changed(Prop::Caption);
}

Panel::Align Panel::Alignment() const {
    Touch();
    return align_;
}

void Panel::SetAlign(Align align) {
    Touch();
    align_ = align;
    if (align != Align::Client) return;
    if (Control* c = Container()) {
        Rect r = c->BoundsTwips();
        SetBoundsTwips(0, 0, r.width, r.height);
    } else {
        // With no container the form's client area counts, turned from pixels into twips: 400
        // pixels become 6000.
        SetBoundsTwips(0, 0, OwnerForm().ClientWidthPx() * 15.0, OwnerForm().ClientHeightPx() * 15.0);
    }
}

void Panel::Reset() {
    Styled::Reset();
    caption_.clear();
    align_ = Align::None;
}

} // namespace rt
