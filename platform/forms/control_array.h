#pragma once
// A control array: one name, elements told apart by index (gaps allowed), sharing handlers that
// receive the index. Elements are declared with the form or loaded and unloaded at run time.
#include "platform/forms/event.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace forms {

template <class T>
class ControlArray {
public:
    using Owner = typename T::Owner;
    using Place = typename T::Place;
    using Props = typename T::Props;
    struct Element {
        int index;
        Place at;
        Props props;
    };

    // Elements go into parent unless added with a container of their own.
    explicit ControlArray(Owner* parent = nullptr) : parent_(parent) {}
    ControlArray(Owner* parent, std::initializer_list<Element> elements) : parent_(parent) {
        for (const Element& e : elements) add(e.index, e.at, e.props);
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // Adds an element as designed (visible as its props say).
    T& add(int index, const Place& at, const Props& props) { return add(index, parent_, at, props); }
    // Adds an element inside its own container (one array may span several containers).
    T& add(int index, Owner* parent, const Place& at, const Props& props) {
        auto element = std::make_unique<T>(parent, at, props);
        return insert(index, std::move(element));
    }
    // Loads a new element at run time: a copy of the lowest element, in the same container;
    // controls start hidden.
    T& Load(int index) {
        if (items_.empty()) throw std::logic_error("control array has no element to copy");
        if (items_.count(index))
            throw std::logic_error("control array element already loaded: " + std::to_string(index));
        T& model = *items_.begin()->second;
        Props props = model.snapshot();
        if constexpr (T::kLoadHidden) props.Visible = false;
        Owner* parent = model.Parent() ? model.Parent() : parent_;
        auto element = std::make_unique<T>(parent, model.place(), props);
        if constexpr (requires(T & a, T & b) { T::placeAfter(a, b); })
            T::placeAfter(*element, *items_.rbegin()->second);
        return insert(index, std::move(element));
    }
    void Unload(int index) { items_.erase(index); }

    T& operator[](int index) { return at(index); }
    T& operator()(int index) { return at(index); }
    T& at(int index) {
        auto it = items_.find(index);
        if (it == items_.end())
            throw std::out_of_range("control array element does not exist: " + std::to_string(index));
        return *it->second;
    }
    bool exists(int index) const { return items_.count(index) != 0; }
    int Count() const { return static_cast<int>(items_.size()); }
    int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
    int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    std::vector<int> indices() const {
        std::vector<int> out;
        for (auto& [i, e] : items_) out.push_back(i);
        return out;
    }
    template <class Fn>
    void forEach(Fn fn) {
        for (auto& [i, e] : items_) fn(*e);
    }

    // Wires one event of every element, present and future, to a handler taking the index first.
    template <class C, class F, class... A>
    void on(Event<A...> C::*event, F* object, void (F::*method)(int, A...)) {
        static_assert(std::is_base_of_v<C, T>, "event of another control kind");
        wiring_.push_back([event, object, method](T& element) {
            const int index = element.Index();
            (element.*event) = [object, method, index](A... a) {
                (object->*method)(index, std::forward<A>(a)...);
            };
        });
        for (auto& [i, e] : items_) wiring_.back()(*e);
    }

private:
    T& insert(int index, std::unique_ptr<T> element) {
        element->index_ = index;
        T& ref = *element;
        items_[index] = std::move(element);
        for (auto& w : wiring_) w(ref);
        return ref;
    }

    Owner* parent_;
    std::map<int, std::unique_ptr<T>> items_;
    std::vector<std::function<void(T&)>> wiring_;
};

} // namespace forms
