#pragma once
// Control arrays: elements with sparse indices sharing one set of event slots that take the
// element's Index first.
//
//   rt::ControlArray<rt::CheckBox> cmdDo{*this, "cmdDo"};      // member of the form
//   cmdDo.Click = [this](int Index) { cmdDo_Click(Index); };   // in the form's constructor
//   cmdDo.Add(0).SetCaption("...");                            // design pass (Design())
//   cmdDo(3).SetValue(0);                                      // a missing element: error 340
//   rt::Load(cmdDo, 7);                                        // copy of the lowest element
//
// Unloading the form removes every element; the next design pass creates them again.
#include "platform/forms/Control.h"

#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class ControlArrayBase {
public:
    ControlArrayBase(Form& owner, std::string name);
    virtual ~ControlArrayBase();
    ControlArrayBase(const ControlArrayBase&) = delete;
    ControlArrayBase& operator=(const ControlArrayBase&) = delete;

    const std::string& Name() const noexcept { return name_; }
    Form& OwnerForm() const noexcept { return form_; }

    // These load the form, as any reference to its controls does.
    int Count() const;
    int LBound() const; // 0 when empty
    int UBound() const; // -1 when empty
    bool Exists(int index) const;
    // Run-time Load: the new element copies the lowest element's properties except Index
    // and Visible (False). Error 360 when the element exists, 340 when the array is empty.
    void Load(int index);
    // Error 340 when missing, 362 for an element the design pass created.
    void Unload(int index);

    // The element with `index` (error 340 when missing).
    Component& ElementAt(int index) const;

protected:
    // Design pass: creates element `index` with the kind's defaults (error 360 if it exists).
    Component& Create(int index);
    virtual std::unique_ptr<Component> Make(const ElementKey& key) = 0;

    using Map = std::map<int, std::unique_ptr<Component>>;
    const Map& Elements() const noexcept { return elements_; }

private:
    friend class Form;
    friend struct detail::Access;
    Component& Insert(int index, bool designElement);
    void Clear(); // the form unloads
    std::uint32_t Seq() const noexcept { return seq_; }
    // The element with `index`, or null.
    Component* Find(int index) const;

    Form& form_;
    std::string name_;
    std::uint32_t seq_;
    Map elements_;
    // The elements by index for the small indices nearly every array uses, beside the map that
    // keeps them in order: a window's refresh reads hundreds of elements, and each was a look-up
    // in the map.
    static constexpr int kDenseIndices = 1024;
    std::vector<Component*> dense_;
};

template <class T>
class ControlArray : public T::ArrayEvents, public ControlArrayBase {
public:
    ControlArray(Form& owner, std::string name) : ControlArrayBase(owner, std::move(name)) {}

    T& operator()(int index) const { return static_cast<T&>(ElementAt(index)); }
    // Design pass only: creates element `index` (then set its design properties).
    T& Add(int index) { return static_cast<T&>(Create(index)); }

    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;
        explicit iterator(typename Map::const_iterator it) : it_(it) {}
        T& operator*() const { return static_cast<T&>(*it_->second); }
        T* operator->() const { return &**this; }
        iterator& operator++() { ++it_; return *this; }
        iterator operator++(int) { auto t = *this; ++it_; return t; }
        iterator& operator--() { --it_; return *this; }
        bool operator==(const iterator& o) const { return it_ == o.it_; }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }
    private:
        typename Map::const_iterator it_;
    };
    // Elements in index order (loads the form).
    iterator begin() const { Count(); return iterator(Elements().begin()); }
    iterator end() const { return iterator(Elements().end()); }

private:
    std::unique_ptr<Component> Make(const ElementKey& key) override {
        auto element = std::make_unique<T>(key);
        element->WireArray(*this, key.index());
        return element;
    }
};

// The language's Load / Unload statements for array elements.
inline void Load(ControlArrayBase& array, int index) { array.Load(index); }
inline void Unload(ControlArrayBase& array, int index) { array.Unload(index); }

} // namespace rt
