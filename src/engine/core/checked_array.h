#pragma once
// The array fields of behaviours (`levels`, `Camera`, `BusBody`...). Indexing
// outside the array throws IndexOutOfRange, so a bad stored index ends the
// operation at that step instead of reading past the end.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/errors.h"

namespace vm {

template <class T>
class CheckedArray {
public:
    CheckedArray() = default;
    CheckedArray(std::initializer_list<T> items) : items_(items) {}
    explicit CheckedArray(std::vector<T> items) : items_(std::move(items)) {}

    T& operator[](long long index) { return items_[check(index)]; }
    const T& operator[](long long index) const { return items_[check(index)]; }
    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    void push_back(T item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T>& items() { return items_; }
    const std::vector<T>& items() const { return items_; }

private:
    std::size_t check(long long index) const {
        if (index < 0 || index >= static_cast<long long>(items_.size()))
            throw IndexOutOfRange("index " + std::to_string(index) + " outside an array of " +
                                  std::to_string(items_.size()));
        return static_cast<std::size_t>(index);
    }
    std::vector<T> items_;
};

}  // namespace vm
