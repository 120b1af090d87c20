#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A table of records by integer id that keeps its insertion order, which the save file preserves.
// The table owns its entries; lookups hand out references that stay valid as long as the table.
template <class TValue>
class OrderedDictionary {
public:
    struct Entry {
        int key;
        std::unique_ptr<TValue> value;
    };
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedDictionary() = default;
    OrderedDictionary(OrderedDictionary&&) noexcept = default;
    OrderedDictionary& operator=(OrderedDictionary&&) noexcept = default;
    OrderedDictionary(const OrderedDictionary&) = delete;
    OrderedDictionary& operator=(const OrderedDictionary&) = delete;

    // Takes over the entries of a table of a derived record type: same ids, same objects, same order.
    template <class U>
        requires(!std::is_same_v<U, TValue> && std::is_convertible_v<U*, TValue*>)
    explicit OrderedDictionary(OrderedDictionary<U>&& other) {
        for (auto& entry : other.ReleaseEntries()) Set(entry.key, std::move(entry.value));
    }

    std::size_t Count() const { return entries_.size(); }
    bool ContainsKey(int key) const { return index_.find(key) != index_.end(); }

    // The entry of `key`, or null when there is none.
    TValue* Find(int key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].value.get();
    }
    bool TryGetValue(int key, TValue*& value) const {
        value = Find(key);
        return value != nullptr;
    }
    TValue& At(int key) const {
        if (TValue* value = Find(key)) return *value;
        throw std::out_of_range("The given key '" + std::to_string(key) + "' was not present in the dictionary.");
    }

    // Adds a new entry at the end; an id that is already present is an error.
    TValue& Add(int key, std::unique_ptr<TValue> value) {
        if (ContainsKey(key))
            throw std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(key));
        return Set(key, std::move(value));
    }

    // Replaces the entry of an existing id in its place, or adds a new one at the end.
    TValue& Set(int key, std::unique_ptr<TValue> value) {
        if (!value) throw std::invalid_argument("A table entry cannot be null.");
        TValue& ref = *value;
        if (auto it = index_.find(key); it != index_.end()) {
            entries_[it->second].value = std::move(value);
        } else {
            index_.emplace(key, entries_.size());
            entries_.push_back(Entry{key, std::move(value)});
        }
        return ref;
    }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    std::vector<Entry> ReleaseEntries() {
        index_.clear();
        return std::exchange(entries_, {});
    }

private:
    std::vector<Entry> entries_;
    std::map<int, std::size_t> index_;  // ordered map: no hash-collision blow-up on crafted ids
};
