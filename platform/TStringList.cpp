#include "platform/TStringList.h"

#include "platform/Exceptions.h"

void TStringList::Check(int i, int limit) const {
    if (i < 0 || i > limit)
        throw EStringListError(u"List index out of bounds (" + FromUtf8(std::to_string(i)) + u")");
}

int TStringList::Add(const std::u16string& s) {
    items_.push_back(s);
    return Count() - 1;
}

void TStringList::Insert(int i, const std::u16string& s) {
    Check(i, Count());
    items_.insert(items_.begin() + i, s);
}

void TStringList::Delete(int i) {
    Check(i, Count() - 1);
    items_.erase(items_.begin() + i);
}

const std::u16string& TStringList::Strings(int i) const {
    Check(i, Count() - 1);
    return items_[size_t(i)];
}

void TStringList::SetStrings(int i, const std::u16string& s) {
    Check(i, Count() - 1);
    items_[size_t(i)] = s;
}
