// The components of one type that are active and enabled in the hierarchy, kept by the world in scene
// order so the systems that use them need no scene walk. See World::LiveComponents.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/ComponentCast.h"
#include "platform/core/LiveListBase.h"

namespace dw {

template <class T>
class LiveList final : public LiveListBase {
public:
    LiveList() : LiveListBase(&MatchesType, &AddAs, &RemoveAs) { Reserve(256); }

    // The listed components in scene order. While a pass holds the list, one that leaves reads as
    // nullptr in its place and one that joins is listed when the last pass lets go; outside a pass
    // there is no nullptr in it.
    const std::vector<T*>& Items() const { return items_; }
    // Listed components, not counting places left empty during a pass.
    size_t Count() const { return items_.size() - holes_; }
    // Room for `n` without allocating: listing again what was listed before never allocates.
    void Reserve(size_t n) {
        keys_.reserve(n);
        items_.reserve(n);
        joining_.reserve(std::max<size_t>(n / 8, 16));
    }

    // Keeps every entry in its place while a pass walks the list (passes nest).
    class Pass {
    public:
        explicit Pass(LiveList& list) : list_(list) { ++list_.passes_; }
        ~Pass() {
            if (--list_.passes_ == 0) list_.Settle();
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        LiveList& list_;
    };

private:
    struct Joining {
        uint64_t key;
        T* item;
    };

    static bool MatchesType(Component& c) { return ComponentCast<T>(&c) != nullptr; }
    static void AddAs(LiveListBase& list, Component& c, uint64_t key) {
        if (T* t = ComponentCast<T>(&c)) static_cast<LiveList&>(list).Insert(*t, key);
    }
    static void RemoveAs(LiveListBase& list, Component& c, uint64_t key) {
        if (T* t = ComponentCast<T>(&c)) static_cast<LiveList&>(list).Erase(*t, key);
    }

    void Insert(T& item, uint64_t key) {
        if (passes_ > 0) {
            for (const Joining& j : joining_)
                if (j.item == &item) return;
            joining_.push_back({key, &item});
            return;
        }
        Place(key, &item);
    }

    void Erase(T& item, uint64_t key) {
        const auto first = std::lower_bound(keys_.begin(), keys_.end(), key);
        for (size_t i = static_cast<size_t>(first - keys_.begin()); i < keys_.size() && keys_[i] == key;
             ++i) {
            if (items_[i] != &item) continue;
            if (passes_ > 0) {
                items_[i] = nullptr;
                ++holes_;
            } else {
                keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
        for (size_t i = 0; i < joining_.size(); ++i) {
            if (joining_[i].item != &item) continue;
            joining_.erase(joining_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    // Scene order: a scene waking lists its components in key order, so most joins are appends.
    void Place(uint64_t key, T* item) {
        if (keys_.empty() || key > keys_.back()) {
            keys_.push_back(key);
            items_.push_back(item);
            return;
        }
        auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
        for (auto k = at; k != keys_.end() && *k == key; ++k)
            if (items_[static_cast<size_t>(k - keys_.begin())] == item) return;  // listed already
        const std::ptrdiff_t i = at - keys_.begin();
        keys_.insert(at, key);
        items_.insert(items_.begin() + i, item);
    }

    void Settle() {
        if (holes_ > 0) {
            size_t w = 0;
            for (size_t r = 0; r < items_.size(); ++r) {
                if (!items_[r]) continue;
                keys_[w] = keys_[r];
                items_[w++] = items_[r];
            }
            keys_.resize(w);
            items_.resize(w);
            holes_ = 0;
        }
        for (const Joining& j : joining_) Place(j.key, j.item);
        joining_.clear();
    }

    std::vector<uint64_t> keys_;  // ascending; parallel to items_
    std::vector<T*> items_;
    std::vector<Joining> joining_;  // joined during a pass
    size_t holes_ = 0;
    int passes_ = 0;
};

}  // namespace dw
