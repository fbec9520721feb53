#pragma once
// An unsorted list of texts that keeps duplicates. Every index outside the
// list raises EStringListError, as the window code expects.

#include <cstdint>
#include <string>
#include <vector>

class TStringList {
public:
    TStringList() = default;
    // A copy is a list of its own, with a version of its own.
    TStringList(const TStringList& other) : items_(other.items_) {}
    TStringList& operator=(const TStringList& other) {
        items_ = other.items_;
        Changed();
        return *this;
    }
    // The list moved from is left empty, a state of its own.
    TStringList(TStringList&& other) noexcept
        : items_(std::move(other.items_)), version_(other.version_) {
        other.Changed();
    }
    TStringList& operator=(TStringList&& other) noexcept {
        items_ = std::move(other.items_);
        version_ = other.version_;
        other.items_.clear();
        other.Changed();
        return *this;
    }
    TStringList(std::initializer_list<std::u16string> items) : items_(items) {}

    int Count() const { return int(items_.size()); }
    int Add(const std::u16string& s);
    int Add(std::u16string&& s);
    void Insert(int i, const std::u16string& s);
    void Delete(int i);
    // Deletes the entries at `indexes` (ascending) in one pass; an index
    // outside the list raises the error before anything is deleted.
    void Delete(const std::vector<int>& indexes);
    void Clear() {
        items_.clear();
        Changed();
    }
    const std::u16string& Strings(int i) const;
    void SetStrings(int i, const std::u16string& s);
    // Replaces entry i, or appends when i is Count: a list rewritten from its
    // start this way reuses the storage of the texts it replaces.
    void Put(int i, const std::u16string& s);
    // Deletes the entries from `count` on.
    void Truncate(int count);
    // Gives back the room kept for entries to come, for a list that is done
    // growing; the entries and the version stay.
    void ShrinkToFit() { items_.shrink_to_fit(); }
    const std::u16string& operator[](int i) const { return Strings(i); }

    bool operator==(const TStringList& other) const { return items_ == other.items_; }

    // Changes with every change of the entries, and no two lists share one
    // (a copy takes its own): an index built over a list stays good while it
    // is the same.
    uint64_t Version() const { return version_; }

private:
    void Check(int i, int limit) const;
    static uint64_t NewVersion();
    void Changed() { version_ = NewVersion(); }
    std::vector<std::u16string> items_;
    uint64_t version_ = NewVersion();
};
