#pragma once

#include <list>
#include <string>
#include <string_view>
#include <utility>

namespace roam {

/// A few records by id, walked in the order in which they were added. A record never moves.
template <class Record>
class IdTable {
public:
    /// Null when there is none.
    Record* Find(std::string_view id) {
        for (auto& [key, record] : entries) {
            if (key == id) return &record;
        }
        return nullptr;
    }

    /// Replaces the record of that id in its place, or adds it at the end.
    void Put(std::string_view id, Record record) {
        if (Record* existing = Find(id)) {
            *existing = std::move(record);
        } else {
            entries.emplace_back(std::string(id), std::move(record));
        }
    }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    auto size() const { return entries.size(); }

private:
    std::list<std::pair<std::string, Record>> entries;
};

}  // namespace roam
