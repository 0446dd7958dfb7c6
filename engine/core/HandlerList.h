#pragma once
// An event's subscribers: an ordered, immutable list of delegates. Subscribing and unsubscribing
// build a new list, so a raise works on the list as it was when the raise began; a handler that
// changes the subscriptions affects the next raise only. Only `Owner` may raise.

#include "engine/core/Delegate.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace pw {

template <class Owner, class... Args>
class HandlerList {
public:
    using Handler = Delegate<Args...>;

    void subscribe(Handler handler) {
        auto next = _list ? std::make_shared<std::vector<Handler>>(*_list) : std::make_shared<std::vector<Handler>>();
        next->push_back(handler);
        _list = std::move(next);
    }

    /// Removes the last occurrence of an equal handler; a handler not in the list changes nothing.
    void unsubscribe(Handler handler) {
        if (!_list) return;
        auto it = std::find(_list->rbegin(), _list->rend(), handler);
        if (it == _list->rend()) return;
        auto next = std::make_shared<std::vector<Handler>>(*_list);
        next->erase(next->begin() + (std::distance(it, _list->rend()) - 1));
        _list = next->empty() ? nullptr : std::move(next);
    }

    /// The subscribers, or null when there are none.
    std::shared_ptr<const std::vector<Handler>> handlers() const { return _list; }
    std::size_t size() const { return _list ? _list->size() : 0; }
    void clear() { _list.reset(); }

private:
    friend Owner;

    void raise(Args... args) const {
        const std::shared_ptr<const std::vector<Handler>> list = _list;  // read once
        if (!list) return;
        for (const Handler& h : *list) h(args...);
    }

    std::shared_ptr<const std::vector<Handler>> _list;
};

} // namespace pw
