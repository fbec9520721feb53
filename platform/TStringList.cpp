/*
 * Implements the list operations. Each change goes through Changed, which takes a fresh version
 * from NewVersion, and each index is checked first by Check, whose limit is inclusive.
 */
#include "platform/TStringList.h"

#include "platform/Exceptions.h"

void TStringList::Check(int i, int limit) const {
    if (i < 0 || i > limit)
        throw EStringListError(u"List index out of bounds (" + FromUtf8(std::to_string(i)) + u")");
}

uint64_t TStringList::NewVersion() {
    static uint64_t versions = 0;
    return ++versions;
}

int TStringList::Add(const std::u16string& s) {
    items_.push_back(s);
    Changed();
    return Count() - 1;
}

int TStringList::Add(std::u16string&& s) {
    items_.push_back(std::move(s));
    Changed();
    return Count() - 1;
}

void TStringList::Insert(int i, const std::u16string& s) {
    Check(i, Count());
    items_.insert(items_.begin() + i, s);
    Changed();
}

void TStringList::Delete(int i) {
    Check(i, Count() - 1);
    items_.erase(items_.begin() + i);
    Changed();
}

void TStringList::Delete(const std::vector<int>& indexes) {
    for (int i : indexes)
        Check(i, Count() - 1);
    // Compacts in place from the first deleted index, with k walking the ascending indexes. For
    // example, a b c d with {1,2} moves d to slot 1, giving a d. An empty vector moves nothing but
    // still changes the version.
    size_t to = indexes.empty() ? items_.size() : size_t(indexes.front()), k = 0;
    for (size_t i = to; i < items_.size(); ++i) {
        if (k < indexes.size() && size_t(indexes[k]) == i) {
            ++k;
            continue;
        }
        items_[to++] = std::move(items_[i]);
    }
    items_.resize(to);
    Changed();
}

const std::u16string& TStringList::Strings(int i) const {
    Check(i, Count() - 1);
    return items_[size_t(i)];
}

void TStringList::SetStrings(int i, const std::u16string& s) {
    Check(i, Count() - 1);
    items_[size_t(i)] = s;
    Changed();
}

void TStringList::Put(int i, const std::u16string& s) {
    if (i == Count())
        Add(s);
    else
        SetStrings(i, s);
}

// Keeping every entry returns before Changed, so the version stays the same.
void TStringList::Truncate(int count) {
    Check(count, Count());
    if (count == Count()) return;
    items_.resize(size_t(count));
    Changed();
}
