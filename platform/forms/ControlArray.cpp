/*
 * Keeps the elements of a control array in an ordered map that owns them, with a vector of plain
 * pointers beside it for quick look-up of small indices. Elements enter through Insert, reached
 * from Create in the design pass or from Load at run time, and leave through Unload or Clear. The
 * public calls load the form before they look anything up. Map and vector must change together,
 * since Find trusts the vector alone for indices 0 to 1023.
 */
#include "platform/forms/ControlArray.h"

#include "platform/forms/Form.h"
#include "platform/forms/Internal.h"
#include "platform/forms/Menu.h"
#include "platform/vb/VbError.h"

namespace rt {

ControlArrayBase::ControlArrayBase(Form& owner, std::string name)
    : form_(owner), name_(std::move(name)), seq_(detail::NextSeq()) {
    owner.Register(*this);
}

ControlArrayBase::~ControlArrayBase() {
    // The elements are destroyed while the array is still registered with its form.
    Clear();
    form_.Unregister(*this);
}

int ControlArrayBase::Count() const {
    form_.EnsureLoaded();
    return static_cast<int>(elements_.size());
}

int ControlArrayBase::LBound() const {
    form_.EnsureLoaded();
    return elements_.empty() ? 0 : elements_.begin()->first;
}

int ControlArrayBase::UBound() const {
    form_.EnsureLoaded();
    return elements_.empty() ? -1 : elements_.rbegin()->first;
}

bool ControlArrayBase::Exists(int index) const {
    form_.EnsureLoaded();
    return Find(index) != nullptr;
}

Component* ControlArrayBase::Find(int index) const {
    // With elements 0 and 7 the vector has 8 slots: 3 gives a null slot, 9 stops at the next line,
    // and 2000 or -1 goes to the map.
    if (index >= 0 && index < static_cast<int>(dense_.size())) return dense_[static_cast<std::size_t>(index)];
    if (index >= 0 && index < kDenseIndices) return nullptr;
    auto it = elements_.find(index);
    return it == elements_.end() ? nullptr : it->second.get();
}

Component& ControlArrayBase::ElementAt(int index) const {
    form_.EnsureLoaded();
    Component* element = Find(index);
    if (!element)
        vb::Raise(vb::ErrControlArrayElementMissing, name_,
                  vb::StandardErrorText(vb::ErrControlArrayElementMissing, std::to_string(index)));
    return *element;
}

Component& ControlArrayBase::Insert(int index, bool designElement) {
    std::unique_ptr<Component> element = Make(ElementKey(form_, *this, index));
    element->seq_ = seq_;
    element->designElement_ = designElement;
    Component& ref = *element;
    // The index must be free, as both callers check: emplace would keep the old element and
    // destroy the new one, leaving `ref` dangling.
    elements_.emplace(index, std::move(element));
    if (index >= 0 && index < kDenseIndices) {
        if (index >= static_cast<int>(dense_.size())) dense_.resize(static_cast<std::size_t>(index) + 1, nullptr);
        dense_[static_cast<std::size_t>(index)] = &ref;
    }
    form_.Register(ref);
    return ref;
}

Component& ControlArrayBase::Create(int index) {
    if (Find(index)) vb::Raise(vb::ErrObjectAlreadyLoaded, name_);
    // Only elements made while the form is loading count as design elements, which Unload refuses
    // to remove.
    return Insert(index, form_.state_ == Form::State::Loading);
}

void ControlArrayBase::Load(int index) {
    form_.EnsureLoaded();
    if (Find(index)) vb::Raise(vb::ErrObjectAlreadyLoaded, name_);
    if (elements_.empty())
        vb::Raise(vb::ErrControlArrayElementMissing, name_,
                  vb::StandardErrorText(vb::ErrControlArrayElementMissing, std::to_string(index)));
    // Taken before Insert, so that loading index 0 when the lowest is 3 copies element 3 and not
    // the new one.
    const Component& lowest = *elements_.begin()->second;
    Component& element = Insert(index, false);
    detail::Access::CopyComponent(element, lowest);
    auto* control = dynamic_cast<Control*>(&element);
    // Must follow the copy, so that the element starts hidden whatever its source shows.
    if (control) detail::Access::Props(*control).visible = false;
    detail::Access::ComponentLoaded(element);
    if (!form_.Announced()) return;
    if (auto* o = CurrentObserver()) {
        if (control)
            o->ControlCreated(*control);
        else if (dynamic_cast<Menu*>(&element))
            o->MenuChanged(form_);
    }
}

void ControlArrayBase::Unload(int index) {
    form_.EnsureLoaded();
    auto it = elements_.find(index);
    if (it == elements_.end())
        vb::Raise(vb::ErrControlArrayElementMissing, name_,
                  vb::StandardErrorText(vb::ErrControlArrayElementMissing, std::to_string(index)));
    Component& element = *it->second;
    if (element.designElement_) vb::Raise(vb::ErrCantUnloadDesignControl, name_);
    detail::Access::ComponentUnloading(element);
    auto* control = dynamic_cast<Control*>(&element);
    // After the erase below this pointer is only tested for null, since the menu itself is gone by
    // then.
    auto* menu = dynamic_cast<Menu*>(&element);
    // Controls it held move to its container.
    if (control) {
        for (Component* c : form_.components_)
            if (auto* child = dynamic_cast<Control*>(c); child && child->Container() == control)
                detail::Access::Props(*child).container = control->Container();
    }
    if (form_.Announced()) {
        if (auto* o = CurrentObserver(); o && control) o->ControlDestroyed(*control);
    }
    // The slot is emptied before the element is destroyed, so Find cannot return a dangling
    // pointer.
    if (index >= 0 && index < static_cast<int>(dense_.size())) dense_[static_cast<std::size_t>(index)] = nullptr;
    elements_.erase(it);
    if (menu && form_.Announced()) {
        if (auto* o = CurrentObserver()) o->MenuChanged(form_);
    }
}

void ControlArrayBase::Clear() {
    dense_.clear();
    elements_.clear();
}

} // namespace rt
