#pragma once
// The log's last lines, oldest first, in a ring of fixed capacity: a new line takes the place of the
// oldest once the ring is full and writes into that line's text, whose storage it keeps (up to a
// bound). With slots made in advance, a game that logs a line every frame (a drag step does)
// allocates nothing for it.

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace pw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class LogLines {
public:
    /// Characters each slot holds without growing; longer lines grow their slot once.
    static constexpr std::size_t kSlotText = 160;
    /// A slot grown past this gives its storage back when it is reused: otherwise every slot would
    /// in time keep the longest line that ever landed on it (a pose snapshot is 14 KB), and a long
    /// run would grow by the ring's size times that.
    static constexpr std::size_t kMostKeptText = 8 * kSlotText;

    explicit LogLines(std::size_t capacity) { setCapacity(capacity); }

    /// The slot of the newest line, emptied for it (the oldest line's when full).
    LogLine& append();
    /// Keeps the newest lines that fit; at least one line.
    void setCapacity(std::size_t capacity);
    void clear() { _first = _size = 0; }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    /// 0 is the oldest line kept.
    const LogLine& operator[](std::size_t i) const { return _slots[(_first + i) % _slots.size()]; }
    const LogLine& front() const { return (*this)[0]; }
    const LogLine& back() const { return (*this)[_size - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = LogLine;
        using difference_type = std::ptrdiff_t;
        using pointer = const LogLine*;
        using reference = const LogLine&;

        const_iterator() = default;
        const_iterator(const LogLines* lines, std::size_t index) : _lines(lines), _index(index) {}
        reference operator*() const { return (*_lines)[_index]; }
        pointer operator->() const { return &(*_lines)[_index]; }
        const_iterator& operator++() {
            ++_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++_index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return _index == other._index; }

    private:
        const LogLines* _lines = nullptr;
        std::size_t _index = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _size}; }

private:
    std::vector<LogLine> _slots;
    std::size_t _first = 0;
    std::size_t _size = 0;
};

} // namespace pw
