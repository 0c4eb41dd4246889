#pragma once
// A control array whose elements lie in different containers (the toolkit's arrays keep all
// their elements in one). Elements are told apart by index and share handlers that receive it.
#include "platform/forms/event.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace hub {

template <class T>
class SpreadArray {
public:
    template <class Owner, class Props>
    T& add(int index, Owner* owner, const typename T::Place& at, const Props& props) {
        auto element = std::make_unique<T>(owner, at, props);
        T& ref = *element;
        items_[index] = std::move(element);
        return ref;
    }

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

    // Wires one event of every element to a handler taking the index first.
    template <class C, class F, class... A>
    void on(forms::Event<A...> C::*event, F* object, void (F::*method)(int, A...)) {
        for (auto& [index, element] : items_) {
            const int i = index;
            (element.get()->*event) = [object, method, i](A... a) { (object->*method)(i, std::forward<A>(a)...); };
        }
    }

private:
    std::map<int, std::unique_ptr<T>> items_;
};

} // namespace hub
